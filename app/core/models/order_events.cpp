/*
 * Turns live event data into typed order events and back, and gives each a short text form. Both
 * order events read their order through readOrder, which throws MalformedEventError on a wrong
 * shape. The waiter-call event converts its fields without such shape checks.
 */
#include "models/order_events.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

namespace {

const JsonObject kEmptyMap;

// The map under "order"; an empty map when it is absent or null.
Order readOrder(const Json& map, const char* eventName) {
  const Json& value = Convert::valueAt(map, "order");
  // A missing order is not an error: the event then carries an order read from an empty map, with
  // an empty id.
  if (value.is_null()) return Order::fromMap(Json(kEmptyMap));
  if (!value.is_object()) {
    throw MalformedEventError(std::string(eventName) + ": \"order\" is not a map");
  }
  return Order::fromMap(value);
}

}  // namespace

OrderCreatedEvent OrderCreatedEvent::fromJson(const Json& map) {
  OrderCreatedEvent event;
  event.order = readOrder(map, "OrderCreatedEvent");
  return event;
}

Json OrderCreatedEvent::toJson() const {
  JsonObject map;
  map["order"] = order.toMap();
  return map;
}

QString OrderCreatedEvent::toString() const {
  return QStringLiteral("OrderCreatedEvent(order: ") + order.id + QLatin1Char(')');
}

OrderUpdatedEvent OrderUpdatedEvent::fromJson(const Json& map) {
  OrderUpdatedEvent event;
  // Without an array newItems stays unset, while an empty array gives a list with no lines. toJson
  // keeps the difference by leaving the key out or writing an empty list.
  if (const JsonArray* list = record::arrayAt(map, "new_items")) {
    std::vector<OrderItem> items;
    items.reserve(list->size());
    for (const Json& element : *list) {
      // One bad element rejects the whole event, not just that line.
      if (!element.is_object()) {
        throw MalformedEventError("OrderUpdatedEvent: an element of \"new_items\" is not a map");
      }
      items.push_back(OrderItem::fromMap(element));
    }
    event.newItems = std::move(items);
  }
  event.order = readOrder(map, "OrderUpdatedEvent");
  const Json& reason = Convert::valueAt(map, "reason");
  // The type is checked before the conversion, so a number is refused instead of being turned into
  // text. An absent or null reason passes.
  if (!reason.is_null() && !reason.is_string()) {
    throw MalformedEventError("OrderUpdatedEvent: \"reason\" is not text");
  }
  event.reason = orderUpdateReasonEnumFromString(Convert::toStringOrNull(reason));
  return event;
}

Json OrderUpdatedEvent::toJson() const {
  JsonObject map;
  map["order"] = order.toMap();
  if (newItems) {
    map["new_items"] = record::writeList(*newItems);
  }
  map["reason"] = jsonString(toWire(reason));
  return map;
}

QString OrderUpdatedEvent::toString() const {
  // "null" means no list was sent, "0" an empty one.
  const QString count = newItems ? QString::number(newItems->size()) : QStringLiteral("null");
  return QStringLiteral("OrderUpdatedEvent(order: ") + order.id + QStringLiteral(", newItems: ") +
         count + QStringLiteral(", reason: ") + toWire(reason) + QLatin1Char(')');
}

WaiterCallChangedEvent WaiterCallChangedEvent::fromJson(const Json& map) {
  WaiterCallChangedEvent event;
  event.action = Convert::toStringOrEmpty(Convert::valueAt(map, "action"));
  event.orderId = Convert::toStringOrEmpty(Convert::valueAt(map, "order_id"));
  event.pending = Convert::toBool(Convert::valueAt(map, "waiter_call_pending"));
  event.callId = Convert::toIntOrNull(Convert::valueAt(map, "waiter_call_id"));
  event.waiterCallCreatedAt =
      Convert::toDateTimeOrNull(Convert::valueAt(map, "waiter_call_created_at"));
  return event;
}

QString WaiterCallChangedEvent::toString() const {
  return QStringLiteral("WaiterCallChangedEvent(action: ") + action +
         QStringLiteral(", orderId: ") + orderId + QStringLiteral(", pending: ") +
         (pending ? QStringLiteral("true") : QStringLiteral("false")) +
         QStringLiteral(", callId: ") +
         (callId ? QString::number(*callId) : QStringLiteral("null")) + QLatin1Char(')');
}

}  // namespace zunaro
