#include <QFile>

#include "api_fixture.h"
#include "service/api/api_envelope.h"
#include "singleton/configurations_singleton.h"
#include "service/api/api_reply.h"

namespace api_test {
namespace {

using standin::StandinFault;
using zunaro::ApiErrorKind;
using zunaro::ApiReply;
using zunaro::ApiResult;
using zunaro::Json;

// The envelope's `code` decides success: a whole number equal to 200, 201 or
// the code the caller names. Anything else fails, a code sent as text too.
TEST(EnvelopeCode, SuccessIsAWholeNumberCodeOf200Or201OrTheNamedOne) {
  struct Case {
    const char* name;
    const char* body;
    // An extra success code, not a replacement: with 422 named, a body code of 200 still succeeds.
    std::optional<qint64> named;
    bool success;
  };
  // The kind of the JSON value counts as well as its size: 200.0 equals 200 but is read as a
  // double, so it fails. 18446744073709551615 is 2^64 - 1, past the largest qint64, and fails too.
  const Case cases[] = {
      {"200", R"({"code":200})", std::nullopt, true},
      {"201", R"({"code":201,"message":"Criado"})", std::nullopt, true},
      {"204 alone", R"({"code":204})", std::nullopt, false},
      {"204 named", R"({"code":204})", 204, true},
      {"200 with another code named", R"({"code":200})", 422, true},
      {"422", R"({"code":422,"message":"Dados inválidos"})", std::nullopt, false},
      {"text 200", R"({"code":"200"})", std::nullopt, false},
      {"text 204 named", R"({"code":"204"})", 204, false},
      {"double 200.0", R"({"code":200.0})", std::nullopt, false},
      {"fraction", R"({"code":200.5})", std::nullopt, false},
      {"missing", R"({"message":"OK","data":{}})", std::nullopt, false},
      {"null", R"({"code":null})", std::nullopt, false},
      {"negative", R"({"code":-200})", std::nullopt, false},
      {"zero", R"({"code":0})", std::nullopt, false},
      {"true", R"({"code":true})", std::nullopt, false},
      {"beyond 64 bits", R"({"code":18446744073709551615})", std::nullopt, false},
      {"a list", R"([200])", std::nullopt, false},
      {"a bare number", R"(200)", std::nullopt, false},
      {"a text body", R"("200")", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::optional<Json> body = zunaro::parseJson(std::string_view(c.body));
    // Stops the test here, since the body is dereferenced on the next line.
    ASSERT_TRUE(body.has_value()) << c.name;
    EXPECT_EQ(zunaro::isSuccessEnvelope(*body, c.named), c.success) << c.name;
    // ApiResult reads the same way.
    ApiResult result;
    // Built by hand with no call behind it, so the verdict can come only from the outcome and the
    // body.
    result.outcome = zunaro::ApiOutcome::Replied;
    result.body = body;
    EXPECT_EQ(result.isSuccess(c.named), c.success) << c.name;
  }
}

// Reading the code is apart from judging it: 422 and -1 come back as they are, and an empty
// optional means there was no whole number to read.
TEST(EnvelopeCode, OnlyWholeNumbersAreACode) {
  struct Case {
    const char* name;
    const char* body;
    std::optional<qint64> code;
  };
  const Case cases[] = {
      {"integer", R"({"code":422})", 422},         {"negative", R"({"code":-1})", -1},
      {"text", R"({"code":"422"})", std::nullopt}, {"double", R"({"code":422.0})", std::nullopt},
      {"absent", R"({})", std::nullopt},           {"null", R"({"code":null})", std::nullopt},
      {"not a map", R"([422])", std::nullopt},
  };
  for (const Case& c : cases) {
    // The parsed optional is dereferenced unchecked, so each body in the table has to be valid
    // JSON.
    EXPECT_EQ(zunaro::envelopeCode(*zunaro::parseJson(std::string_view(c.body))), c.code) << c.name;
  }
}

// A small record of the stand-in's _test/list rows.
struct Row {
  qint64 id{};
  QString name;
  // Both keys are expected, `id` as a whole number and `name` as text; neither has a fallback.
  static Row fromMap(const Json& map) {
    Row row;
    row.id = map.at("id").as_int64();
    row.name = QString::fromUtf8(map.at("name").as_string().c_str());
    return row;
  }
};

class ApiReplyTest : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    // Comes after the base set-up; without it each call would end as NotSent.
    api().initialize();
  }
  // Also reached when an ASSERT leaves a test early, so no held reply outlasts its test.
  void TearDown() override { server.releaseHung(); }
  ApiReply<zunaro::ApiPage<Row>> page(zunaro::JsonObject body) {
    return zunaro::decodePage<Row>(run(api().post(QStringLiteral("_test/list"), Json(body))));
  }
};

TEST_F(ApiReplyTest, APageDecodesItsRowsAndKeepsItsPagination) {
  zunaro::JsonObject body;
  body["page"] = 2;
  body["per_page"] = 45;
  body["total"] = 100;
  const auto reply = page(body);
  ASSERT_TRUE(reply.ok()) << reply.message().toStdString();
  // An ASSERT, because front() below needs at least one row.
  ASSERT_EQ(reply->rows.size(), 45);
  // Page 2 at 45 rows a page starts after row 45, so it holds 46 to 90; 100 rows fill two pages
  // and part of a third, hence last_page 3.
  EXPECT_EQ(reply->rows.front().id, 46);
  EXPECT_EQ(reply->rows.front().name, QStringLiteral("Item 46"));
  EXPECT_EQ(reply->pagination.at("current_page").as_int64(), 2);
  EXPECT_EQ(reply->pagination.at("last_page").as_int64(), 3);
  EXPECT_EQ(reply->pagination.at("total").as_int64(), 100);
  EXPECT_EQ(reply.message(), QStringLiteral("OK"));
}

TEST_F(ApiReplyTest, ARecordDecodesFromData) {
  // The list route is borrowed: for one call it answers with a single record directly under
  // `data`, where a page has its rows in `data.data`.
  server.setFault(
      QStringLiteral("POST _test/list"),
      StandinFault::error(200, R"({"code":200,"data":{"id":7,"name":"Sete"}})", "application/json")
          .once());
  const auto reply = zunaro::decodeRecord<Row>(run(api().post(QStringLiteral("_test/list"))));
  ASSERT_TRUE(reply.ok());
  EXPECT_EQ(reply->id, 7);
  EXPECT_EQ(reply->name, QStringLiteral("Sete"));
}

// Each way a call can end without its payload, told apart.
TEST_F(ApiReplyTest, FailuresKeepTheirKindStatusCodeAndMessage) {
  struct Case {
    const char* name;
    StandinFault fault;
    ApiErrorKind kind;
    int status;
    // Empty when the reply held no whole-number code, whatever the HTTP status was.
    std::optional<qint64> code;
    QString message;
  };
  // Short limits, as the hang case ends only by running into one.
  api().setTimeouts({5000ms, 5000ms, 500ms});
  // An answer without a success code is Refused, even a plain-text 500 or a 200 status over code
  // 409. A success code over data of the wrong shape is Malformed and keeps its code 200. A body
  // cut short is Transport: its status 200 had arrived, but no code could be read.
  const Case cases[] = {
      {"refused with its message",
       StandinFault::error(
           422, R"({"code":422,"message":"Nome obrigatório","data":{"errors":["nome"]}})",
           "application/json"),
       ApiErrorKind::Refused, 422, 422, QStringLiteral("Nome obrigatório")},
      {"refused with status 200",
       StandinFault::error(200, R"({"code":409,"message":"Já existe"})", "application/json"),
       ApiErrorKind::Refused, 200, 409, QStringLiteral("Já existe")},
      {"a code sent as text",
       StandinFault::error(200, R"({"code":"200","data":{"data":[]}})", "application/json"),
       ApiErrorKind::Refused, 200, std::nullopt, QStringLiteral("Erro desconhecido no servidor.")},
      {"a text error of a 500", StandinFault::error(500, "Internal error", "text/plain"),
       ApiErrorKind::Refused, 500, std::nullopt, QStringLiteral("Resposta inválida do servidor.")},
      {"success without rows",
       StandinFault::error(200, R"({"code":200,"data":{"id":1}})", "application/json"),
       ApiErrorKind::Malformed, 200, 200, QStringLiteral("Resposta inválida do servidor.")},
      {"timed out", StandinFault::hang(), ApiErrorKind::TimedOut, 0, std::nullopt,
       QStringLiteral("Tempo esgotado ao receber resposta.\n\nO servidor não respondeu a "
                      "tempo.\nTente novamente em alguns instantes.")},
      {"cut short", StandinFault::truncate(), ApiErrorKind::Transport, 200, std::nullopt,
       QStringLiteral("Resposta inválida do servidor.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.setFault(QStringLiteral("POST _test/list"), c.fault.once());
    const auto reply = page({});
    // Lets go of the hang case's request before the checks, so it is not still held when the next
    // case runs.
    server.releaseHung();
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().kind, c.kind);
    EXPECT_EQ(reply.error().httpStatus, c.status);
    EXPECT_EQ(reply.error().code, c.code);
    EXPECT_EQ(reply.message(), c.message);
  }
}

TEST_F(ApiReplyTest, ARefusalKeepsItsBodyForTheValidationErrors) {
  server.setFault(QStringLiteral("POST _test/list"),
                  StandinFault::error(
                      422, R"({"code":422,"message":"Dados inválidos","data":{"errors":["nome"]}})",
                      "application/json"));
  const auto reply = page({});
  ASSERT_FALSE(reply.ok());
  EXPECT_TRUE(reply.error().serverMessage);
  // The error carries the whole envelope, so a form can reach the field errors under
  // `data.errors`.
  EXPECT_EQ(reply.error().body.at("data").at("errors").as_array().front().as_string(), "nome");
}

TEST_F(ApiReplyTest, ACancelIsNoTimeOut) {
  server.setFault(QStringLiteral("POST _test/list"), StandinFault::hang().once());
  zunaro::CancelToken token;
  zunaro::ApiCallOptions options;
  options.cancelToken = token;
  auto call = api().post(QStringLiteral("_test/list"), zunaro::JsonObject{}, options);
  // Armed before run(), which returns only when the call has ended. The lambda cancels its own
  // copy of the token, and the call, given another copy, still sees it.
  QTimer::singleShot(50, [token] { token.cancel(); });
  const auto reply = zunaro::decodeData(run(std::move(call)));
  EXPECT_EQ(reply.error().kind, ApiErrorKind::Cancelled);
  EXPECT_TRUE(reply.cancelled());
  EXPECT_FALSE(reply.timedOut());
  EXPECT_EQ(reply.message(), QStringLiteral("Requisição cancelada pelo usuário."));
}

TEST(ApiReplyNotSent, BeforeInitializeNothingIsSent) {
  // Declared first so that it is destroyed last, after the logger that was given its path.
  testing_support::TempDir logDir;
  zunaro::AppScope scope;
  auto& logger =
      scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
  // Built here rather than taken from the ApiReplyTest fixture, whose SetUp would already have
  // initialized it.
  zunaro::Api api(scope.get<zunaro::ConfigurationsSingleton>().store(), logger);
  const auto reply =
      zunaro::decodeData(testing_support::drive(api.get(QStringLiteral("_test/echo"))));
  EXPECT_EQ(reply.error().kind, ApiErrorKind::NotSent);
  EXPECT_FALSE(reply.message().isEmpty());
}

}  // namespace
}  // namespace api_test
