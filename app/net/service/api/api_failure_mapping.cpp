/*
 * Turns a transport failure into an ApiResult that carries two texts: a technical one in
 * failureText and the user's message in the body. failureOf() inspects a finished reply, picks the
 * kind of failure and builds the result through failed(), which asks bodyFor() for the message.
 * refusedReply() takes the same path for a body over the limit. Nothing here keeps state, so the
 * result depends only on the arguments, the reply and the texts looked up.
 */
#include "service/api/api_failure_mapping.h"

#include <QMetaEnum>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVariant>

#include "service/api/api_failures.h"
#include "service/api/links.h"
#include "translations/translations.h"

namespace zunaro {
namespace api_failure {

// Every kind but Unknown is settled inside the switch. Unknown breaks out of it and is sorted by
// searching the failure's own text.
Json bodyFor(ApiFailureKind kind, const QString& failureMessage,
             const std::optional<Json>& replyBody) {
  switch (kind) {
    case ApiFailureKind::ConnectionTimeout:
      return messageMap(QStringLiteral(
          "Tempo de conexão esgotado.\n\nO servidor está demorando muito para responder.\n"
          "Verifique sua conexão com a internet e tente novamente."));
    case ApiFailureKind::SendTimeout:
      return messageMap(QStringLiteral(
          "Tempo esgotado ao enviar dados.\n\nSua conexão com a internet pode estar instável.\n"
          "Verifique e tente novamente."));
    case ApiFailureKind::ReceiveTimeout:
      return messageMap(QStringLiteral(
          "Tempo esgotado ao receber resposta.\n\nO servidor não respondeu a tempo.\n"
          "Tente novamente em alguns instantes."));
    case ApiFailureKind::BadCertificate:
      return messageMap(
          QStringLiteral("Erro no certificado de segurança SSL.\n\n"
                         "• Verifique se a data e hora do sistema estão corretas\n"
                         "• Sincronize o relógio do Windows"));
    case ApiFailureKind::BadResponse:
      // The server's own body wins over the fixed text. failed() passes no replyBody, so a
      // BadResponse built there gets the fixed text.
      if (replyBody) return *replyBody;
      return messageMap(QStringLiteral("Resposta inválida do servidor."));
    case ApiFailureKind::Cancelled:
      return messageMap(QStringLiteral("Requisição cancelada pelo usuário."));
    case ApiFailureKind::ConnectionError:
      return messageMap(
          QStringLiteral("Erro de conexão com o servidor.\n\n"
                         "• Verifique sua conexão com a internet\n"
                         "• Verifique se o firewall/antivírus não está bloqueando o aplicativo\n"
                         "• Tente desativar VPN (se estiver usando)\n"
                         "• Verifique se consegue acessar ") +
          Links::serverOrigin() + QStringLiteral(" no navegador"));
    case ApiFailureKind::ReplyTooLarge:
      return messageMap(Translations::tr(QStringLiteral("resposta_grande_demais")));
    case ApiFailureKind::Unknown:
      break;
  }
  // Lowered once so that the searches ignore case. Their order matters: "SocketException:
  // Connection refused" matches the first test and gets the general connection text, not the one
  // for a refused connection.
  const QString lowered = failureMessage.toLower();
  if (lowered.contains(QStringLiteral("socketexception")) ||
      lowered.contains(QStringLiteral("failed host lookup"))) {
    return messageMap(QStringLiteral("Não foi possível conectar ao servidor.\n\n"
                                     "• Verifique sua conexão com a internet\n"
                                     "• Verifique se o firewall/antivírus não está bloqueando\n"
                                     "• Tente acessar ") +
                      Links::serverOrigin() +
                      QStringLiteral(" no navegador\n• Se estiver usando VPN, tente desativar"));
  }
  if (lowered.contains(QStringLiteral("connection refused"))) {
    return messageMap(QStringLiteral(
        "Conexão recusada pelo servidor.\n\nO servidor pode estar temporariamente indisponível.\n"
        "Tente novamente em alguns instantes."));
  }
  if (lowered.contains(QStringLiteral("certificate"))) {
    return messageMap(
        QStringLiteral("Erro no certificado de segurança.\n\n"
                       "• Verifique se a data e hora do sistema estão corretas\n"
                       "• Sincronize o relógio do Windows"));
  }
  // The details show failureMessage with its original capitals, not the lowered copy.
  return messageMap(
      QStringLiteral("Não foi possível comunicar com o servidor.\n\n"
                     "• Verifique sua conexão com a internet\n"
                     "• Verifique se o firewall/antivírus não está bloqueando\n"
                     "• Tente reiniciar o aplicativo\n\n"
                     "Detalhes técnicos: ") +
      (failureMessage.isEmpty() ? QStringLiteral("Erro desconhecido") : failureMessage));
}

Json otherBodyFor(bool hasReply, const std::optional<Json>& replyBody) {
  if (!hasReply) {
    return messageMap(
        QStringLiteral("Não foi possível comunicar com o servidor.\n\n"
                       "• Verifique sua conexão com a internet\n"
                       "• Tente novamente em alguns instantes"));
  }
  if (replyBody) return *replyBody;
  return messageMap(QStringLiteral("Erro desconhecido no servidor."));
}

// The message is built from result.failureText because `text` has already been moved from by then.
ApiResult failed(ApiFailureKind kind, QString text, int status, QByteArray reason, QByteArray raw) {
  ApiResult result;
  result.outcome = ApiOutcome::Failed;
  result.failure = kind;
  result.failureText = std::move(text);
  result.httpStatus = status;
  result.reasonPhrase = std::move(reason);
  result.rawBody = std::move(raw);
  result.body = bodyFor(kind, result.failureText);
  return result;
}

// The status is 0 when the reply has none. The raw body stays empty, so nothing of the refused
// content is kept in the result.
ApiResult refusedReply(QNetworkReply* reply, const QString& text) {
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  return failed(ApiFailureKind::ReplyTooLarge, text, status.isValid() ? status.toInt() : 0,
                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
}

// Returns nothing when the reply may be treated as received. The checks run from an abort by the
// client, through Qt's network error, to a short body. `raw` is moved into the result only when a
// failure is returned; otherwise the caller still has it.
std::optional<ApiResult> failureOf(QNetworkReply* reply, std::optional<ApiFailureKind> abortedFor,
                                   qint64 received, const ApiTimeouts& timeouts, QByteArray& raw) {
  const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
  const QByteArray reason =
      reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
  // Both conditions are needed: if an abort was noted but the reply ended with another error, or
  // with none, the reply's own outcome is judged below instead.
  if (reply->error() == QNetworkReply::OperationCanceledError && abortedFor) {
    const ApiFailureKind kind = *abortedFor;
    return failed(kind, timeoutText(kind, timeouts), status, reason, std::move(raw));
  }
  if (const auto failure = networkFailure(reply->error(), reply->errorString(), status)) {
    ApiResult result = failed(failure->kind, failure->text, status, reason, std::move(raw));
    // Qt asks to resend a body only when the connection closed before any
    // reply byte; the log names that cause rather than the refused resend.
    const QNetworkReply::NetworkError cause = reply->error() == QNetworkReply::ContentReSendError
                                                  ? QNetworkReply::RemoteHostClosedError
                                                  : reply->error();
    // Stores the enumerator's name, for example "QNetworkReply::RemoteHostClosedError", which is
    // also what a ContentReSendError is recorded as.
    result.innerErrorType =
        QStringLiteral("QNetworkReply::") +
        QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(cause));
    result.innerErrorText =
        reply->error() == QNetworkReply::ContentReSendError
            ? QStringLiteral("Connection closed before the reply; not sent again")
            : reply->errorString();
    return result;
  }
  // Qt now and then ends a body cut short as if whole: a success whose bytes
  // fall short of its announced length (as sent, not compressed) is cut.
  const std::optional<qint64> announced = announcedLengthOf(reply);
  // With 1000 bytes announced and 800 received, the text reads "resposta incompleta: 800 de 1000
  // bytes". Without an announced length there is nothing to compare, and for an encoded body the
  // two numbers may count different things, so both cases pass.
  if (status >= 200 && status < 300 && announced && contentEncodingOf(reply).isEmpty() &&
      *announced != received) {
    return failed(
        ApiFailureKind::BadResponse,
        QStringLiteral("resposta incompleta: %1 de %2 bytes").arg(received).arg(*announced), status,
        reason, std::move(raw));
  }
  return std::nullopt;
}

// Gives the technical text for failureText; for these kinds bodyFor() ignores it and uses its
// fixed message. A connect limit of 15000 gives "Sem conexão após 15000 ms". Kinds not listed get
// an empty string.
QString timeoutText(ApiFailureKind kind, const ApiTimeouts& timeouts) {
  switch (kind) {
    case ApiFailureKind::ConnectionTimeout:
      return QStringLiteral("Sem conexão após %1 ms").arg(timeouts.connect.count());
    case ApiFailureKind::SendTimeout:
      return QStringLiteral("Envio parado por %1 ms").arg(timeouts.send.count());
    case ApiFailureKind::ReceiveTimeout:
      return QStringLiteral("Nenhuma resposta por %1 ms").arg(timeouts.receive.count());
    case ApiFailureKind::Cancelled:
      return QStringLiteral("Requisição cancelada");
    default:
      return {};
  }
}

}  // namespace api_failure
}  // namespace zunaro
