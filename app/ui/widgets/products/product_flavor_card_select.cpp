/*
 * Builds a flavour card with minus and plus buttons around an amount, using the text column, icon
 * square and frame of `flavor_card`. The buttons change nothing here: a click runs the owner's
 * `onAdd` or `onRemove`. Amount, button states, icon and border come from `facts_`, computed once
 * in the constructor, so a new amount shows when the owner builds a new card.
 */
#include "widgets/products/product_flavor_card_select.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "models/product.h"
#include "translations/translations.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/products/product_flavor_card_list.h"
#include "widgets/products/product_meta_chip.h"

namespace zunaro {
namespace {

// A round step button, disabled when `disabled`; a click runs what `action`
// holds then (the options may change meanwhile).
QPushButton* stepButton(const QString& text, const QString& name, bool disabled,
                        const std::function<void()>* action, QWidget* parent) {
  // `action` is a bare pointer and must stay valid as long as the button can be clicked. The
  // callers point into the `options_` of the card that is also `parent`, and as the connection's
  // context that card ends the connection when it goes.
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setEnabled(!disabled);
  QObject::connect(button, &QPushButton::clicked, parent, [action] {
    // Runs a copy, so a callback that replaces the stored function or destroys the card does not
    // destroy the function being run.
    const auto run = *action;
    if (run) run();
  });
  // The radius of 14 in the style below is half this size, which makes the button a circle; change
  // the two together.
  button->setFixedSize(28, 28);
  button->setCursor(Qt::PointingHandCursor);
  KitTheme::setStyleSheet(
      button, QStringLiteral("QPushButton{border-radius:14px;background:@primary;"
                             "color:white;font-size:16px;font-weight:700;}"
                             "QPushButton:disabled{background:#D5D5D5;color:#F4F4F4;}"));
  return button;
}

}  // namespace

ProductFlavorCardSelect::ProductFlavorCardSelect(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  const ProductFlavor& flavor = options_.flavor;
  // `canAdd` goes into the facts too, which is where `plusDisabled` and `minusDisabled` are read
  // from below.
  facts_ =
      FlavorCardFacts::of(flavor, options_.stockByMainProduct, options_.useStock, options_.canAdd);
  setObjectName(QStringLiteral("flavor_%1").arg(flavor.id));
  const KitTheme& theme = KitTheme::current();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 10, 14);  // 6 below the frame
  row->setSpacing(10);

  if (facts_.linked && !facts_.thumbnail.isEmpty()) {
    leading_ = flavor_card::thumbnail(facts_.thumbnail, this);
  } else {
    QString icon = QStringLiteral("restaurant");
    QColor color = facts_.selected ? theme.primary : flavor_card::faded(theme.primary, 0.6);
    QColor tint = flavor_card::faded(theme.primary, facts_.selected ? 0.15 : 0.10);
    // Out of stock replaces the icon and hue set above but keeps the selection's strength: the
    // error tint is 0.15 when chosen and 0.10 when not.
    if (facts_.outOfStock) {
      icon = QStringLiteral("inventory");
      color = theme.error;
      tint = flavor_card::faded(theme.error, facts_.selected ? 0.15 : 0.10);
    }
    leading_ = flavor_card::iconSquare(icon, color, tint, this);
    // Replaces no name of the photo tile, which keeps "flavorThumb", so the object name tells the
    // two kinds of leading widget apart.
    leading_->setObjectName(QStringLiteral("flavorIcon"));
  }
  row->addWidget(leading_, 0, Qt::AlignVCenter);

  const flavor_card::TextColumn text = flavor_card::textColumn(flavor, facts_, 360, this);
  stock_ = text.stock;
  text.meta->addStretch(1);
  text.column->addLayout(text.meta);
  row->addLayout(text.column, 1);

  // The address of the member is passed, not its value, so `options_` must remain a member of this
  // card and not become a local.
  minus_ = stepButton(QStringLiteral("−"), QStringLiteral("flavorMinus"), facts_.minusDisabled,
                      &options_.onRemove, this);
  row->addWidget(minus_, 0, Qt::AlignVCenter);
  amount_ = new QLabel(facts_.amountText, this);
  amount_->setObjectName(QStringLiteral("flavorAmount"));
  amount_->setAlignment(Qt::AlignCenter);
  amount_->setFixedWidth(30);
  amount_->setFont(kit::font(14, 700));
  amount_->setStyleSheet(
      facts_.selected ? QStringLiteral("color:%1;background:%2;border-radius:6px;padding:2px 0;")
                            .arg(theme.primary.name(),
                                 flavor_card::faded(theme.primary, 0.12).name(QColor::HexArgb))
                      : QStringLiteral("color:#8A8A8A;padding:2px 0;"));
  row->addWidget(amount_, 0, Qt::AlignVCenter);
  plus_ = stepButton(QStringLiteral("+"), QStringLiteral("flavorPlus"), facts_.plusDisabled,
                     &options_.onAdd, this);
  row->addWidget(plus_, 0, Qt::AlignVCenter);
}

void ProductFlavorCardSelect::paintEvent(QPaintEvent*) {
  const KitTheme& theme = KitTheme::current();
  QColor border = QColor::fromRgba(0xFFE0E0E0);
  // Selection wins over out of stock here, the reverse of the icon: a chosen flavour without stock
  // has a primary border and, lacking a photo, an error-coloured icon.
  if (facts_.selected) {
    border = flavor_card::faded(theme.primary, 0.35);
  } else if (facts_.outOfStock) {
    border = flavor_card::faded(theme.error, 0.3);
  }
  // The thicker border grows inwards from the same outer edge, and the layout margins are fixed,
  // so the contents do not shift between the two widths.
  flavor_card::paintFrame(this, facts_.selected ? 2 : 1, border);
}

}  // namespace zunaro
