/*
 * Builds the rows below an order line as widgets: combos, flavors, add-ons and options. Each
 * constructor reads its model and lays out the labels at once, so changed data calls for new rows.
 * Options are first gathered by group name; each group then becomes a block with a title, and each
 * option a row beside the block's vertical rule. Deleting an add-on is the one action that leads
 * back out, through the callback its row was given. Child widgets are created with their row as
 * parent, which also deletes them.
 */
#include "widgets/order_editing/orders_card_detail_lines.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "models/product.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/tint_chip.h"
#include "widgets/order_editing/order_line_parts.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

const QColor kDetailText = QColor::fromRgba(0xFF232323);
const QColor kDetailGrey = QColor::fromRgba(0xFF8A8A8A);
constexpr double kDetailSize = 13;

// A small filled dot in front of a detail line.
class DetailDot : public QWidget {
 public:
  DetailDot(QColor color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {
    // As large as the dot's box on the painted card, so names start at the same place in both.
    setFixedSize(10, 16);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawEllipse(QPointF(4, height() / 2.0), 2.5, 2.5);
  }

 private:
  QColor color_;
};

// The vertical rule in the primary colour at the left of a group's options.
class GroupRule : public QWidget {
 public:
  GroupRule(KitThemeColor color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedWidth(2);
    // The rule has no height of its own: it takes that of the rows beside it, so it covers them
    // all even when a name wraps.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }

 protected:
  // The colour is asked for at each paint instead of being fixed in the constructor. The unnamed
  // painter lasts until the end of the statement, so it has finished before the event returns.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_.current()); }

 private:
  KitThemeColor color_;
};

// One option: a dot (or the amount chip), its name and its surcharge.
class _OptionRow : public QWidget {
 public:
  // For an amount of 3 and a surcharge of 2.5 the row shows the chip "3×", the name, a plus sign
  // with the money text of 7.5, and below it "3× " with that of 2.5. An amount of 1 shows the dot,
  // and the surcharge without a breakdown.
  _OptionRow(const OrderItemOption& option, KitThemeColor primary, QWidget* parent)
      : QWidget(parent) {
    setObjectName(QStringLiteral("optionRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (option.amount > 1) {
      // The amount chip of an option taken more than once: "2×".
      const QString amount = QString::number(option.amount) + QStringLiteral("×");
      auto* chip = new TintChip(amount, {.height = 18, .themeTint = primary}, this);
      chip->setToolTip(amount);
      row->addWidget(chip, 0, Qt::AlignTop);
    } else {
      // Aligned to the top, as the chip is, so that it stays beside the first line when the name
      // wraps.
      row->addWidget(new DetailDot(kDetailGrey, this), 0, Qt::AlignTop);
    }
    KitText* name = order_line::label(option.optionName, kDetailSize, 400, kDetailText, this, true);
    name->setObjectName(QStringLiteral("optionName"));
    row->addWidget(name, 1);
    // A surcharge of 0 or less gets no price column at all, and the name takes the whole rest of
    // the row.
    if (option.extraValue > 0) {
      auto* prices = new QVBoxLayout();
      prices->setSpacing(0);
      const double amount = static_cast<double>(option.amount);
      KitText* total =
          order_line::label(QStringLiteral("+") + order_line::money(option.extraValue * amount),
                            kDetailSize, 500, kDetailText, this);
      total->setObjectName(QStringLiteral("optionValue"));
      total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      prices->addWidget(total, 0, Qt::AlignRight);
      if (option.amount > 1) {
        KitText* breakdown =
            order_line::label(QString::number(option.amount) + QStringLiteral("× ") +
                                  order_line::money(option.extraValue),
                              11, 400, kDetailGrey, this);
        breakdown->setObjectName(QStringLiteral("optionBreakdown"));
        prices->addWidget(breakdown, 0, Qt::AlignRight);
      }
      row->addLayout(prices);
    }
  }
};

// One option group: its name in capitals and its options behind a rule.
class _GroupBlock : public QWidget {
 public:
  _GroupBlock(const QString& groupName, const QList<OrderItemOption>& options,
              KitThemeColor primary, QWidget* parent)
      : QWidget(parent) {
    setObjectName(QStringLiteral("optionGroup"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* title = new KitText(
        groupName.toUpper(),
        {.style = {.size = 11, .weight = 700}, .wrap = false, .themeColor = primary}, this);
    title->setObjectName(QStringLiteral("optionGroupName"));
    // font() gives read access only, so the spacing goes onto a copy, which then has to be set on
    // the title again.
    QFont spaced = title->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    title->setFont(spaced);
    column->addWidget(title);
    auto* body = new QHBoxLayout();
    // The margin of 2, the rule's 2 and the spacing of 8 start the options 12 from the left, as on
    // the painted card. Change both together.
    body->setContentsMargins(2, 0, 0, 0);
    body->setSpacing(8);
    body->addWidget(new GroupRule(primary, this));
    auto* rows = new QVBoxLayout();
    rows->setSpacing(2);
    for (const OrderItemOption& option : options)
      rows->addWidget(new _OptionRow(option, primary, this));
    body->addLayout(rows, 1);
    column->addLayout(body);
  }
};

}  // namespace

OrdersCardComboItem::OrdersCardComboItem(const OrderItemCombo& combo, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("comboLine"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(new DetailDot(kDetailGrey, this));
  KitText::Options options;
  options.style.size = kDetailSize;
  options.style.color = kDetailText;
  // One line that ends in dots when the row is too narrow, so a long combo name does not make the
  // card taller.
  options.maxLines = 1;
  options.ellipsis = true;
  options.wrap = false;
  text_ = new KitText(comboText(combo), options, this);
  text_->setObjectName(QStringLiteral("comboText"));
  row->addWidget(text_, 1);
}

QString OrdersCardComboItem::comboText(const OrderItemCombo& combo) {
  const double quantity = combo.quantity;
  QString number;
  // The limit lies just below the largest qint64, about 9.22e18, because converting a larger
  // double would be undefined. A quantity of 2 gives "2x " and the name. Others take the shortest
  // form that reads back the same: 1.5 gives "1.5x ", and infinity and not-a-number also end up
  // there, since they fail the first test.
  if (std::isfinite(quantity) && quantity == std::round(quantity) && std::fabs(quantity) < 9.2e18) {
    number = QString::number(static_cast<qint64>(quantity));
  } else {
    number = QString::number(quantity, 'g', QLocale::FloatingPointShortest);
  }
  return number + QStringLiteral("x ") + combo.name;
}

QString OrdersCardComboItem::text() const {
  return text_->fullText();
}

OrdersCardProductFlavorItem::OrdersCardProductFlavorItem(const OrderItemProductFlavor& flavor,
                                                         const Product* product, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("flavorLine"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  amount_ = order_line::label(amountText(flavor.amount), 12, 700, kDetailText, this);
  amount_->setObjectName(QStringLiteral("flavorAmount"));
  // A fixed column, so that the names of several flavors line up below each other whatever their
  // amounts.
  amount_->setFixedWidth(30);
  // Replaces the 6 set above for the whole row: the column of 30 and this gap start the name at
  // 38, as on the painted card.
  row->setSpacing(8);
  row->addWidget(amount_);
  name_ = order_line::label(flavor.name, kDetailSize, 400, kDetailText, this, true);
  name_->setObjectName(QStringLiteral("flavorName"));
  row->addWidget(name_, 1);
  // The value is left out only for a known product with stockByMainProduct set. Without a product
  // it shows, so `product` may be null.
  if (!(product && product->stockByMainProduct)) {
    value_ =
        order_line::label(order_line::money(flavor.value), kDetailSize, 500, kDetailText, this);
    value_->setObjectName(QStringLiteral("flavorValue"));
    row->addWidget(value_);
  }
}

QString OrdersCardProductFlavorItem::amountText(double amount) {
  return NumberText::wholeOrFixed(amount, 2);
}

// The add-on and its index are kept as they were given here and handed to onDelete later. After
// the order's add-ons change, the rows have to be built anew, or the index would point at another
// one.
OrdersCardAdditionalItem::OrdersCardAdditionalItem(const OrderItemAdditional& additional, int index,
                                                   OnDelete onDelete, bool canDelete,
                                                   bool userMayDelete, QWidget* parent)
    : QWidget(parent), additional_(additional), index_(index), onDelete_(std::move(onDelete)) {
  setObjectName(QStringLiteral("additionalLine"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  name_ = order_line::label(additional.name, kDetailSize, 400, kDetailText, this, true);
  name_->setObjectName(QStringLiteral("additionalName"));
  row->addWidget(name_, 1);
  auto* prices = new QVBoxLayout();
  prices->setSpacing(0);
  const double amount = static_cast<double>(additional.amount);
  // An amount of 1 or less shows the plain value, and from 2 on the product: 3 at 2.5 shows the
  // money text of 7.5, with "3x " and that of 2.5 in the breakdown below.
  const double shown = additional.amount <= 1 ? additional.value : additional.value * amount;
  value_ = order_line::label(order_line::money(shown), kDetailSize, 500, kDetailText, this);
  value_->setObjectName(QStringLiteral("additionalValue"));
  value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  prices->addWidget(value_, 0, Qt::AlignRight);
  if (additional.amount >= 2) {
    breakdown_ = order_line::label(QString::number(additional.amount) + QStringLiteral("x ") +
                                       order_line::money(additional.value),
                                   11, 400, kDetailGrey, this);
    breakdown_->setObjectName(QStringLiteral("additionalBreakdown"));
    prices->addWidget(breakdown_, 0, Qt::AlignRight);
  }
  row->addLayout(prices);
  // Both conditions have to hold. Otherwise no button is made, and the price ends at the row's
  // right edge.
  if (canDelete && userMayDelete) {
    KitIconButton::Options remove;
    remove.icon = order_line::sharedIcon(QStringLiteral("delete"));
    remove.size = 18;
    remove.padding = 3;
    remove.color = KitTheme::current().error;
    // Capturing `this` is sound because the button is a child of the row and does not outlive it.
    // With an empty callback the button shows, but a press does nothing.
    remove.onPressed = [this] {
      if (onDelete_) onDelete_(additional_, index_);
    };
    delete_ = new KitIconButton(remove, this);
    delete_->setObjectName(QStringLiteral("deleteAdditional"));
    row->addWidget(delete_);
  }
}

OrdersCardOptionsList::OrdersCardOptionsList(const std::vector<OrderItemOption>& options,
                                             QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("optionsList"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  const KitThemeColor primary = KitThemeColor::primary();
  for (const Group& group : groupOptions(options)) {
    column->addWidget(new _GroupBlock(group.first, group.second, primary, this));
  }
}

// Groups come in the order in which their first option appears, and the options of one group need
// not be neighbours: options of groups A, B, A give A with the first and third, then B with the
// second. Without options the list is empty and no block is made.
QList<OrdersCardOptionsList::Group> OrdersCardOptionsList::groupOptions(
    const std::vector<OrderItemOption>& options) {
  QList<Group> groups;
  for (const OrderItemOption& option : options) {
    // Options without a group name gather in one group under the dash, together with those of a
    // group that is really named so.
    const QString name = option.groupName.isEmpty() ? QStringLiteral("—") : option.groupName;
    // Searched one by one, which keeps the groups in order, as a hash would not. Names are
    // compared with their case, while titles show in capitals, so "Size" and "SIZE" make two
    // blocks with the same title.
    auto found = std::find_if(groups.begin(), groups.end(),
                              [&name](const Group& group) { return group.first == name; });
    if (found == groups.end()) {
      groups.append({name, {option}});
    } else {
      found->second.append(option);
    }
  }
  return groups;
}

}  // namespace zunaro
