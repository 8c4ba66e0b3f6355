/*
 * Keeps which order lines are being paid and how much of each, and prices that choice. The
 * constructor fixes the offered lines and their id index; toggling, updating and removing then
 * edit the selection and notify. Amounts are not cached: subtotal() prices the selection from the
 * offered lines, the service and couvert shares derive from it, and getPaymentData() packs the
 * same figures for the payment. selection_ and selectedItems_ describe the same lines, so a change
 * of membership has to touch both.
 */
#include "provider/pay_by_item_widget_provider.h"

#include <cmath>

#include "utils/logging/log_categories.h"
#include "utils/money.h"

namespace zunaro {
namespace {

// The money rule, with 0 for what is not a number.
double moneyOrZero(double value) {
  const double rounded = roundMoney(value);
  // Infinity becomes 0 as well as NaN, so neither reaches a sum or the payment data.
  return std::isfinite(rounded) ? rounded : 0.0;
}

}  // namespace

PayByItemWidgetProvider::PayByItemWidgetProvider(Order order, QObject* parent)
    : NotifierDefault(nullptr, parent), order_(std::move(order)) {
  for (const OrderItem& item : order_.items) {
    if (remainderOf(item) > 0) {
      // The size before the append is the index the line is about to get. items_ is not changed
      // after this loop, which keeps these indexes valid.
      itemIndex_.insert(item.id, items_.size());
      items_.append(item);
    }
  }
}

double PayByItemWidgetProvider::remainderOf(const OrderItem& item) {
  return item.amount - item.amountPaid;
}

const OrderItem* PayByItemWidgetProvider::offered(qint64 itemId) const {
  const auto it = itemIndex_.constFind(itemId);
  return it == itemIndex_.cend() ? nullptr : &items_[*it];
}

qsizetype PayByItemWidgetProvider::selectionIndex(qint64 itemId) const {
  for (qsizetype i = 0; i < selection_.size(); ++i) {
    if (selection_[i].first == itemId) return i;
  }
  return -1;
}

bool PayByItemWidgetProvider::isItemSelected(qint64 itemId) const {
  return selectionIndex(itemId) >= 0;
}

double PayByItemWidgetProvider::getSelectedQuantity(qint64 itemId) const {
  const qsizetype at = selectionIndex(itemId);
  // An unselected line counts as 0, so getActualRemaining() then gives its whole remainder.
  return at < 0 ? 0.0 : selection_[at].second;
}

double PayByItemWidgetProvider::getActualRemaining(const OrderItem& item) const {
  return remainderOf(item) - getSelectedQuantity(item.id);
}

void PayByItemWidgetProvider::toggleItem(const OrderItem& item) {
  try {
    const qsizetype at = selectionIndex(item.id);
    if (at >= 0) {
      selection_.removeAt(at);
      selectedItems_.removeIf([&item](const OrderItem& line) { return line.id == item.id; });
    } else {
      // A line without a remainder at creation cannot be selected, and listeners hear nothing.
      if (offered(item.id) == nullptr) return;
      selection_.append({item.id, remainderOf(item)});
      selectedItems_.append(item);
    }
    notifyListeners();
  } catch (const std::exception& error) {
    qCWarning(lcUi).noquote() << "Error toggling item: " << error.what();
  }
}

void PayByItemWidgetProvider::updateItemQuantity(qint64 itemId, double quantity) {
  try {
    const qsizetype at = selectionIndex(itemId);
    const OrderItem* line = offered(itemId);
    if (at < 0 || line == nullptr) return;
    const double remainder = remainderOf(*line);
    // NaN and infinity both become 0, not the remainder. With a remainder of 3, 5 is cut to 3 and
    // -1 is raised to 0; a line at 0 stays selected.
    double clamped = std::isfinite(quantity) ? quantity : 0.0;
    if (clamped < 0) clamped = 0;
    if (clamped > remainder) clamped = remainder;
    selection_[at].second = clamped;
    notifyListeners();
  } catch (const std::exception& error) {
    qCWarning(lcUi).noquote() << "Error updating quantity: " << error.what();
  }
}

void PayByItemWidgetProvider::removeSelectedItem(const OrderItem& item) {
  try {
    const qsizetype at = selectionIndex(item.id);
    if (at >= 0) selection_.removeAt(at);
    selectedItems_.removeIf([&item](const OrderItem& line) { return line.id == item.id; });
    notifyListeners();
  } catch (const std::exception& error) {
    qCWarning(lcUi).noquote() << "Error removing selected item: " << error.what();
  }
}

double PayByItemWidgetProvider::amountWithoutAddOns(const OrderItem& item, double quantity) {
  return (item.value + item.optionsExtraUnit()) * quantity;
}

double PayByItemWidgetProvider::lineShare(const OrderItem& item, double quantity) {
  double share = amountWithoutAddOns(item, quantity);
  for (const OrderItemAdditional& addOn : item.additionals) {
    // The add-on amount is per unit of the line: unit 10, options 2, one add-on of 3 × 2 and
    // quantity 2 give 24 + 12 = 36.
    share += addOn.value * double(addOn.amount) * quantity;
  }
  return share;
}

double PayByItemWidgetProvider::subtotal() const {
  double sum = 0;
  for (const auto& [id, quantity] : selection_) {
    if (const OrderItem* line = offered(id)) sum += lineShare(*line, quantity);
  }
  return moneyOrZero(sum);
}

double PayByItemWidgetProvider::serviceValue() const {
  // The negated comparison also turns away a NaN percentage.
  if (!(order_.servicePercentage > 0) || !includeService_) return 0;
  return moneyOrZero(subtotal() * order_.servicePercentage / 100.0);
}

double PayByItemWidgetProvider::couvertValue() const {
  if (order_.peoplesCouvert <= 0 || !(order_.couvertValue > 0)) return 0;
  const double itemsTotal = order_.totalItems();
  // Guards the division below against a zero or NaN total.
  if (!(itemsTotal > 0)) return 0;
  // The couvert is split by the share of the items being paid: 4 people at 5 make 20, and a
  // subtotal of 30 out of 120 charges 5.
  return moneyOrZero(double(order_.peoplesCouvert) * order_.couvertValue *
                     (subtotal() / itemsTotal));
}

double PayByItemWidgetProvider::totalValue() const {
  // Adds parts already rounded, so the total agrees with the amounts shown beside it.
  return moneyOrZero(subtotal() + serviceValue() + couvertValue());
}

JsonObject PayByItemWidgetProvider::getPaymentData() const {
  JsonObject data;
  JsonArray items;
  items.reserve(std::size_t(selection_.size()));
  for (const auto& [id, quantity] : selection_) {
    const OrderItem* line = offered(id);
    // A selected line set to 0 is left out; it adds nothing to the subtotal either.
    if (line == nullptr || !(quantity > 0)) continue;
    JsonObject entry;
    entry["order_item_id"] = id;
    entry["amount_paid"] = quantity;
    entry["name"] = line->name.toStdString();
    entry["quantity"] = quantity;
    entry["value"] = moneyOrZero(lineShare(*line, quantity));
    items.emplace_back(std::move(entry));
  }
  const double sub = subtotal();
  const double service = serviceValue();
  const double couvert = couvertValue();
  data["items"] = std::move(items);
  data["value"] = moneyOrZero(sub + service + couvert);
  data["subtotal"] = sub;
  data["service_value"] = service;
  data["couvert_value"] = couvert;
  return data;
}

}  // namespace zunaro
