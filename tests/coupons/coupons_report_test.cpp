// The coupons report: the first request carries the current month, the
// filter's period converted to UTC, an empty answer, a deleted coupon's row,
// an unknown type read as percent, a refusal and a stale reply.
#include "coupons_support.h"

#include "provider/coupons_report_screen_provider.h"

namespace coupons_test {
namespace {

using zunaro::CouponBenefitTypeEnum;
using zunaro::CouponsReportDeps;
using zunaro::CouponsReportScreenProvider;

// Tests the provider without its screen: the period is set as text and getReport is driven
// directly, so these checks do not depend on fields or layout.
class CouponsReportTest : public CouponFixture {
 protected:
  // The clock stands in the middle of March 2025, which fixes the default period at 1 to 15 March.
  CouponsReportDeps deps() {
    CouponsReportDeps out;
    out.api = api.get();
    out.feedback = &feedback;
    out.clock = [] { return QDateTime(QDate(2025, 3, 15), QTime(10, 30)); };
    return out;
  }
  int reportCount() const { return server.requestCount(QStringLiteral("coupons/report")); }
};

TEST_F(CouponsReportTest, TheFirstRequestCarriesTheCurrentMonth) {
  CouponsReportScreenProvider report(deps());
  // The constructor has already started the request when it returns. The other tests pass false as
  // the second argument to start without one.
  EXPECT_TRUE(report.isLoading());
  // The count alone would be met before the reply is handled, and the checks on the rows need the
  // reply.
  ASSERT_TRUE(waitUntil([&] { return reportCount() == 1 && !report.isLoading(); }));
  // São Paulo is three hours behind UTC.
  EXPECT_EQ(lastBody(QStringLiteral("coupons/report")),
            jsonObject(R"({"date_ini":"2025-03-01 03:00:00","date_end":"2025-03-16 02:59:59"})"));
  EXPECT_TRUE(report.report().items.isEmpty());  // nothing used in March 2025
  EXPECT_FALSE(report.hasError());

  report.setStartText(QStringLiteral("01/03/2025 00:00:00"));
  report.setEndText(QStringLiteral("31/03/2025 23:59:59"));
  EXPECT_EQ(reportCount(), 1);  // the filter does not search
  // Runs the task to its end, so the last body seen by the server is the one for the new period.
  drive(report.getReport());
  EXPECT_EQ(lastBody(QStringLiteral("coupons/report")),
            jsonObject(R"({"date_ini":"2025-03-01 03:00:00","date_end":"2025-04-01 02:59:59"})"));
}

TEST_F(CouponsReportTest, RowsOfTheSeededUsesAndUnknownTypesAsPercent) {
  // With no request on construction, the explicit getReport calls are the only ones, and each
  // fault set below meets the call that follows it.
  CouponsReportScreenProvider report(deps(), false);
  report.setStartText(QStringLiteral("01/01/2000 00:00:00"));
  report.setEndText(QStringLiteral("31/12/2099 23:59:59"));
  drive(report.getReport());
  ASSERT_EQ(report.report().items.size(), 4);
  EXPECT_EQ(report.report().totalUses, 10);
  const auto& items = report.report().items;
  // Looks for the flag instead of a position, so the order of the rows is free. The iterator
  // points into the current report and must not be used after the next getReport.
  const auto deleted =
      std::find_if(items.begin(), items.end(), [](const auto& i) { return i.deleted; });
  ASSERT_NE(deleted, items.end());
  EXPECT_EQ(deleted->code, QStringLiteral("PASCOA15"));
  EXPECT_NEAR(deleted->totalDiscount, 16.25, 1e-9);

  // The fault serves here as a canned successful reply. Its list holds one row map and one plain
  // text.
  server.setFault(
      QStringLiteral("POST coupons/report"),
      standin::StandinFault::error(
          200,
          QJsonObject{{"code", 200},
                      {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"code", "X"},
                                                                            {"benefit_type", "xyz"},
                                                                            {"deleted", "1"}},
                                                                "not a row"}}}}})
          .once());
  drive(report.getReport());
  // Two entries were sent and one remains: the text that is not a map is skipped without failing
  // the whole report.
  ASSERT_EQ(report.report().items.size(), 1);
  EXPECT_EQ(report.report().items[0].benefitType, CouponBenefitTypeEnum::percent);
  EXPECT_TRUE(report.report().items[0].deleted);

  // A success without a report map empties the rows.
  server.setFault(QStringLiteral("POST coupons/report"),
                  standin::StandinFault::error(200, QJsonObject{{"code", 200}}).once());
  // The report still holds the row "X" at this point, so an empty list afterwards shows that old
  // rows are replaced, not kept.
  drive(report.getReport());
  EXPECT_TRUE(report.report().items.isEmpty());
  EXPECT_FALSE(report.hasError());
}

TEST_F(CouponsReportTest, ARefusalShowsTheErrorAndAStaleReplyIsDropped) {
  CouponsReportScreenProvider report(deps(), false);
  server.setFault(
      QStringLiteral("POST coupons/report"),
      standin::StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Período inválido"}})
          .once());
  // The refusal must raise exactly one alert and also end the loading state, or the screen would
  // go on waiting.
  drive(report.getReport());
  EXPECT_TRUE(report.hasError());
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);
  EXPECT_FALSE(report.isLoading());

  // A slow request overtaken by a second one: only the second counts.
  report.setStartText(QStringLiteral("01/01/2000 00:00:00"));
  report.setEndText(QStringLiteral("31/12/2099 23:59:59"));
  // The delay applies to the next request only, so the second one is answered first.
  server.setFault(QStringLiteral("POST coupons/report"), standin::StandinFault::delay(400).once());
  auto slow = report.getReport();
  // The slow request covers all seeded uses, while this period of one second, from 00:00:00 to
  // 00:00:01 on 1 January 2000, has none. Rows would therefore appear if the stale reply were
  // taken.
  report.setEndText(QStringLiteral("01/01/2000 00:00:01"));
  drive(report.getReport());
  EXPECT_TRUE(report.report().items.isEmpty());
  EXPECT_FALSE(report.isLoading());
  // The slow task is driven to its end so that its late reply really arrives before the last
  // checks, and while the provider still exists.
  drive(std::move(slow));
  EXPECT_TRUE(report.report().items.isEmpty());
  EXPECT_FALSE(report.hasError());
}

}  // namespace
}  // namespace coupons_test
