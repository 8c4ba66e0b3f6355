#include "models/client_credit_profile.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

namespace {

std::vector<Order> orders(const Json& map, std::string_view key) {
  return record::listOf<Order>(Convert::valueAt(map, key));
}

}  // namespace

ClientCreditProfile ClientCreditProfile::fromMap(const Json& map) {
  ClientCreditProfile p;
  p.totalDebt = Convert::toDoubleOrZero(Convert::valueAt(map, "total_debt"));
  p.creditLimit = Convert::toDoubleOrZero(Convert::valueAt(map, "credit_limit"));
  p.totalCreditOrders = Convert::toIntOrZero(Convert::valueAt(map, "total_credit_orders"));
  p.unpaidOrdersCount = Convert::toIntOrZero(Convert::valueAt(map, "unpaid_orders_count"));
  p.paidOrdersCount = Convert::toIntOrZero(Convert::valueAt(map, "paid_orders_count"));
  p.unpaidOrders = orders(map, "unpaid_orders");
  p.paidOrders = orders(map, "paid_orders");
  return p;
}

}  // namespace zunaro
