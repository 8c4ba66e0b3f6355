/*
 * Checks the table of report operations and the calls built on it against the fixture's test
 * server. Each operation has a name, a path and a download flag; find looks it up by name, run
 * posts a JSON body to its path, and the named wrappers do the same for one operation. Replies
 * come back as an ApiResult, whose status, outcome and body tell success, refusal, cancellation
 * and a client that is not set up apart. The fixture's run waits for the coroutine, except in the
 * cancel test, which has to act while the call is still open.
 */
#include <QJsonObject>

#include "report_fixture.h"
#include "service/api/report_service.h"
#include "standin_fault.h"

namespace reports_test {
namespace {

using zunaro::ApiResult;
using zunaro::Json;
using zunaro::JsonObject;
using zunaro::ReportService;

// One expected row of the service's table. A path may occur twice, once for the JSON reply and
// once as a download, so name is the one field that identifies a row.
struct OperationRow {
  const char* name;
  const char* path;
  bool download;
};

// The operations as the report list names them, written from it.
const OperationRow kOperationRows[] = {
    {"salesSummary", "reports/sales-summary", false},
    {"salesReport", "reports/sales", false},
    {"salesByHour", "reports/sales-by-hour", false},
    {"salesByDayOfWeek", "reports/sales-by-day-of-week", false},
    {"paymentsPerMethod", "reports/payment-method", false},
    {"profitMargin", "reports/profit-margin", false},
    {"paymentMethodProducts", "reports/payment-method-products", false},
    {"profitByItem", "reports/profit-by-item", false},
    {"partialPayments", "reports/partial-payments", false},
    {"creditOrders", "reports/credit-orders", false},
    {"creditOrdersDownload", "reports/credit-orders", true},
    {"bestSeller", "reports/best-seller", false},
    {"bestSellerDownload", "reports/best-seller", true},
    {"bestSellerDate", "reports/best-seller-date", false},
    {"bestSellerDateDownload", "reports/best-seller-date", true},
    {"bestSellerAdditional", "reports/best-seller-additional", false},
    {"bestSellerAdditionalDownload", "reports/best-seller-additional", true},
    {"bestSellerOption", "reports/best-seller-option-ranking", false},
    {"bestSellerOptionDownload", "reports/best-seller-option-ranking", true},
    {"bestSellerFlavor", "reports/flavor/best-seller", false},
    {"bestSellerFlavorDownload", "reports/flavor/best-seller", true},
    {"lowStock", "reports/low-stock", false},
    {"currentStock", "reports/current-stock", false},
    {"currentStockDownload", "reports/current-stock", true},
    {"getOrders", "reports/orders", false},
    {"clientRanking", "reports/client-ranking", false},
    {"onlineMenuInsights", "reports/online-menu-insights", false},
    {"onlineMenuEvolution", "reports/online-menu-evolution", false},
};

using ReportServiceTest = ReportFixture;

TEST_F(ReportServiceTest, TableHoldsEveryOperationOnce) {
  // Together with the lookups below, equal sizes rule out extra entries: 28 different names found
  // in a table of 28 leave no room for another or for a duplicate.
  ASSERT_EQ(ReportService::operations().size(), std::size(kOperationRows));
  for (const OperationRow& row : kOperationRows) {
    SCOPED_TRACE(row.name);
    const zunaro::ReportOperation* found = ReportService::find(QString::fromLatin1(row.name));
    ASSERT_NE(found, nullptr);
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(found->path, row.path);
    EXPECT_EQ(found->download, row.download);
  }
  // Lookup takes the exact name, and an unknown one gives a null pointer that callers must check
  // before they dereference it.
  EXPECT_EQ(ReportService::find(QStringLiteral("bestSellerAddtional")), nullptr);
}

TEST_F(ReportServiceTest, EachOperationPostsItsBodyToItsPath) {
  for (const OperationRow& row : kOperationRows) {
    SCOPED_TRACE(row.name);
    // Clears the log on each round, because a report and its download share a path and the count
    // of 1 below would otherwise include the earlier call.
    server.clearRequests();
    // The probe carries the operation's own name, so finding it in the received request proves
    // that this body arrived and not one from another row.
    JsonObject body{{"probe", row.name}, {"page", 1}, {"per_page", 45}};
    if (row.download) body["export"] = true;
    const ApiResult reply =
        run(ReportService::run(*api, *ReportService::find(QString::fromLatin1(row.name)), body));
    ASSERT_TRUE(reply.replied());
    EXPECT_EQ(reply.httpStatus, 200);
    const auto received = server.requests(QString::fromLatin1(row.path));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().method, "POST");
    EXPECT_EQ(received.first().field(QStringLiteral("probe")).toString(),
              QString::fromLatin1(row.name));
    if (row.download) {
      // The workbook stays bytes: no JSON text is made of it.
      EXPECT_TRUE(reply.rawBody.startsWith("PK\x03\x04"));
      // A download has a body that is present but JSON null, which differs from the absent body of
      // a call that was not sent.
      ASSERT_TRUE(reply.body.has_value());
      EXPECT_TRUE(reply.body->is_null());
    } else {
      EXPECT_TRUE(reply.isSuccess());
    }
  }
}

TEST_F(ReportServiceTest, WrappersReachTheirRows) {
  server.clearRequests();
  run(ReportService::profitByItem(*api, JsonObject{}));
  run(ReportService::clientRanking(*api, JsonObject{}));
  run(ReportService::bestSellerFlavorDownload(*api, JsonObject{{"export", true}}));
  // Called without a body, it must still post an empty JSON object, as the last check confirms.
  run(ReportService::onlineMenuEvolution(*api));
  const auto received = server.requests();
  ASSERT_EQ(received.size(), 4);
  EXPECT_EQ(received.at(0).path, QStringLiteral("reports/profit-by-item"));
  EXPECT_EQ(received.at(1).path, QStringLiteral("reports/client-ranking"));
  EXPECT_EQ(received.at(2).path, QStringLiteral("reports/flavor/best-seller"));
  EXPECT_EQ(received.at(3).path, QStringLiteral("reports/online-menu-evolution"));
  EXPECT_EQ(received.at(3).json().toObject(), QJsonObject());
}

TEST_F(ReportServiceTest, SharedCancelTokenCancelsAReport) {
  // The server holds this request without answering, so cancelling is what can bring the reply
  // about.
  server.setFault(QStringLiteral("POST reports/best-seller"), standin::StandinFault::hang());
  std::optional<ApiResult> reply;
  // The lambda's captures live in the closure and not in the coroutine, so waiting, reply and api
  // must all outlive the running task. Calling a temporary lambda here would leave dangling
  // references after the first suspension.
  auto waiting = [&]() -> QCoro::Task<void> {
    QCoro::Task<ApiResult> sent = ReportService::bestSeller(*api, JsonObject{});
    reply = co_await std::move(sent);
  };
  QCoro::Task<void> task = waiting();
  // Cancels only once the request has reached the server; otherwise the test might cancel before
  // anything was sent.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() == 1; }));
  api->cancelRequest();
  ASSERT_TRUE(testing_support::waitUntil([&] { return reply.has_value(); }));
  EXPECT_TRUE(reply->cancelled());
  // Frees the held request so that it does not outlast the test.
  server.releaseHung();
}

TEST_F(ReportServiceTest, NothingIsSentBeforeTheClientExists) {
  // Takes the fixture's store and logger but is given no further setup, so the call must come back
  // with NotInitialized, no body and no request on the server.
  zunaro::Api fresh(*store, *logger);
  const ApiResult reply = run(ReportService::salesSummary(fresh, JsonObject{}));
  EXPECT_EQ(reply.outcome, zunaro::ApiOutcome::NotInitialized);
  EXPECT_FALSE(reply.body.has_value());
  EXPECT_EQ(server.requestCount(QStringLiteral("reports/sales-summary")), 0);
}

TEST_F(ReportServiceTest, ReportsNeedTheReportRight) {
  signInAs(3);
  const ApiResult reply = run(ReportService::profitByItem(*api, JsonObject{}));
  // A refusal by the server is a normal reply with its HTTP status, but it must not count as
  // success.
  EXPECT_EQ(reply.httpStatus, 403);
  EXPECT_FALSE(reply.isSuccess());
}

}  // namespace
}  // namespace reports_test
