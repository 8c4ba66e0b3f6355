/*
 * Builds the payment and sales reports from JSON maps. The products report is nested: its fromMap
 * uses record::listOf to build the groups, and each group does the same for its products, so
 * elements that are not maps are skipped at both levels and the order of the rest is kept. Colors
 * and the percentage are not read here and keep their defaults.
 */
#include "models/report_payments_per_method.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

using record_fields::amountAt;
using record_fields::intAt;
using record_fields::textAt;

ReportPaymentsPerMethod ReportPaymentsPerMethod::fromMap(const Json& map) {
  ReportPaymentsPerMethod r;
  // Passes its own fallback label, since textAt would give an empty text.
  r.name = Convert::toStringOrEmpty(Convert::valueAt(map, "name"), QStringLiteral("Não informada"));
  r.totalPayments = intAt(map, "total_payments");
  r.totalValue = amountAt(map, "total_value");
  return r;
}

SalesByDayOfWeek SalesByDayOfWeek::fromMap(const Json& map) {
  SalesByDayOfWeek r;
  r.dayOfWeek = textAt(map, "day_of_week");
  r.totalSales = intAt(map, "total_sales");
  r.totalSalesValue = amountAt(map, "total_sales_value");
  return r;
}

ReportSalesByHour ReportSalesByHour::fromMap(const Json& map) {
  ReportSalesByHour r;
  r.hour = textAt(map, "hour");
  r.totalSales = intAt(map, "total_sales");
  return r;
}

PaymentMethodProductEntry PaymentMethodProductEntry::fromMap(const Json& map) {
  PaymentMethodProductEntry e;
  e.productName = textAt(map, "product_name");
  e.quantity = amountAt(map, "quantity");
  e.totalValue = amountAt(map, "total_value");
  return e;
}

PaymentMethodProductsGroup PaymentMethodProductsGroup::fromMap(const Json& map) {
  PaymentMethodProductsGroup g;
  // Null is kept apart from 0, so a group without a method id stays recognizable.
  g.paymentMethodId = Convert::toIntOrNull(Convert::valueAt(map, "payment_method_id"));
  g.paymentMethodName = textAt(map, "payment_method_name");
  g.products = record::listOf<PaymentMethodProductEntry>(Convert::valueAt(map, "products"));
  return g;
}

PaymentMethodProductsTotals PaymentMethodProductsTotals::fromMap(const Json& map) {
  PaymentMethodProductsTotals t;
  t.totalValue = amountAt(map, "total_value");
  return t;
}

PaymentMethodProductsReport PaymentMethodProductsReport::fromMap(const Json& map) {
  PaymentMethodProductsReport r;
  r.groups = record::listOf<PaymentMethodProductsGroup>(Convert::valueAt(map, "data"));
  // When "totals" is no map, the default totals stay, with a total value of 0.
  record::readRecordAt(r.totals, map, "totals");
  return r;
}

}  // namespace zunaro
