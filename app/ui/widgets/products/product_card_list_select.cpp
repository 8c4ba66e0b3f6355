/*
 * Draws one product of a selection list as a card and turns clicks on it into calls on the
 * holder's callbacks. The constructor builds the child widgets once from options_: tick box,
 * photo, texts, chips, price and flavour buttons, with the static helpers deciding what a product
 * shows. After that a click on the box, a flavour button or the bare card reports through onTick,
 * onPick, onFlavors or onRemoveFlavors, and an empty callback is skipped. The card does not flip
 * isSelected itself; painting and the box read it from options_.product, so the holder stays the
 * one who decides.
 */
#include "widgets/products/product_select_widget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "pricing/order_item_pricing_calculator.h"
#include "provider/list_categories_filter_widget_provider.h"
#include "provider/picker_texts.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/categories/list_categories_filter_widget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/list_photos.h"
#include "widgets/products/product_alert_order.h"
#include "widgets/products/product_meta_chip.h"

namespace zunaro {
namespace {

QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(alpha);
  return color;
}

// The small pill button of a product row: icon and label in its colour on a
// rounded background of that colour, stronger while the mouse is over it.
class _ActionButton : public QAbstractButton {
  Q_OBJECT

 public:
  _ActionButton(const QString& icon, const QString& label, const QColor& color,
                std::function<void()> onTap, QWidget* parent)
      : QAbstractButton(parent), icon_(icon), color_(color) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // One animation serves both ways: 0.10 to 0.25 on enter, backward on leave. Turned round
    // halfway, it goes on from the current value, so a quick pass of the mouse makes no jump.
    hover_.setDuration(150);
    hover_.setStartValue(0.10);
    hover_.setEndValue(0.25);
    connect(&hover_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::clicked, this, [onTap] {
      if (onTap) onTap();
    });
  }

  bool hovered() const { return hovered_; }

  // 28 is the room paintEvent() leaves around the texts: 10 before the icon, 4 between icon and
  // label, 14 after the label. An icon of 15 and a label of 60 ask for 103 by 30. The fonts must
  // stay those of paintEvent(), or the label may be cut.
  QSize sizeHint() const override {
    const QFontMetrics label(kit::font(13, 500));
    const QFontMetrics symbol(kit::font(15));
    return {symbol.horizontalAdvance(icon_) + label.horizontalAdvance(text()) + 28, 30};
  }

 protected:
  void enterEvent(QEnterEvent* event) override {
    hovered_ = true;
    hover_.setDirection(QAbstractAnimation::Forward);
    hover_.start();
    QAbstractButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    hovered_ = false;
    hover_.setDirection(QAbstractAnimation::Backward);
    hover_.start();
    QAbstractButton::leaveEvent(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The animated value counts only while the animation runs. At rest hovered_ picks the end
    // value, so a button not yet hovered paints at 0.10 without the animation having started.
    const double alpha = hover_.state() == QAbstractAnimation::Running
                             ? hover_.currentValue().toDouble()
                             : (hovered_ ? 0.25 : 0.10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(color_, alpha));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    painter.setPen(color_);
    painter.setFont(kit::font(15));
    const int iconWidth = QFontMetrics(painter.font()).horizontalAdvance(icon_);
    painter.drawText(QRect(10, 0, iconWidth, height()), Qt::AlignVCenter, icon_);
    painter.setFont(kit::font(13, 500));
    painter.drawText(QRect(14 + iconWidth, 0, width() - iconWidth - 18, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
  }

 private:
  QString icon_;
  QColor color_;
  bool hovered_{false};
  QVariantAnimation hover_;
};

// Plain text keeps markup characters in a product name as typed. The Ignored policy leaves the
// text's own width out of the layout's sums, so a long name is clipped at the column's edge rather
// than widening the row.
QLabel* rowLabel(const QString& text, double size, int weight, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(kit::font(size, weight));
  label->setText(text);
  label->setMinimumWidth(40);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

}  // namespace
// An item with no product is written with the translation of "produto". No items give an empty
// text, which the constructor takes as no subtitle.
QString ProductCardListSelect::comboSummary(const Product& product) {
  QStringList parts;
  for (const ComboItem& item : product.comboItems) {
    const QString name = item.product ? item.product->name : Translations::tr("produto");
    parts << picker_texts::shortNumber(item.quantity) + QStringLiteral("x ") + name;
  }
  return parts.join(QStringLiteral("  •  "));
}

// Stock holds the buttons back only when useStock and considersStock are both on: then stock 0
// hides them and 1 shows them, while with either one off they show at any stock.
bool ProductCardListSelect::flavorButtonsShown(const Product& product, bool useStock,
                                               bool justSelectProduct) {
  if (!product.halfAndHalfProduct || justSelectProduct) return false;
  return !useStock || !product.considersStock || product.stock > 0;
}

// A half-and-half product shows its own price only when it is valued by productPrice; under
// another valuation the card gets no price label.
bool ProductCardListSelect::priceShown(const Product& product) {
  return !product.halfAndHalfProduct ||
         product.halfAndHalfProductValuation == HalfAndHalfValuation::productPrice;
}

ProductCardListSelect::ProductCardListSelect(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  // Bound to options_ and not to the parameter, which the initialiser list has already moved from.
  const Product& product = options_.product;
  const KitTheme& theme = KitTheme::current();
  setObjectName(QStringLiteral("product_%1").arg(product.id));
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(72);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(12);
  // Half-and-half products get no box even in a multiple selection, so check_ is not assigned for
  // them.
  if (options_.multiSelection && !product.halfAndHalfProduct) {
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("tick"));
    check_->setChecked(product.isSelected);
    // The holder decides: the box shows its answer on the next refresh.
    connect(check_, &QCheckBox::clicked, this, [this](bool value) {
      // Qt has flipped the box before clicked arrives. With isSelected false, a click brings value
      // true; the box is put back to false, and onTick(true) passes on what the user asked for.
      // The blocker keeps toggled from being emitted for that step back.
      const QSignalBlocker quiet(check_);
      check_->setChecked(options_.product.isSelected);
      if (options_.onTick) options_.onTick(value);
    });
    row->addWidget(check_);
  }
  if (!product.photos.isEmpty()) {
    ListPhotos::Options photo;
    photo.url = product.photos.first().pathThumbnail;
    photo.fullUrl = product.photos.first().path;
    photo.size = 46;
    photo.radius = 8;
    photo.fit = Qt::KeepAspectRatioByExpanding;
    auto* tile = new ListPhotos(photo, this);
    tile->setObjectName(QStringLiteral("photo"));
    row->addWidget(tile);
  }
  auto* column = new QVBoxLayout;
  column->setSpacing(3);
  QLabel* name = rowLabel(product.name, 15, 600, this);
  name->setObjectName(QStringLiteral("name"));
  column->addWidget(name);
  const QString description = product.description.value_or(QString());
  const QString subtitle = !description.isEmpty() ? description
                           : product.isCombo      ? comboSummary(product)
                                                  : QString();
  if (!subtitle.isEmpty()) {
    QLabel* sub = rowLabel(subtitle, 12.5, 400, this);
    sub->setObjectName(QStringLiteral("subtitle"));
    sub->setStyleSheet(QStringLiteral("color:#777777;"));
    column->addWidget(sub);
  }
  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  const auto chip = [this, chips](const QString& name, const ProductMetaChip::Options& options) {
    auto* made = new ProductMetaChip(options, this);
    made->setObjectName(name);
    chips->addWidget(made);
  };
  if (product.category) {
    chip(QStringLiteral("categoryChip"), {.label = product.category->name,
                                          .color = theme.primary,
                                          .symbol = product.category->icon,
                                          .maxWidth = 170});
  }
  if (product.isCombo && !product.comboItems.isEmpty()) {
    chip(QStringLiteral("comboChip"), {.label = Translations::tr("combo"),
                                       .color = QColor(0x8E, 0x44, 0xAD),
                                       .symbol = QStringLiteral("🧺"),
                                       .tooltip = comboSummary(product)});
  }
  if (options_.useStock && product.considersStock) {
    // Stock under 2 is written in the error colour, the same limit isLowStock() uses for the
    // border: 1 is marked, 2 is not.
    chip(QStringLiteral("stockChip"),
         {.label = Translations::tr("estoque") + QStringLiteral(": ") +
                   picker_texts::shortNumber(product.stock),
          .color = product.stock < 2 ? theme.error : withAlpha(theme.onSurface, 0.55),
          .symbol = QStringLiteral("📦")});
  }
  chips->addStretch(1);
  column->addLayout(chips);
  row->addLayout(column, 1);
  if (priceShown(product)) {
    price_ = new QLabel(CurrencyInputMask::format(QString::number(product.value, 'f', 2)), this);
    price_->setObjectName(QStringLiteral("price"));
    price_->setFont(kit::font(15, 700));
    row->addWidget(price_);
  }
  if (flavorButtonsShown(product, options_.useStock, options_.justSelectProduct)) {
    const int index = options_.index;
    // key serves as translation key and as object name, which is how actionButton() finds the
    // button. The button's parent must be the card itself, since that search looks at direct
    // children only.
    const auto action = [this, row](const char* key, const QString& symbol, const QColor& colour,
                                    std::function<void()> onTap) {
      auto* button =
          new _ActionButton(symbol, Translations::tr(key), colour, std::move(onTap), this);
      button->setObjectName(QString::fromLatin1(key));
      row->addWidget(button);
    };
    const auto openFlavors = [this, index] {
      if (options_.onFlavors) options_.onFlavors(options_.product, index);
    };
    if (!product.selectedFlavors.isEmpty()) {
      action("alterar", QStringLiteral("✎"), theme.primary, openFlavors);
      action("remover", QStringLiteral("✕"), theme.error, [this, index] {
        if (options_.onRemoveFlavors) options_.onRemoveFlavors(index);
      });
    } else {
      action("selecionar", QStringLiteral("✔"), theme.primary, openFlavors);
    }
  }
}

// Null when no direct child has that name, for example "remover" on a product without chosen
// flavours.
QWidget* ProductCardListSelect::actionButton(const QString& name) const {
  return findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

bool ProductCardListSelect::isSelectedLook() const {
  return ProductSelectWidgetProvider::countsAsSelected(options_.product);
}

// False for a selected card whatever its stock, so the selected look and the warning border
// exclude each other.
bool ProductCardListSelect::isLowStock() const {
  const Product& product = options_.product;
  return !isSelectedLook() && options_.useStock && product.considersStock && product.stock < 2;
}

void ProductCardListSelect::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  const Product& product = options_.product;
  // Half-and-half products are chosen by their flavour buttons, so a click on the bare card does
  // nothing unless justSelectProduct has taken those buttons away.
  if (product.halfAndHalfProduct && !options_.justSelectProduct) return;
  if (options_.multiSelection) {
    if (options_.onTick) options_.onTick(!product.isSelected);
  } else if (options_.onPick) {
    options_.onPick(product, options_.index);
  }
}

void ProductCardListSelect::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  // Half the pen's width falls outside the path. Inset by 1, the widest pen, 2, ends exactly at
  // the widget's edge and is not cut.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (isSelectedLook()) {
    QLinearGradient gradient(box.topLeft(), box.topRight());
    gradient.setColorAt(0, withAlpha(theme.primary, 0.08));
    gradient.setColorAt(1, withAlpha(theme.primary, 0.02));
    painter.setBrush(gradient);
    painter.setPen(QPen(withAlpha(theme.primary, 0.35), 2));
  } else {
    painter.setBrush(Qt::white);
    painter.setPen(isLowStock() ? QPen(withAlpha(theme.error, 0.30), 1.2)
                                : QPen(withAlpha(theme.outline, 0.20), 1));
  }
  painter.drawRoundedRect(box, 12, 12);
}
}  // namespace zunaro

#include "product_card_list_select.moc"
