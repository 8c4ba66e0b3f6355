/*
 * Checks a scriptable local HTTP server by sending it requests through the real API client. The
 * fixture tests register routes and faults on the server, run client calls to completion, then
 * compare the client's result with what the server recorded. The last two tests start the server
 * as a separate program instead and judge it by its printed port or its exit code. Those two need
 * ZUNARO_BIN_DIR and are skipped without it.
 */
#include "api_fixture.h"
#include "singleton/configurations_singleton.h"

#include <QProcess>

namespace api_test {
namespace {

using standin::StandinFault;
using standin::StandinReply;
using standin::StandinRequest;
using zunaro::ApiResult;

class Standin : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    api().initialize();
  }
  // GoogleTest runs this even after a failed ASSERT, so a request still held by a hang fault is
  // let go when a test stops early.
  void TearDown() override { server.releaseHung(); }
};

TEST_F(Standin, SeedsTheDemoCompany) {
  const QJsonObject company = server.store().value(QStringLiteral("company")).toObject();
  EXPECT_EQ(company.value(QStringLiteral("id")).toInt(), 1);
  EXPECT_FALSE(company.value(QStringLiteral("name")).toString().isEmpty());
}

TEST_F(Standin, RoutesWithPlaceholdersAndTheRecordOfRequests) {
  // Placeholder values arrive in r.args by position in the pattern: for orders/abc-7/items/12,
  // index 0 is "abc-7" and index 1 is "12".
  server.route("PUT", QStringLiteral("orders/{id}/items/{item}"), [](const StandinRequest& r) {
    return StandinReply::envelope(QJsonObject{{QStringLiteral("order"), r.args.value(0)},
                                              {QStringLiteral("item"), r.args.value(1)},
                                              {QStringLiteral("amount"), r.field("amount")}});
  });
  zunaro::JsonObject body;
  body["amount"] = 3;
  const ApiResult result = run(api().put(QStringLiteral("orders/abc-7/items/12"), body));
  ASSERT_TRUE(result.isSuccess());
  EXPECT_EQ(result.data()->at("order").as_string(), "abc-7");
  EXPECT_EQ(result.data()->at("item").as_string(), "12");
  EXPECT_EQ(result.data()->at("amount").as_int64(), 3);

  const StandinRequest got = server.lastRequest();
  EXPECT_EQ(got.method, "PUT");
  EXPECT_EQ(got.path, QStringLiteral("orders/abc-7/items/12"));
  EXPECT_EQ(got.body, R"({"amount":3})");
  EXPECT_EQ(got.header("app-origin"), "windows");
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/abc-7/items/12")), 1);

  // Same path, other method: not that route.
  EXPECT_EQ(run(api().get(QStringLiteral("orders/abc-7/items/12"))).httpStatus, 404);
}

TEST_F(Standin, MostSpecificFaultWins) {
  server.route("GET", QStringLiteral("orders/{id}"),
               [](const StandinRequest&) { return StandinReply::envelope(QJsonObject{}); });
  server.setFault(QStringLiteral("orders/{id}"),
                  StandinFault::error(500, QJsonObject{{QStringLiteral("code"), 500}}));
  // Both faults match orders/7, and the one naming the method and the literal id must win with
  // 409. orders/8 matches only the pattern and gets 500.
  server.setFault(QStringLiteral("GET orders/7"),
                  StandinFault::error(409, QJsonObject{{QStringLiteral("code"), 409}}));
  EXPECT_EQ(run(api().get(QStringLiteral("orders/7"))).code(), 409);
  EXPECT_EQ(run(api().get(QStringLiteral("orders/8"))).code(), 500);
  server.clearFaults();
  EXPECT_EQ(run(api().get(QStringLiteral("orders/8"))).code(), 200);
}

TEST_F(Standin, HungRequestsCanBeReleased) {
  server.setFault(QStringLiteral("_test/echo"), StandinFault::hang().once());
  QCoro::Task<ApiResult> pending = api().get(QStringLiteral("_test/echo"));
  // The request must have reached the server before the release, otherwise there would be nothing
  // held to let go.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() == 1; }));
  server.releaseHung();
  const ApiResult result = run(std::move(pending));
  EXPECT_EQ(result.httpStatus, 504);
  EXPECT_EQ(server.hungCount(), 0);
}

TEST(StandinProgram, ListensOnTheGivenPortAndPrintsIt) {
  const QString program =
      qEnvironmentVariable("ZUNARO_BIN_DIR") + QStringLiteral("/standin_server");
  if (qEnvironmentVariable("ZUNARO_BIN_DIR").isEmpty()) GTEST_SKIP() << "run through ctest";
  QProcess process;
  // Port 0 lets the system pick a free port, so the number can only be learned from the program's
  // output.
  process.start(program, {QStringLiteral("--port"), QStringLiteral("0")});
  ASSERT_TRUE(process.waitForStarted(5000));
  // Waiting for a complete line keeps readLine from returning half a number.
  ASSERT_TRUE(testing_support::waitUntil([&] { return process.canReadLine(); }, 5000));
  bool ok = false;
  const int port = process.readLine().trimmed().toInt(&ok);
  EXPECT_TRUE(ok);
  EXPECT_GT(port, 0);

  zunaro::AppScope scope;
  testing_support::TempDir logs;
  auto& logger = scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logs.path()));
  // The origin holds the port just read, and it is set before the client is built and initialized.
  testing_support::ScopedEnv origin("ZUNARO_API_ORIGIN",
                                    QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
  zunaro::Api& api = scope.set<zunaro::Api>(
      std::make_unique<zunaro::Api>(scope.get<zunaro::ConfigurationsSingleton>().store(), logger));
  api.initialize();
  EXPECT_TRUE(testing_support::drive(api.get(QStringLiteral("_test/echo"))).isSuccess());

  process.terminate();
  EXPECT_TRUE(process.waitForFinished(5000));
}

TEST(StandinProgram, RefusesABadPort) {
  if (qEnvironmentVariable("ZUNARO_BIN_DIR").isEmpty()) GTEST_SKIP() << "run through ctest";
  QProcess process;
  // 70000 is above 65535, the highest TCP port, so the program has to exit by itself with code 2.
  process.start(qEnvironmentVariable("ZUNARO_BIN_DIR") + QStringLiteral("/standin_server"),
                {QStringLiteral("--port"), QStringLiteral("70000")});
  ASSERT_TRUE(process.waitForFinished(5000));
  EXPECT_EQ(process.exitCode(), 2);
}

}  // namespace
}  // namespace api_test
