#include "widgets/products/product_cards.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <cmath>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/photos/list_photos.h"
#include "widgets/products/product_meta_chip.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

const QColor kRed = QColor::fromRgba(0xFFC42033);
const QColor kOrange = QColor::fromRgba(0xFFE07B00);
const QColor kGreen = QColor::fromRgba(0xFF1B7F3B);
const QColor kCardInk = QColor::fromRgba(0xFF232323);
const QColor kMuted = QColor::fromRgba(0xFF6B6B6B);
const QColor kBorder = QColor::fromRgba(0xFFE2E5EA);

QLabel* plainLabel(const QString& text, double size, int weight, const QColor& colour,
                   QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(kit::font(size, weight));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// An icon over its caption that reacts to the pointer; a click runs the
// action.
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
    setToolTip(caption_);
    setFont(kit::font(11, 500));
    icon_ = KitPainting::tinted(KitPainting::icon(icon), 20, colour_, devicePixelRatioF());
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
      onTap_();
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hovered_) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(kit::withAlpha(colour_, 0.08));
      painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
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
  const QRectF box = QRectF(card->rect()).adjusted(3, 2, -3, -4);
  if (elevation > 0) KitPainting::paintShadow(painter, box, radius, elevation / 2);
  painter.setPen(QPen(border, 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(box, radius, radius);
}

}  // namespace

QString productCardNumber(double value) {
  return NumberText::decimal(value, 3);
}

QString comboSummary(const Product& product) {
  QStringList parts;
  for (const ComboItem& item : product.comboItems) {
    const QString name = item.product && !item.product->name.isEmpty()
                             ? item.product->name
                             : Translations::tr("produto");
    parts.append(productCardNumber(item.quantity) + QStringLiteral("x ") + name);
  }
  return parts.join(QStringLiteral("  •  "));
}

QList<ProductChipFacts> productChips(const Product& product, bool useStock, bool showOnlineMenu) {
  using Kind = ProductChipFacts::Kind;
  QList<ProductChipFacts> chips;
  if (product.category) {
    chips.append({Kind::category, product.category->name, product.category->icon, {}, {}});
  }
  if (product.isCombo && !product.comboItems.isEmpty()) {
    chips.append({Kind::combo,
                  Translations::tr("combo"),
                  {},
                  QStringLiteral("basket"),
                  comboSummary(product)});
  }
  if (useStock) {
    chips.append(
        {Kind::stock,
         Translations::tr("estoque") + QStringLiteral(": ") + productCardNumber(product.stock),
         {},
         QStringLiteral("inventory"),
         {}});
  }
  if (product.activeOnMenu && showOnlineMenu && !product.showOnMenu) {
    chips.append({Kind::hiddenDelivery,
                  Translations::tr("nao_exibe_no_cardapio_delivery"),
                  {},
                  QStringLiteral("eye_off"),
                  {}});
  }
  if (product.activeOnMenu && showOnlineMenu && !product.showOnMenuTable) {
    chips.append({Kind::hiddenTable,
                  Translations::tr("nao_exibe_no_cardapio_da_mesa"),
                  {},
                  QStringLiteral("eye_off"),
                  {}});
  }
  if (!product.activeOnMenu)
    chips.append({Kind::inactive, Translations::tr("inativo"), {}, {}, {}});
  return chips;
}

// ---- ProductCardList ----

ProductCardList::ProductCardList(const Product& product, int index, const ProductCardLook& look,
                                 QWidget* parent)
    : QFrame(parent), product_(product), index_(index) {
  setObjectName(QStringLiteral("productCardList"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 14, 14);
  row->setSpacing(14);

  ListPhotos::Options photo;
  photo.url = product.photos.isEmpty() ? QString() : product.photos.first().pathThumbnail;
  if (!product.photos.isEmpty()) photo.fullUrl = product.photos.first().path;
  photo.size = 56;
  row->addWidget(new ListPhotos(photo, this), 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  QLabel* name = plainLabel(product.name, 15, 700, kCardInk, this);
  name->setObjectName(QStringLiteral("productName"));
  name->setWordWrap(true);
  // A long name without spaces is cut at the card's edge, never widens it.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(name);
  const QString description = product.description.value_or(QString()).trimmed();
  const QString subtitle =
      !description.isEmpty() ? description : (product.isCombo ? comboSummary(product) : QString());
  subtitle_ = plainLabel(subtitle, 13, 400, kMuted, this);
  subtitle_->setObjectName(QStringLiteral("productSubtitle"));
  subtitle_->setWordWrap(true);
  subtitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  subtitle_->setVisible(!subtitle.isEmpty());
  column->addWidget(subtitle_);

  const QList<ProductChipFacts> facts = productChips(product, look.useStock, look.showOnlineMenu);
  if (!facts.isEmpty()) {
    auto* chipRow = new QHBoxLayout;
    chipRow->setSpacing(6);
    for (const ProductChipFacts& fact : facts) {
      ProductMetaChip::Options options;
      options.label = fact.label;
      options.symbol = fact.symbol;
      options.icon = fact.icon;
      options.tooltip = fact.tooltip;
      using Kind = ProductChipFacts::Kind;
      switch (fact.kind) {
        case Kind::category:
          options.color = look.palette.l40.isValid() ? look.palette.l40 : kCardInk;
          options.maxWidth = 170;
          break;
        case Kind::combo:
          options.color = look.palette.l30.isValid() ? look.palette.l30 : kCardInk;
          break;
        case Kind::stock:
          options.color = kit::withAlpha(kCardInk, 0.55);
          break;
        case Kind::hiddenDelivery:
        case Kind::hiddenTable:
          options.color = kRed;
          options.filled = true;
          options.maxWidth = 220;
          break;
        case Kind::inactive:
          options.color = kRed;
          options.filled = true;
          break;
      }
      auto* chip = new ProductMetaChip(options, this);
      chipRow->addWidget(chip);
      chips_.append(chip);
    }
    chipRow->addStretch(1);
    column->addLayout(chipRow);
  }
  row->addLayout(column, 1);

  price_ = plainLabel(CurrencyInputMask::formatDouble(product.value), 16, 700,
                      look.palette.l30.isValid() ? look.palette.l30 : kCardInk, this);
  price_->setObjectName(QStringLiteral("productPrice"));
  row->addWidget(price_, 0, Qt::AlignVCenter);

  if (look.canManage) {
    auto* actions = new QHBoxLayout;
    actions->setSpacing(2);
    const auto add = [&](const char* key, const char* icon, const QColor& colour,
                         void (ProductCardList::*signal)()) {
      auto* action = new IconAction(
          QString::fromLatin1(key), QString::fromLatin1(icon), colour,
          [this, signal] {
            Q_EMIT(this->*signal)
            ();
          },
          this);
      actions->addWidget(action);
      actions_.append(action);
    };
    add("alterar", "edit", look.palette.l20.isValid() ? look.palette.l20 : kCardInk,
        &ProductCardList::edit);
    add("copiar", "content_copy", look.secondary, &ProductCardList::copy);
    add("excluir", "delete", kRed, &ProductCardList::remove);
    row->addLayout(actions);
  }
}

QString ProductCardList::subtitle() const {
  return subtitle_->isVisibleTo(this) ? subtitle_->text() : QString();
}

QStringList ProductCardList::chipTexts() const {
  QStringList texts;
  for (ProductMetaChip* chip : chips_) texts.append(chip->text());
  return texts;
}

QString ProductCardList::priceText() const {
  return price_->text();
}

QWidget* ProductCardList::action(const QString& key) const {
  for (QWidget* action : actions_) {
    if (action->objectName() == key) return action;
  }
  return nullptr;
}

void ProductCardList::paintEvent(QPaintEvent*) {
  paintCard(this, 12, 0, kBorder);
}

// ---- ProductCheckRow ----

ProductCheckRow::ProductCheckRow(const Product& product, QWidget* parent)
    : Pressable<QFrame>(parent), product_(product) {
  setObjectName(QStringLiteral("productCheckRow"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 14, 8);
  row->setSpacing(12);
  check_ = new QCheckBox(this);
  check_->setObjectName(QStringLiteral("productCheck"));
  check_->setChecked(product.isSelected);
  // The box reports; the owner decides and redraws.
  connect(check_, &QCheckBox::clicked, this, [this](bool value) {
    check_->setChecked(product_.isSelected);
    Q_EMIT selectionChanged(value);
  });
  row->addWidget(check_);
  if (!product.photos.isEmpty() && !product.photos.first().pathThumbnail.isEmpty()) {
    ListPhotos::Options photo;
    photo.url = product.photos.first().pathThumbnail;
    photo.size = 45;
    photo.disablePreview = true;
    photo.onTap = [this] { Q_EMIT selectionChanged(!product_.isSelected); };
    row->addWidget(new ListPhotos(photo, this));
  } else {
    auto* bag = new QLabel(this);
    bag->setObjectName(QStringLiteral("productBag"));
    bag->setFixedSize(45, 45);
    bag->setAlignment(Qt::AlignCenter);
    bag->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("shopping_bag")), 24,
                                       kMuted, devicePixelRatioF()));
    row->addWidget(bag);
  }
  QLabel* name = plainLabel(product.name, 14, 600, kCardInk, this);
  name->setObjectName(QStringLiteral("productName"));
  name->setWordWrap(true);
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(name, 1);
  price_ =
      plainLabel(product.value > 0 ? CurrencyInputMask::formatDouble(product.value) : QString(), 14,
                 500, kMuted, this);
  price_->setVisible(product.value > 0);
  row->addWidget(price_);
}

QString ProductCheckRow::priceText() const {
  return price_->isVisibleTo(this) ? price_->text() : QString();
}

void ProductCheckRow::setSelected(bool selected) {
  product_.isSelected = selected;
  check_->setChecked(selected);
}

void ProductCheckRow::paintEvent(QPaintEvent*) {
  // A flat card with a divider under it.
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.fillRect(QRect(0, height() - 1, width(), 1), kBorder);
}

// ---- CardListProductStock ----

QColor CardListProductStock::_getStockStatusColor(double stock) {
  if (stock <= 0) return kRed;
  if (stock > 10) return kGreen;
  return kOrange;
}

CardListProductStock::CardListProductStock(const Product& product, QWidget* parent)
    : QFrame(parent), product_(product) {
  setObjectName(QStringLiteral("cardListProductStock"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 12, 14, 14);
  row->setSpacing(10);
  QLabel* name = plainLabel(product.name, 18, 600, kCardInk, this);
  name->setObjectName(QStringLiteral("productName"));
  name->setWordWrap(false);
  name->setMinimumWidth(40);
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(name, 1);
  if (product.category) {
    ProductMetaChip::Options category;
    category.label = product.category->name;
    category.symbol = product.category->icon;
    category.color = kMuted;
    row->addWidget(new ProductMetaChip(category, this));
  }
  const QColor colour = _getStockStatusColor(product.stock);
  stock_ = plainLabel(stockText(), 13, 700, colour, this);
  stock_->setObjectName(QStringLiteral("productStock"));
  auto* badge = new QFrame(this);
  badge->setObjectName(QStringLiteral("stockBadge"));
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
      plainLabel(CurrencyInputMask::formatDouble(product.value), 13, 600, kCardInk, this);
  row->addWidget(price);
  auto* add = new IconAction(
      QStringLiteral("add_estoque"), QStringLiteral("add"), kGreen,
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
  lift_->stop();
  lift_->setStartValue(elevation_);
  lift_->setEndValue(elevation);
  lift_->start();
}

void CardListProductStock::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  hovered_ = true;
  animateTo(8);
}

void CardListProductStock::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  hovered_ = false;
  animateTo(2);
}

void CardListProductStock::paintEvent(QPaintEvent*) {
  const QColor border = hovered_ ? kit::withAlpha(KitTheme::current().primary, 0.3) : kBorder;
  paintCard(this, 14, elevation_, border);
}

}  // namespace zunaro
