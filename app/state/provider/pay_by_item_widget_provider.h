#pragma once

#include <QHash>
#include <QList>
#include <QPair>

#include "models/order.h"
#include "models/order_item.h"
#include "provider/notifier_default.h"
#include "utils/json.h"

namespace zunaro {

// The pay-by-item panel's state: the order's lines still to be paid (taken
// once, at creation), the quantity chosen of each selected line in the
// order of selection, and whether the service charge is included. The
// getters recompute from the selection each time, every one through the
// money rule.
//
// A line's share of a payment is (unit + options) × q + Σ add-on value ×
// add-on amount × q, the same in `subtotal` and in `items`.
class PayByItemWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  explicit PayByItemWidgetProvider(Order order, QObject* parent = nullptr);

  const Order& order() const { return order_; }
  // The lines with a remainder (`amount` − `amount_paid`) above 0.
  const QList<OrderItem>& items() const { return items_; }
  // The selected lines in the order they were selected.
  const QList<OrderItem>& selectedItems() const { return selectedItems_; }
  bool hasSelection() const { return !selection_.isEmpty(); }

  bool isItemSelected(qint64 itemId) const;
  double getSelectedQuantity(qint64 itemId) const;
  // `amount` − `amount_paid` − the selected quantity.
  double getActualRemaining(const OrderItem& item) const;
  static double remainderOf(const OrderItem& item);

  // Unselects a selected line; selects another with its whole remainder.
  void toggleItem(const OrderItem& item);
  // Only for a selected line: the quantity, kept within 0 and the remainder.
  void updateItemQuantity(qint64 itemId, double quantity);
  void removeSelectedItem(const OrderItem& item);
  bool includeService() const { return includeService_; }
  void setIncludeService(bool value) { setAndNotify(includeService_, value); }

  double subtotal() const;
  double serviceValue() const;
  double couvertValue() const;
  double totalValue() const;
  // `items` (quantities above 0, in selection order: `order_item_id`,
  // `amount_paid`, `name`, `quantity`, `value`), `value`, `subtotal`,
  // `service_value`, `couvert_value`.
  JsonObject getPaymentData() const;

  // (unit + options) × quantity, without add-ons, for the rows.
  static double amountWithoutAddOns(const OrderItem& item, double quantity);
  // The line's share with its add-ons, unrounded.
  static double lineShare(const OrderItem& item, double quantity);

 private:
  const OrderItem* offered(qint64 itemId) const;
  qsizetype selectionIndex(qint64 itemId) const;

  Order order_;
  QList<OrderItem> items_;
  QHash<qint64, qsizetype> itemIndex_;
  QList<QPair<qint64, double>> selection_;  // insertion order
  QList<OrderItem> selectedItems_;
  bool includeService_{true};
};

}  // namespace zunaro
