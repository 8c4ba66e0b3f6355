#include "api_fixture.h"
#include "singleton/configurations_singleton.h"
#include "raw_listener.h"

namespace api_test {
namespace {

using standin::StandinFault;
using zunaro::ApiFailureKind;
using zunaro::ApiOutcome;
using zunaro::ApiResult;
using zunaro::CancelToken;

const QString kCancelled = QStringLiteral("Requisição cancelada pelo usuário.");

class ApiCancel : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    // ApiFixture builds the client without initializing it, and calls made in that state return
    // NotInitialized.
    api().initialize();
  }
  // Googletest runs this after a failed ASSERT too, so requests that a hang() fault still holds
  // are let go before the fixture's members are destroyed.
  void TearDown() override { server.releaseHung(); }
};

TEST_F(ApiCancel, CancelRequestEndsBothPendingCallsAndNotALaterOne) {
  // The fault covers two requests, the pair to be cancelled; the third call of this test gets the
  // normal reply.
  server.setFault(QStringLiteral("POST _test/list"), StandinFault::hang().repeat(2));
  QCoro::Task<ApiResult> first = api().post(QStringLiteral("_test/list"));
  QCoro::Task<ApiResult> second = api().post(QStringLiteral("_test/list"));
  // Both requests must be at the server before the cancel, or the test would not show that calls
  // in flight are ended.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() == 2; }));

  api().cancelRequest();
  const ApiResult a = run(std::move(first));
  const ApiResult b = run(std::move(second));
  for (const ApiResult* result : {&a, &b}) {
    EXPECT_EQ(result->outcome, ApiOutcome::Failed);
    EXPECT_TRUE(result->cancelled());
    EXPECT_FALSE(result->timedOut());
    EXPECT_EQ(result->message(), kCancelled);
  }

  // Succeeds only if cancelRequest() leaves no cancelled state behind for calls made afterwards.
  const ApiResult later = run(api().post(QStringLiteral("_test/list")));
  EXPECT_EQ(later.outcome, ApiOutcome::Replied);
  EXPECT_TRUE(later.isSuccess());
}

TEST_F(ApiCancel, OwnTokenCancelsOnlyItsOwnRequest) {
  // A delay, not a hang, because the second call has to finish by itself. The cancel below must
  // come within these 300 ms.
  server.setFault(QStringLiteral("POST _test/list"), StandinFault::delay(300).repeat(2));
  zunaro::ApiCallOptions own;
  own.cancelToken = CancelToken();
  QCoro::Task<ApiResult> dialog = api().post(QStringLiteral("_test/list"), {}, own);
  QCoro::Task<ApiResult> other = api().post(QStringLiteral("_test/list"));
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return server.requestCount(QStringLiteral("_test/list")) == 2; }));

  own.cancelToken->cancel();
  EXPECT_TRUE(run(std::move(dialog)).cancelled());
  const ApiResult untouched = run(std::move(other));
  EXPECT_EQ(untouched.outcome, ApiOutcome::Replied);
  EXPECT_TRUE(untouched.isSuccess());

  // A cancelled token fails later calls at once, without sending them.
  const int before = int(server.requests().size());
  EXPECT_TRUE(run(api().post(QStringLiteral("_test/list"), {}, own)).cancelled());
  EXPECT_EQ(int(server.requests().size()), before);
}

class ApiTimeouts : public ApiCancel {
 protected:
  void SetUp() override {
    ApiCancel::SetUp();
    // Has to follow the base SetUp, which sets all three limits to 5000 ms.
    api().setTimeouts({300ms, 300ms, 300ms});
  }
  // The client already exists when this runs, so the tests rely on the origin being looked up
  // again for a call.
  void pointAt(quint16 port) {
    env.set("ZUNARO_API_ORIGIN", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
  }
};

TEST_F(ApiTimeouts, ServerThatNeverAnswersIsAReceiveTimeout) {
  server.setFault(QStringLiteral("_test/echo"), StandinFault::hang());
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Failed);
  EXPECT_EQ(result.failure, ApiFailureKind::ReceiveTimeout);
  EXPECT_FALSE(result.cancelled());
  EXPECT_EQ(result.message(),
            QStringLiteral("Tempo esgotado ao receber resposta.\n\nO servidor não respondeu a "
                           "tempo.\nTente novamente em alguns instantes."));
}

TEST_F(ApiTimeouts, ConnectedButNeverReadIsAReceiveTimeout) {
  RawListener silent(16);  // accepts into its queue, never reads nor answers
  pointAt(silent.port());
  // A POST without a body fits in the socket buffers, so sending completes though nobody reads,
  // and the receive limit is the one that expires.
  const ApiResult result = run(api().post(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.failure, ApiFailureKind::ReceiveTimeout);
}

TEST_F(ApiTimeouts, SlowReplyWithinTheLimitArrives) {
  // Wide margins: only the receive limit is under test, on a loaded machine too.
  api().setTimeouts({5000ms, 5000ms, 2000ms});
  // The delay equals the 300 ms limit from SetUp, under which the outcome would be a race; 2000 ms
  // leaves 1700 ms to spare.
  server.setFault(QStringLiteral("_test/echo"), StandinFault::delay(300));
  EXPECT_TRUE(run(api().get(QStringLiteral("_test/echo"))).isSuccess());
}

TEST_F(ApiTimeouts, HandshakeThatNeverCompletesIsAConnectionTimeout) {
  RawListener full(0);
  // With the accept queue full, Linux leaves a further connect waiting instead of refusing it, so
  // the connect limit is reached.
  full.fillAcceptQueue(4);
  pointAt(full.port());
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Failed);
  EXPECT_EQ(result.failure, ApiFailureKind::ConnectionTimeout);
  EXPECT_EQ(result.message(),
            QStringLiteral("Tempo de conexão esgotado.\n\nO servidor está demorando muito para "
                           "responder.\nVerifique sua conexão com a internet e tente novamente."));
}

TEST_F(ApiTimeouts, UploadThatStallsIsASendTimeout) {
  RawListener silent(16);
  pointAt(silent.port());
  zunaro::JsonObject body;
  // Of the 10 MiB the buffers take at most 4.125 MiB, so at least 5.875 MiB stay unsent and the
  // send cannot complete.
  body["blob"] = std::string(10 * 1024 * 1024, 'x');  // beyond 4 MiB send + 128 KiB receive buffers
  const ApiResult result = run(api().post(QStringLiteral("_test/echo"), body));
  EXPECT_EQ(result.outcome, ApiOutcome::Failed);
  EXPECT_EQ(result.failure, ApiFailureKind::SendTimeout);
  EXPECT_EQ(result.message(),
            QStringLiteral("Tempo esgotado ao enviar dados.\n\nSua conexão com a internet pode "
                           "estar instável.\nVerifique e tente novamente."));
}

TEST_F(ApiTimeouts, CancelDuringAWaitIsStillACancel) {
  server.setFault(QStringLiteral("_test/echo"), StandinFault::hang());
  // Replaces the 300 ms limits, which could otherwise expire before the cancel and change the
  // failure kind.
  api().setTimeouts({5000ms, 5000ms, 5000ms});
  QCoro::Task<ApiResult> pending = api().get(QStringLiteral("_test/echo"));
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() == 1; }));
  api().cancelRequest();
  const ApiResult result = run(std::move(pending));
  EXPECT_EQ(result.failure, ApiFailureKind::Cancelled);
}

}  // namespace
}  // namespace api_test

namespace api_test {
namespace {

TEST(ApiLifetime, ScopeEndingMidCallEndsTheCallAsCancelled) {
  testing_support::TempDir logs;
  standin::StandinServer server;
  ASSERT_TRUE(server.listen());
  testing_support::ScopedEnv origin("ZUNARO_API_ORIGIN", server.origin().toUtf8());
  server.setFault(QStringLiteral("_test/echo"), standin::StandinFault::hang());

  // Declared outside the inner block so that the task outlives the scope and the client that
  // started it.
  std::optional<QCoro::Task<zunaro::ApiResult>> pending;
  {
    zunaro::AppScope scope;
    auto& logger =
        scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logs.path()));
    // The client takes references to the store and the logger, so both must exist in the scope
    // first.
    auto& api = scope.set<zunaro::Api>(std::make_unique<zunaro::Api>(
        scope.get<zunaro::ConfigurationsSingleton>().store(), logger));
    api.initialize();
    pending.emplace(api.get(QStringLiteral("_test/echo")));
    ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() == 1; }));
  }
  // The client is gone by now; the call must have been ended by its destruction, since the server
  // still holds the request.
  const zunaro::ApiResult result = testing_support::drive(std::move(*pending), 2000);
  EXPECT_TRUE(result.cancelled());
  server.releaseHung();
}

}  // namespace
}  // namespace api_test
