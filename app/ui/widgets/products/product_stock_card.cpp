/*
 * Draws one row of a stock list as a white card with a shadow that grows under the pointer, and
 * offers a button to add stock. The card copies the product and lays out its labels once in the
 * constructor; nothing updates them later, so a new stock figure needs a new card. Pointer events
 * set hovered_ and start lift_, each step of which stores elevation_ and asks for a repaint, and
 * paintEvent() reads both. A click or key press on the button ends in the addStock signal.
 */
#include "widgets/products/product_stock_card.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <functional>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/number_text.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/products/product_meta_chip.h"

namespace zunaro {
namespace {

const QColor kStockRed = QColor::fromRgba(0xFFC42033);
const QColor kStockOrange = QColor::fromRgba(0xFFE07B00);
const QColor kStockGreen = QColor::fromRgba(0xFF1B7F3B);
const QColor kStockInk = QColor::fromRgba(0xFF232323);
const QColor kStockMuted = QColor::fromRgba(0xFF6B6B6B);
const QColor kStockBorder = QColor::fromRgba(0xFFE2E5EA);

// An icon over its caption that reacts to the pointer; a click runs the
// action, as do Space, Return and Enter once Tab has reached it (it then
// shows the pointed-at tint with a border).
class IconAction : public QWidget {
 public:
  IconAction(const QString& key, const QString& icon, const QColor& colour,
             std::function<void()> onTap, QWidget* parent)
      : QWidget(parent),
        caption_(Translations::tr(key.toLatin1().constData())),
        colour_(colour),
        onTap_(std::move(onTap)) {
    setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(caption_);
    setFont(kit::font(11, 500));
    icon_ = KitPainting::tinted(KitPainting::icon(icon), 20, colour_, devicePixelRatioF());
    // Wide enough for the caption plus 12, but at least 48: a caption of 60 gives 72, one of 30
    // gives 48. The height holds the icon from 4 to 24 and the caption from 26 to 42. The font has
    // to be set before this, as the caption is measured in it.
    setFixedSize(std::max(48, QFontMetrics(font()).horizontalAdvance(caption_) + 12), 46);
  }

 protected:
  void enterEvent(QEnterEvent*) override {
    hovered_ = true;
    update();
  }
  void leaveEvent(QEvent*) override {
    hovered_ = false;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on release and only inside the widget, so pressing and then sliding off cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
      onTap_();
    }
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
      // The base class ignores the event, so other keys travel on to the parent.
      QWidget::keyPressEvent(event);
      return;
    }
    event->accept();
    if (onTap_) onTap_();
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    update();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hovered_ || hasFocus()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(kit::withAlpha(colour_, 0.08));
      painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    if (hasFocus()) KitPainting::paintFocusRing(painter, QRectF(rect()), 8);
    painter.drawPixmap(QRect((width() - 20) / 2, 4, 20, 20), icon_);
    painter.setPen(colour_);
    painter.setFont(font());
    painter.drawText(QRect(0, 26, width(), 16), Qt::AlignCenter, caption_);
  }

 private:
  QString caption_;
  QColor colour_;
  std::function<void()> onTap_;
  QPixmap icon_;
  bool hovered_{false};
};

void paintCard(QWidget* card, double radius, double elevation, const QColor& border) {
  QPainter painter(card);
  painter.setRenderHint(QPainter::Antialiasing);
  // A widget cannot paint outside itself, so the box is inset to leave the shadow room, most of it
  // below: a 200 by 60 card gets a box of 194 by 54.
  const QRectF box = QRectF(card->rect()).adjusted(3, 2, -3, -4);
  if (elevation > 0) KitPainting::paintShadow(painter, box, radius, elevation / 2);
  painter.setPen(QPen(border, 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(box, radius, radius);
}

}  // namespace

QColor CardListProductStock::_getStockStatusColor(double stock) {
  if (stock <= 0) return kStockRed;
  if (stock > 10) return kStockGreen;
  return kStockOrange;
}

CardListProductStock::CardListProductStock(const Product& product, QWidget* parent)
    : QFrame(parent), product_(product) {
  setObjectName(QStringLiteral("cardListProductStock"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 12, 14, 14);
  row->setSpacing(10);
  QLabel* name = kitTextLabel(product.name, 18, 600, kStockInk, this);
  name->setObjectName(QStringLiteral("productName"));
  name->setWordWrap(false);
  name->setMinimumWidth(40);
  // Ignored keeps a long name from widening the row: the label takes what width is left, down to
  // 40, and the rest of the text is cut off.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(name, 1);
  if (product.category) {
    ProductMetaChip::Options category;
    category.label = product.category->name;
    category.symbol = product.category->icon;
    category.color = kStockMuted;
    row->addWidget(new ProductMetaChip(category, this));
  }
  const QColor colour = _getStockStatusColor(product.stock);
  stock_ = kitTextLabel(stockText(), 13, 700, colour, this);
  stock_->setObjectName(QStringLiteral("productStock"));
  auto* badge = new QFrame(this);
  badge->setObjectName(QStringLiteral("stockBadge"));
  // The #stockBadge selector keeps the border off the labels inside, so it has to match the object
  // name. HexArgb puts the alpha first: the red at 0.15 becomes #26c42033.
  badge->setStyleSheet(QStringLiteral("#stockBadge{background:%1;border:1.5px solid %2;"
                                      "border-radius:8px;}")
                           .arg(kit::withAlpha(colour, 0.15).name(QColor::HexArgb),
                                kit::withAlpha(colour, 0.5).name(QColor::HexArgb)));
  auto* badgeRow = new QHBoxLayout(badge);
  badgeRow->setContentsMargins(8, 3, 8, 3);
  badgeRow->setSpacing(4);
  auto* icon = new QLabel(badge);
  icon->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("inventory")), 14, colour,
                                      devicePixelRatioF()));
  badgeRow->addWidget(icon);
  stock_->setParent(badge);
  badgeRow->addWidget(stock_);
  row->addWidget(badge);
  QLabel* price =
      kitTextLabel(CurrencyInputMask::formatDouble(product.value), 13, 600, kStockInk, this);
  row->addWidget(price);
  // The button is a child of the card, so the captured pointer holds as long as the button does.
  // The signal passes product_ itself by reference; a slot that needs it after the card is gone
  // has to copy it.
  auto* add = new IconAction(
      QStringLiteral("add_estoque"), QStringLiteral("add"), kStockGreen,
      [this] { Q_EMIT addStock(product_); }, this);
  addStock_ = add;
  row->addWidget(add);

  lift_ = new QVariantAnimation(this);
  lift_->setDuration(200);
  lift_->setEasingCurve(QEasingCurve::InOutQuad);
  connect(lift_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    elevation_ = value.toDouble();
    update();
  });
}

QString CardListProductStock::stockText() const {
  return NumberText::wholeOrFixed(product_.stock, 2);
}

void CardListProductStock::animateTo(double elevation) {
  // start() does nothing while the animation runs, so it is stopped first. Starting from the
  // elevation now shown avoids a jump: if the pointer leaves at 5, the card sinks from 5 to 2.
  lift_->stop();
  lift_->setStartValue(elevation_);
  lift_->setEndValue(elevation);
  lift_->start();
}

void CardListProductStock::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  // Moving on to a child such as the add button sends the card no leave event, so it stays lifted
  // there.
  hovered_ = true;
  animateTo(8);
}

void CardListProductStock::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  hovered_ = false;
  // The same 2 is elevation_'s initial value in the header; with the two apart, the card would not
  // settle back to its first look.
  animateTo(2);
}

void CardListProductStock::paintEvent(QPaintEvent*) {
  const QColor border = hovered_ ? kit::withAlpha(KitTheme::current().primary, 0.3) : kStockBorder;
  paintCard(this, 14, elevation_, border);
}

}  // namespace zunaro
