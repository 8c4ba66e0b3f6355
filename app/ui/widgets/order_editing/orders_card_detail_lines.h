#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "models/order_item_additional.h"
#include "models/order_item_combo.h"
#include "models/order_item_option.h"
#include "models/order_item_product_flavor.h"

namespace zunaro {

class KitIconButton;
class KitText;
class Product;

// The lines under an order line's header that tell what it is made of. All
// figures are per unit of the order line.

// One component of a combo line: a dot and "<quantity>x <name>".
class OrdersCardComboItem : public QWidget {
  Q_OBJECT
 public:
  explicit OrdersCardComboItem(const OrderItemCombo& combo, QWidget* parent = nullptr);

  // "2x Coca" for a whole quantity, "1.5x Coca" otherwise.
  static QString comboText(const OrderItemCombo& combo);
  QString text() const;

 private:
  KitText* text_{};
};

// One chosen flavour: its amount in bold, its name and its price (no price
// when the product's flavours share the product's stock).
class OrdersCardProductFlavorItem : public QWidget {
  Q_OBJECT
 public:
  OrdersCardProductFlavorItem(const OrderItemProductFlavor& flavor, const Product* product,
                              QWidget* parent = nullptr);

  // Whole amounts as integers, others with two decimals ("0.50").
  static QString amountText(double amount);
  KitText* amount() const { return amount_; }
  KitText* name() const { return name_; }
  // Null when no price is shown.
  KitText* value() const { return value_; }

 private:
  KitText* amount_{};
  KitText* name_{};
  KitText* value_{};
};

// One add-on: name, price (times its amount, with the breakdown beneath
// from 2 on) and a delete icon when allowed.
class OrdersCardAdditionalItem : public QWidget {
  Q_OBJECT
 public:
  using OnDelete = std::function<void(const OrderItemAdditional& additional, int index)>;

  // `canDelete`: the owner's rule (line editable and not under the kitchen
  // lock); `userMayDelete`: "delete_order_item_additional".
  OrdersCardAdditionalItem(const OrderItemAdditional& additional, int index, OnDelete onDelete,
                           bool canDelete, bool userMayDelete, QWidget* parent = nullptr);

  KitText* name() const { return name_; }
  KitText* value() const { return value_; }
  // "3x R$ 2,00" beneath the value; null for an amount below 2.
  KitText* breakdown() const { return breakdown_; }
  // Null when deleting is not allowed.
  KitIconButton* deleteButton() const { return delete_; }

 private:
  OrderItemAdditional additional_;
  int index_;
  OnDelete onDelete_;
  KitText* name_{};
  KitText* value_{};
  KitText* breakdown_{};
  KitIconButton* delete_{};
};

// The chosen options grouped by option group.
class OrdersCardOptionsList : public QWidget {
  Q_OBJECT
 public:
  using Group = QPair<QString, QList<OrderItemOption>>;

  explicit OrdersCardOptionsList(const std::vector<OrderItemOption>& options,
                                 QWidget* parent = nullptr);

  // Groups by `group_name` ("—" for an empty one) in the order of each
  // name's first occurrence; options keep their order inside a group.
  static QList<Group> groupOptions(const std::vector<OrderItemOption>& options);
};

}  // namespace zunaro
