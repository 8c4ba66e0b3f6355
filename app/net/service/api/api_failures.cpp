#include "service/api/api_failures.h"

#include "service/api/api_failure_mapping.h"

namespace zunaro {
namespace {

using Error = QNetworkReply::NetworkError;

enum class Row {
  Reply,    // an HTTP status the server answered with
  Kind,     // a transport failure of the row's kind
  Refused,  // unknown kind judged by its text: "connection refused"
};

struct Mapping {
  Error error;
  Row row;
  ApiFailureKind kind;
};

// Time-outs and user cancels are our own aborts and are told apart before
// this table is read; Qt's own time-out and cancel only come from elsewhere.
constexpr Mapping kTable[] = {
    {Error::ConnectionRefusedError, Row::Refused, ApiFailureKind::Unknown},
    {Error::RemoteHostClosedError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::HostNotFoundError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::TimeoutError, Row::Kind, ApiFailureKind::ConnectionTimeout},
    {Error::OperationCanceledError, Row::Kind, ApiFailureKind::Cancelled},
    {Error::SslHandshakeFailedError, Row::Kind, ApiFailureKind::BadCertificate},
    {Error::TemporaryNetworkFailureError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::NetworkSessionFailedError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::BackgroundRequestNotAllowedError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::TooManyRedirectsError, Row::Kind, ApiFailureKind::BadResponse},
    {Error::InsecureRedirectError, Row::Kind, ApiFailureKind::BadResponse},
    {Error::UnknownNetworkError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::ProxyConnectionRefusedError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::ProxyConnectionClosedError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::ProxyNotFoundError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::ProxyTimeoutError, Row::Kind, ApiFailureKind::ConnectionTimeout},
    {Error::ProxyAuthenticationRequiredError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::UnknownProxyError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::ContentAccessDenied, Row::Reply, ApiFailureKind::Unknown},
    {Error::ContentOperationNotPermittedError, Row::Reply, ApiFailureKind::Unknown},
    {Error::ContentNotFoundError, Row::Reply, ApiFailureKind::Unknown},
    {Error::AuthenticationRequiredError, Row::Reply, ApiFailureKind::Unknown},
    // The connection was lost after a request that may not be sent twice went
    // out: the server may have applied it.
    {Error::ContentReSendError, Row::Kind, ApiFailureKind::ConnectionError},
    {Error::ContentConflictError, Row::Reply, ApiFailureKind::Unknown},
    {Error::ContentGoneError, Row::Reply, ApiFailureKind::Unknown},
    {Error::UnknownContentError, Row::Reply, ApiFailureKind::Unknown},
    {Error::ProtocolUnknownError, Row::Kind, ApiFailureKind::Unknown},
    {Error::ProtocolInvalidOperationError, Row::Reply, ApiFailureKind::Unknown},
    {Error::ProtocolFailure, Row::Kind, ApiFailureKind::BadResponse},
    {Error::InternalServerError, Row::Reply, ApiFailureKind::Unknown},
    {Error::OperationNotImplementedError, Row::Reply, ApiFailureKind::Unknown},
    {Error::ServiceUnavailableError, Row::Reply, ApiFailureKind::Unknown},
    {Error::UnknownServerError, Row::Reply, ApiFailureKind::Unknown},
};

}  // namespace

std::optional<NetworkFailure> networkFailure(Error error, const QString& errorString, int status) {
  if (error == Error::NoError) return std::nullopt;
  const bool statusArrived = status > 0;
  // An error under a success status is never the status restated: the body
  // did not arrive whole, whatever Qt calls it.
  const bool success = status >= 200 && status < 300;
  for (const Mapping& mapping : kTable) {
    if (mapping.error != error) continue;
    switch (mapping.row) {
      case Row::Reply:
        if (statusArrived && !success) return std::nullopt;
        return NetworkFailure{ApiFailureKind::BadResponse, errorString};
      case Row::Refused:
        // Qt's text may be translated; the unknown kind is judged by this one.
        return NetworkFailure{ApiFailureKind::Unknown, QStringLiteral("Connection refused")};
      case Row::Kind:
        if (statusArrived && (mapping.kind == ApiFailureKind::ConnectionError ||
                              mapping.kind == ApiFailureKind::Unknown)) {
          // The status line came, then the connection broke: a cut reply.
          return NetworkFailure{ApiFailureKind::BadResponse, errorString};
        }
        return NetworkFailure{mapping.kind, errorString};
    }
  }
  return NetworkFailure{ApiFailureKind::Unknown, errorString};
}

QString tooLargeText(qint64 limit) {
  return QStringLiteral("Resposta maior que o limite de %1 bytes").arg(limit);
}

QString tooManyValuesText(qint64 limit) {
  return QStringLiteral("Resposta com mais de %1 valores JSON").arg(limit);
}

void askUncompressed(QNetworkRequest& request) {
  // Qt inflates only what it asked for itself; a caller's own choice stays.
  if (!request.hasRawHeader("Accept-Encoding")) request.setRawHeader("Accept-Encoding", "identity");
}

QByteArray contentEncodingOf(const QNetworkReply* reply) {
  const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
  return encoding.isEmpty() || encoding == "identity" ? QByteArray() : encoding;
}

std::optional<qint64> announcedLengthOf(const QNetworkReply* reply) {
  const QByteArray values = reply->rawHeader("Content-Length");
  if (values.isEmpty()) return std::nullopt;
  bool number = false;
  const qint64 length = values.split(',').last().trimmed().toLongLong(&number);
  if (!number || length < 0) return std::nullopt;
  return length;
}

Json messageMap(const QString& message) {
  JsonObject map;
  map["message"] = jsonString(message);
  return map;
}

ApiResult unexpectedFailure(const std::exception& error) {
  ApiResult result;
  result.outcome = ApiOutcome::Failed;
  result.failure = ApiFailureKind::Unknown;
  result.failureText = QString::fromUtf8(error.what());
  result.body = api_failure::otherBodyFor(false, std::nullopt);
  return result;
}

}  // namespace zunaro
