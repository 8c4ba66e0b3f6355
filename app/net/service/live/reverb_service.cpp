/*
 * Keeps a WebSocket to the live-event server open for one company and turns its frames into Qt
 * signals. initialize() stores the company and token, openConnection() makes the socket, the
 * server's greeting brings the socket id, subscribe() gets a signature for it over HTTP, and the
 * confirmed subscription sets the connected state. Lost connections go through
 * scheduleReconnect(), which waits longer between attempts and gives up after five. channelSerial_
 * grows with each open and disconnect, so a coroutine that resumes after a wait can tell that its
 * connection is gone; alive_ tells it that the service itself is.
 */
#include "service/live/reverb_service.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>
#include <QUrlQuery>
#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#endif
#include <QWebSocket>

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCoroTimer>

#include <algorithm>
#include <array>

#include "service/api/api.h"
#include "service/api/links.h"
#include "singleton/preferences_store.h"
#include "utils/fire_and_forget.h"
#include "utils/json_value_count.h"
#include "utils/logging/log_categories.h"
#include "zunaro/version.h"

namespace zunaro {
namespace {

// After a confirmed subscription the waits are 5, 10, 20, 30 and 30 seconds; the failure after
// that leaves the state at error.
constexpr int kMaxAttempts = 5;
constexpr int kFirstDelaySeconds = 5;
constexpr int kMaxDelaySeconds = 30;
// A token with five minutes or less left is refreshed ahead of its expiry.
constexpr qint64 kRefreshMarginMs = 300 * 1000;
// Far above any order the server sends; a bigger frame closes the socket.
constexpr quint64 kMaxFrameBytes = 16 * 1024 * 1024;

// The JSON text of a frame, or of an event's data inside it, when it holds
// no more values than a reply may: a frame of 16 MB of "[0,0,..." would take
// hundreds of MB as a tree. Nothing (with a log line) otherwise.
std::optional<Json> parseFrameJson(std::string_view text) {
  if (countJsonValues(text) > static_cast<std::uint64_t>(version::kJsonReplyValueLimit)) {
    qCWarning(lcWs) << "frame dropped: more than" << version::kJsonReplyValueLimit << "JSON values";
    return std::nullopt;
  }
  return parseJson(text);
}

// A failure this client raises itself reads "Exception: <message>".
QString raised(const QString& message) {
  return QStringLiteral("Exception: ") + message;
}

// "data" as the error line shows it: text as it is, anything else as JSON.
QString textForm(const Json* data) {
  if (!data) return QStringLiteral("null");
  if (data->is_string())
    return QString::fromUtf8(data->get_string().data(), data->get_string().size());
  return writeJsonString(*data);
}

// An event's "data": an object, or JSON text of one.
std::optional<Json> eventMap(const Json* data) {
  if (!data) return std::nullopt;
  if (data->is_object()) return *data;
  if (!data->is_string()) return std::nullopt;
  // The data text was a single string to the frame's own count, so its values are counted here.
  std::optional<Json> decoded = parseFrameJson(std::string_view(data->get_string()));
  if (!decoded || !decoded->is_object()) return std::nullopt;
  return decoded;
}

}  // namespace

QString reverbStateText(ReverbConnectionState state) {
  // In the order the states are declared.
  static constexpr std::array<const char*, 5> kNames{"disconnected", "connecting", "connected",
                                                     "reconnecting", "error"};
  // The enum value is the index: a state added or moved needs the same change in kNames.
  return QStringLiteral("ReverbConnectionState.") +
         QLatin1String(kNames[static_cast<std::size_t>(state)]);
}

ReverbConfig ReverbConfig::fromOrigin(const QString& origin, const QString& appKey) {
  const QUrl url(origin.trimmed());
  ReverbConfig config;
  config.appKey = appKey;
  config.host = url.host();
  const bool plain = url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
  config.scheme = plain ? QStringLiteral("ws") : QStringLiteral("wss");
  config.port = plain ? url.port(80) : 443;
  QUrl auth;
  auth.setScheme(plain ? QStringLiteral("http") : QStringLiteral("https"));
  auth.setHost(config.host);
  if (url.port() > 0) auth.setPort(url.port());
  auth.setPath(QStringLiteral("/broadcasting/auth"));
  config.authEndpoint = auth.toString();
  return config;
}

ReverbConfig ReverbConfig::deployment() {
  return fromOrigin(Links::serverOrigin(), QString::fromUtf8(version::kReverbAppKey));
}

// An empty key still makes a valid URL here, so openConnection() tests the key by itself.
QUrl ReverbConfig::channelUrl() const {
  QUrl url;
  url.setScheme(scheme);
  url.setHost(host);
  url.setPort(port);
  url.setPath(QStringLiteral("/app/") + appKey);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("protocol"), QStringLiteral("7"));
  query.addQueryItem(QStringLiteral("client"), QStringLiteral("zunaro-qt"));
  query.addQueryItem(QStringLiteral("version"), QStringLiteral("1.0.0"));
  url.setQuery(query);
  return url;
}

ReverbService::ReverbService(ReverbConfig config, Api& api, PreferencesStore& store,
                             TokenRefresh refresh, Clock clock, ReverbTimings timings,
                             QObject* parent)
    : QObject(parent),
      config_(std::move(config)),
      api_(api),
      store_(store),
      refresh_(std::move(refresh)),
      clock_(std::move(clock)),
      timings_(timings),
      reconnectTimer_(new QTimer(this)),
      pingTimer_(new QTimer(this)) {
  qRegisterMetaType<ReverbConnectionState>();
  reconnectTimer_->setSingleShot(true);
  connect(reconnectTimer_, &QTimer::timeout, this, [this] {
    qCDebug(lcWs) << "reconnect attempt" << attempts_;
    openConnection();
  });
  pingTimer_->setInterval(seconds(timings_.pingSeconds));
  connect(pingTimer_, &QTimer::timeout, this, [this] { fireAndForget(pingTick()); });
}

ReverbService::~ReverbService() {
  // Coroutines still waiting hold weak pointers to alive_ and end on resuming instead of touching
  // the members. The socket is a child and is deleted after this body, so its signals are cut
  // first.
  alive_.reset();
  disposed_ = true;
  if (socket_) QObject::disconnect(socket_, nullptr, this, nullptr);
}

bool ReverbService::hasPendingReconnect() const {
  return reconnectTimer_->isActive();
}
bool ReverbService::isPinging() const {
  return pingTimer_->isActive();
}

QDateTime ReverbService::now() const {
  return clock_ ? clock_() : QDateTime::currentDateTime();
}

// state_ changes at once and the signals follow on a later turn of the event loop, so no listener
// runs in the middle of a change. Each queued call carries its own state: error followed directly
// by reconnecting reaches listeners as two signals in that order, though state_ already reads
// reconnecting for both.
void ReverbService::setState(ReverbConnectionState state) {
  if (state == state_) return;
  state_ = state;
  qCDebug(lcWs) << reverbStateText(state);
  QMetaObject::invokeMethod(
      this,
      [this, state] {
        if (disposed_) return;
        Q_EMIT connectionState(state);
        Q_EMIT changed();
      },
      Qt::QueuedConnection);
}

void ReverbService::publishError(const QString& text) {
  qCDebug(lcWs) << "error:" << text;
  QMetaObject::invokeMethod(
      this,
      [this, text] {
        if (!disposed_) Q_EMIT errors(text);
      },
      Qt::QueuedConnection);
}

void ReverbService::publishEvent(void (ReverbService::*signal)(const Json&), Json data) {
  QMetaObject::invokeMethod(
      this,
      [this, signal, data = std::move(data)] {
        if (!disposed_) Q_EMIT(this->*signal)(data);
      },
      Qt::QueuedConnection);
}

QFuture<void> ReverbService::prepareSocketSupport() {
#if QT_CONFIG(ssl)
  // Made once, on the first call's thread; every later call shares it.
  static const QFuture<void> prepared =
      QtConcurrent::run([] { QSslConfiguration::defaultConfiguration(); });
  return prepared;
#else
  return QtFuture::makeReadyFuture();
#endif
}

// Starts the channel for a company, or does nothing when that company is already connected.
// Another company's socket is closed first. When the task ends, a connection has at most been
// started; the connected state comes later, with the confirmed subscription in routeFrame().
QCoro::Task<void> ReverbService::initialize(QString companyId) {
  if (disposed_) co_return;
  if (companyId == companyId_ && state_ == ReverbConnectionState::connected) co_return;
  if (socket_ && companyId != companyId_) {
    auto closing = disconnect();
    co_await closing;
  }
  // Cleared after the disconnect() above, which sets it; left set, it would keep
  // scheduleReconnect() from trying again.
  manualStop_ = false;
  // A pending attempt would open a second connection beside this one.
  reconnectTimer_->stop();
  companyId_ = companyId;
  setState(ReverbConnectionState::connecting);
  const std::optional<QString> token = api_.storedToken();
  if (!token || token->isEmpty()) {
    // No retry is scheduled for a missing token; a later initialize() or reconnect() reads it
    // again.
    setState(ReverbConnectionState::error);
    publishError(QStringLiteral("Erro ao conectar: ") +
                 raised(QStringLiteral("Token de autenticação não encontrado")));
    co_return;
  }
  token_ = *token;
  // The first socket of the process waits, off the UI thread, for the TLS
  // settings it reads when made (a channel without an address fails at once).
  if (QFuture<void> support = prepareSocketSupport();
      !support.isFinished() && !config_.host.isEmpty() && !config_.appKey.isEmpty()) {
    const std::weak_ptr<bool> alive = alive_;
    co_await std::move(support);
    // Much can change during the wait, so the conditions for a start are tested again. Of two
    // calls for the same company that waited together, the first to resume opens the socket and
    // the second finds socket_ set and leaves.
    if (alive.expired() || disposed_ || manualStop_ || socket_ || companyId_ != companyId ||
        state_ != ReverbConnectionState::connecting) {
      co_return;
    }
  }
  openConnection();
}

void ReverbService::openConnection() {
  if (disposed_) return;
  dropChannel();
  // From here on, a subscribe() that waited for the former connection sees another serial and
  // gives up.
  ++channelSerial_;
  socketId_.clear();
  const QUrl url = config_.channelUrl();
  if (config_.host.isEmpty() || config_.appKey.isEmpty() || !url.isValid()) {
    qCWarning(lcWs) << "no live-event address in" << url.toString();
    // A missing address takes the same back-off as a failed connection and ends in error when the
    // attempts are used up.
    setState(ReverbConnectionState::error);
    scheduleReconnect();
    return;
  }
  auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  socket->setMaxAllowedIncomingMessageSize(kMaxFrameBytes);
  connect(socket, &QWebSocket::textMessageReceived, this, &ReverbService::routeFrame);
  connect(socket, &QWebSocket::binaryMessageReceived, this, [](const QByteArray& bytes) {
    qCDebug(lcWs) << "binary frame dropped," << bytes.size();
  });
  connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
          [this, socket](QAbstractSocket::SocketError) {
            QString text = socket->errorString();
            if (text.isEmpty()) text = QStringLiteral("Erro na conexão em tempo real");
            onChannelError(text);
          });
  connect(socket, &QWebSocket::disconnected, this, &ReverbService::onChannelClosed);
  socket_ = socket;
  socket->open(url);
}

void ReverbService::dropChannel() {
  if (!socket_) return;
  QWebSocket* socket = socket_;
  // Closing a socket that is still connected to the slots would run onChannelClosed() and schedule
  // a reconnect, so it is forgotten and its signals are cut before close(). deleteLater() leaves
  // it valid for a signal of its own that may still be on the stack.
  socket_ = nullptr;
  QObject::disconnect(socket, nullptr, this, nullptr);
  socket->close();
  socket->deleteLater();
}

// Sorts a frame by its event name: protocol frames are handled here, and the four order and
// waiter-call events are passed on as signals. A frame that cannot be read is dropped and the
// connection stays open.
void ReverbService::routeFrame(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  std::optional<Json> parsed =
      parseFrameJson(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  if (!parsed || !parsed->is_object()) {
    qCDebug(lcWs) << "frame dropped: no JSON object";
    return;
  }
  const JsonObject& frame = parsed->get_object();
  const Json* event = frame.if_contains("event");
  const Json* channel = frame.if_contains("channel");
  if (!event || !event->is_string() || (channel && !channel->is_string())) {
    qCDebug(lcWs) << "frame dropped: fields of the wrong type";
    return;
  }
  const std::string_view name = event->get_string();
  const Json* data = frame.if_contains("data");

  if (name == "pusher:connection_established") {
    onConnectionEstablished(data);
  } else if (name == "pusher_internal:subscription_succeeded") {
    // The retry count starts again only here, not at the greeting, so a server that accepts
    // sockets but refuses the subscription still uses up the attempts.
    attempts_ = 0;
    delaySeconds_ = kFirstDelaySeconds;
    setState(ReverbConnectionState::connected);
    // Events sent while the channel was down are lost: whoever lists orders
    // reads them again.
    if (subscribedCompany_ == companyId_) {
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (!disposed_) Q_EMIT resubscribed();
          },
          Qt::QueuedConnection);
    }
    // Stored after the comparison, so the first subscription for a company sends no resubscribed
    // signal. Joining 7, dropping and joining 7 again sends it; going from 7 to 9 and back to 7
    // does not.
    subscribedCompany_ = companyId_;
  } else if (name == "pusher:error") {
    // Only reported: the state and the socket stay as they are, and a close that follows takes the
    // back-off.
    publishError(QStringLiteral("Pusher error: ") + textForm(data));
  } else if (name == "pusher:ping") {
    sendFrame(QStringLiteral("pusher:pong"), JsonObject{});
  } else {
    void (ReverbService::*signal)(const Json&) = nullptr;
    if (name == ".order.created")
      signal = &ReverbService::onOrderCreated;
    else if (name == ".order.updated")
      signal = &ReverbService::onOrderUpdated;
    else if (name == ".order.quick-sale")
      signal = &ReverbService::onOrderQuickSale;
    else if (name == ".waiter-call.changed")
      signal = &ReverbService::onWaiterCallChanged;
    if (!signal) return;
    std::optional<Json> map = eventMap(data);
    if (!map) {
      qCDebug(lcWs) << "event dropped: its data is no object";
      return;
    }
    publishEvent(signal, std::move(*map));
  }
}

// The greeting carries its data as JSON text with the socket id inside. Without a usable id
// neither the ping timer nor the subscription starts.
void ReverbService::onConnectionEstablished(const Json* data) {
  if (!data || !data->is_string()) return;
  std::optional<Json> decoded = parseJson(std::string_view(data->get_string()));
  if (!decoded || !decoded->is_object()) return;
  const Json* id = decoded->get_object().if_contains("socket_id");
  if (!id || !id->is_string() || id->get_string().empty()) return;
  socketId_ = QString::fromUtf8(id->get_string().data(), id->get_string().size());
  pingTimer_->start(seconds(timings_.pingSeconds));
  fireAndForget(subscribe());
}

void ReverbService::onChannelError(const QString& text) {
  publishError(text);
  // A failed connection reports its error and then its close: one failure,
  // one attempt, whichever comes first.
  if (retriedSerial_ == channelSerial_) return;
  setState(ReverbConnectionState::error);
  scheduleReconnect();
}

void ReverbService::onChannelClosed() {
  pingTimer_->stop();
  if (manualStop_ || retriedSerial_ == channelSerial_) return;
  setState(ReverbConnectionState::disconnected);
  scheduleReconnect();
}

void ReverbService::scheduleReconnect() {
  if (manualStop_ || disposed_) return;
  // Marks this connection's failure as dealt with. When connection 4 reports an error, 4 is
  // stored, and the close that follows finds it and leaves; openConnection() then moves on to 5.
  retriedSerial_ = channelSerial_;
  // After the last attempt nothing more is scheduled; attempts_ goes back to 0 with a confirmed
  // subscription.
  if (attempts_ >= kMaxAttempts) {
    setState(ReverbConnectionState::error);
    return;
  }
  reconnectTimer_->stop();
  ++attempts_;
  setState(ReverbConnectionState::reconnecting);
  const int delay = delaySeconds_;
  reconnectTimer_->start(seconds(delay));
  delaySeconds_ = std::min(delay * 2, kMaxDelaySeconds);
  const int attempt = attempts_;
  QMetaObject::invokeMethod(
      this,
      [this, attempt, delay] {
        if (!disposed_) Q_EMIT reconnectScheduled(attempt, delay);
      },
      Qt::QueuedConnection);
}

void ReverbService::sendFrame(const QString& event, const JsonObject& data) {
  // Dropped silently when the socket is missing or not open; no frame is kept for later.
  if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return;
  JsonObject frame;
  frame["event"] = event.toStdString();
  frame["data"] = data;
  socket_->sendTextMessage(writeJsonString(frame));
}

// Has the server sign the channel for this socket id, then asks to join it. It can wait three
// times, for a signature, a refresh and a second signature. After each wait it leaves quietly if
// its connection has been replaced, since the new one runs its own subscribe().
QCoro::Task<void> ReverbService::subscribe() {
  const std::weak_ptr<bool> alive = alive_;
  if (companyId_.isEmpty() || socketId_.isEmpty()) {
    publishError(QStringLiteral("Erro ao inscrever no canal: ") +
                 raised(QStringLiteral("Company ID ou Socket ID não definidos")));
    co_return;
  }
  const quint64 serial = channelSerial_;
  AuthRequest request{QStringLiteral("private-company.") + companyId_, socketId_, token_};
  auto asked = authorise(request);
  AuthAnswer answer = co_await std::move(asked);
  // The connection this was for may be gone by now.
  if (alive.expired() || disposed_ || serial != channelSerial_) co_return;
  if (!answer.signature) {
    publishError(QStringLiteral("Erro ao inscrever no canal: ") + answer.failure);
    // A refused token may just have run out: one refresh, one more try.
    if ((answer.status == 401 || answer.status == 403) && refresh_) {
      auto refreshing = refreshToken();
      const std::optional<bool> fresh = co_await std::move(refreshing);
      if (alive.expired() || disposed_ || serial != channelSerial_) co_return;
      // A refused refresh and one that threw are treated alike: the first refusal stands and the
      // socket is closed below.
      if (fresh.value_or(false)) {
        request.token = token_;
        auto again = authorise(request);
        answer = co_await std::move(again);
        if (alive.expired() || disposed_ || serial != channelSerial_) co_return;
        if (!answer.signature)
          publishError(QStringLiteral("Erro ao inscrever no canal: ") + answer.failure);
      }
    }
  }
  if (!answer.signature) {
    // Without a subscription the connection is of no use: close it, and the
    // close takes the normal back-off.
    if (socket_) socket_->close();
    co_return;
  }
  JsonObject data;
  data["channel"] = request.channel.toStdString();
  data["auth"] = answer.signature->toStdString();
  sendFrame(QStringLiteral("pusher:subscribe"), data);
}

// Posts the socket id and channel name with the bearer token. The result holds a signature or the
// text of the failure; the status goes back too, so that subscribe() can tell a refused token from
// other failures.
QCoro::Task<ReverbService::AuthAnswer> ReverbService::authorise(AuthRequest asked) {
  const std::weak_ptr<bool> alive = alive_;
  AuthAnswer answer;
  if (!http_) http_ = std::make_unique<QNetworkAccessManager>();
  QNetworkRequest request{QUrl(config_.authEndpoint)};
  request.setRawHeader("Authorization", "Bearer " + asked.token.toUtf8());
  request.setRawHeader("Accept", "application/json");
  request.setRawHeader("Content-Type", "application/json");
  JsonObject body;
  body["socket_id"] = asked.socketId.toStdString();
  body["channel_name"] = asked.channel.toStdString();
  // Read as the REST client reads a reply: its limits on bytes and values,
  // and a reply cut short is no answer.
  const ApiReplyLimits limits = api_.replyLimits();
  const std::chrono::milliseconds wait = timings_.authTimeout;
  QCoro::Task<ApiResult> reading =
      Api::readReply(http_->post(request, writeJsonBytes(body)), limits.json, {wait, wait, wait},
                     limits.values, true);
  const ApiResult read = co_await std::move(reading);
  // The members may be gone, so the empty answer goes back and subscribe() ends on its own test.
  if (alive.expired()) co_return answer;
  answer.status = read.httpStatus;
  if (read.failure) {
    // No reply: the transport's own text; a reply refused on its way: why.
    answer.failure = answer.status == 0 && !read.innerErrorText.isEmpty() ? read.innerErrorText
                                                                          : raised(read.message());
    co_return answer;
  }
  const QByteArray& raw = read.rawBody;
  if (answer.status != 200) {
    answer.failure = raised(QStringLiteral("Erro na autenticação: %1").arg(answer.status));
    co_return answer;
  }
  const std::optional<Json> decoded = parseJson(raw);
  const Json* auth =
      decoded && decoded->is_object() ? decoded->get_object().if_contains("auth") : nullptr;
  if (!auth || !auth->is_string() || auth->get_string().empty()) {
    answer.failure = raised(QStringLiteral("Resposta de autenticação sem assinatura"));
    co_return answer;
  }
  answer.signature = QString::fromUtf8(auth->get_string().data(), auth->get_string().size());
  co_return answer;
}

// Tells whether the token may still be used, refreshing it when its end is near. False comes only
// from a refresh that answered no; a missing or unreadable expiry, no refresher and a refresh that
// threw all count as valid.
QCoro::Task<bool> ReverbService::checkToken() {
  const std::weak_ptr<bool> alive = alive_;
  const std::optional<QString> text = store_.getString(QStringLiteral("jwtExpireIn"));
  if (!text) co_return true;
  const QDateTime expiry = QDateTime::fromString(*text, Qt::ISODateWithMs);
  if (!expiry.isValid()) co_return true;
  // Ten minutes left is 600000 ms and needs nothing; four minutes is 240000 ms and leads to a
  // refresh, as does an expiry already past, which gives a negative number.
  if (now().msecsTo(expiry) > kRefreshMarginMs) co_return true;
  if (!refresh_) co_return true;
  auto refreshing = refreshToken();
  const std::optional<bool> fresh = co_await std::move(refreshing);
  // A check that failed on its own (no answer) is dropped.
  co_return alive.expired() || fresh.value_or(true);
}

// True means refreshed, false refused, and an empty result that the refresh threw. The exception
// ends here, so the callers choose what no answer means: checkToken() carries on, subscribe() does
// not try again.
QCoro::Task<std::optional<bool>> ReverbService::refreshToken() {
  const std::weak_ptr<bool> alive = alive_;
  bool fresh = false;
  try {
    auto refreshing = refresh_();
    fresh = co_await std::move(refreshing);
  } catch (...) {
    co_return std::nullopt;
  }
  if (alive.expired() || !fresh) co_return fresh;
  // Copies the new token for the next sign-in; when none is stored, token_ keeps the old one.
  if (std::optional<QString> token = api_.storedToken(); token && !token->isEmpty())
    token_ = *token;
  co_return true;
}

// Checks the token at each tick while connected, so a long connection also keeps it fresh. A
// refused refresh closes the channel through disconnect(), after which no retry is made until
// initialize() or reconnect().
QCoro::Task<void> ReverbService::pingTick() {
  if (state_ != ReverbConnectionState::connected) co_return;
  const std::weak_ptr<bool> alive = alive_;
  const quint64 serial = channelSerial_;
  const bool valid = co_await checkToken();
  if (alive.expired() || disposed_) co_return;
  if (!valid) {
    auto closing = disconnect();
    co_await closing;
    co_return;
  }
  // The check may have waited; a connection opened meanwhile is not sent this ping.
  if (serial == channelSerial_) sendFrame(QStringLiteral("pusher:ping"), JsonObject{});
}

// Closes on purpose. dropChannel() cuts the socket's signals, so onChannelClosed() does not run,
// and the timers and the state are dealt with here. companyId_ is kept for reconnect().
QCoro::Task<void> ReverbService::disconnect() {
  manualStop_ = true;
  reconnectTimer_->stop();
  pingTimer_->stop();
  dropChannel();
  // Makes a subscribe() still waiting for its signature give up.
  ++channelSerial_;
  socketId_.clear();
  setState(ReverbConnectionState::disconnected);
  co_return;
}

QCoro::Task<void> ReverbService::reconnect() {
  if (disposed_) co_return;
  const std::weak_ptr<bool> alive = alive_;
  co_await checkToken();  // a failed refresh does not stop the reconnect
  if (alive.expired() || disposed_) co_return;
  auto closing = disconnect();
  co_await closing;
  co_await QCoro::sleepFor(timings_.second / 2);
  if (alive.expired() || disposed_) co_return;
  if (companyId_.isEmpty()) co_return;
  manualStop_ = false;
  auto opening = initialize(companyId_);
  co_await opening;
}

void ReverbService::dispose() {
  if (disposed_) return;
  manualStop_ = true;
  reconnectTimer_->stop();
  pingTimer_->stop();
  fireAndForget(disconnect());
  // Set after disconnect(), which never suspends and so has finished by now, but before its queued
  // calls run: the disconnected state is therefore no longer signalled.
  disposed_ = true;
}

}  // namespace zunaro
