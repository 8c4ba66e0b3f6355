#include "models/report_payments_per_method.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

ReportPaymentsPerMethod ReportPaymentsPerMethod::fromMap(const Json& map) {
  ReportPaymentsPerMethod r;
  r.name = Convert::toStringOrEmpty(Convert::valueAt(map, "name"), QStringLiteral("Não informada"));
  r.totalPayments = Convert::toIntOrZero(Convert::valueAt(map, "total_payments"));
  r.totalValue = Convert::toDoubleOrZero(Convert::valueAt(map, "total_value"));
  return r;
}

SalesByDayOfWeek SalesByDayOfWeek::fromMap(const Json& map) {
  SalesByDayOfWeek r;
  r.dayOfWeek = Convert::toStringOrEmpty(Convert::valueAt(map, "day_of_week"));
  r.totalSales = Convert::toIntOrZero(Convert::valueAt(map, "total_sales"));
  r.totalSalesValue = Convert::toDoubleOrZero(Convert::valueAt(map, "total_sales_value"));
  return r;
}

ReportSalesByHour ReportSalesByHour::fromMap(const Json& map) {
  ReportSalesByHour r;
  r.hour = Convert::toStringOrEmpty(Convert::valueAt(map, "hour"));
  r.totalSales = Convert::toIntOrZero(Convert::valueAt(map, "total_sales"));
  return r;
}

PaymentMethodProductEntry PaymentMethodProductEntry::fromMap(const Json& map) {
  PaymentMethodProductEntry e;
  e.productName = Convert::toStringOrEmpty(Convert::valueAt(map, "product_name"));
  e.quantity = Convert::toDoubleOrZero(Convert::valueAt(map, "quantity"));
  e.totalValue = Convert::toDoubleOrZero(Convert::valueAt(map, "total_value"));
  return e;
}

PaymentMethodProductsGroup PaymentMethodProductsGroup::fromMap(const Json& map) {
  PaymentMethodProductsGroup g;
  g.paymentMethodId = Convert::toIntOrNull(Convert::valueAt(map, "payment_method_id"));
  g.paymentMethodName = Convert::toStringOrEmpty(Convert::valueAt(map, "payment_method_name"));
  g.products = record::listOf<PaymentMethodProductEntry>(Convert::valueAt(map, "products"));
  return g;
}

PaymentMethodProductsTotals PaymentMethodProductsTotals::fromMap(const Json& map) {
  PaymentMethodProductsTotals t;
  t.totalValue = Convert::toDoubleOrZero(Convert::valueAt(map, "total_value"));
  return t;
}

PaymentMethodProductsReport PaymentMethodProductsReport::fromMap(const Json& map) {
  PaymentMethodProductsReport r;
  r.groups = record::listOf<PaymentMethodProductsGroup>(Convert::valueAt(map, "data"));
  record::readRecordAt(r.totals, map, "totals");
  return r;
}

}  // namespace zunaro
