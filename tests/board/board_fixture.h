#pragma once

#include <QDateTime>
#include <QStringList>

#include <functional>

#include "kit/kit2_fixture.h"
#include "models/order.h"
#include "widgets/orders/order_card_list_dashboard.h"

namespace board_test {

using zunaro::Order;
using zunaro::OrderTypeEnum;

// A fixed "now" for every card: 5 March 2025, 14:30 local time.
inline QDateTime boardNow() {
  return QDateTime(QDate(2025, 3, 5), QTime(14, 30));
}

// An open counter order created and started at 12:00 the same day, with no
// lines; each test changes what it is about.
inline Order baseOrder(const QString& name = QStringLiteral("Pedido 12")) {
  Order order;
  order.id = QStringLiteral("o-") + name;
  order.name = name;
  order.orderType = OrderTypeEnum::local;
  order.isOpen = true;
  order.status = QStringLiteral("open");
  order.origin = QStringLiteral("app");
  order.createdAt = QDateTime(QDate(2025, 3, 5), QTime(12, 0));
  order.eventDate = order.createdAt;
  order.updatedAt = order.createdAt;
  return order;
}

// One line of `value`, delivered or not, with a product that does or does
// not count for undelivered items, or without a product record.
enum class Line { delivered, undelivered, notCounted, noProduct };

inline void addLine(Order& order, Line line, double value = 10) {
  zunaro::OrderItem item;
  item.id = static_cast<qint64>(order.items.size() + 1);
  item.value = value;
  item.amount = 1;
  if (line == Line::delivered) item.deliveryDate = order.createdAt;
  if (line != Line::noProduct) {
    zunaro::Product product;
    product.considersUndelivered = line != Line::notCounted;
    item.product = product;
  }
  order.items.push_back(item);
}

// The environment of a signed-in user holding `aliases`, at boardNow().
inline zunaro::OrderCardEnvironment environment(QStringList aliases = {},
                                                bool notifyUndelivered = false,
                                                bool showClient = false, bool showStay = true) {
  zunaro::OrderCardEnvironment env;
  env.authAvailable = true;
  env.notifyUndeliveredOrders = notifyUndelivered;
  env.showClientInDashboardCard = showClient;
  env.showPermanenceTime = showStay;
  env.hasPermission = [aliases](const QString& alias) { return aliases.contains(alias); };
  env.clock = [] { return boardNow(); };
  env.tone50 = QColor::fromRgba(0xFF3A5A8C);
  return env;
}

}  // namespace board_test
