#include "models/report_best_seller.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

ReportBestSeller ReportBestSeller::fromMap(const Json& map) {
  ReportBestSeller r;
  r.id = Convert::toIntOrZero(
      Convert::valueAt(map, record_fields::has(map, "product_id") ? "product_id" : "id"));
  r.name = Convert::toStringOrEmpty(Convert::valueAt(map, "name"));
  r.value = Convert::toDoubleOrZero(Convert::valueAt(map, "value"));
  r.amount = Convert::toDoubleOrZero(Convert::valueAt(map, "amount"));
  r.date = Convert::toDateTimeOrNull(Convert::valueAt(map, "date"));
  return r;
}

ReportBestSellerOption ReportBestSellerOption::fromMap(const Json& map) {
  ReportBestSellerOption r;
  r.groupName = Convert::toStringOrEmpty(Convert::valueAt(map, "group_name"));
  r.name = Convert::toStringOrEmpty(Convert::valueAt(map, "name"));
  r.amount = Convert::toDoubleOrZero(Convert::valueAt(map, "amount"));
  r.totalValue = Convert::toDoubleOrZero(Convert::valueAt(map, "total_value"));
  return r;
}

ReportClientRanking ReportClientRanking::fromMap(const Json& map) {
  ReportClientRanking r;
  r.clientId = Convert::toStringOrEmpty(Convert::valueAt(map, "client_id"));
  r.clientName = Convert::toStringOrEmpty(Convert::valueAt(map, "client_name"));
  r.totalOrders = Convert::toIntOrZero(Convert::valueAt(map, "total_orders"));
  r.totalValue = Convert::toDoubleOrZero(Convert::valueAt(map, "total_value"));
  return r;
}

CreditOrdersTotals CreditOrdersTotals::fromMap(const Json& map) {
  CreditOrdersTotals t;
  t.count = Convert::toIntOrZero(Convert::valueAt(map, "count"));
  t.total = Convert::toDoubleOrZero(Convert::valueAt(map, "total"));
  t.totalPaid = Convert::toDoubleOrZero(Convert::valueAt(map, "total_paid"));
  t.totalPending = Convert::toDoubleOrZero(Convert::valueAt(map, "total_pending"));
  t.paidCount = Convert::toIntOrZero(Convert::valueAt(map, "paid_count"));
  t.openCount = Convert::toIntOrZero(Convert::valueAt(map, "open_count"));
  return t;
}

ReportProfitByItem ReportProfitByItem::fromMap(const Json& map) {
  ReportProfitByItem r;
  r.name = Convert::toStringOrEmpty(Convert::valueAt(map, "name"));
  r.totalProfit = Convert::toDoubleOrZero(Convert::valueAt(map, "total_profit"));
  r.totalAmount = Convert::toDoubleOrZero(Convert::valueAt(map, "total_amount"));
  r.totalValue = Convert::toDoubleOrZero(Convert::valueAt(map, "total_value"));
  r.totalCost = Convert::toDoubleOrZero(Convert::valueAt(map, "total_cost"));
  return r;
}

ReportPartialPayments ReportPartialPayments::fromMap(const Json& map) {
  ReportPartialPayments r;
  r.orderId = Convert::toStringOrEmpty(Convert::valueAt(map, "order_id"));
  r.orderName = Convert::toStringOrEmpty(Convert::valueAt(map, "order_name"));
  r.paymentMethodName = Convert::toStringOrEmpty(Convert::valueAt(map, "payment_method_name"));
  r.value = Convert::toDoubleOrZero(Convert::valueAt(map, "value"));
  r.date = Convert::toStringOrEmpty(Convert::valueAt(map, "date"));
  r.observations = Convert::toStringOrNull(Convert::valueAt(map, "observations"));
  return r;
}

}  // namespace zunaro
