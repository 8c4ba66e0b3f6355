/*
 * Builds report rows and totals from JSON maps, one key at a time and independently of key order.
 * Numbers and texts that are merely displayed fall back to zero or an empty text, while a value
 * whose absence matters is kept as an optional. Figures are taken as received: no total is
 * recomputed from the others.
 */
#include "models/report_best_seller.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

using record_fields::amountAt;
using record_fields::intAt;
using record_fields::textAt;

ReportBestSeller ReportBestSeller::fromMap(const Json& map) {
  ReportBestSeller r;
  // A null "product_id" falls back to "id" just as an absent one does, but a "product_id" of 0 is
  // present and therefore wins.
  r.id = Convert::toIntOrZero(
      Convert::valueAt(map, record_fields::has(map, "product_id") ? "product_id" : "id"));
  r.name = textAt(map, "name");
  r.value = amountAt(map, "value");
  r.amount = amountAt(map, "amount");
  // Stays null without a usable date, rather than taking the current time.
  r.date = Convert::toDateTimeOrNull(Convert::valueAt(map, "date"));
  return r;
}

ReportBestSellerOption ReportBestSellerOption::fromMap(const Json& map) {
  ReportBestSellerOption r;
  r.groupName = textAt(map, "group_name");
  r.name = textAt(map, "name");
  r.amount = amountAt(map, "amount");
  r.totalValue = amountAt(map, "total_value");
  return r;
}

ReportClientRanking ReportClientRanking::fromMap(const Json& map) {
  ReportClientRanking r;
  r.clientId = textAt(map, "client_id");
  r.clientName = textAt(map, "client_name");
  r.totalOrders = intAt(map, "total_orders");
  r.totalValue = amountAt(map, "total_value");
  return r;
}

// The counts and sums are read separately, so nothing here makes paidCount and openCount add up to
// count.
CreditOrdersTotals CreditOrdersTotals::fromMap(const Json& map) {
  CreditOrdersTotals t;
  t.count = intAt(map, "count");
  t.total = amountAt(map, "total");
  t.totalPaid = amountAt(map, "total_paid");
  t.totalPending = amountAt(map, "total_pending");
  t.paidCount = intAt(map, "paid_count");
  t.openCount = intAt(map, "open_count");
  return t;
}

ReportProfitByItem ReportProfitByItem::fromMap(const Json& map) {
  ReportProfitByItem r;
  r.name = textAt(map, "name");
  r.totalProfit = amountAt(map, "total_profit");
  r.totalAmount = amountAt(map, "total_amount");
  r.totalValue = amountAt(map, "total_value");
  r.totalCost = amountAt(map, "total_cost");
  return r;
}

ReportPartialPayments ReportPartialPayments::fromMap(const Json& map) {
  ReportPartialPayments r;
  r.orderId = textAt(map, "order_id");
  r.orderName = textAt(map, "order_name");
  r.paymentMethodName = textAt(map, "payment_method_name");
  r.value = amountAt(map, "value");
  r.date = textAt(map, "date");
  // Kept optional so that a payment without observations can be told from one with an empty text.
  r.observations = Convert::toStringOrNull(Convert::valueAt(map, "observations"));
  return r;
}

}  // namespace zunaro
