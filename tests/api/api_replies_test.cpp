#include "api_fixture.h"

namespace api_test {
namespace {

using standin::StandinFault;
using zunaro::Api;
using zunaro::ApiFailureKind;
using zunaro::ApiOutcome;
using zunaro::ApiResult;
using zunaro::Json;

class ApiReplies : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    // Needed before any call, since ApiFixture leaves the client uninitialized and calls would
    // return NotInitialized.
    api().initialize();
  }
};

TEST_F(ApiReplies, PostSendsTheBodyAsJsonAndHandsBackTheEnvelope) {
  zunaro::JsonObject body;
  body["page"] = 1;
  body["per_page"] = 45;
  // A whole number stored as a double must keep its decimal on the wire, as 5.0 and not 5.
  body["price"] = 5.0;
  body["search"] = "açaí";
  const ApiResult result = run(api().post(QStringLiteral("_test/echo"), body));
  ASSERT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_EQ(result.httpStatus, 200);
  EXPECT_TRUE(result.isSuccess());
  EXPECT_EQ(server.lastRequest().body, R"({"page":1,"per_page":45,"price":5.0,"search":"açaí"})");
  // data() is a pointer, so the test has to stop here if it is null before the next line follows
  // it.
  ASSERT_NE(result.data(), nullptr);
  EXPECT_EQ(result.data()->at("method").as_string(), "POST");
}

TEST_F(ApiReplies, Status404WithBodyCode404ReachesTheServiceAsThatBody) {
  server.setFault(QStringLiteral("_test/echo"),
                  StandinFault::error(404, R"({"code":404,"message":"Pedido não encontrado"})",
                                      "application/json"));
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_EQ(result.httpStatus, 404);
  EXPECT_EQ(result.code(), 404);
  EXPECT_EQ(result.message(), QStringLiteral("Pedido não encontrado"));
  EXPECT_FALSE(result.isSuccess());
  EXPECT_FALSE(Api::isSuccess(404));
}

TEST_F(ApiReplies, Status200WithBodyCode422IsAFailureForTheScreens) {
  // error() builds any canned reply, here one with HTTP status 200 whose envelope carries the code
  // 422.
  server.setFault(
      QStringLiteral("POST _test/echo"),
      StandinFault::error(
          200, R"({"code":422,"message":"Dados inválidos","data":{"errors":["nome obrigatório"]}})",
          "application/json"));
  const ApiResult result = run(api().post(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_EQ(result.httpStatus, 200);
  EXPECT_EQ(result.code(), 422);
  EXPECT_FALSE(result.isSuccess());
  // A caller can name one more code to accept, so the same result passes when 422 is expected.
  EXPECT_TRUE(result.isSuccess(422));
}

TEST(ApiIsSuccess, Codes) {
  struct Case {
    const char* name;
    std::optional<qint64> code;
    std::optional<qint64> codeToValidate;
    bool expected;
  };
  // Only 200 and 201 pass by themselves. A named code is accepted in addition and does not replace
  // them, so 200 passes even with 422 named, while 204 passes only when named. A missing code
  // fails in either case.
  const Case cases[] = {
      {"nothing", std::nullopt, std::nullopt, false},
      {"nothing even with a code to validate", std::nullopt, 204, false},
      {"200", 200, std::nullopt, true},
      {"201", 201, std::nullopt, true},
      {"204 alone", 204, std::nullopt, false},
      {"204 named", 204, 204, true},
      {"422", 422, std::nullopt, false},
      {"200 with another named", 200, 422, true},
      {"0", 0, std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Api::isSuccess(c.code, c.codeToValidate), c.expected) << c.name;
  }
}

// Every status with any body is a reply that reaches the caller with its
// status; a body that is no envelope fails the success check. Only a reply
// cut short is a transport failure.
TEST_F(ApiReplies, RepliesThatAreNoEnvelopeStillArriveAsReplies) {
  struct Case {
    const char* name;
    StandinFault fault;
    int status;
  };
  const Case cases[] = {
      {"plain text", StandinFault::error(200, "ok, saved", "text/plain"), 200},
      {"empty body", StandinFault::error(200, "", "application/json"), 200},
      {"html error page",
       StandinFault::error(502, "<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html"),
       502},
      {"text error of a 500", StandinFault::error(500, "Internal error", "text/plain"), 500},
  };
  for (const Case& c : cases) {
    // Each fault serves one request, so a case cannot leak into the next.
    server.setFault(QStringLiteral("POST _test/list"), c.fault.once());
    const ApiResult result = run(api().post(QStringLiteral("_test/list")));
    EXPECT_EQ(result.outcome, ApiOutcome::Replied) << c.name;
    EXPECT_EQ(result.failure, std::nullopt) << c.name;
    EXPECT_EQ(result.httpStatus, c.status) << c.name;
    // The body is set even when the server sent nothing; it is then a value that is no object,
    // which is why the success check fails without an error.
    ASSERT_TRUE(result.body.has_value()) << c.name;
    EXPECT_FALSE(result.body->is_object()) << c.name;
    EXPECT_FALSE(result.isSuccess()) << c.name;
  }
}

TEST_F(ApiReplies, AReplyCutShortIsABadResponse) {
  server.setFault(QStringLiteral("POST _test/list"), StandinFault::truncate().once());
  const ApiResult result = run(api().post(QStringLiteral("_test/list")));
  EXPECT_EQ(result.outcome, ApiOutcome::Failed);
  EXPECT_EQ(result.failure, ApiFailureKind::BadResponse);
  // The status line and headers arrived before the cut, so the status is still 200 although the
  // call failed.
  EXPECT_EQ(result.httpStatus, 200);
  EXPECT_EQ(result.message(), QStringLiteral("Resposta inválida do servidor."));
  EXPECT_FALSE(result.isSuccess());
}

TEST_F(ApiReplies, DroppedConnectionIsAConnectionError) {
  server.setFault(QStringLiteral("_test/echo"), StandinFault::drop());
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Failed);
  EXPECT_EQ(result.failure, ApiFailureKind::ConnectionError);
  // No status line was received, so the status stays 0, unlike the cut reply above.
  EXPECT_EQ(result.httpStatus, 0);
  EXPECT_TRUE(result.message().startsWith(QStringLiteral("Erro de conexão com o servidor.")));
  EXPECT_TRUE(result.message().endsWith(server.origin() + QStringLiteral(" no navegador")));
}

TEST_F(ApiReplies, ConnectionRefusedGivesTheRefusedText) {
  // A port nobody listens on: take a free one and close it again.
  quint16 closedPort = 0;
  {
    // The inner block matters: the server's destructor closes the port before the call below is
    // made.
    standin::StandinServer other;
    ASSERT_TRUE(other.listen());
    closedPort = other.port();
  }
  // Overrides the origin that the fixture had set to its own server; the client picks up the new
  // value for the next call.
  testing_support::ScopedEnv origin("ZUNARO_API_ORIGIN",
                                    QStringLiteral("http://127.0.0.1:%1").arg(closedPort).toUtf8());
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Failed);
  // A refused connection has no failure kind of its own and is told apart by its message, whereas
  // a dropped one is a ConnectionError.
  EXPECT_EQ(result.failure, ApiFailureKind::Unknown);
  EXPECT_EQ(result.message(),
            QStringLiteral("Conexão recusada pelo servidor.\n\nO servidor pode estar "
                           "temporariamente indisponível.\nTente novamente em alguns instantes."));
}

TEST_F(ApiReplies, FollowsAtMostFiveRedirects) {
  // The number in the path is how many redirects are left, so a start at 5 needs five hops to
  // reach redirect/0, which gives the reply.
  const ApiResult five = run(api().get(QStringLiteral("_test/redirect/5")));
  EXPECT_EQ(five.outcome, ApiOutcome::Replied);
  EXPECT_TRUE(five.isSuccess());
  EXPECT_EQ(server.requestCount(QStringLiteral("_test/redirect/0")), 1);

  // The first chain already reached redirect/0 once, so without clearing, the count of 0 expected
  // below could not hold.
  server.clearRequests();
  const ApiResult six = run(api().get(QStringLiteral("_test/redirect/6")));
  EXPECT_EQ(six.outcome, ApiOutcome::Failed);
  EXPECT_EQ(six.failure, ApiFailureKind::BadResponse);
  EXPECT_EQ(server.requestCount(QStringLiteral("_test/redirect/0")), 0);
}

TEST_F(ApiReplies, OneShotFaultAppliesOnce) {
  server.setFault(
      QStringLiteral("_test/echo"),
      StandinFault::error(500, R"({"code":500,"message":"falhou"})", "application/json").once());
  // The code comes from the envelope: 500 from the fault, then 200 from the normal handler once
  // the fault is used up.
  EXPECT_EQ(run(api().get(QStringLiteral("_test/echo"))).code(), 500);
  EXPECT_EQ(run(api().get(QStringLiteral("_test/echo"))).code(), 200);
}

TEST_F(ApiReplies, PagedListEnvelope) {
  zunaro::JsonObject body;
  // With 100 entries at 45 a page, pages 1 and 2 hold 90, so page 3 is the last one, with 10
  // entries starting at id 91.
  body["page"] = 3;
  body["per_page"] = 45;
  body["total"] = 100;
  const ApiResult result = run(api().post(QStringLiteral("_test/list"), body));
  ASSERT_TRUE(result.isSuccess());
  // The envelope's data is itself an object, with the rows under a second "data" key beside
  // "pagination". These references point into result, which has to stay alive while they are used.
  const auto& data = result.data()->as_object();
  EXPECT_EQ(data.at("data").as_array().size(), 10u);
  EXPECT_EQ(data.at("data").as_array().front().at("id").as_int64(), 91);
  const auto& pagination = data.at("pagination").as_object();
  EXPECT_EQ(pagination.at("current_page").as_int64(), 3);
  EXPECT_EQ(pagination.at("last_page").as_int64(), 3);
  EXPECT_EQ(pagination.at("per_page").as_int64(), 45);
  EXPECT_EQ(pagination.at("total").as_int64(), 100);
}

}  // namespace
}  // namespace api_test
