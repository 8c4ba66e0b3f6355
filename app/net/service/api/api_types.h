#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <optional>

#include "service/api/cancel_token.h"
#include "service/api/reply_file.h"
#include "utils/json.h"

namespace zunaro {

class ErrorLogger;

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
  // The reply passed the most the client takes (ApiReplyLimits): refused
  // before it is held.
  ReplyTooLarge,
};

// The kind's name as the error log writes it ("ApiFailureKind.receiveTimeout").
QString failureKindName(ApiFailureKind kind);
// The kind's label in the error log ("Timeout ao Receber").
QString failureKindLabel(ApiFailureKind kind);

// How a call ended.
enum class ApiOutcome {
  Replied,         // the server answered, whatever the HTTP status
  Failed,          // no usable reply: failure() tells which kind
  Rejected,        // an interceptor refused the reply (session, maintenance, till)
  NotInitialized,  // sent before Api::initialize(): nothing was sent
};

// One part of a multipart form. A file part keeps its bytes, so the retry
// after a token refresh resends exactly what went out the first time and
// never reads the file system again.
struct ApiFormPart {
  QByteArray name;
  QByteArray value;  // the field's text (UTF-8) or the file's bytes
  bool isFile{false};
  QString fileName;        // a file part's name as the server sees it
  QByteArray contentType;  // a file part's type
};

// A multipart/form-data body. The pipeline sets the content type with the
// boundary; callers only add parts.
class ApiMultipart {
 public:
  ApiMultipart();

  void addField(const QByteArray& name, const QString& value);
  void addFile(const QByteArray& name, const QString& fileName, QByteArray bytes,
               QByteArray contentType = "application/octet-stream");
  // Reads the file once, now; false (and nothing added) when it cannot be read.
  bool addFileFromPath(const QByteArray& name, const QString& path,
                       QByteArray contentType = "application/octet-stream");

  const QList<ApiFormPart>& parts() const { return parts_; }
  const QByteArray& boundary() const { return boundary_; }
  // "multipart/form-data; boundary=<boundary>".
  QByteArray contentType() const;
  // The body's bytes: the same for every send.
  QByteArray encode() const;

 private:
  QByteArray boundary_;
  QList<ApiFormPart> parts_;
};

// One request on its way through the pipeline. Interceptors may change its
// headers before it is sent.
struct ApiRequest {
  QByteArray method;                       // "GET", "POST", "PUT", "DELETE"
  QString path;                            // relative to the REST base ("orders/list")
  QUrlQuery query;                         // query parameters, when the service uses them
  std::optional<Json> body;                // JSON body of POST and PUT
  std::optional<ApiMultipart> multipart;   // a form body instead of JSON
  HeaderList headers;                      // filled by Api: standing headers, then the call's own
  std::optional<CancelToken> cancelToken;  // the shared token when not given
  QUrl url;                                // filled by Api: base + path + query
  bool binaryReply{false};                 // see ApiCallOptions::binaryReply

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
  // The reply's bytes as received; of a reply kept in replyFile only the
  // first ones (ApiReplyLimits::kHeadBytes), for the log and to tell a
  // workbook from a refusal.
  QByteArray rawBody;
  // The whole body of a binaryReply call, on disk.
  ReplyFile replyFile;
  // Where decoding this reply logs the elements the records skipped (the
  // client's error log); null for a result made by hand.
  ErrorLogger* recordLog{};
  // The rows a page was asked for (the request's `per_page`, in its body or
  // query): a reply with more is refused before its rows are decoded.
  std::optional<qint64> askedRows;

  bool replied() const { return outcome == ApiOutcome::Replied; }
  bool cancelled() const { return failure == ApiFailureKind::Cancelled; }
  bool timedOut() const;
  // The body's `code` when it is a whole number (envelopeCode).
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

// The most a reply may bring. A JSON reply past `json` bytes, or a body
// streamed to disk (an export, a download) past `file` bytes, is refused as
// ReplyTooLarge: an announced length over the limit before any byte is
// read, otherwise as soon as the count passes it. A JSON reply holding more
// than `values` values is refused the same way as they arrive, before any is
// built: its tree would take many times its bytes. Build settings:
// ZUNARO_JSON_REPLY_LIMIT_MB, ZUNARO_FILE_REPLY_LIMIT_MB,
// ZUNARO_JSON_REPLY_VALUE_LIMIT.
struct ApiReplyLimits {
  // How much of a body kept on disk stays in ApiResult::rawBody as well.
  static constexpr qsizetype kHeadBytes = 64 * 1024;

  qint64 json;
  qint64 file;
  qint64 values{0};  // 0: the build's

  // The build's limits.
  static ApiReplyLimits defaults();
};

// A download's extras.
struct ApiDownloadOptions {
  // Nobody else's cancel reaches a download unless a token is given.
  std::optional<CancelToken> cancelToken;
  // The time-outs of each phase; the receive time is how long the transfer
  // may go without a byte. Api's own when not given.
  std::optional<ApiTimeouts> timeouts;
  // Bytes received and the total (-1 while unknown), as they arrive.
  std::function<void(qint64 received, qint64 total)> onProgress;
  HeaderList headers;
};

// Per-call extras: query parameters, own cancel token, extra headers.
struct ApiCallOptions {
  QUrlQuery query;
  std::optional<CancelToken> cancelToken;
  HeaderList headers;
  // A download (a spreadsheet): the body streams into a temporary file
  // (ApiResult::replyFile) under the file limit instead of into memory;
  // rawBody keeps its first bytes, and the body is the decoded JSON only
  // when the whole reply is JSON (a refusal's {message}), else null.
  bool binaryReply{false};
};

// The path of one record: its resource's path with the slash and the id
// ("products/flavors/12").
QString idPath(const char* resource, qint64 id);

// A request with the caller's method, path and options and, unless given, no
// body at all.
ApiRequest requestOf(QByteArray method, QString path, ApiCallOptions options,
                     std::optional<Json> body = std::nullopt);

}  // namespace zunaro
