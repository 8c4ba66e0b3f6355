#include "widgets/products/product_flavor_card_select.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "models/product.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/photos/list_photos.h"
#include "widgets/products/product_meta_chip.h"

namespace zunaro {
namespace {

QColor selectFaded(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

QPushButton* stepButton(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setFixedSize(28, 28);
  button->setCursor(Qt::PointingHandCursor);
  const QColor primary = KitTheme::current().primary;
  button->setStyleSheet(QStringLiteral("QPushButton{border-radius:14px;background:%1;color:white;"
                                       "font-size:16px;font-weight:700;}"
                                       "QPushButton:disabled{background:#D5D5D5;color:#F4F4F4;}")
                            .arg(primary.name()));
  return button;
}

}  // namespace

ProductFlavorCardSelect::ProductFlavorCardSelect(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  const ProductFlavor& flavor = options_.flavor;
  facts_ =
      FlavorCardFacts::of(flavor, options_.stockByMainProduct, options_.useStock, options_.canAdd);
  setObjectName(QStringLiteral("flavor_%1").arg(flavor.id));
  const KitTheme& theme = KitTheme::current();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 10, 14);  // 6 below the frame
  row->setSpacing(10);

  if (facts_.linked && !facts_.thumbnail.isEmpty()) {
    ListPhotos::Options photo;
    photo.url = facts_.thumbnail;
    photo.size = 40;
    photo.radius = 8;
    photo.disablePreview = true;
    photo.icon = KitIcon::None;
    photo.fit = Qt::KeepAspectRatioByExpanding;
    leading_ = new ListPhotos(photo, this);
    leading_->setObjectName(QStringLiteral("flavorThumb"));
  } else {
    auto* square = new QLabel(this);
    square->setObjectName(QStringLiteral("flavorIcon"));
    square->setFixedSize(40, 40);
    square->setAlignment(Qt::AlignCenter);
    QString icon = QStringLiteral("restaurant");
    QColor color = facts_.selected ? theme.primary : selectFaded(theme.primary, 0.6);
    QColor tint = selectFaded(theme.primary, facts_.selected ? 0.15 : 0.10);
    if (facts_.outOfStock) {
      icon = QStringLiteral("inventory");
      color = theme.error;
      tint = selectFaded(theme.error, facts_.selected ? 0.15 : 0.10);
    }
    square->setPixmap(KitPainting::tinted(KitPainting::icon(icon), 22, color, devicePixelRatioF()));
    square->setStyleSheet(
        QStringLiteral("background:%1;border-radius:8px;").arg(tint.name(QColor::HexArgb)));
    square->setProperty("kitIcon", icon);
    leading_ = square;
  }
  row->addWidget(leading_, 0, Qt::AlignVCenter);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  auto* name = new QLabel(this);
  name->setObjectName(QStringLiteral("flavorName"));
  name->setTextFormat(Qt::PlainText);
  name->setFont(kit::font(14, 600));
  name->setMinimumWidth(40);
  const QString resolved = flavor.resolveName();
  name->setToolTip(resolved);
  name->setText(QFontMetrics(name->font()).elidedText(resolved, Qt::ElideRight, 360));
  column->addWidget(name);
  auto* meta = new QHBoxLayout;
  meta->setSpacing(6);
  auto* price = new QLabel(CurrencyInputMask::formatDouble(flavor.resolveValue()), this);
  price->setObjectName(QStringLiteral("flavorPrice"));
  price->setFont(kit::font(13, 500));
  price->setStyleSheet(QStringLiteral("color:#4A4A4A;"));
  meta->addWidget(price);
  if (facts_.stockShown) {
    ProductMetaChip::Options chip;
    chip.label = facts_.stockChip;
    chip.color = facts_.outOfStock ? theme.error : selectFaded(theme.onSurface, 0.55);
    chip.symbol = facts_.outOfStock ? QStringLiteral("⚠") : QStringLiteral("▣");
    chip.filled = facts_.outOfStock;
    stock_ = new ProductMetaChip(chip, this);
    stock_->setObjectName(QStringLiteral("flavorStock"));
    meta->addWidget(stock_);
  }
  meta->addStretch(1);
  column->addLayout(meta);
  row->addLayout(column, 1);

  minus_ = stepButton(QStringLiteral("−"), QStringLiteral("flavorMinus"), this);
  minus_->setEnabled(!facts_.minusDisabled);
  connect(minus_, &QPushButton::clicked, this, [this] {
    const auto onRemove = options_.onRemove;
    if (onRemove) onRemove();
  });
  row->addWidget(minus_, 0, Qt::AlignVCenter);
  amount_ = new QLabel(facts_.amountText, this);
  amount_->setObjectName(QStringLiteral("flavorAmount"));
  amount_->setAlignment(Qt::AlignCenter);
  amount_->setFixedWidth(30);
  amount_->setFont(kit::font(14, 700));
  amount_->setStyleSheet(
      facts_.selected
          ? QStringLiteral("color:%1;background:%2;border-radius:6px;padding:2px 0;")
                .arg(theme.primary.name(), selectFaded(theme.primary, 0.12).name(QColor::HexArgb))
          : QStringLiteral("color:#8A8A8A;padding:2px 0;"));
  row->addWidget(amount_, 0, Qt::AlignVCenter);
  plus_ = stepButton(QStringLiteral("+"), QStringLiteral("flavorPlus"), this);
  plus_->setEnabled(!facts_.plusDisabled);
  connect(plus_, &QPushButton::clicked, this, [this] {
    const auto onAdd = options_.onAdd;
    if (onAdd) onAdd();
  });
  row->addWidget(plus_, 0, Qt::AlignVCenter);
}

void ProductFlavorCardSelect::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  const qreal width = facts_.selected ? 2 : 1;
  const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -6 - width / 2);
  QPainterPath shadow;
  shadow.addRoundedRect(box.translated(0, 1.5), 10, 10);
  painter.fillPath(shadow, QColor(0, 0, 0, 14));
  QPainterPath path;
  path.addRoundedRect(box, 10, 10);
  painter.fillPath(path, Qt::white);
  QColor border = QColor::fromRgba(0xFFE0E0E0);
  if (facts_.selected) {
    border = selectFaded(theme.primary, 0.35);
  } else if (facts_.outOfStock) {
    border = selectFaded(theme.error, 0.3);
  }
  painter.setPen(QPen(border, width));
  painter.drawPath(path);
}

}  // namespace zunaro
