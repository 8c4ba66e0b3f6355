/*
 * Makes requests fail in chosen ways and checks the text that the error logging interceptor writes
 * about them. A reply with status 400 or more gives a warning entry, a request without a reply
 * gives a request error entry, and both add lines of keys and values. The fixture reads the log
 * back as Entry blocks, whose helpers cut out the message or a single value; since the log grows
 * during a test, tests with several requests compare the number of entries before and after. Later
 * tests check that tokens, passwords and keys are masked in the log although the request carries
 * them. The last ones compare the fixed texts of the failure kinds without a server.
 */
#include "api_fixture.h"

#include "service/api/error_logging_interceptor.h"

namespace api_test {
namespace {

using standin::StandinFault;
using zunaro::ApiFailureKind;
using zunaro::ApiResult;

// One entry block of the log, split into its message and its additional data.
struct Entry {
  QString text;
  // The 6 is the length of the heading with its line break. With the heading at 10 and the
  // additional data at 50, the result is the 34 characters from position 16. Without additional
  // data it runs to the end of the entry.
  QString message() const {
    const qsizetype from = text.indexOf(QStringLiteral("ERRO:\n"));
    const qsizetype to = text.indexOf(QStringLiteral("\nDADOS ADICIONAIS:"));
    return text.mid(from + 6, to < 0 ? -1 : to - from - 6);
  }
  // The value of "  key: value" in the additional data; null when absent.
  QString data(const QString& key) const {
    // The line break and the two spaces tie the key to an indented line, so the "URL: " line of
    // the message, which is not indented, is passed over.
    const QString marker = QStringLiteral("\n  ") + key + QStringLiteral(": ");
    const qsizetype at = text.indexOf(marker);
    if (at < 0) return {};
    const qsizetype start = at + marker.size();
    // The value ends at the first line break, so only the first line of a longer value is
    // returned.
    return text.mid(start, text.indexOf(u'\n', start) - start);
  }
  // Needed next to data() because a null and an empty QString compare equal, so a missing key
  // could not be told from one with an empty value.
  bool hasData(const QString& key) const {
    return text.contains(QStringLiteral("\n  ") + key + QStringLiteral(": "));
  }
};

class ErrorLogging : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    api().initialize();
    // One row waits for the receive time-out; the rest must never see it.
    api().setTimeouts({5000ms, 5000ms, 1000ms});
  }
  // Also covers a test that an assertion ends before it reaches its own release, so no request
  // stays held by the server.
  void TearDown() override { server.releaseHung(); }

  // Reads the log anew on each call, with the newest entry last. What it returns does not follow
  // later writing, so tests call it again after each request.
  std::vector<Entry> entries() const {
    std::vector<Entry> out;
    for (const QString& block : logEntries()) out.push_back({block});
    return out;
  }
  // The client is given only the path, while the log shows the full address.
  QString url(const QString& path) const {
    return server.origin() + QStringLiteral("/api/v1/") + path;
  }
};

TEST_F(ErrorLogging, ReplyOf400AndMoreIsAWarningEntry) {
  server.setFault(
      QStringLiteral("_test/echo"),
      StandinFault::error(404, R"({"code":404,"message":"Não encontrado"})", "application/json"));
  run(api().get(QStringLiteral("_test/echo")));
  const auto log = entries();
  ASSERT_EQ(log.size(), 1u);
  const Entry& entry = log.front();
  EXPECT_TRUE(entry.message().startsWith(
      QStringLiteral("Severidade: WARNING\nCategoria: HTTP Response Error\n\n"
                     "RESPOSTA HTTP COM ERRO (404)\n\nURL: ") +
      url(QStringLiteral("_test/echo")) +
      QStringLiteral("\nMétodo: GET\nStatus: 404 - Not Found\n")))
      << entry.text.toStdString();
  // The facts of the message appear a second time as additional data, and both places are checked.
  EXPECT_EQ(entry.data(QStringLiteral("URL")), url(QStringLiteral("_test/echo")));
  EXPECT_EQ(entry.data(QStringLiteral("Método")), QStringLiteral("GET"));
  EXPECT_EQ(entry.data(QStringLiteral("Status Code")), QStringLiteral("404"));
  EXPECT_EQ(entry.data(QStringLiteral("Status Message")), QStringLiteral("Not Found"));
  EXPECT_EQ(entry.data(QStringLiteral("Response Data")),
            QStringLiteral(R"({"code":404,"message":"Não encontrado"})"));
}

TEST_F(ErrorLogging, OnlyStatusesFrom400Up) {
  struct Case {
    const char* name;
    int status;
    size_t entries;
  };
  // The first row shows that the HTTP status decides: a code of 422 in the body of a 200 writes
  // nothing. The rows 399 and 400 stand on both sides of the limit.
  const Case cases[] = {
      {"200 with body code 422", 200, 0}, {"399", 399, 0}, {"400", 400, 1}, {"500", 500, 1}};
  // The log is not emptied between rows, so the expected number is a running sum: 0, 0, 1, 2.
  size_t expected = 0;
  for (const Case& c : cases) {
    server.setFault(QStringLiteral("_test/echo"),
                    StandinFault::error(c.status, R"({"code":422})", "application/json").once());
    const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
    EXPECT_EQ(result.httpStatus, c.status) << c.name;
    expected += c.entries;
    EXPECT_EQ(entries().size(), expected) << c.name;
  }
}

TEST_F(ErrorLogging, ResponseDataIsCutTo1000Characters) {
  const QByteArray longMessage(5000, 'a');
  server.setFault(
      QStringLiteral("_test/echo"),
      StandinFault::error(500, R"({"message":")" + longMessage + R"("})", "application/json"));
  run(api().get(QStringLiteral("_test/echo")));
  const auto log = entries();
  ASSERT_EQ(log.size(), 1u);
  const QString data = log.front().data(QStringLiteral("Response Data"));
  // The whole body has 5014 characters: 12 before the text, 5000 letters and 2 after it. The cut
  // keeps the beginning, that is the 12 and 988 of the letters.
  EXPECT_EQ(data.size(), 1000);
  EXPECT_TRUE(data.startsWith(QStringLiteral(R"({"message":"aaa)")));
}

TEST_F(ErrorLogging, ConnectionErrorWithoutReply) {
  server.setFault(QStringLiteral("POST _test/echo"), StandinFault::drop());
  zunaro::JsonObject body;
  // With its key, quotes and braces the body has 211 characters, below the limit of 500 that
  // RequestBodyIsCutTo500Characters checks.
  body["note"] = std::string(200, 'n');
  run(api().post(QStringLiteral("_test/echo"), body));
  const auto log = entries();
  ASSERT_EQ(log.size(), 1u);
  const Entry& entry = log.front();
  const QString message = entry.message();
  EXPECT_TRUE(message.startsWith(
      QStringLiteral("ERRO DE REQUISIÇÃO HTTP\n\nTipo: Erro de Conexão (Sem Internet)\nURL: ") +
      url(QStringLiteral("_test/echo")) +
      QStringLiteral("\nMétodo: POST\n\n\nMensagem ApiFailure: ")))
      << message.toStdString();
  // Without a reply there is no status: the message leaves the line out, while the additional data
  // keeps the key and says N/A.
  EXPECT_FALSE(message.contains(QStringLiteral("Status Code:")));
  EXPECT_TRUE(message.contains(QStringLiteral(
      "\n\nEXCEÇÃO ORIGINAL:\nTipo: QNetworkReply::RemoteHostClosedError\nMensagem: ")));
  EXPECT_EQ(entry.data(QStringLiteral("Status Code")), QStringLiteral("N/A"));
  EXPECT_EQ(entry.data(QStringLiteral("Tipo de Erro")),
            QStringLiteral("Erro de Conexão (Sem Internet)"));
  EXPECT_EQ(entry.data(QStringLiteral("ApiFailureKind")),
            QStringLiteral("ApiFailureKind.connectionError"));
  EXPECT_EQ(entry.data(QStringLiteral("Tipo de Exceção Original")),
            QStringLiteral("QNetworkReply::RemoteHostClosedError"));
  // Keys that have nothing to show are left out, not written with an empty value.
  EXPECT_FALSE(entry.hasData(QStringLiteral("Response Data")));
  EXPECT_FALSE(entry.hasData(QStringLiteral("Query Parameters")));
  // A 200-character map body is written whole.
  EXPECT_EQ(entry.data(QStringLiteral("Request Body")),
            QStringLiteral(R"({"note":")") + QString(200, u'n') + QStringLiteral(R"("})"));
  const QString headers = entry.data(QStringLiteral("Headers"));
  EXPECT_TRUE(headers.contains(QStringLiteral(R"("app-origin":"windows")")))
      << headers.toStdString();
  EXPECT_TRUE(headers.contains(QStringLiteral(R"("language":"en")")));
}

TEST_F(ErrorLogging, EachFailureKindHasItsLabelAndNoInnerErrorOfItsOwn) {
  struct Case {
    const char* name;
    StandinFault fault;
    bool cancel;
    const char* label;
    const char* kindName;
  };
  const Case cases[] = {
      {"receive time-out", StandinFault::hang(), false, "Timeout ao Receber",
       "ApiFailureKind.receiveTimeout"},
      {"cancelled", StandinFault::hang(), true, "Requisição Cancelada", "ApiFailureKind.cancel"},
  };
  for (const Case& c : cases) {
    const size_t before = entries().size();
    server.setFault(QStringLiteral("_test/echo"), c.fault.once());
    // Started but not yet awaited, so that the request can be cancelled while it is under way.
    QCoro::Task<ApiResult> task = api().get(QStringLiteral("_test/echo"));
    if (c.cancel) {
      // Cancelling has to wait until the server holds the request; earlier it might not have been
      // sent yet.
      ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() > 0; })) << c.name;
      api().cancelRequest();
    }
    run(std::move(task));
    const auto log = entries();
    ASSERT_EQ(log.size(), before + 1) << c.name;
    const Entry& entry = log.back();
    EXPECT_EQ(entry.data(QStringLiteral("Tipo de Erro")), QString::fromUtf8(c.label)) << c.name;
    EXPECT_EQ(entry.data(QStringLiteral("ApiFailureKind")), QString::fromUtf8(c.kindName))
        << c.name;
    EXPECT_TRUE(entry.message().contains(QStringLiteral("Tipo: ") + QString::fromUtf8(c.label)))
        << c.name;
    EXPECT_FALSE(entry.hasData(QStringLiteral("Tipo de Exceção Original"))) << c.name;
    EXPECT_FALSE(entry.message().contains(QStringLiteral("EXCEÇÃO ORIGINAL:"))) << c.name;
    // Lets go of this row's request, so that it cannot satisfy the next row's wait for a held one.
    server.releaseHung();
  }
}

// A proxy's page or a server's text error is a reply like any other: the
// warning entry with its status, not a request error.
TEST_F(ErrorLogging, RepliesThatAreNoJsonAreWarningEntriesWithTheirStatusAndText) {
  struct Case {
    const char* name;
    int status;
    QByteArray body;
    QByteArray type;
    const char* statusLine;
  };
  const Case cases[] = {
      {"html page of a 502", 502, "<html><h1>502 Bad Gateway</h1></html>", "text/html",
       "Status: 502 - Bad Gateway\n"},
      {"text of a 500", 500, "Internal error: database gone", "text/plain",
       "Status: 500 - Internal Server Error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype before = qsizetype(entries().size());
    server.setFault(QStringLiteral("_test/echo"),
                    StandinFault::error(c.status, c.body, c.type).once());
    run(api().get(QStringLiteral("_test/echo")));
    const auto log = entries();
    ASSERT_EQ(qsizetype(log.size()), before + 1);
    const Entry& entry = log.back();
    // Category and heading are the same as for a JSON reply: having a status makes it a reply
    // entry, whether or not the body parses.
    EXPECT_TRUE(entry.message().contains(QStringLiteral("Categoria: HTTP Response Error\n\n"
                                                        "RESPOSTA HTTP COM ERRO (") +
                                         QString::number(c.status) + u')'))
        << entry.text.toStdString();
    EXPECT_TRUE(entry.message().contains(QString::fromUtf8(c.statusLine)));
    EXPECT_FALSE(entry.message().contains(QStringLiteral("ERRO DE REQUISIÇÃO HTTP")));
    EXPECT_EQ(entry.data(QStringLiteral("Status Code")), QString::number(c.status));
    EXPECT_EQ(entry.data(QStringLiteral("Response Data")), QString::fromUtf8(c.body));
  }
}

TEST_F(ErrorLogging, RequestBodyIsCutTo500Characters) {
  server.setFault(QStringLiteral("POST _test/echo"), StandinFault::drop());
  zunaro::JsonObject body;
  // The body has 811 characters with key, quotes and braces, so the cut drops 311 of them.
  body["note"] = std::string(800, 'n');
  run(api().post(QStringLiteral("_test/echo"), body));
  const auto log = entries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log.front().data(QStringLiteral("Request Body")).size(), 500);
}

TEST_F(ErrorLogging, NoSecretReachesTheLog) {
  api().setHeader(QStringLiteral("jwt-secret-value"));
  // Put one level down, so that masking only the outermost keys would let these two through.
  zunaro::JsonObject nested;
  nested["refresh_token"] = "rt-secret-value";
  nested["api_key"] = "gateway-secret-value";
  zunaro::JsonObject body;
  body["email"] = "dono@restaurante.com";
  body["password"] = "hunter2-secret-value";
  body["settings"] = nested;
  zunaro::ApiCallOptions options;
  // The two items show both sides: the token must be masked in the address and in the parameters,
  // while the page number must stay readable.
  options.query.addQueryItem(QStringLiteral("token"), QStringLiteral("query-secret-value"));
  options.query.addQueryItem(QStringLiteral("page"), QStringLiteral("1"));

  // A refused reply that echoes secrets, then a transport failure carrying
  // the secret body and query.
  server.setFault(QStringLiteral("POST _test/echo"),
                  StandinFault::error(422,
                                      R"({"code":422,"access_token":"reply-secret-value",)"
                                      R"("data":{"senha":"reply-senha-value"}})",
                                      "application/json")
                      .once());
  run(api().post(QStringLiteral("_test/echo"), body, options));
  // Not once: Qt resends a request once when a kept-alive connection closes.
  server.setFault(QStringLiteral("POST _test/echo"), StandinFault::drop());
  run(api().post(QStringLiteral("_test/echo"), body, options));

  const auto log = entries();
  ASSERT_EQ(log.size(), 2u);
  const QString text = logText();
  for (const char* secret :
       {"jwt-secret-value", "rt-secret-value", "gateway-secret-value", "hunter2-secret-value",
        "query-secret-value", "reply-secret-value", "reply-senha-value"}) {
    EXPECT_FALSE(text.contains(QString::fromLatin1(secret))) << secret;
  }
  // The header's name is absent as well, in any letter case, so it is left out of the log and not
  // just masked.
  EXPECT_FALSE(text.contains(QStringLiteral("Authorization"), Qt::CaseInsensitive));
  // An ordinary field of the same body is still there, which shows that single values are masked
  // and not the whole body dropped.
  EXPECT_TRUE(text.contains(QStringLiteral("dono@restaurante.com")));
  EXPECT_TRUE(log.back()
                  .data(QStringLiteral("Query Parameters"))
                  .contains(QStringLiteral(R"("page":"1")")));
  EXPECT_TRUE(log.back().data(QStringLiteral("URL")).contains(QStringLiteral("token=***")))
      << log.back().data(QStringLiteral("URL")).toStdString();
  // The request itself still carried everything.
  EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer jwt-secret-value");
}

TEST_F(ErrorLogging, SecretsInRepliesThatDoNotParseAreMasked) {
  struct Case {
    const char* name;
    QByteArray body;
    const char* contentType;
    const char* expected;
  };
  // None of these bodies parses as JSON, so the secrets have to be found in plain text. In the
  // first row the second value has no closing quote and is masked up to the cut. In the last row
  // the mask takes the value with its space, while user=dono stays.
  const Case cases[] = {
      {"token reply cut in flight", R"({"token":"tk-secret","refresh_token":"rt-sec)",
       "application/json", R"({"token":"***","refresh_token":"***)"},
      {"json with trailing bytes", R"({"access_token":"tk-secret"} trailing)", "application/json",
       R"({"access_token":"***"} trailing)"},
      {"echoed bearer header", "Authorization: Bearer tk-secret", "text/plain",
       "Authorization: ***"},
      {"form text with spaces", "user=dono&user[password]=pw secret", "text/plain",
       "user=dono&user[password]=***"},
  };
  for (const Case& c : cases) {
    const size_t before = entries().size();
    server.setFault(QStringLiteral("_test/echo"),
                    StandinFault::error(500, c.body, c.contentType).once());
    run(api().get(QStringLiteral("_test/echo")));
    const auto log = entries();
    ASSERT_EQ(log.size(), before + 1) << c.name;
    EXPECT_EQ(log.back().data(QStringLiteral("Response Data")), QString::fromUtf8(c.expected))
        << c.name;
    // The cut value rt-sec does not contain this word, so only the comparison above covers it.
    EXPECT_FALSE(log.back().text.contains(QStringLiteral("secret"))) << c.name;
  }
}

// The server quotes what it was just sent, in a message under no secret key:
// while the request runs, every form of a typed secret is masked anyway.
TEST_F(ErrorLogging, ATypedSecretEchoedByTheServerIsMaskedWhateverCarriesIt) {
  const QString key = QStringLiteral("$aact_prod/Chave-ção 9");
  const QString wallet = QStringLiteral("wlt-7f3a9c");
  struct Case {
    const char* name;
    QByteArray body;
    const char* contentType;
  };
  const Case cases[] = {
      {"as sent, in a message",
       "{\"message\":\"Chave $aact_prod/Chave-\xC3\xA7\xC3\xA3o 9 recusada\"}", "application/json"},
      {"escaped as PHP writes it",
       R"j({"message":"Chave $aact_prod\/Chave-\u00e7\u00e3o 9 recusada (wlt-7f3a9c)"})j",
       "application/json"},
      {"percent-encoded in a link",
       "see https://gw.example/check?k=%24aact_prod%2FChave-%C3%A7%C3%A3o%209", "text/plain"},
      {"in an HTML page", "<html><body>Chave $aact_prod/Chave-\xC3\xA7\xC3\xA3o 9</body></html>",
       "text/html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = entries().size();
    server.setFault(QStringLiteral("POST payment-gateway"),
                    StandinFault::error(500, c.body, c.contentType).once());
    zunaro::JsonObject body;
    body["provider"] = "asaas";
    // The secrets are taken from the request's own fields. The replies repeat them under harmless
    // keys or in plain text, where the name of a key gives no hint.
    body["api_key"] = zunaro::jsonString(key);
    body["wallet_id"] = zunaro::jsonString(wallet);
    run(api().post(QStringLiteral("payment-gateway"), body));
    const auto log = entries();
    ASSERT_EQ(log.size(), before + 1);
    const QString& text = log.back().text;
    EXPECT_TRUE(text.contains(QStringLiteral("***"))) << text.toStdString();
    // The escaped and percent-encoded bodies do not contain the key as typed, so its absence alone
    // would prove little there. The piece aact_prod reads the same in all four rows and shows
    // whether the mask really took the value.
    for (const QString& secret :
         {key, wallet, QStringLiteral("aact_prod"), QStringLiteral("wlt-7f3a9c")}) {
      EXPECT_FALSE(text.contains(secret)) << secret.toStdString() << "\n" << text.toStdString();
    }
  }
  // Only while its request runs: the same text later is logged as it is.
  server.setFault(QStringLiteral("_test/echo"),
                  StandinFault::error(500, "wlt-7f3a9c", "text/plain").once());
  // This request carries no wallet id, so the same characters are no secret to it.
  run(api().get(QStringLiteral("_test/echo")));
  EXPECT_TRUE(entries().back().text.contains(wallet));
}

// Asks for the labels directly, because the tests above do not bring about these four kinds.
TEST(ErrorLoggingLabels, OneLabelPerKind) {
  using zunaro::ErrorLoggingInterceptor;
  EXPECT_EQ(ErrorLoggingInterceptor::kindLabel(ApiFailureKind::ConnectionTimeout),
            QStringLiteral("Timeout de Conexão"));
  EXPECT_EQ(ErrorLoggingInterceptor::kindLabel(ApiFailureKind::SendTimeout),
            QStringLiteral("Timeout ao Enviar"));
  EXPECT_EQ(ErrorLoggingInterceptor::kindLabel(ApiFailureKind::BadCertificate),
            QStringLiteral("Certificado SSL Inválido"));
  EXPECT_EQ(ErrorLoggingInterceptor::kindLabel(ApiFailureKind::Unknown),
            QStringLiteral("Erro Desconhecido"));
}

// The log's two texts of every kind: a kind whose row slips in the table gets
// its neighbour's name and label.
TEST(ErrorLoggingLabels, EveryKindHasItsOwnNameAndLabel) {
  struct Case {
    ApiFailureKind kind;
    const char* name;
    const char* label;
  };
  // The names follow the enumerators with a small first letter, except that Cancelled is written
  // as cancel. Both texts are therefore spelled out for each kind and not derived.
  const Case cases[] = {
      {ApiFailureKind::ConnectionTimeout, "ApiFailureKind.connectionTimeout", "Timeout de Conexão"},
      {ApiFailureKind::SendTimeout, "ApiFailureKind.sendTimeout", "Timeout ao Enviar"},
      {ApiFailureKind::ReceiveTimeout, "ApiFailureKind.receiveTimeout", "Timeout ao Receber"},
      {ApiFailureKind::BadCertificate, "ApiFailureKind.badCertificate", "Certificado SSL Inválido"},
      {ApiFailureKind::BadResponse, "ApiFailureKind.badResponse", "Resposta Inválida do Servidor"},
      {ApiFailureKind::Cancelled, "ApiFailureKind.cancel", "Requisição Cancelada"},
      {ApiFailureKind::ConnectionError, "ApiFailureKind.connectionError",
       "Erro de Conexão (Sem Internet)"},
      {ApiFailureKind::Unknown, "ApiFailureKind.unknown", "Erro Desconhecido"},
      {ApiFailureKind::ReplyTooLarge, "ApiFailureKind.replyTooLarge", "Resposta Grande Demais"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zunaro::failureKindName(c.kind), QString::fromUtf8(c.name));
    EXPECT_EQ(zunaro::ErrorLoggingInterceptor::kindLabel(c.kind), QString::fromUtf8(c.label))
        << c.name;
  }
}

}  // namespace
}  // namespace api_test
