/*
 * Turns failed requests and HTTP error replies into log entries, each made of a readable message
 * and a map of details. A failure goes through onError and a reply through onResponse; both share
 * the URL and status helpers and the cut on reply text. Neither handler awaits anything or changes
 * the result it is given, and both answer Next, so the chain goes on as if they were not there.
 */
#include "service/api/error_logging_interceptor.h"

#include "utils/logging/error_logger.h"
#include "utils/logging/secret_redaction.h"

namespace zunaro {
namespace {

// These cuts count characters of the text after redaction, not bytes of the body.
constexpr qsizetype kRequestBodyCut = 500;
constexpr qsizetype kResponseDataCut = 1000;

QString urlText(const ApiRequest& request) {
  return redactUrl(request.url).toString(QUrl::FullyEncoded);
}

// Replies may come without a reason phrase, so the entry shows "N/A" rather than a blank.
QString statusMessage(const ApiResult& result) {
  return result.reasonPhrase.isEmpty() ? QStringLiteral("N/A")
                                       : QString::fromUtf8(result.reasonPhrase);
}

Json headersWithoutAuthorization(const ApiRequest& request) {
  JsonObject headers;
  for (const auto& header : request.headers) {
    // HTTP header names ignore case, so "authorization" must be left out just like
    // "Authorization".
    if (header.first.compare("Authorization", Qt::CaseInsensitive) == 0) continue;
    headers[std::string(header.first.constData(), size_t(header.first.size()))] =
        jsonString(QString::fromUtf8(header.second));
  }
  return headers;
}

Json queryParameters(const ApiRequest& request) {
  JsonObject query;
  for (const auto& item : request.query.queryItems(QUrl::FullyDecoded)) {
    query[item.first.toStdString()] = jsonString(item.second);
  }
  return query;
}

}  // namespace

QString ErrorLoggingInterceptor::kindLabel(ApiFailureKind kind) {
  return failureKindLabel(kind);
}

QCoro::Task<InterceptorVerdict> ErrorLoggingInterceptor::onError(const ApiRequest& request,
                                                                 ApiResult& failure) {
  // A failure that carries no kind is logged as Unknown, so the label and the kind name are
  // present in each entry.
  const ApiFailureKind kind = failure.failure.value_or(ApiFailureKind::Unknown);
  const QString label = kindLabel(kind);
  // A status of 0 means there is no HTTP reply to describe: the map then says "N/A", and the
  // status lines and the reply's body are left out.
  const bool hasReply = failure.httpStatus > 0;
  const bool hasInner = !failure.innerErrorType.isEmpty();
  const QString method = QString::fromLatin1(request.method);
  const QString url = urlText(request);

  JsonObject data;
  data["URL"] = jsonString(url);
  data["Método"] = jsonString(method);
  data["Status Code"] = hasReply ? Json(failure.httpStatus) : Json("N/A");
  data["Tipo de Erro"] = jsonString(label);
  data["ApiFailureKind"] = jsonString(failureKindName(kind));
  if (hasInner) {
    data["Tipo de Exceção Original"] = jsonString(failure.innerErrorType);
    data["Mensagem da Exceção Original"] = jsonString(failure.innerErrorText);
  }
  data["Headers"] = headersWithoutAuthorization(request);
  if (!request.query.isEmpty()) data["Query Parameters"] = queryParameters(request);
  // Only a JSON object is logged as the body; a request without one, or with a list at the top,
  // gets no "Request Body" entry.
  if (request.body && request.body->is_object()) {
    // Redaction works on the whole JSON value and the cut comes last. Cutting first could split a
    // key from its value and leave text that no longer parses.
    data["Request Body"] =
        jsonString(writeJsonString(redactSecrets(*request.body)).left(kRequestBodyCut));
  }
  if (hasReply && !failure.rawBody.isEmpty()) {
    // Same order as for the request: redact the full body, then keep at most 1000 characters.
    data["Response Data"] = jsonString(redactBodyText(failure.rawBody).left(kResponseDataCut));
  }

  QString message = QStringLiteral("ERRO DE REQUISIÇÃO HTTP\n\n");
  message += QStringLiteral("Tipo: ") + label + u'\n';
  message += QStringLiteral("URL: ") + url + u'\n';
  message += QStringLiteral("Método: ") + method + u'\n';
  message += u'\n';
  if (hasReply) {
    message += QStringLiteral("Status Code: ") + QString::number(failure.httpStatus) + u'\n';
    message += QStringLiteral("Status Message: ") + statusMessage(failure) + u'\n';
  }
  message += u'\n';
  message +=
      QStringLiteral("Mensagem ApiFailure: ") +
      (failure.failureText.isEmpty() ? QStringLiteral("Sem mensagem") : failure.failureText) +
      u'\n';
  if (hasInner) {
    message += QStringLiteral("\nEXCEÇÃO ORIGINAL:\n");
    message += QStringLiteral("Tipo: ") + failure.innerErrorType + u'\n';
    message += QStringLiteral("Mensagem: ") + failure.innerErrorText + u'\n';
  }
  logger_.logError(message, data);
  co_return InterceptorVerdict::Next;
}

QCoro::Task<InterceptorVerdict> ErrorLoggingInterceptor::onResponse(const ApiRequest& request,
                                                                    ApiResult& reply) {
  // A status of 399 or less passes without an entry; 400 is the first one logged.
  if (reply.httpStatus < 400) co_return InterceptorVerdict::Next;
  const QString method = QString::fromLatin1(request.method);
  const QString status = QString::number(reply.httpStatus);
  const QString url = urlText(request);

  JsonObject data;
  data["URL"] = jsonString(url);
  data["Método"] = jsonString(method);
  data["Status Code"] = reply.httpStatus;
  data["Status Message"] = jsonString(statusMessage(reply));
  if (!reply.rawBody.isEmpty()) {
    data["Response Data"] = jsonString(redactBodyText(reply.rawBody).left(kResponseDataCut));
  }

  QString message = QStringLiteral("RESPOSTA HTTP COM ERRO (") + status + QStringLiteral(")\n\n");
  message += QStringLiteral("URL: ") + url + u'\n';
  message += QStringLiteral("Método: ") + method + u'\n';
  message +=
      QStringLiteral("Status: ") + status + QStringLiteral(" - ") + statusMessage(reply) + u'\n';
  // Logged as a warning through log, while onError uses logError: here the server did answer.
  logger_.log(message, QStringLiteral("HTTP Response Error"), ErrorSeverity::warning, data);
  co_return InterceptorVerdict::Next;
}

}  // namespace zunaro
