/*
 * Reads what a client owes on credit, along with the unpaid and paid orders. The debt and the
 * counts are taken as sent and not checked against the lists, so a count need not equal the size
 * of its list.
 */
#include "models/client_credit_profile.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

using record_fields::amountAt;
using record_fields::intAt;

namespace {

// Shared by both lists so that they are read by the same rule.
std::vector<Order> orders(const Json& map, std::string_view key) {
  return record::listOf<Order>(Convert::valueAt(map, key));
}

}  // namespace

ClientCreditProfile ClientCreditProfile::fromMap(const Json& map) {
  ClientCreditProfile p;
  p.totalDebt = amountAt(map, "total_debt");
  p.creditLimit = amountAt(map, "credit_limit");
  p.totalCreditOrders = intAt(map, "total_credit_orders");
  p.unpaidOrdersCount = intAt(map, "unpaid_orders_count");
  p.paidOrdersCount = intAt(map, "paid_orders_count");
  p.unpaidOrders = orders(map, "unpaid_orders");
  p.paidOrders = orders(map, "paid_orders");
  return p;
}

}  // namespace zunaro
