#include "service/api/api.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <QCoroNetworkReply>

#include <stdexcept>

#include "platform/system_product.h"
#include "singleton/preferences_store.h"
#include "utils/logging/error_logger.h"
#include "service/api/api_failures.h"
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

Json messageMap(const QString& message) {
  JsonObject map;
  map["message"] = jsonString(message);
  return map;
}

// The failure's own text, for the log.
QString tooLargeText(qint64 limit) {
  return QStringLiteral("Resposta maior que o limite de %1 bytes").arg(limit);
}

// The pieces of a body as one, each let go once copied.
QByteArray joinPieces(QByteArrayList& pieces) {
  if (pieces.size() == 1) return pieces.takeFirst();
  qsizetype size = 0;
  for (const QByteArray& piece : pieces) size += piece.size();
  QByteArray joined;
  joined.reserve(size);
  for (QByteArray& piece : pieces) {
    joined += piece;
    piece = QByteArray();
  }
  pieces.clear();
  return joined;
}

// How much of a body Qt may hold unread. It stops reading the connection
// when this much waits, so a reply is never buffered whole behind our back;
// we take it on every readyRead.
constexpr qint64 kReadBuffer = 1024 * 1024;

}  // namespace

// Watches one reply through its phases with our own timers, and aborts it
// for a time-out, a cancel or a body over its limit after recording which,
// so the caller is told the real cause (Qt reports every abort as a cancel).
class Api::Transfer : public QObject {
 public:
  enum class Phase { Connect, Send, Receive };

  Transfer(QNetworkReply* reply, bool hasBody, ApiTimeouts timeouts, const CancelToken& token)
      : QObject(reply), reply_(reply), timeouts_(timeouts) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { stop(kindOfPhase()); });
    // Qt reports the request as sent once its start is written; a body is
    // sent when the upload progress reaches its size.
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
      if (sent <= 0 || phase_ == Phase::Receive) return;
      enter(total > 0 && sent >= total ? Phase::Receive : Phase::Send);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this, hasBody] {
      if (!hasBody) {
        enter(Phase::Receive);
      } else if (phase_ == Phase::Connect) {
        enter(Phase::Send);
      }
    });
    connect(reply, &QNetworkReply::encrypted, this, [this] {
      if (phase_ == Phase::Connect) enter(Phase::Send);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
      enter(Phase::Receive);
      refuseAnnouncedLength();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] { enter(Phase::Receive); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
      if (received > 0) enter(Phase::Receive);
    });
    connect(reply, &QNetworkReply::redirected, this,
            [this](const QUrl&) { enter(Phase::Connect); });
    connect(reply, &QNetworkReply::finished, &timer_, &QTimer::stop);
    connect(token.state(), &CancelTokenState::cancelRequested, this,
            [this] { stop(ApiFailureKind::Cancelled); });
    enter(Phase::Connect);
  }

  std::optional<ApiFailureKind> reason() const { return reason_; }
  bool refused() const { return reason_ == ApiFailureKind::ReplyTooLarge; }

  // The most the body may bring; a negative limit takes anything.
  void limitBody(qint64 limit) { limit_ = limit; }
  // Counts a piece of the body that was read. False when it is to be
  // dropped: the body passed its limit (the reply is then aborted) or the
  // reply is being aborted already.
  bool admit(qint64 bytes) {
    if (reason_) return false;
    received_ += bytes;
    if (limit_ >= 0 && received_ > limit_) {
      refuse();
      return false;
    }
    return true;
  }
  // Aborts for a failure of our own side (a file that cannot be written).
  void fail(ApiFailureKind kind) { stop(kind); }

  // Aborts now; for the owner's shutdown, when no event loop turn is left.
  void abortNow(ApiFailureKind kind) {
    if (!reason_) reason_ = kind;
    timer_.stop();
    if (reply_) reply_->abort();
  }

 private:
  void enter(Phase phase) {
    if (reason_) return;
    phase_ = phase;
    const auto timeout = phase == Phase::Connect ? timeouts_.connect
                         : phase == Phase::Send  ? timeouts_.send
                                                 : timeouts_.receive;
    timer_.start(timeout);
  }

  ApiFailureKind kindOfPhase() const {
    switch (phase_) {
      case Phase::Connect:
        return ApiFailureKind::ConnectionTimeout;
      case Phase::Send:
        return ApiFailureKind::SendTimeout;
      case Phase::Receive:
        return ApiFailureKind::ReceiveTimeout;
    }
    return ApiFailureKind::ReceiveTimeout;
  }

  // A length announced over the limit is refused before any byte of the
  // body is read.
  void refuseAnnouncedLength() {
    if (limit_ < 0 || !reply_) return;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > limit_) refuse();
  }

  void refuse() {
    if (reason_) return;
    if (reply_ && !reply_->isFinished()) {
      stop(ApiFailureKind::ReplyTooLarge);
    } else {
      // Finished already: nothing to abort, but the reply is still refused.
      reason_ = ApiFailureKind::ReplyTooLarge;
    }
  }

  void stop(ApiFailureKind kind) {
    if (reason_ || !reply_ || reply_->isFinished()) return;
    reason_ = kind;
    timer_.stop();
    // Queued, so the awaiting call resumes from the event loop and not from
    // inside a timer or a cancel signal.
    QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
  }

  QPointer<QNetworkReply> reply_;
  ApiTimeouts timeouts_;
  QTimer timer_;
  Phase phase_{Phase::Connect};
  std::optional<ApiFailureKind> reason_;
  qint64 limit_{-1};
  qint64 received_{0};
};

Api::Api(PreferencesStore& store, ErrorLogger& logger)
    : logger_(logger), network_(std::make_unique<QNetworkAccessManager>()) {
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
  std::vector<QPointer<Transfer>> transfers;
  for (Transfer* transfer : inFlight_) transfers.emplace_back(transfer);
  for (const QPointer<Transfer>& transfer : transfers) {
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

void Api::cancelRequest() {
  // The fresh token is in place before anyone hears of the cancel, so a
  // caller that resends at once is not cancelled with the old one.
  const CancelToken cancelled = cancelToken_;
  cancelToken_ = CancelToken();
  cancelled.cancel();
}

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

namespace {

ApiRequest requestFor(QByteArray method, QString path, std::optional<Json> body,
                      ApiCallOptions options) {
  ApiRequest request;
  request.method = std::move(method);
  request.path = std::move(path);
  request.query = std::move(options.query);
  request.body = std::move(body);
  request.headers = std::move(options.headers);
  request.cancelToken = std::move(options.cancelToken);
  request.binaryReply = options.binaryReply;
  return request;
}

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

// A call that threw on our side: the generic text for the user.
ApiResult unexpectedFailure(const std::exception& error) {
  ApiResult result;
  result.outcome = ApiOutcome::Failed;
  result.failure = ApiFailureKind::Unknown;
  result.failureText = QString::fromUtf8(error.what());
  result.body = Api::handleOtherError(false, std::nullopt);
  return result;
}

}  // namespace

// The verbs are plain functions handing the request to call(), whose frame
// owns it from then on.
QCoro::Task<ApiResult> Api::get(QString path, ApiCallOptions options) {
  return call(requestFor("GET", std::move(path), std::nullopt, std::move(options)));
}

QCoro::Task<ApiResult> Api::post(QString path, Json body, ApiCallOptions options) {
  return call(requestFor("POST", std::move(path), std::move(body), std::move(options)));
}

QCoro::Task<ApiResult> Api::put(QString path, Json body, ApiCallOptions options) {
  return call(requestFor("PUT", std::move(path), std::move(body), std::move(options)));
}

QCoro::Task<ApiResult> Api::del(QString path, ApiCallOptions options) {
  return call(requestFor("DELETE", std::move(path), std::nullopt, std::move(options)));
}

QCoro::Task<ApiResult> Api::postMultipart(QString path, ApiMultipart form, ApiCallOptions options) {
  ApiRequest request = requestFor("POST", std::move(path), std::nullopt, std::move(options));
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
    co_return failed(ApiFailureKind::Cancelled, timeoutText(ApiFailureKind::Cancelled));
  }
  QNetworkRequest out(request.url);
  for (const auto& header : request.headers) out.setRawHeader(header.first, header.second);
  out.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::NoLessSafeRedirectPolicy);
  out.setMaximumRedirectsAllowed(5);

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
      co_return failed(ApiFailureKind::Unknown,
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
  reply->setReadBufferSize(kReadBuffer);
  auto* transfer = new Transfer(reply, !payload.isEmpty(), timeouts, *request.cancelToken);
  const qint64 limit = request.binaryReply ? limits_.file : limits_.json;
  transfer->limitBody(limit);
  inFlight_.push_back(transfer);

  // The body is taken as it comes and counted, so one past its limit is
  // dropped and aborted after at most the limit, never held whole. Pieces
  // are kept apart until the end: a buffer grown by copying would hold
  // nearly twice the body for a moment.
  QByteArray raw;
  QByteArrayList pieces;
  const auto take = [&] {
    const QByteArray chunk = reply->readAll();
    if (chunk.isEmpty()) return;
    if (!transfer->admit(chunk.size())) {
      if (transfer->refused()) pieces = QByteArrayList();
      return;
    }
    if (file.isNull()) {
      pieces.append(chunk);
      return;
    }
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

  co_await reply;

  QObject::disconnect(reading);
  std::erase(inFlight_, transfer);
  reply->deleteLater();
  if (reply->isOpen()) take();
  if (transfer->refused()) co_return refusedReply(reply, limit);
  if (file.isNull()) raw = joinPieces(pieces);
  if (!file.isNull() && !file.finish()) {
    co_return failed(ApiFailureKind::Unknown,
                     QStringLiteral("não foi possível gravar a resposta: ") + file.errorString());
  }
  if (std::optional<ApiResult> failure = failureOf(reply, *transfer, raw)) co_return *failure;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray reason =
      reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();

  // Every status with any body is a reply: a proxy's HTML page or a plain
  // text error still reaches the interceptors (maintenance, the log) and
  // the caller, whose success check fails on a body that is no map.
  // Of a body on disk only the whole of a small one is read as JSON.
  const bool whole = file.isNull() || file.size() == raw.size();
  std::optional<Json> body = whole ? parseReplyJson(raw) : std::nullopt;
  if (!body) body = request.binaryReply ? Json() : jsonString(QString::fromUtf8(raw));
  ApiResult result;
  result.outcome = ApiOutcome::Replied;
  result.httpStatus = status;
  result.reasonPhrase = reason;
  result.rawBody = std::move(raw);
  result.body = std::move(body);
  result.replyFile = std::move(file);
  co_return result;
}

ApiResult Api::refusedReply(QNetworkReply* reply, qint64 limit) {
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  return failed(ApiFailureKind::ReplyTooLarge, tooLargeText(limit),
                status.isValid() ? status.toInt() : 0,
                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
}

std::optional<ApiResult> Api::failureOf(QNetworkReply* reply, const Transfer& transfer,
                                        QByteArray& raw) const {
  const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
  const QByteArray reason =
      reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
  if (reply->error() == QNetworkReply::OperationCanceledError && transfer.reason()) {
    const ApiFailureKind kind = *transfer.reason();
    return failed(kind, timeoutText(kind), status, reason, std::move(raw));
  }
  if (const auto failure = networkFailure(reply->error(), reply->errorString(), status > 0)) {
    ApiResult result = failed(failure->kind, failure->text, status, reason, std::move(raw));
    // Qt asks to resend a body only when the connection closed before any
    // reply byte; the log names that cause rather than the refused resend.
    const QNetworkReply::NetworkError cause = reply->error() == QNetworkReply::ContentReSendError
                                                  ? QNetworkReply::RemoteHostClosedError
                                                  : reply->error();
    result.innerErrorType =
        QStringLiteral("QNetworkReply::") +
        QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(cause));
    result.innerErrorText =
        reply->error() == QNetworkReply::ContentReSendError
            ? QStringLiteral("Connection closed before the reply; not sent again")
            : reply->errorString();
    return result;
  }
  return std::nullopt;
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

QCoro::Task<ApiResult> Api::download(QUrl url, QString filePath, ApiDownloadOptions options) {
  if (closing_) co_return ApiResult{};
  ApiRequest request;
  request.method = "GET";
  request.url = url;
  request.path = url.path();
  request.headers = std::move(options.headers);
  request.cancelToken = options.cancelToken.value_or(CancelToken());
  const ApiTimeouts timeouts = options.timeouts.value_or(timeouts_);
  const qint64 limit = limits_.file;
  ApiResult result;
  try {
    // Written beside the target and moved onto it only when whole: a cut or
    // refused download leaves what was there. Discarded unless committed.
    QSaveFile file(filePath);
    if (request.cancelToken->isCancelled()) {
      result = failed(ApiFailureKind::Cancelled, timeoutText(ApiFailureKind::Cancelled));
    } else if (!file.open(QIODevice::WriteOnly)) {
      result = failed(ApiFailureKind::Unknown,
                      QStringLiteral("não foi possível gravar o arquivo: ") + file.errorString());
    } else {
      QNetworkRequest out(url);
      for (const auto& header : request.headers) out.setRawHeader(header.first, header.second);
      out.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
      out.setMaximumRedirectsAllowed(5);
      QNetworkReply* reply = network_->get(out);
      reply->setReadBufferSize(kReadBuffer);
      auto* transfer = new Transfer(reply, false, timeouts, *request.cancelToken);
      transfer->limitBody(limit);
      inFlight_.push_back(transfer);

      // A refused download's body is an error page: kept for the log, not
      // written into the file.
      constexpr qsizetype kErrorBodyLimit = 64 * 1024;
      QByteArray errorBody;
      bool writeFailed = false;
      qint64 written = 0;
      const auto drain = [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty() || !transfer->admit(chunk.size())) return;
        if (status >= 200 && status < 300) {
          if (!writeFailed && file.write(chunk) != chunk.size()) writeFailed = true;
          written += chunk.size();
        } else if (errorBody.size() < kErrorBodyLimit) {
          errorBody += chunk.left(kErrorBodyLimit - errorBody.size());
        }
      };
      const QMetaObject::Connection reading =
          QObject::connect(reply, &QNetworkReply::readyRead, transfer, drain);
      if (options.onProgress) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, transfer, options.onProgress);
      }
      co_await reply;
      QObject::disconnect(reading);
      std::erase(inFlight_, transfer);
      reply->deleteLater();
      if (reply->isOpen()) drain();

      QByteArray raw = errorBody;
      if (transfer->refused()) {
        result = refusedReply(reply, limit);
      } else if (std::optional<ApiResult> failure = failureOf(reply, *transfer, raw)) {
        result = std::move(*failure);
      } else {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        const qint64 expected = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        const bool success = status >= 200 && status < 300;
        if (writeFailed) {
          result = failed(ApiFailureKind::Unknown,
                          QStringLiteral("não foi possível gravar o arquivo"), status, reason);
        } else if (success && expected > 0 && written != expected) {
          result = failed(ApiFailureKind::BadResponse, QStringLiteral("download incompleto"),
                          status, reason);
        } else if (success && !file.commit()) {
          result =
              failed(ApiFailureKind::Unknown,
                     QStringLiteral("não foi possível gravar o arquivo: ") + file.errorString(),
                     status, reason);
        } else {
          result.outcome = ApiOutcome::Replied;
          result.httpStatus = status;
          result.reasonPhrase = reason;
          result.rawBody = std::move(errorBody);
        }
      }
    }
    QCoro::Task<void> logged = logOnly(request, result);
    co_await std::move(logged);
  } catch (const std::exception& error) {
    result = unexpectedFailure(error);
  }
  qCDebug(lcApi).noquote() << "download" << url.path() << result.httpStatus;
  co_return result;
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
      result.body = result.failureText.isEmpty() ? handleError(ApiFailureKind::Unknown)
                                                 : messageMap(result.failureText);
      break;
    }
  }
  co_return result;
}

}  // namespace zunaro
