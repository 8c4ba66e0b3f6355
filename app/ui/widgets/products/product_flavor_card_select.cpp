#include "widgets/products/product_flavor_card_select.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "models/product.h"
#include "provider/picker_texts.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

QPushButton* roundButton(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setFixedSize(30, 30);
  button->setCursor(Qt::PointingHandCursor);
  const QColor primary = KitTheme::current().primary;
  button->setStyleSheet(QStringLiteral("QPushButton{border-radius:15px;background:%1;color:white;"
                                       "font-size:17px;font-weight:700;}"
                                       "QPushButton:disabled{background:#D5D5D5;color:#F4F4F4;}")
                            .arg(primary.name()));
  return button;
}

}  // namespace

ProductFlavorCardSelect::ProductFlavorCardSelect(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  const ProductFlavor& flavor = options_.flavor;
  setObjectName(QStringLiteral("flavor_%1").arg(flavor.id));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(10);
  auto* icon = new QLabel(this);
  icon->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("pizza")), 22,
                                      QColor::fromRgba(0xFF5A5A5A), devicePixelRatioF()));
  icon->setProperty("kitIcon", QStringLiteral("pizza"));
  icon->setFixedSize(40, 40);
  icon->setAlignment(Qt::AlignCenter);
  icon->setStyleSheet(QStringLiteral("background:#F2F2F2;border-radius:8px;"));
  row->addWidget(icon);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* name = new QLabel(flavor.resolveName(), this);
  name->setObjectName(QStringLiteral("flavorName"));
  name->setTextFormat(Qt::PlainText);
  name->setFont(kit::font(14, 600));
  column->addWidget(name);
  auto* price = new QLabel(CurrencyInputMask::formatDouble(flavor.resolveValue()), this);
  price->setObjectName(QStringLiteral("flavorPrice"));
  price->setFont(kit::font(13, 500));
  price->setStyleSheet(QStringLiteral("color:#5A5A5A;"));
  column->addWidget(price);
  row->addLayout(column, 1);

  const bool tracked =
      options_.useStock && !options_.stockByMainProduct && flavor.effectiveConsidersStock();
  const double stock = flavor.effectiveStock().value_or(0);
  if (tracked) {
    const bool empty = !(stock > 0);
    stock_ = new QLabel(empty ? Translations::tr(QStringLiteral("estoque_zerado"))
                              : picker_texts::shortNumber(stock),
                        this);
    stock_->setObjectName(QStringLiteral("flavorStock"));
    const QColor color = empty ? KitTheme::current().error : QColor(0x55, 0x55, 0x55);
    stock_->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:9px;padding:2px 8px;"
                                         "font-size:11px;font-weight:600;")
                              .arg(color.name(), color.lighter(190).name()));
    row->addWidget(stock_);
  }
  minus_ = roundButton(QStringLiteral("−"), QStringLiteral("flavorMinus"), this);
  minus_->setEnabled(flavor.selectedAmount > 0);
  connect(minus_, &QPushButton::clicked, this, [this] {
    if (options_.onRemove) options_.onRemove();
  });
  row->addWidget(minus_);
  amount_ = new QLabel(picker_texts::shortNumber(flavor.selectedAmount), this);
  amount_->setObjectName(QStringLiteral("flavorAmount"));
  amount_->setAlignment(Qt::AlignCenter);
  amount_->setMinimumWidth(26);
  amount_->setFont(kit::font(15, 700));
  row->addWidget(amount_);
  plus_ = roundButton(QStringLiteral("+"), QStringLiteral("flavorPlus"), this);
  bool canAdd = options_.canAdd;
  if (tracked && (!(stock > 0) || !(stock > flavor.selectedAmount))) canAdd = false;
  plus_->setEnabled(canAdd);
  connect(plus_, &QPushButton::clicked, this, [this] {
    if (options_.onAdd) options_.onAdd();
  });
  row->addWidget(plus_);
}

void ProductFlavorCardSelect::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool chosen = options_.flavor.selectedAmount > 0;
  QColor border = chosen ? KitTheme::current().primary : QColor(0xE2, 0xE2, 0xE2);
  QColor fill = Qt::white;
  if (chosen) {
    fill = KitTheme::current().primary;
    fill.setAlphaF(0.07);
  }
  painter.setPen(QPen(border, chosen ? 1.5 : 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 10, 10);
}

}  // namespace zunaro
