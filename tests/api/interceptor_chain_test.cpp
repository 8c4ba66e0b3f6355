#include "api_fixture.h"

namespace api_test {
namespace {

using standin::StandinFault;
using zunaro::ApiOutcome;
using zunaro::ApiRequest;
using zunaro::ApiResult;
using zunaro::InterceptorVerdict;

// A scripted link after error logging and authentication.
class ScriptedInterceptor : public zunaro::ApiInterceptor {
 public:
  std::vector<QString> seen;
  int replyHooks{0};
  int errorHooks{0};

  QCoro::Task<void> onRequest(ApiRequest& request) override {
    request.setHeader("Authorization", "Bearer from-hook");
    co_return;
  }

  // Works on the reply in place, so what it writes before returning Reject or Resolve is what the
  // caller receives. Statuses without a branch here pass on unchanged.
  QCoro::Task<InterceptorVerdict> onResponse(const ApiRequest& request, ApiResult& reply) override {
    ++replyHooks;
    seen.push_back(request.path);
    if (reply.httpStatus == 503) {
      reply.failureText = QStringLiteral("Sistema em manutenção até as 14h");
      reply.handled = true;
      co_return InterceptorVerdict::Reject;
    }
    if (reply.httpStatus == 422) co_return InterceptorVerdict::Reject;  // no message of its own
    if (reply.httpStatus == 409) {
      // As a refresh-and-retry does, hand another reply on in place of this one.
      reply.httpStatus = 200;
      reply.body = zunaro::parseJson(std::string_view(R"({"code":200,"message":"retried"})"));
      co_return InterceptorVerdict::Resolve;
    }
    co_return InterceptorVerdict::Next;
  }

  QCoro::Task<InterceptorVerdict> onError(const ApiRequest&, ApiResult&) override {
    ++errorHooks;
    co_return InterceptorVerdict::Next;
  }
};

class InterceptorChain : public ApiFixture {
 protected:
  void SetUp() override {
    // No window: the authentication interceptor lets every reply through.
    feedback.context = false;
    ApiFixture::SetUp();
    // initialize() comes before the append so that the scripted link ends up last in the chain.
    api().initialize();
    auto owned = std::make_unique<ScriptedInterceptor>();
    // The plain pointer is taken before the move, as the api owns the interceptor from then on. It
    // is used just for reading the counters.
    second = owned.get();
    api().appendInterceptor(std::move(owned));
  }
  ScriptedInterceptor* second{};
};

TEST_F(InterceptorChain, RequestHookChangesWhatIsSent) {
  run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer from-hook");
}

TEST_F(InterceptorChain, RejectionCarriesItsMessageAndPassesNoErrorHook) {
  // The body says "manutenção" while the hook sets a longer text, so the message check below tells
  // which of the two wins.
  server.setFault(
      QStringLiteral("_test/echo"),
      StandinFault::error(503, R"({"code":503,"message":"manutenção"})", "application/json"));
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Rejected);
  EXPECT_EQ(result.httpStatus, 503);
  EXPECT_TRUE(result.handled);
  EXPECT_EQ(result.message(), QStringLiteral("Sistema em manutenção até as 14h"));
  EXPECT_FALSE(result.isSuccess());
  // A rejected reply is not a transport failure, so the error hooks stay out of it.
  EXPECT_EQ(second->errorHooks, 0);
  // Error logging ran first and wrote the reply.
  EXPECT_EQ(logEntries().size(), 1);
}

TEST_F(InterceptorChain, RejectionWithoutMessageGetsTheGenericText) {
  server.setFault(QStringLiteral("_test/echo"),
                  StandinFault::error(422, R"({"code":422})", "application/json"));
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Rejected);
  EXPECT_FALSE(result.handled);
  // With neither failureText nor a message in the body, the generic text ends in its default
  // detail.
  EXPECT_TRUE(result.message().endsWith(QStringLiteral("Detalhes técnicos: Erro desconhecido")));
}

TEST_F(InterceptorChain, ResolveReplacesTheReply) {
  server.setFault(QStringLiteral("_test/echo"),
                  StandinFault::error(409, R"({"code":409})", "application/json"));
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  // The server sent 409, but the caller sees the 200 and the body that the hook put in place.
  EXPECT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_TRUE(result.isSuccess());
  EXPECT_EQ(result.message(), QStringLiteral("retried"));
}

TEST_F(InterceptorChain, TransportFailuresPassTheErrorHooksInOrder) {
  server.setFault(QStringLiteral("_test/echo"), StandinFault::drop());
  run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(second->errorHooks, 1);
  // A dropped connection brings no status line, so there is no reply for onResponse to judge.
  EXPECT_EQ(second->replyHooks, 0);
  EXPECT_EQ(logEntries().size(), 1);
}

}  // namespace
}  // namespace api_test
