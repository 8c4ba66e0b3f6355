#pragma once

#include <vector>

#include "models/order.h"
#include "utils/json.h"

namespace zunaro {

// What a client owes on orders closed on credit, with those orders.
class ClientCreditProfile {
 public:
  double totalDebt{};
  double creditLimit{};
  qint64 totalCreditOrders{};
  qint64 unpaidOrdersCount{};
  qint64 paidOrdersCount{};
  std::vector<Order> unpaidOrders;
  std::vector<Order> paidOrders;

  static ClientCreditProfile fromMap(const Json& map);
};

}  // namespace zunaro
