#include <QJsonDocument>
#include <QJsonObject>

#include "models/report_best_seller.h"
#include "provider/reports/paged_report_provider.h"
#include "report_fixture.h"
#include "service/api/report_service.h"
#include "standin_fault.h"
#include "translations/translations.h"

#include <QTest>

namespace reports_test {
namespace {

using standin::StandinFault;
using zunaro::PagedReportProvider;
using zunaro::ReportClientRanking;
using zunaro::ReportPolicy;
using zunaro::ReportProfitByItem;
using zunaro::ReportService;

// Seeds and request counts take this bare path; setFault wants the method in front of it, as in
// "POST " + kProfitPath.
const QString kProfitPath = QStringLiteral("reports/profit-by-item");

// With 45 rows a page, the 60 rows most tests seed split into a full page and a second one of 15.
// The other policy fields keep their defaults.
ReportPolicy profitPolicy() {
  ReportPolicy policy;
  policy.perPage = 45;
  return policy;
}

// A one-shot report as the summaries use the cycle: its figures are the
// reply's `data`, emptied by a success that has none.
class OneShotReport : public zunaro::ReportProvider {
 public:
  OneShotReport(zunaro::Api& api, zunaro::Feedback* feedback)
      : ReportProvider(api, feedback, ReportPolicy{}) {}
  QCoro::Task<bool> load() {
    // Passes the service method and an apply step to the shared cycle, which decides whether a
    // reply still counts; the task's bool tells the caller whether it was applied.
    return runOnce(&ReportService::salesSummary, searchBody(), [this](const zunaro::Json& body) {
      // as_object() needs an object at the root, while if_contains gives a null pointer for an
      // absent key, hence the pointer check before is_object().
      const zunaro::Json* data = body.as_object().if_contains("data");
      // A missing `data`, or one that is a list or a plain value, sets the figures back to null,
      // so figures of an earlier load are not mistaken for the answer to this one.
      figures = data && data->is_object() ? *data : zunaro::Json();
    });
  }
  // Null before the first load and also after a success without `data`; hasSearched() is what
  // tells the two apart.
  zunaro::Json figures;
};

class ReportCycleTest : public ReportFixture {
 protected:
  // Gives the caller a new provider with its own filters, rows and paging, wired to the fixture's
  // api and feedback. It dereferences api, so call it from a test body, after the fixture is set
  // up.
  std::unique_ptr<PagedReportProvider<ReportProfitByItem>> profit() {
    return std::make_unique<PagedReportProvider<ReportProfitByItem>>(
        *api, &feedback, profitPolicy(), &ReportService::profitByItem);
  }
  // Needs at least one request already recorded for the path, since last() must not be called on
  // an empty list.
  QJsonObject lastBody() { return server.requests(kProfitPath).last().json().toObject(); }
};

TEST_F(ReportCycleTest, PagesAppendUntilTheLastAndStop) {
  seedRows(kProfitPath, 60);
  auto holder = profit();
  ASSERT_TRUE(run(holder->searchAndWait()));
  // Page 1 brings rows 1 to 45 and page 2 the remaining 15, so the last name moves on to "Linha
  // 060" and the current page becomes 2.
  EXPECT_EQ(holder->rows().size(), 45);
  EXPECT_EQ(holder->rows().first().name, QStringLiteral("Linha 001"));
  EXPECT_TRUE(holder->canLoadMore());
  ASSERT_TRUE(run(holder->loadMoreAndWait()));
  EXPECT_EQ(holder->rows().size(), 60);
  EXPECT_EQ(holder->rows().last().name, QStringLiteral("Linha 060"));
  EXPECT_EQ(holder->pagination().currentPage, 2);
  EXPECT_FALSE(holder->canLoadMore());
  // Both ways of asking for more are tried on the finished list. The awaited one answers false,
  // and the count of 2 stands for the search and the one real next page.
  holder->loadMore();
  EXPECT_FALSE(run(holder->loadMoreAndWait()));
  EXPECT_EQ(server.requestCount(kProfitPath), 2);
  EXPECT_FALSE(holder->isLoading());
  EXPECT_FALSE(holder->isLoadingMore());
  EXPECT_TRUE(holder->hasSearched());
}

TEST_F(ReportCycleTest, NextPagesReuseTheSearchBody) {
  seedRows(kProfitPath, 60);
  auto holder = profit();
  ASSERT_TRUE(run(holder->searchAndWait()));
  const QJsonObject first = lastBody();
  // Six keys are page, per_page and four from the filter. Unset categories are left out of the
  // body instead of being sent empty.
  EXPECT_EQ(first.keys().size(), 6);
  EXPECT_EQ(first.value(QStringLiteral("page")).toInt(), 1);
  EXPECT_EQ(first.value(QStringLiteral("per_page")).toInt(), 45);
  EXPECT_FALSE(first.contains(QStringLiteral("categories")));
  // A filter changed after the search takes effect at the next search only.
  holder->filters().startDate = QStringLiteral("01/01/2020 00:00:00");
  ASSERT_TRUE(run(holder->loadMoreAndWait()));
  QJsonObject second = lastBody();
  EXPECT_EQ(second.value(QStringLiteral("page")).toInt(), 2);
  // The page number is the one key allowed to differ. Once it is back at 1 the two bodies must be
  // equal, start date included, which fails if loadMore builds its body from the changed filters.
  second.insert(QStringLiteral("page"), 1);
  EXPECT_EQ(second, first);
  // The body keeps the order page, per_page, then the filter's keys.
  const QByteArray raw = server.requests(kProfitPath).last().body;
  // QJsonObject keeps its keys sorted, so the order they were sent in can be seen in the raw bytes
  // alone.
  EXPECT_LT(raw.indexOf("\"page\""), raw.indexOf("\"per_page\""));
  EXPECT_LT(raw.indexOf("\"per_page\""), raw.indexOf("\"start_date\""));
}

TEST_F(ReportCycleTest, FailedLaterPageKeepsRowsAndAlerts) {
  seedRows(kProfitPath, 60);
  auto holder = profit();
  ASSERT_TRUE(run(holder->searchAndWait()));
  // Set after the first search so that page 1 succeeds; once() limits the fault to the next
  // request, which is page 2.
  server.setFault(
      QStringLiteral("POST ") + kProfitPath,
      StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Falhou"}}).once());
  EXPECT_FALSE(run(holder->loadMoreAndWait()));
  EXPECT_EQ(holder->rows().size(), 45);
  // hasError() stays false because page 1 is still a valid thing to show. The failure reaches the
  // user through the alert, with the server's own message.
  EXPECT_FALSE(holder->hasError());
  ASSERT_EQ(feedback.errorAlerts.size(), 1u);
  EXPECT_EQ(feedback.errorAlerts.front().as_object().at("message").as_string(), "Falhou");
}

TEST_F(ReportCycleTest, FailedFirstPageShowsTheErrorAndAlerts) {
  server.setFault(QStringLiteral("POST ") + kProfitPath,
                  StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Inválido"}}));
  auto holder = profit();
  EXPECT_FALSE(run(holder->searchAndWait()));
  // With no rows to fall back on, a failed first page is kept as the provider's error state as
  // well as raised as an alert.
  EXPECT_TRUE(holder->hasError());
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);
  EXPECT_FALSE(holder->isLoading());
}

TEST_F(ReportCycleTest, DelayedNextPageOvertakenBySearchIsDropped) {
  seedRows(kProfitPath, 60);
  auto holder = profit();
  ASSERT_TRUE(run(holder->searchAndWait()));
  // The delay of 600 ms is well under the fixture's timeout of 3000 ms, so page 2 arrives late as
  // a success and not as a timeout.
  server.setFault(QStringLiteral("POST ") + kProfitPath, StandinFault::delay(600).once());
  holder->loadMore();
  // Waits until the server has the page 2 request. Without this the new search could get there
  // first and use up the one delayed reply.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount(kProfitPath) == 2; }));
  EXPECT_TRUE(holder->isLoadingMore());
  ASSERT_TRUE(run(holder->searchAndWait()));
  EXPECT_FALSE(holder->isLoadingMore());
  // The late page 2 lands and is dropped: page 1 of the new search stays.
  QTest::qWait(900);
  // The wait of 900 ms outlasts the delay. Had the late page been appended there would be 60 rows
  // ending in "Linha 060".
  EXPECT_EQ(holder->rows().size(), 45);
  EXPECT_EQ(holder->rows().last().name, QStringLiteral("Linha 045"));
  EXPECT_FALSE(holder->isLoadingMore());
  EXPECT_FALSE(holder->isLoading());
}

// The rows of the period before are not the answer to a refused one.
TEST_F(ReportCycleTest, RefusedPeriodSendsNothingAndClearsRows) {
  struct Row {
    const char* name;
    const char* start;
    const char* end;
    const char* toast;
  };
  // The dates are day first. The second row ends one second before it starts, 09/12 23:59:59
  // against 10/12 00:00:00; an impossible clock time gets the same message as a blank date.
  const Row rows[] = {
      {"impossible_time", "01/12/2026 00:00:00", "10/12/2026 99:99:99",
       "É obrigatório informar o período de datas"},
      {"end_before_start", "10/12/2026 00:00:00", "09/12/2026 23:59:59",
       "A data final é anterior à data inicial"},
      {"blank_start", "", "10/12/2026 23:59:59", "É obrigatório informar o período de datas"},
  };
  seedRows(kProfitPath, 3);
  auto holder = profit();
  // The provider's own starting period is kept as the valid one and put back in each round, so a
  // good search first fills three rows that the refused one can clear.
  const QString start = holder->filters().startDate;
  const QString end = holder->filters().endDate;
  int sent = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    holder->filters().startDate = start;
    holder->filters().endDate = end;
    ASSERT_TRUE(run(holder->searchAndWait()));
    // Counts the valid searches alone; the server's count must still equal it after the refused
    // search.
    ++sent;
    ASSERT_EQ(holder->rows().size(), 3);
    const quint64 shown = holder->rowsGeneration();
    feedback.toasts.clear();
    holder->filters().startDate = QString::fromUtf8(row.start);
    holder->filters().endDate = QString::fromUtf8(row.end);
    // Not awaited: the refusal is settled before search() returns, so toast and rows can be
    // checked on the next lines.
    holder->search();
    EXPECT_EQ(server.requestCount(kProfitPath), sent);
    EXPECT_TRUE(holder->rows().isEmpty());
    // Clearing must change the generation too, so whoever watches that number learns that the rows
    // are different.
    EXPECT_NE(holder->rowsGeneration(), shown);
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(feedback.toasts.front().message, QString::fromUtf8(row.toast));
    EXPECT_EQ(feedback.toasts.front().options.duration, std::chrono::milliseconds(5000));
    EXPECT_EQ(feedback.toasts.front().options.type, zunaro::ToastOverlayTypeEnum::error);
  }
}

TEST_F(ReportCycleTest, SixMonthRuleRefusesALongerPeriod) {
  ReportPolicy policy;
  policy.rangeRule = ReportPolicy::RangeRule::SixMonths;
  policy.periodMessage = ReportPolicy::PeriodMessage::Translated;
  PagedReportProvider<ReportClientRanking> holder(*api, &feedback, policy,
                                                  &ReportService::clientRanking);
  holder.filters().startDate = QStringLiteral("01/01/2025 00:00:00");
  // One second past six months from 01/01/2025 00:00:00. The end of exactly 01/07/2025 00:00:00
  // used further down is accepted, so the limit is inclusive.
  holder.filters().endDate = QStringLiteral("01/07/2025 00:00:01");
  holder.search();
  EXPECT_EQ(server.requestCount(QStringLiteral("reports/client-ranking")), 0);
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts.front().message,
            zunaro::Translations::tr(QStringLiteral("periodo_maximo_seis_meses")));
  holder.filters().endDate = QStringLiteral("01/07/2025 00:00:00");
  EXPECT_TRUE(run(holder.searchAndWait()));
  EXPECT_EQ(server.requestCount(QStringLiteral("reports/client-ranking")), 1);
}

TEST_F(ReportCycleTest, SuccessWithoutRowsEmptiesPageOneOnly) {
  seedRows(kProfitPath, 60);
  auto holder = profit();
  ASSERT_TRUE(run(holder->searchAndWait()));
  // A success whose `data` is there but holds neither rows nor pagination.
  const QJsonObject bare{{"code", 200}, {"message", "OK"}, {"data", QJsonObject{}}};
  // error() serves here as a fixed reply: with status 200 the provider takes it as a success.
  server.setFault(QStringLiteral("POST ") + kProfitPath, StandinFault::error(200, bare).once());
  ASSERT_TRUE(run(holder->loadMoreAndWait()));
  // On a later page, no rows means nothing to append. The same reply to a new search means an
  // empty report, so there the rows go.
  EXPECT_EQ(holder->rows().size(), 45);
  server.setFault(QStringLiteral("POST ") + kProfitPath, StandinFault::error(200, bare).once());
  ASSERT_TRUE(run(holder->searchAndWait()));
  EXPECT_TRUE(holder->rows().isEmpty());
  EXPECT_FALSE(holder->hasError());
}

TEST_F(ReportCycleTest, BadShapesAreSkippedNotFatal) {
  // Of the three entries only the object can become a row; the number and the text are passed
  // over. Pagination and extras also have the wrong type.
  const QJsonObject odd{
      {"code", 200},
      {"message", "OK"},
      {"data", QJsonObject{{"data", QJsonArray{7, "texto", QJsonObject{{"name", "Único"}}}},
                           {"pagination", "dois"},
                           {"extras", QJsonArray{1, 2}}}}};
  server.setFault(QStringLiteral("POST ") + kProfitPath, StandinFault::error(200, odd).once());
  auto holder = profit();
  ASSERT_TRUE(run(holder->searchAndWait()));
  ASSERT_EQ(holder->rows().size(), 1);
  EXPECT_EQ(holder->rows().first().name, QStringLiteral("Único"));
  // Unreadable pagination falls back to a single page, which keeps canLoadMore() from asking for a
  // page nobody announced.
  EXPECT_EQ(holder->pagination().lastPage, 1);
  EXPECT_FALSE(holder->canLoadMore());
}

TEST_F(ReportCycleTest, TotalsComeFromThePolicysSource) {
  ReportPolicy top;
  top.totals = ReportPolicy::TotalsSource::TopLevelExtras;
  PagedReportProvider<ReportClientRanking> ranking(*api, &feedback, top,
                                                   &ReportService::clientRanking);
  ASSERT_TRUE(run(ranking.searchAndWait()));
  // The expected total is read from the seed itself, and the check above zero keeps a missing key
  // from passing as 0 equal to 0.
  const QJsonObject seedTotals =
      reports().seed(QStringLiteral("reports/client-ranking")).value("top_extras").toObject();
  EXPECT_EQ(ranking.totals().totalOrders, seedTotals.value("total_orders").toInteger());
  EXPECT_GT(ranking.totals().totalOrders, 0);

  ReportPolicy inside;
  inside.totals = ReportPolicy::TotalsSource::DataExtras;
  // The third argument of seedRows is kept and the rows are added to it, so this seed carries its
  // totals row inside `data`.
  seedRows(kProfitPath, 2,
           QJsonObject{{"extras", QJsonObject{{"name", "Soma"}, {"total_value", 30}}}});
  PagedReportProvider<ReportProfitByItem> profitTotals(*api, &feedback, inside,
                                                       &ReportService::profitByItem);
  ASSERT_TRUE(run(profitTotals.searchAndWait()));
  EXPECT_EQ(profitTotals.totals().name, QStringLiteral("Soma"));
  EXPECT_DOUBLE_EQ(profitTotals.totals().totalValue, 30.0);
  // The wrong place gives no totals row.
  PagedReportProvider<ReportProfitByItem> elsewhere(*api, &feedback, top,
                                                    &ReportService::profitByItem);
  ASSERT_TRUE(run(elsewhere.searchAndWait()));
  EXPECT_TRUE(elsewhere.totals().name.isEmpty());
}

TEST_F(ReportCycleTest, OneShotAppliesClearsAndDropsSuperseded) {
  reports().setSeed(QStringLiteral("reports/sales-summary"),
                    QJsonObject{{"data", QJsonObject{{"totals", QJsonObject{{"paid", 10}}}}}});
  OneShotReport report(*api, &feedback);
  ASSERT_TRUE(run(report.load()));
  EXPECT_TRUE(report.figures.is_object());
  EXPECT_TRUE(report.hasSearched());

  // A slow call overtaken by a later one: only the later one lands.
  bool firstApplied = true;
  // firstApplied starts as true and firstDone as false, the opposite of what is expected, so the
  // checks can't pass before the slow load has ended.
  bool firstDone = false;
  server.setFault(QStringLiteral("POST reports/sales-summary"), StandinFault::delay(500).once());
  // A coroutine lambda reads its captures through the closure object, so it is kept in a named
  // local that outlives the pending load.
  auto slow = [&]() -> QCoro::Task<void> {
    QCoro::Task<bool> loading = report.load();
    firstApplied = co_await std::move(loading);
    firstDone = true;
  };
  // A QCoro task starts running when called, so the slow request is on its way before anything
  // awaits it.
  QCoro::Task<void> slowTask = slow();
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return server.requestCount(QStringLiteral("reports/sales-summary")) == 2; }));
  EXPECT_TRUE(report.isLoading());
  ASSERT_TRUE(run(report.load()));
  EXPECT_TRUE(report.figures.is_object());
  // The later load is already applied; this waits for the slow reply too, so the checks below see
  // what it did or did not change.
  ASSERT_TRUE(testing_support::waitUntil([&] { return firstDone; }, 3000));
  EXPECT_FALSE(firstApplied);
  EXPECT_TRUE(report.figures.is_object());
  EXPECT_FALSE(report.isLoading());

  server.setFault(QStringLiteral("POST reports/sales-summary"),
                  StandinFault::error(200, QJsonObject{{"code", 200}, {"message", "OK"}}).once());
  ASSERT_TRUE(run(report.load()));
  EXPECT_TRUE(report.figures.is_null());

  // A 200 is not enough: a body that isn't JSON makes the load fail and sets the error.
  server.setFault(QStringLiteral("POST reports/sales-summary"),
                  StandinFault::error(200, QByteArray("<html>erro</html>"), "text/html").once());
  EXPECT_FALSE(run(report.load()));
  EXPECT_TRUE(report.hasError());
  EXPECT_FALSE(feedback.alerts.empty());
}

}  // namespace
}  // namespace reports_test
