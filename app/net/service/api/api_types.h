#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <optional>

#include "service/api/cancel_token.h"
#include "utils/json.h"

namespace zunaro {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Header names match in any case, and a name is set once: setting it again
// replaces its value.
void setHeaderIn(HeaderList& headers, const QByteArray& name, const QByteArray& value);
void removeHeaderIn(HeaderList& headers, const QByteArray& name);

// The kinds of transport failure the client tells apart; each has its own
// text for the user (Api::handleError) and label in the error log.
enum class ApiFailureKind {
  ConnectionTimeout,
  SendTimeout,
  ReceiveTimeout,
  BadCertificate,
  BadResponse,
  Cancelled,
  ConnectionError,
  Unknown,
};

// The kind's name as the error log writes it ("ApiFailureKind.receiveTimeout").
QString failureKindName(ApiFailureKind kind);

// How a call ended.
enum class ApiOutcome {
  Replied,         // the server answered, whatever the HTTP status
  Failed,          // no usable reply: failure() tells which kind
  Rejected,        // an interceptor refused the reply (session, maintenance, till)
  NotInitialized,  // sent before Api::initialize(): nothing was sent
};

// One request on its way through the pipeline. Interceptors may change its
// headers before it is sent.
struct ApiRequest {
  QByteArray method;                       // "GET", "POST", "PUT", "DELETE"
  QString path;                            // relative to the REST base ("orders/list")
  QUrlQuery query;                         // query parameters, when the service uses them
  std::optional<Json> body;                // JSON body of POST and PUT
  HeaderList headers;                      // filled by Api: standing headers, then the call's own
  std::optional<CancelToken> cancelToken;  // the shared token when not given
  QUrl url;                                // filled by Api: base + path + query

  QByteArray header(const QByteArray& name) const;
  bool hasHeader(const QByteArray& name) const;
  void setHeader(const QByteArray& name, const QByteArray& value);
  void removeHeader(const QByteArray& name);
};

// What a call hands back: the decoded reply map the screens judge, plus what
// they need to tell "the server refused" from "timed out" and "cancelled".
class ApiResult {
 public:
  ApiOutcome outcome{ApiOutcome::NotInitialized};
  // The reply's decoded body; for a failure or rejection, the map with the
  // user's `message` (Api::handleError). Empty only before initialize().
  std::optional<Json> body;
  int httpStatus{0};  // 0 when no reply arrived
  QByteArray reasonPhrase;
  std::optional<ApiFailureKind> failure;  // set for Failed and Rejected
  QString failureText;                    // the failure's own message, for logs
  // The error underneath a transport failure (Qt's network error), if any.
  QString innerErrorType;
  QString innerErrorText;
  bool handled{false};  // a rejection already shown to the user
  QByteArray rawBody;   // the reply's bytes as received

  bool replied() const { return outcome == ApiOutcome::Replied; }
  bool cancelled() const { return failure == ApiFailureKind::Cancelled; }
  bool timedOut() const;
  // The body's `code` when it is a whole number (or the text of one).
  std::optional<qint64> code() const;
  // Api::isSuccess of the body's code.
  bool isSuccess(std::optional<qint64> codeToValidate = std::nullopt) const;
  // The body's `message` as text; empty when absent.
  QString message() const;
  // The body's `data`; null when absent.
  const Json* data() const;
};

// True when the code is present and is 200, 201 or codeToValidate.
bool isSuccessCode(std::optional<qint64> code, std::optional<qint64> codeToValidate = std::nullopt);

// Time-outs of each phase of a request. The connect time runs until the
// request starts going out, the send time between upload steps until it is
// sent, the receive time between steps of the reply.
struct ApiTimeouts {
  std::chrono::milliseconds connect{45000};
  std::chrono::milliseconds send{45000};
  std::chrono::milliseconds receive{45000};
};

// Per-call extras: query parameters, own cancel token, extra headers.
struct ApiCallOptions {
  QUrlQuery query;
  std::optional<CancelToken> cancelToken;
  HeaderList headers;
};

}  // namespace zunaro
