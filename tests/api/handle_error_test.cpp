/*
 * Checks the user-facing Portuguese messages that Api builds for failed calls. A table pairs
 * failure kinds with their full expected texts, and messageOf pulls the text out of the returned
 * JSON map for comparison. Two further tests cover the cases where a JSON body sent by the server
 * is handed back as it came instead of a built text. No request is sent: the static functions are
 * called directly, with the API origin supplied through the environment.
 */
#include <gtest/gtest.h>

#include "service/api/api.h"
#include "support/test_support.h"

namespace api_test {
namespace {

using zunaro::Api;
using zunaro::ApiFailureKind;
using zunaro::Json;

// The map must hold a string under "message". The length is passed along with the pointer, so the
// conversion does not rest on a terminating zero.
QString messageOf(const Json& map) {
  const auto& text = map.at("message").as_string();
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Held as UTF-8 bytes, so it has to go through QString::fromUtf8 before a detail text is appended.
// It ends in a colon and a space because the detail follows on the same line.
const char* const kGeneric =
    "Não foi possível comunicar com o servidor.\n\n• Verifique sua conexão com a internet\n"
    "• Verifique se o firewall/antivírus não está bloqueando\n• Tente reiniciar o aplicativo\n\n"
    "Detalhes técnicos: ";

TEST(HandleError, TextOfEachKind) {
  testing_support::ScopedEnv origin("ZUNARO_API_ORIGIN", QByteArray("https://api.exemplo.com.br/"));
  struct Case {
    const char* name;
    ApiFailureKind kind;
    // Empty for the kinds whose text is fixed. For Unknown it decides which text is chosen.
    QString failureMessage;
    QString expected;
  };
  // The order of the text checks matters for Unknown. "SocketException: connection refused"
  // matches both the socket and the refused wording, and the socket text has to win. "Connection
  // REFUSED by peer" shows that letter case is ignored.
  const Case cases[] = {
      {"connection time-out",
       ApiFailureKind::ConnectionTimeout,
       {},
       QStringLiteral("Tempo de conexão esgotado.\n\nO servidor está demorando muito para "
                      "responder.\nVerifique sua conexão com a internet e tente novamente.")},
      {"send time-out",
       ApiFailureKind::SendTimeout,
       {},
       QStringLiteral("Tempo esgotado ao enviar dados.\n\nSua conexão com a internet pode estar "
                      "instável.\nVerifique e tente novamente.")},
      {"receive time-out",
       ApiFailureKind::ReceiveTimeout,
       {},
       QStringLiteral("Tempo esgotado ao receber resposta.\n\nO servidor não respondeu a tempo.\n"
                      "Tente novamente em alguns instantes.")},
      {"bad certificate",
       ApiFailureKind::BadCertificate,
       {},
       QStringLiteral("Erro no certificado de segurança SSL.\n\n• Verifique se a data e hora do "
                      "sistema estão corretas\n• Sincronize o relógio do Windows")},
      {"bad response without body",
       ApiFailureKind::BadResponse,
       {},
       QStringLiteral("Resposta inválida do servidor.")},
      {"cancelled",
       ApiFailureKind::Cancelled,
       {},
       QStringLiteral("Requisição cancelada pelo usuário.")},
      {"connection error names the origin",
       ApiFailureKind::ConnectionError,
       {},
       QStringLiteral("Erro de conexão com o servidor.\n\n• Verifique sua conexão com a internet\n"
                      "• Verifique se o firewall/antivírus não está bloqueando o aplicativo\n"
                      "• Tente desativar VPN (se estiver usando)\n• Verifique se consegue acessar "
                      "https://api.exemplo.com.br no navegador")},
      {"unknown: refused in any case", ApiFailureKind::Unknown,
       QStringLiteral("Connection REFUSED by peer"),
       QStringLiteral("Conexão recusada pelo servidor.\n\nO servidor pode estar temporariamente "
                      "indisponível.\nTente novamente em alguns instantes.")},
      {"unknown: host lookup", ApiFailureKind::Unknown,
       QStringLiteral("Failed host lookup: 'api.exemplo.com.br'"),
       QStringLiteral("Não foi possível conectar ao servidor.\n\n• Verifique sua conexão com a "
                      "internet\n• Verifique se o firewall/antivírus não está bloqueando\n• Tente "
                      "acessar https://api.exemplo.com.br no navegador\n• Se estiver usando VPN, "
                      "tente desativar")},
      {"unknown: socket exception wins over refused", ApiFailureKind::Unknown,
       QStringLiteral("SocketException: connection refused"),
       QStringLiteral("Não foi possível conectar ao servidor.\n\n• Verifique sua conexão com a "
                      "internet\n• Verifique se o firewall/antivírus não está bloqueando\n• Tente "
                      "acessar https://api.exemplo.com.br no navegador\n• Se estiver usando VPN, "
                      "tente desativar")},
      {"unknown: certificate", ApiFailureKind::Unknown, QStringLiteral("CERTIFICATE_VERIFY_FAILED"),
       QStringLiteral("Erro no certificado de segurança.\n\n• Verifique se a data e hora do "
                      "sistema estão corretas\n• Sincronize o relógio do Windows")},
      {"unknown: no message",
       ApiFailureKind::Unknown,
       {},
       QString::fromUtf8(kGeneric) + QStringLiteral("Erro desconhecido")},
      {"unknown: own message", ApiFailureKind::Unknown, QStringLiteral("Broken pipe"),
       QString::fromUtf8(kGeneric) + QStringLiteral("Broken pipe")},
  };
  for (const Case& c : cases) {
    // No body is passed here, which is why the BadResponse row expects the fixed text.
    EXPECT_EQ(messageOf(Api::handleError(c.kind, c.failureMessage)), c.expected) << c.name;
  }
}

TEST(HandleError, BadResponseWithABodyIsThatBody) {
  const Json body = *zunaro::parseJson(std::string_view(R"({"code":500,"message":"x"})"));
  // The whole value is compared, so losing "code" or rewriting the message would fail here.
  EXPECT_EQ(Api::handleError(ApiFailureKind::BadResponse, {}, body), body);
}

TEST(HandleError, OtherFailures) {
  // The flag picks the fallback when there is no body: false gives the communication text, true
  // the unknown server error. With a body and true, the body itself comes back.
  EXPECT_EQ(messageOf(Api::handleOtherError(false, std::nullopt)),
            QStringLiteral("Não foi possível comunicar com o servidor.\n\n• Verifique sua conexão "
                           "com a internet\n• Tente novamente em alguns instantes"));
  EXPECT_EQ(messageOf(Api::handleOtherError(true, std::nullopt)),
            QStringLiteral("Erro desconhecido no servidor."));
  const Json body = *zunaro::parseJson(std::string_view(R"({"message":"do servidor"})"));
  EXPECT_EQ(Api::handleOtherError(true, body), body);
}

}  // namespace
}  // namespace api_test
