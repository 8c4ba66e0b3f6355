#include "service/api/api.h"

#include "service/api/api_failures.h"
#include "service/api/links.h"
#include "translations/translations.h"

// How a failed call is told: the message body each failure kind hands back,
// and the texts of the time-outs.

namespace zunaro {

bool Api::isSuccess(std::optional<qint64> code, std::optional<qint64> codeToValidate) {
  return isSuccessCode(code, codeToValidate);
}

Json Api::handleError(ApiFailureKind kind, const QString& failureMessage,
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
  return messageMap(
      QStringLiteral("Não foi possível comunicar com o servidor.\n\n"
                     "• Verifique sua conexão com a internet\n"
                     "• Verifique se o firewall/antivírus não está bloqueando\n"
                     "• Tente reiniciar o aplicativo\n\n"
                     "Detalhes técnicos: ") +
      (failureMessage.isEmpty() ? QStringLiteral("Erro desconhecido") : failureMessage));
}

Json Api::handleOtherError(bool hasReply, const std::optional<Json>& replyBody) {
  if (!hasReply) {
    return messageMap(
        QStringLiteral("Não foi possível comunicar com o servidor.\n\n"
                       "• Verifique sua conexão com a internet\n"
                       "• Tente novamente em alguns instantes"));
  }
  if (replyBody) return *replyBody;
  return messageMap(QStringLiteral("Erro desconhecido no servidor."));
}

ApiResult Api::failed(ApiFailureKind kind, QString text, int status, QByteArray reason,
                      QByteArray raw) {
  ApiResult result;
  result.outcome = ApiOutcome::Failed;
  result.failure = kind;
  result.failureText = std::move(text);
  result.httpStatus = status;
  result.reasonPhrase = std::move(reason);
  result.rawBody = std::move(raw);
  result.body = handleError(kind, result.failureText);
  return result;
}

QString Api::timeoutText(ApiFailureKind kind) const {
  switch (kind) {
    case ApiFailureKind::ConnectionTimeout:
      return QStringLiteral("Sem conexão após %1 ms").arg(timeouts_.connect.count());
    case ApiFailureKind::SendTimeout:
      return QStringLiteral("Envio parado por %1 ms").arg(timeouts_.send.count());
    case ApiFailureKind::ReceiveTimeout:
      return QStringLiteral("Nenhuma resposta por %1 ms").arg(timeouts_.receive.count());
    case ApiFailureKind::Cancelled:
      return QStringLiteral("Requisição cancelada");
    default:
      return {};
  }
}

}  // namespace zunaro
