#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

#include "models/order.h"
#include "models/order_item.h"
#include "utils/enum/order_update_reason_enum.h"
#include "utils/json.h"

namespace zunaro {

// A live event whose data has the wrong shape. The dispatcher catches it,
// logs it with the event's name and drops the event.
class MalformedEventError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A new order, or a counter quick sale.
class OrderCreatedEvent {
 public:
  Order order;

  // Throws MalformedEventError when `order` is present but no map.
  static OrderCreatedEvent fromJson(const Json& map);
  Json toJson() const;
  QString toString() const;
};

// A change of an order, with the lines it added when the server sends them.
class OrderUpdatedEvent {
 public:
  Order order;
  std::optional<std::vector<OrderItem>> newItems;
  OrderUpdateReasonEnum reason{OrderUpdateReasonEnum::unknown};

  // Throws MalformedEventError when `order` is present but no map, an
  // element of `new_items` is no map, or `reason` is present but no text.
  static OrderUpdatedEvent fromJson(const Json& map);
  Json toJson() const;
  QString toString() const;
};

// A customer at a table called the waiter, or the call was answered.
class WaiterCallChangedEvent {
 public:
  QString action;
  QString orderId;
  bool pending{};
  std::optional<qint64> callId;
  std::optional<QDateTime> waiterCallCreatedAt;

  static WaiterCallChangedEvent fromJson(const Json& map);
  QString toString() const;
};

}  // namespace zunaro
