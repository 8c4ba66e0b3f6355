#include "service/api/api.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <QCoroNetworkReply>

#include <stdexcept>

#include "platform/system_product.h"
#include "singleton/preferences_store.h"
#include "utils/logging/error_logger.h"
#include "service/api/api_failure_mapping.h"
#include "service/api/api_failures.h"
#include "service/api/api_transfer.h"
#include "service/api/error_logging_interceptor.h"
#include "service/api/links.h"
#include "service/api/send_once_body.h"
#include "translations/translations.h"
#include "utils/build_version.h"
#include "utils/logging/log_categories.h"
#include "utils/logging/held_secrets.h"
#include "utils/logging/secret_redaction.h"

// Verb, path, status and duration of each call at debug level
// (QT_LOGGING_RULES=zunaro.api.debug=true).
Q_LOGGING_CATEGORY(lcApi, "zunaro.api", QtInfoMsg)

namespace zunaro {
namespace {

// The `per_page` a request asks for, in its JSON body or its query.
std::optional<qint64> askedRowsOf(const ApiRequest& request) {
  if (request.body && request.body->is_object()) {
    if (const Json* perPage = request.body->get_object().if_contains("per_page");
        perPage && perPage->is_int64()) {
      return perPage->get_int64();
    }
  }
  bool ok = false;
  const qint64 inQuery = request.query.queryItemValue(QStringLiteral("per_page")).toLongLong(&ok);
  if (ok) return inQuery;
  return std::nullopt;
}

}  // namespace

Api::Api(PreferencesStore& store, ErrorLogger& logger)
    : logger_(logger),
      network_(std::make_unique<QNetworkAccessManager>()),
      downloader_(*network_, inFlight_, timeouts_, limits_,
                  [this](const ApiRequest& request, ApiResult result) {
                    return logOnly(request, std::move(result));
                  }) {
  sources_.storedToken = [&store]() -> std::optional<QString> {
    return store.getString(QStringLiteral("jwt"));
  };
  sources_.language = [] { return QStringLiteral("en"); };
  sources_.appVersion = [] { return buildVersion(); };
}

Api::~Api() {
  closing_ = true;
  // A call awaiting a reply resumes only when the reply finishes: end them
  // while the manager still exists.
  std::vector<QPointer<ApiTransfer>> transfers;
  for (ApiTransfer* transfer : inFlight_) transfers.emplace_back(transfer);
  for (const QPointer<ApiTransfer>& transfer : transfers) {
    if (transfer) transfer->abortNow(ApiFailureKind::Cancelled);
  }
}

void Api::setHeaderSources(HeaderSources sources) {
  if (sources.storedToken) sources_.storedToken = std::move(sources.storedToken);
  if (sources.language) sources_.language = std::move(sources.language);
  if (sources.appVersion) sources_.appVersion = std::move(sources.appVersion);
}

QString Api::timeZoneHeader(int offsetSeconds) {
  const int magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
  return QStringLiteral("%1%2:%3:%4.000000")
      .arg(offsetSeconds < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 3600)
      .arg((magnitude % 3600) / 60, 2, 10, QLatin1Char('0'))
      .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

HeaderList Api::headersNotAsync() const {
  HeaderList headers;
  headers.emplaceBack("app-origin", "windows");
  if (const std::optional<QString> token = storedToken(); token) {
    headers.emplaceBack("Authorization", "Bearer " + token->toUtf8());
  }
  QString language;
  try {
    language = sources_.language();
  } catch (...) {
    language = QStringLiteral("failed");
  }
  headers.emplaceBack("language", language.toUtf8());
  headers.emplaceBack("x-time-zone",
                      timeZoneHeader(QDateTime::currentDateTime().offsetFromUtc()).toUtf8());
  headers.emplaceBack("app-version", sources_.appVersion().toUtf8());
  return headers;
}

HeaderList Api::addDeiceInfo() {
  const std::optional<platform::SystemProduct> product = platform::ReadSystemProduct();
  if (!product) return {};
  const QString version = QString::fromStdString(product->name) + QStringLiteral(" - ") +
                          QString::fromStdString(product->displayVersion);
  return {{"x-system-version", version.toUtf8()}, {"x-device", QByteArray("")}};
}

HeaderList Api::headersAsync() {
  return addDeiceInfo();
}

void Api::initialize() {
  if (closing_) return;
  if (!created_) {
    // Reply files a killed run left behind go at the start of the next one.
    ReplyFile::sweepStale();
    headers_ = headersNotAsync();
    headers_.emplaceBack("Content-Type", "application/json");
    created_ = true;
  }
  for (const auto& header : headersAsync()) setHeaderIn(headers_, header.first, header.second);
  if (!interceptorsInstalled_) {
    installInterceptors();
    interceptorsInstalled_ = true;
  }
}

void Api::installInterceptors() {
  // Error logging first, then authentication second: on
  // every reply the log sees it before anything can turn it into a failure.
  appendInterceptor(std::make_unique<ErrorLoggingInterceptor>(logger_));
  if (authInterceptor_) appendInterceptor(std::move(authInterceptor_));
}

void Api::setAuthInterceptor(std::unique_ptr<ApiInterceptor> interceptor) {
  if (!interceptorsInstalled_) {
    authInterceptor_ = std::move(interceptor);
    return;
  }
  // Already running: it still takes the second place.
  const auto at = interceptors_.empty() ? interceptors_.end() : interceptors_.begin() + 1;
  interceptors_.insert(at, std::move(interceptor));
}

void Api::appendInterceptor(std::unique_ptr<ApiInterceptor> interceptor) {
  interceptors_.push_back(std::move(interceptor));
}

void Api::setHeader(const QString& token) {
  if (!created_) return;
  if (token.isEmpty()) {
    removeHeaderIn(headers_, "Authorization");
  } else {
    setHeaderIn(headers_, "Authorization", "Bearer " + token.toUtf8());
  }
}

void Api::setHeaderKey(const QString& version) {
  if (!created_) return;
  setHeaderIn(headers_, "app-version", version.toUtf8());
}

std::optional<QString> Api::storedToken() const {
  try {
    std::optional<QString> token = sources_.storedToken();
    if (token && token->isEmpty()) return std::nullopt;
    return token;
  } catch (const std::exception& error) {
    qCWarning(lcApi) << "stored token unreadable:" << error.what();
    return std::nullopt;
  }
}

bool Api::isSuccess(std::optional<qint64> code, std::optional<qint64> codeToValidate) {
  return isSuccessCode(code, codeToValidate);
}

Json Api::handleError(ApiFailureKind kind, const QString& failureMessage,
                      const std::optional<Json>& replyBody) {
  return api_failure::bodyFor(kind, failureMessage, replyBody);
}

Json Api::handleOtherError(bool hasReply, const std::optional<Json>& replyBody) {
  return api_failure::otherBodyFor(hasReply, replyBody);
}

void Api::cancelRequest() {
  // The fresh token is in place before anyone hears of the cancel, so a
  // caller that resends at once is not cancelled with the old one.
  const CancelToken cancelled = cancelToken_;
  cancelToken_ = CancelToken();
  cancelled.cancel();
}

namespace {

// A form body names its own content type, boundary included.
void setBodyType(ApiRequest& request) {
  if (request.multipart) request.setHeader("Content-Type", request.multipart->contentType());
}

// Base address + path + query.
QUrl addressOf(const ApiRequest& request) {
  QUrl url(Links::apiBaseUrl() + request.path);
  if (!request.query.isEmpty()) url.setQuery(request.query);
  return url;
}

// What the user typed into the request's secret fields: values under secret
// keys in the body, the query and the form.
QStringList typedSecretsOf(const ApiRequest& request) {
  QStringList values;
  if (request.body) values = secretValuesIn(*request.body);
  for (const auto& item : request.query.queryItems(QUrl::FullyDecoded)) {
    if (isSecretKey(item.first)) values.append(item.second);
  }
  if (request.multipart) {
    for (const ApiFormPart& part : request.multipart->parts()) {
      if (!part.isFile && isSecretKey(QString::fromUtf8(part.name))) {
        values.append(QString::fromUtf8(part.value));
      }
    }
  }
  return values;
}

}  // namespace

// The verbs are plain functions handing the request to call(), whose frame
// owns it from then on.
QCoro::Task<ApiResult> Api::get(QString path, ApiCallOptions options) {
  return call(requestOf("GET", std::move(path), std::move(options)));
}

QCoro::Task<ApiResult> Api::post(QString path, Json body, ApiCallOptions options) {
  return call(requestOf("POST", std::move(path), std::move(options), std::move(body)));
}

QCoro::Task<ApiResult> Api::put(QString path, Json body, ApiCallOptions options) {
  return call(requestOf("PUT", std::move(path), std::move(options), std::move(body)));
}

QCoro::Task<ApiResult> Api::del(QString path, ApiCallOptions options) {
  return call(requestOf("DELETE", std::move(path), std::move(options)));
}

QCoro::Task<ApiResult> Api::postBare(QString path, ApiCallOptions options) {
  return call(requestOf("POST", std::move(path), std::move(options)));
}

QCoro::Task<ApiResult> Api::postMultipart(QString path, ApiMultipart form, ApiCallOptions options) {
  ApiRequest request = requestOf("POST", std::move(path), std::move(options));
  request.multipart = std::move(form);
  return call(std::move(request));
}

QCoro::Task<ApiResult> Api::call(ApiRequest request) {
  if (!created_ || closing_) co_return ApiResult{};
  QElapsedTimer clock;
  clock.start();
  // Every entry logged while this call runs masks what the user typed into
  // its secret fields, whatever the server echoes them in.
  const HeldSecrets::Hold typedSecrets = heldSecretsForLogs().hold(typedSecretsOf(request));
  try {
    request.url = addressOf(request);
    HeaderList headers = headers_;
    for (const auto& header : request.headers) setHeaderIn(headers, header.first, header.second);
    request.headers = std::move(headers);
    setBodyType(request);
    if (!request.cancelToken) request.cancelToken = cancelToken_;

    for (size_t i = 0; i < interceptors_.size(); ++i) {
      co_await interceptors_[i]->onRequest(request);
    }

    QCoro::Task<ApiResult> sent = send(request, timeouts_);
    ApiResult result = co_await std::move(sent);
    QCoro::Task<ApiResult> chain = runChain(request, std::move(result));
    result = co_await std::move(chain);
    qCDebug(lcApi).noquote() << request.method << request.path << result.httpStatus
                             << clock.elapsed() << "ms";
    result.recordLog = &logger_;
    co_return result;
  } catch (const std::exception& error) {
    qCWarning(lcApi).noquote() << request.method << request.path << "failed:" << error.what();
    co_return unexpectedFailure(error);
  }
}

QCoro::Task<ApiResult> Api::send(ApiRequest request, ApiTimeouts timeouts) {
  // A token cancelled before the request goes out fails it without sending.
  if (request.cancelToken->isCancelled()) {
    co_return api_failure::failed(ApiFailureKind::Cancelled,
                                  api_failure::timeoutText(ApiFailureKind::Cancelled, timeouts_));
  }
  QNetworkRequest out(request.url);
  for (const auto& header : request.headers) out.setRawHeader(header.first, header.second);
  out.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::NoLessSafeRedirectPolicy);
  out.setMaximumRedirectsAllowed(5);
  if (request.binaryReply) askUncompressed(out);

  const QByteArray payload = request.multipart ? request.multipart->encode()
                             : request.body    ? writeJsonBytes(*request.body)
                                               : QByteArray();
  // A download's body goes to disk as it arrives; made first, so a full
  // disk sends nothing.
  ReplyFile file;
  if (request.binaryReply) {
    QString error;
    file = ReplyFile::create(&error);
    if (file.isNull()) {
      co_return api_failure::failed(
          ApiFailureKind::Unknown,
          QStringLiteral("não foi possível criar o arquivo temporário: ") + error);
    }
  }
  QNetworkReply* reply = nullptr;
  if (request.method == "GET") {
    reply = network_->get(out);
  } else {
    // Anything that changes the server goes out at most once: Qt may not
    // send it again by itself after a lost connection (see SendOnceBody).
    auto* body = new SendOnceBody(payload);
    reply = network_->sendCustomRequest(out, request.method, body);
    body->setParent(reply);
  }
  auto* transfer = new ApiTransfer(reply, !payload.isEmpty(), timeouts, *request.cancelToken);
  const qint64 limit = request.binaryReply ? limits_.file : limits_.json;
  transfer->limitBody(limit);
  // A body on disk is read as JSON only when small (a refusal's message).
  if (!request.binaryReply) transfer->limitValues(limits_.values);
  inFlight_.push_back(transfer);

  // The body is taken as it comes and counted, so one past its limit is
  // dropped and aborted after at most the limit, never held whole.
  QByteArray raw;
  const auto take = [&] {
    if (file.isNull()) {
      transfer->take(true);
      return;
    }
    const QByteArray chunk = reply->readAll();
    if (chunk.isEmpty() || !transfer->admit(chunk.size())) return;
    if (raw.size() < ApiReplyLimits::kHeadBytes) {
      raw += chunk.left(ApiReplyLimits::kHeadBytes - raw.size());
    }
    if (!file.append(chunk)) transfer->fail(ApiFailureKind::Unknown);
  };
  const QMetaObject::Connection reading =
      QObject::connect(reply, &QNetworkReply::readyRead, transfer, take);
  // Qt starts a request on a later turn of the event loop, so a frame being
  // painted meanwhile (the start screen's first, at start-up) held the
  // request back for the whole paint. Started now, the connection and the
  // server's work go on while this thread paints.
  QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
  // Only now that it has started (see limitReadAhead).
  transfer->limitReadAhead();

  co_await reply;

  QObject::disconnect(reading);
  std::erase(inFlight_, transfer);
  reply->deleteLater();
  if (reply->isOpen()) take();
  if (transfer->refused()) {
    co_return api_failure::refusedReply(
        reply, transfer->tooManyValues() ? tooManyValuesText(limits_.values) : tooLargeText(limit));
  }
  if (file.isNull()) raw = transfer->body();
  if (!file.isNull() && !file.finish()) {
    co_return api_failure::failed(
        ApiFailureKind::Unknown,
        QStringLiteral("não foi possível gravar a resposta: ") + file.errorString());
  }
  if (std::optional<ApiResult> failure =
          api_failure::failureOf(reply, transfer->reason(), transfer->received(), timeouts_, raw)) {
    co_return *failure;
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray reason =
      reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
  const bool success = status >= 200 && status < 300;
  const QByteArray encoding = contentEncodingOf(reply);
  if (request.binaryReply && !encoding.isEmpty() && success) {
    // Compressed although asked for as it is: not the file (and never saved).
    co_return api_failure::failed(ApiFailureKind::BadResponse,
                                  QStringLiteral("resposta com Content-Encoding %1 não pedido")
                                      .arg(QString::fromLatin1(encoding)),
                                  status, reason);
  }

  // Every status with any body is a reply: a proxy's HTML page or a plain
  // text error still reaches the interceptors (maintenance, the log) and
  // the caller, whose success check fails on a body that is no map.
  // Of a body on disk only the whole of a small one is read as JSON.
  const bool whole = file.isNull() || file.size() == raw.size();
  std::optional<Json> body = whole ? parseReplyJson(raw) : std::nullopt;
  if (!body && success && !encoding.isEmpty() && !request.binaryReply) {
    // Qt inflates what it asked for and says nothing when the compressed
    // stream stops short: a success that is no JSON was cut on the way.
    co_return api_failure::failed(ApiFailureKind::BadResponse,
                                  QStringLiteral("resposta comprimida (%1) incompleta ou ilegível")
                                      .arg(QString::fromLatin1(encoding)),
                                  status, reason, std::move(raw));
  }
  if (!body) body = request.binaryReply ? Json() : jsonString(QString::fromUtf8(raw));
  ApiResult result;
  result.outcome = ApiOutcome::Replied;
  result.httpStatus = status;
  result.reasonPhrase = reason;
  result.rawBody = std::move(raw);
  result.body = std::move(body);
  result.replyFile = std::move(file);
  result.askedRows = askedRowsOf(request);
  co_return result;
}

QCoro::Task<ApiResult> Api::readReply(QNetworkReply* reply, qint64 limit, ApiTimeouts timeouts,
                                      qint64 valueLimit, bool hasBody) {
  const CancelToken nobodys;
  auto* transfer = new ApiTransfer(reply, hasBody, timeouts, nobodys);
  transfer->limitBody(limit);
  transfer->limitValues(valueLimit);
  const bool countValues = valueLimit >= 0;
  const QMetaObject::Connection reading =
      QObject::connect(reply, &QNetworkReply::readyRead, transfer,
                       [transfer, countValues] { transfer->take(countValues); });
  // A GET starts at once; a request with a body is limited again once sent
  // (see limitReadAhead).
  transfer->limitReadAhead();

  co_await reply;

  QObject::disconnect(reading);
  reply->deleteLater();
  if (reply->isOpen()) transfer->take(countValues);
  if (transfer->refused()) {
    co_return api_failure::refusedReply(
        reply, transfer->tooManyValues() ? tooManyValuesText(valueLimit) : tooLargeText(limit));
  }
  QByteArray raw = transfer->body();
  if (std::optional<ApiResult> failure =
          api_failure::failureOf(reply, transfer->reason(), transfer->received(), timeouts, raw)) {
    co_return *failure;
  }
  ApiResult result;
  result.outcome = ApiOutcome::Replied;
  result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
  result.rawBody = std::move(raw);
  co_return result;
}

void Api::setReplyLimits(ApiReplyLimits limits) {
  if (limits.values <= 0) limits.values = ApiReplyLimits::defaults().values;
  limits_ = limits;
}

QCoro::Task<ApiResult> Api::download(QUrl url, QString filePath, ApiDownloadOptions options) {
  if (closing_) co_return ApiResult{};
  QCoro::Task<ApiResult> fetched =
      downloader_.download(std::move(url), std::move(filePath), std::move(options));
  co_return co_await std::move(fetched);
}

QCoro::Task<ApiResult> Api::sendDirect(ApiRequest request, ApiTimeouts timeouts) {
  if (!created_ || closing_) co_return ApiResult{};
  try {
    if (request.url.isEmpty()) request.url = addressOf(request);
    setBodyType(request);
    if (!request.cancelToken) request.cancelToken = cancelToken_;
    QCoro::Task<ApiResult> sent = send(std::move(request), timeouts);
    co_return co_await std::move(sent);
  } catch (const std::exception& error) {
    co_return unexpectedFailure(error);
  }
}
QCoro::Task<void> Api::logOnly(const ApiRequest& request, ApiResult result) {
  if (closing_) co_return;
  for (size_t i = 0; i < interceptors_.size(); ++i) {
    auto* log = dynamic_cast<ErrorLoggingInterceptor*>(interceptors_[i].get());
    if (!log) continue;
    try {
      if (result.replied()) {
        co_await log->onResponse(request, result);
      } else {
        co_await log->onError(request, result);
      }
    } catch (const std::exception& error) {
      qCWarning(lcApi) << "error log failed:" << error.what();
    }
  }
}

QCoro::Task<ApiResult> Api::runChain(const ApiRequest& request, ApiResult result) {
  // Calls ended by our own shutdown are nobody's error.
  if (closing_) co_return result;
  const bool isReply = result.outcome == ApiOutcome::Replied;
  for (size_t i = 0; i < interceptors_.size(); ++i) {
    ApiInterceptor* interceptor = interceptors_[i].get();
    InterceptorVerdict verdict = InterceptorVerdict::Next;
    try {
      verdict = isReply ? co_await interceptor->onResponse(request, result)
                        : co_await interceptor->onError(request, result);
    } catch (const std::exception& error) {
      qCWarning(lcApi) << "interceptor failed:" << error.what();
    }
    if (verdict == InterceptorVerdict::Resolve) break;
    if (verdict == InterceptorVerdict::Reject) {
      // The rejecting interceptor leaves its message for the user in
      // failureText (empty: the generic text) and says whether it was shown.
      result.outcome = ApiOutcome::Rejected;
      result.failure = ApiFailureKind::Unknown;
      result.body = result.failureText.isEmpty() ? api_failure::bodyFor(ApiFailureKind::Unknown)
                                                 : messageMap(result.failureText);
      break;
    }
  }
  co_return result;
}

}  // namespace zunaro
