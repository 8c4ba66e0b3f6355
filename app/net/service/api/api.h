#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "service/api/api_interceptor.h"
#include "service/api/api_types.h"
#include "service/api/cancel_token.h"
#include "service/api/file_downloader.h"
#include "utils/json.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace zunaro {

class ApiTransfer;
class ErrorLogger;
class PreferencesStore;

// The one REST client of the process. It does every
// cross-cutting step of a request once: base address, standing headers,
// interceptors, redirects, per-phase time-outs and the mapping of transport
// failures to the user's text. A service method is a few lines:
//
//   QCoro::Task<ApiReply<ApiPage<Order>>> OrderService::list(OrderFilter filter) {
//     Json body = filter.toListBody(page);
//     auto sent = api_.post(QStringLiteral("orders/list"), std::move(body));
//     co_return decodePage<Order>(co_await sent);  // named first: see README.md
//   }
//
// A call never throws: whatever happens, the caller gets an ApiResult whose
// body is the reply's body (any status; text that is no JSON as a JSON
// string) or the failure's map with a Portuguese `message`. Downloads are
// its part FileDownloader; how failures are told is api_failure's.
class Api : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(Api)

 public:
  // What the standing headers read from the rest of the application. The app
  // shell points these at the preferences store, translations and session.
  struct HeaderSources {
    std::function<std::optional<QString>()> storedToken;  // default: the `jwt` preference
    std::function<QString()> language;                    // "en" while there is no current context
    std::function<QString()> appVersion;                  // the session's version text
  };

  // The token source defaults to the `jwt` preference of the store; the log
  // gets the error-logging interceptor's entries and must outlive the client.
  Api(PreferencesStore& store, ErrorLogger& logger);
  ~Api() override;

  // Creates the client on the first call (standing headers of creation time),
  // merges in the per-call headers ("x-system-version", "x-device") on every
  // call, and installs the interceptors once.
  void initialize();
  bool isInitialized() const { return created_; }

  // Calls. `path` is relative to the REST base; ids are appended by the
  // caller ("orders/" + id). The body is sent as JSON.
  [[nodiscard]] QCoro::Task<ApiResult> get(QString path, ApiCallOptions options = {});
  [[nodiscard]] QCoro::Task<ApiResult> post(QString path, Json body = JsonObject{},
                                            ApiCallOptions options = {});
  [[nodiscard]] QCoro::Task<ApiResult> put(QString path, Json body = JsonObject{},
                                           ApiCallOptions options = {});
  [[nodiscard]] QCoro::Task<ApiResult> del(QString path, ApiCallOptions options = {});
  // POST with no body at all (post() sends at least {}).
  [[nodiscard]] QCoro::Task<ApiResult> postBare(QString path, ApiCallOptions options = {});
  // POST of a multipart form (fields and files); the pipeline sets the
  // content type and its boundary.
  [[nodiscard]] QCoro::Task<ApiResult> postMultipart(QString path, ApiMultipart form,
                                                     ApiCallOptions options = {});
  [[nodiscard]] QCoro::Task<ApiResult> call(ApiRequest request);

  // GET of an absolute address (another server than the API: no standing
  // headers, no token, no authentication interceptor), streamed into a file
  // beside `filePath` under the file limit and moved onto `filePath` only
  // for a 2xx reply received whole; otherwise `filePath` is left as it was.
  // Failures and replies of status 400 or more go to the error log. The
  // result's body is empty; a non-2xx reply keeps the start of its body in
  // rawBody. Never throws.
  [[nodiscard]] QCoro::Task<ApiResult> download(QUrl url, QString filePath,
                                                ApiDownloadOptions options = {});

  // The reply to a request another HTTP client sent (pictures, map tiles,
  // the postal-code service, the live channel's authorisation: each without
  // the pipeline), read into memory under the same watch as a call: the
  // phases' time-outs, Qt's read-ahead bounded, and a body past `limit`
  // bytes (or, with `valueLimit` of 0 or more, of more JSON values) refused
  // as ReplyTooLarge, at its announced length or as soon as the count passes
  // it. A reply cut short is a failure (BadResponse), never a reply.
  // Replied: rawBody is the whole body of any status (no decoded body). The
  // reply goes afterwards. Never throws.
  [[nodiscard]] static QCoro::Task<ApiResult> readReply(QNetworkReply* reply, qint64 limit,
                                                        ApiTimeouts timeouts,
                                                        qint64 valueLimit = -1,
                                                        bool hasBody = false);

  // "Authorization": "Bearer <token>", or removed for an empty token.
  // Nothing happens before initialize().
  void setHeader(const QString& token);
  // "app-version"; nothing happens before initialize().
  void setHeaderKey(const QString& version);
  // The access token read through this client's token source (the `jwt`
  // preference); nothing when absent, empty or unreadable.
  std::optional<QString> storedToken() const;

  // Cancels every request sent with the shared token and puts a fresh token
  // in its place for later requests.
  void cancelRequest();
  CancelToken cancelToken() const { return cancelToken_; }

  static bool isSuccess(std::optional<qint64> code,
                        std::optional<qint64> codeToValidate = std::nullopt);
  // The reply map for a transport failure of the given kind. `failureMessage`
  // is the failure's own text (read for the unknown kind); `replyBody` the
  // decoded body of a reply the failure carries (bad response).
  static Json handleError(ApiFailureKind kind, const QString& failureMessage = {},
                          const std::optional<Json>& replyBody = std::nullopt);
  // The reply map for a failure that is not a transport failure.
  static Json handleOtherError(bool hasReply, const std::optional<Json>& replyBody);

  // The header groups: computed at creation, and on every initialize().
  HeaderList headersNotAsync() const;
  static HeaderList headersAsync();
  // "x-system-version" and "x-device"; empty when the system cannot say.
  static HeaderList addDeiceInfo();
  // The local UTC offset as "-3:00:00.000000".
  static QString timeZoneHeader(int offsetSeconds);
  HeaderList standingHeaders() const { return headers_; }

  void setHeaderSources(HeaderSources sources);
  void setTimeouts(ApiTimeouts timeouts) { timeouts_ = timeouts; }
  ApiTimeouts timeouts() const { return timeouts_; }
  // The most a reply may bring (the build's limits until set).
  void setReplyLimits(ApiReplyLimits limits);
  ApiReplyLimits replyLimits() const { return limits_; }

  // The chain, in order. initialize() installs error logging first and
  // the authentication given here second.
  void setAuthInterceptor(std::unique_ptr<ApiInterceptor> interceptor);
  void appendInterceptor(std::unique_ptr<ApiInterceptor> interceptor);
  const std::vector<std::unique_ptr<ApiInterceptor>>& interceptors() const { return interceptors_; }

  // Sends a request as it stands, past the interceptors (the token refresh
  // and the retry after it), with the given time-outs. The request carries
  // its own headers; its address is built from path and query when empty, and
  // without a cancel token the shared one applies. Never throws.
  [[nodiscard]] QCoro::Task<ApiResult> sendDirect(ApiRequest request, ApiTimeouts timeouts);

 private:
  // Sends a request whose address, headers and cancel token are filled in.
  QCoro::Task<ApiResult> send(ApiRequest request, ApiTimeouts timeouts);
  QCoro::Task<ApiResult> runChain(const ApiRequest& request, ApiResult result);
  // Only the error log of the chain (a download's failures).
  QCoro::Task<void> logOnly(const ApiRequest& request, ApiResult result);
  void installInterceptors();

  ErrorLogger& logger_;
  std::unique_ptr<ApiInterceptor> authInterceptor_;  // until initialize() installs it
  std::unique_ptr<QNetworkAccessManager> network_;
  HeaderSources sources_;
  HeaderList headers_;
  bool created_{false};
  bool interceptorsInstalled_{false};
  bool closing_{false};
  CancelToken cancelToken_;
  ApiTimeouts timeouts_;
  ApiReplyLimits limits_{ApiReplyLimits::defaults()};
  std::vector<std::unique_ptr<ApiInterceptor>> interceptors_;
  std::vector<ApiTransfer*> inFlight_;  // each is a child of its reply
  FileDownloader downloader_;           // after what it reads
};

}  // namespace zunaro
