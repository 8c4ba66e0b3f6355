/*
 * Checks the records behind the sales, stock, payment and online menu reports. Most tests parse a
 * small JSON text and look at what the reader makes of missing, null or wrongly typed values. The
 * filters go the other way, from fields to the map that is sent. The average ticket is worked out
 * from orders already loaded, with no report data read.
 */
#include "models/online_menu_insights.h"
#include "models/report_average_ticket.h"
#include "models/report_best_seller.h"
#include "models/report_current_stock.h"
#include "models/report_payments_per_method.h"
#include "utils/json.h"

#include <gtest/gtest.h>

#include "settings_records_fixtures.h"

namespace {

using namespace zunaro;

using settings_records_test::parse;

TEST(ReportRecordsTest, BestSellerIdAndDate) {
  // product_id wins over id when both are there. A null product_id counts as missing, so 9 is
  // taken, and with neither key the id is 0.
  EXPECT_EQ(ReportBestSeller::fromMap(parse(R"({"product_id": 7, "id": 9})")).id, 7);
  EXPECT_EQ(ReportBestSeller::fromMap(parse(R"({"id": 9})")).id, 9);
  EXPECT_EQ(ReportBestSeller::fromMap(parse(R"({"product_id": null, "id": 9})")).id, 9);
  EXPECT_EQ(ReportBestSeller::fromMap(parse("{}")).id, 0);
  EXPECT_FALSE(ReportBestSeller::fromMap(parse(R"({"date": ""})")).date.has_value());
  const auto dated = ReportBestSeller::fromMap(parse(R"({"date": "2024-05-01 10:00:00"})"));
  ASSERT_TRUE(dated.date.has_value());
  EXPECT_EQ(dated.date->timeSpec(), Qt::UTC);
  // A date without a zone is taken as local time and kept in UTC: 10:00 plus three hours is 13:00.
  // The expected hour holds only for that offset.
  EXPECT_EQ(dated.date->time().hour(), 13) << "local 10:00 at UTC-3";
}

TEST(ReportRecordsTest, PaymentsPerMethodName) {
  EXPECT_EQ(ReportPaymentsPerMethod::fromMap(parse("{}")).name, QStringLiteral("Não informada"));
  EXPECT_EQ(ReportPaymentsPerMethod::fromMap(parse(R"({"name": null})")).name,
            QStringLiteral("Não informada"));
  // A number is turned into text; only a missing or null name gets the default label.
  EXPECT_EQ(ReportPaymentsPerMethod::fromMap(parse(R"({"name": 12})")).name, QStringLiteral("12"));
}

TEST(ReportRecordsTest, MonthDate) {
  MonthData may;
  may.month = QStringLiteral("2024-05");
  ASSERT_TRUE(may.monthDate().has_value());
  // The month becomes midnight on its first day. A year alone or a word gives no date.
  EXPECT_EQ(*may.monthDate(), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
  may.month = QStringLiteral("2024");
  EXPECT_FALSE(may.monthDate().has_value());
  may.month = QStringLiteral("maio");
  EXPECT_FALSE(may.monthDate().has_value());
  // Fields far beyond any date give nothing instead of overflowing.
  may.month = QStringLiteral("9223372036843611353-703684198");
  EXPECT_FALSE(may.monthDate().has_value());
}

TEST(ReportRecordsTest, EvolutionAndInsights) {
  const auto evolution = OnlineMenuEvolution::fromMap(parse(R"({"months": [
      {"month": "2024-04", "average_ticket": 30.5, "views_menu": 3},
      7,
      {"month": "2024-05", "orders_by_type": {"delivery": 2}}]})"));
  // The bare 7 is not an object and is dropped, so the May entry moves to index 1.
  ASSERT_EQ(evolution.months.size(), 2u);
  // Empty does not mean without months: views, an average ticket and orders by type are not
  // counted as activity here, while a single new client is.
  EXPECT_TRUE(evolution.isEmpty());
  EXPECT_EQ(evolution.months[1].delivery, 2);
  EXPECT_TRUE(OnlineMenuEvolution().isEmpty());
  const auto active = OnlineMenuEvolution::fromMap(parse(R"({"months": [{"new_clients": 1}]})"));
  EXPECT_FALSE(active.isEmpty());

  const auto insights = OnlineMenuInsights::fromMap(
      parse(R"({"total_views": "10", "orders_by_type": [1, 2], "total_sales_value": 99.9})"));
  EXPECT_EQ(insights.totalViews, 10);
  // A list where a map by order type is expected gives 0 deliveries and does not disturb the other
  // figures, nor does a total sent as text.
  EXPECT_EQ(insights.delivery, 0);
  EXPECT_EQ(insights.totalSalesValue, 99.9);
}

TEST(ReportRecordsTest, ProductsPerPaymentMethod) {
  const auto report = PaymentMethodProductsReport::fromMap(parse(R"({"data": [
      {"payment_method_name": "Pix", "products": [{"product_name": "Suco", "quantity": 2,
                                                  "total_value": 12}, "x"]}, 3]})"));
  ASSERT_EQ(report.groups.size(), 1u);
  EXPECT_FALSE(report.groups[0].paymentMethodId.has_value());
  ASSERT_EQ(report.groups[0].products.size(), 1u);
  // Totals are taken from the reply and not added up from the products: the one product is worth
  // 12, yet without a totals key the total stays 0.
  EXPECT_EQ(report.totals.totalValue, 0.0);
}

TEST(ReportRecordsTest, StockFilters) {
  ReportCurrentStockFilter current;
  // Categories and search are left out while unset. Once set, categories are sent as ids and the
  // search text is trimmed.
  EXPECT_EQ(Json(current.toMap()), parse(R"({"include_not_considered": false})"));
  current.search = QStringLiteral("  água ");
  current.categories = {Category::fromMap(parse(R"({"id": 4})"))};
  EXPECT_EQ(Json(current.toMap()),
            parse(R"({"include_not_considered": false, "categories": [4], "search": "água"})"));

  // Unlike the filter above, this one sends its category list even when it is empty.
  EXPECT_EQ(Json(ReportStockFilter().toMap()),
            parse(R"({"considers_stock_zero": true, "products_not_considered": false,
                      "min_stock": 5, "category_ids": []})"));
}

TEST(ReportRecordsTest, AverageTicketDividesByTheOrdersSummed) {
  const Order a = Order::fromMap(parse(R"({"items": [{"value": 30.0, "amount": 1}],
      "payments": [{"value": 30.0, "tax_value": 1.0}]})"));
  const Order b = Order::fromMap(parse(R"({"items": [{"value": 50.0, "amount": 1}]})"));
  // Two of ten orders loaded: the average is over the two, not the ten.
  const auto partial = ReportAverageTicket::fromOrders({a, b}, 10);
  EXPECT_EQ(partial.ordersCount, 10);
  // 30 and 50 for the items plus the tax of 1 on the payment make 81, and 81 over the two orders
  // gives 40.5. The count of 10 is kept as it was passed in.
  EXPECT_EQ(partial.totalValue, 81.0);
  EXPECT_EQ(partial.averageTicket, 40.5);
  // With no orders the average is 0 instead of the result of dividing by zero.
  const auto none = ReportAverageTicket::fromOrders({}, 0);
  EXPECT_EQ(none.averageTicket, 0.0);
}

}  // namespace
