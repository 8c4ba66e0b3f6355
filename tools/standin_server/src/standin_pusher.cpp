/*
 * Plays the server half of the Pusher protocol on WebSockets handed to accept(), and signs channel
 * authorisations requested over HTTP. accept() checks the path and protocol version and gives the
 * socket an id; the client has authorize() sign that id with a channel name, and subscribe()
 * recomputes the signature before adding the channel to the connection's set. publish() picks its
 * receivers from those sets. A connection stays in connections_ until its socket reports the
 * disconnect, but once marked closing it is left out of counts and sends.
 */
#include "standin_pusher.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

#include <algorithm>

#include "standin_server.h"
#include "standin_session.h"

namespace standin {
namespace {

// Shared by companyChannel() and channelCompany(), so the name that is built and the name that is
// parsed stay in step.
const QString kChannelPrefix = QStringLiteral("private-company.");

// One JSON value as text: QJsonDocument only writes objects and arrays.
QByteArray jsonText(const QJsonValue& value) {
  if (value.isObject()) return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
  if (value.isArray()) return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
  // A scalar is wrapped in a one-element array and the brackets are cut off again: the text a
  // becomes ["a"] and then "a", with its quotes and escapes kept.
  const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return wrapped.mid(1, wrapped.size() - 2);
}

// A frame with "event" first, as Pusher servers write it.
QString frame(const QString& event, const QJsonValue& data, const QString& channel = {}) {
  // Joined by hand because QJsonObject keeps its keys sorted, which would put "channel" and "data"
  // ahead of "event". Each part still passes through jsonText(), so quotes inside a name are
  // escaped.
  QByteArray text = "{\"event\":" + jsonText(event);
  if (!channel.isEmpty()) text += ",\"channel\":" + jsonText(channel);
  text += ",\"data\":" + jsonText(data) + '}';
  return QString::fromUtf8(text);
}

// The error's data travels as a JSON object, not as JSON text inside a string.
QString errorFrame(int code, const QString& message) {
  return frame(QStringLiteral("pusher:error"),
               QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}});
}

// frame() encodes this text once more as a string, so {"id":1} arrives as "{\"id\":1}" and the
// client has to parse "data" a second time.
QString dataText(const QJsonObject& data) {
  return QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
}

// The company id of "private-company.<id>", or 0.
qint64 channelCompany(const QString& channel) {
  // "private-company.12" gives 12, while "private-company.x", "private-company.-3" and a bare
  // "private-company." give 0. Callers must treat 0 as no company, not as an id.
  if (!channel.startsWith(kChannelPrefix)) return 0;
  bool ok = false;
  const qint64 id = channel.mid(kChannelPrefix.size()).toLongLong(&ok);
  return ok && id > 0 ? id : 0;
}

StandinReply refused(int status) {
  // Laravel answers a refused broadcast authorisation with 403 and this body.
  const QString message = status == 401 ? QStringLiteral("Unauthenticated.")
                                        : QStringLiteral("This action is unauthorized.");
  return StandinReply::json(QJsonObject{{QStringLiteral("message"), message}}, status);
}

}  // namespace

// State kept for one client socket. socketId stays empty until accept() has passed its checks.
struct StandinPusher::Connection {
  std::unique_ptr<QWebSocket> socket;
  QString socketId;
  // As a set, it makes a second subscription to the same channel harmless: an event is still sent
  // once.
  QSet<QString> channels;
  // Set as soon as a close is decided, before the socket is really closed. There is no way back to
  // false; the entry goes when the disconnect is reported.
  bool closing{false};
};

StandinPusher::StandinPusher(StandinServer& server)
    : server_(server), appKey_(defaultAppKey()), appSecret_(defaultAppSecret()) {
  // Both route handlers capture `this`, so the pusher has to outlive any request the server still
  // dispatches to them.
  server.route("POST", QStringLiteral("/broadcasting/auth"),
               [this](const StandinRequest& request) { return authorize(request); });
  // For the demo and manual tests: {"company_id", "event", "data"}.
  server.route("POST", QStringLiteral("_test/broadcast"), [this](const StandinRequest& request) {
    // A missing or non-numeric company_id reads as 0, so the range test below also covers absent
    // fields.
    const qint64 company = request.field(QStringLiteral("company_id")).toInteger();
    const QString event = request.field(QStringLiteral("event")).toString();
    if (company <= 0 || event.isEmpty()) {
      return StandinReply::validation(QStringLiteral("company_id e event são obrigatórios"),
                                      {QStringLiteral("company_id"), QStringLiteral("event")});
    }
    const int delivered = publish(company, event, request.field(QStringLiteral("data")).toObject());
    return StandinReply::envelope(QJsonObject{{QStringLiteral("delivered"), delivered}});
  });
}

// Without this the connections would last until ~QObject, which runs only after connections_ has
// been destroyed.
StandinPusher::~StandinPusher() {
  // The sockets go without signalling a half-destroyed pusher.
  for (auto& connection : connections_) connection->socket->disconnect(this);
}

QString StandinPusher::defaultAppKey() {
  return QStringLiteral("zunarodemokey0000001");
}

QString StandinPusher::defaultAppSecret() {
  return QStringLiteral("zunaro-demo-secret");
}

QString StandinPusher::companyChannel(qint64 companyId) {
  return kChannelPrefix + QString::number(companyId);
}

// authorize() and subscribe() both call this, so changing the key or secret between the two steps
// makes the subscription fail. The socket id is part of the signed text, which ties a signature to
// one connection.
QString StandinPusher::signature(const QString& socketId, const QString& channel) const {
  const QByteArray mac = QMessageAuthenticationCode::hash(
      (socketId + u':' + channel).toUtf8(), appSecret_.toUtf8(), QCryptographicHash::Sha256);
  return appKey_ + u':' + QString::fromLatin1(mac.toHex());
}

// The wait is held by the server as a fault on this route, not by authorize(), so it has to be
// removed there as well.
void StandinPusher::setAuthDelay(int ms) {
  authDelayMs_ = ms;
  const QString key = QStringLiteral("POST /broadcasting/auth");
  if (ms > 0) {
    server_.setFault(key, StandinFault::delay(ms));
  } else {
    server_.clearFault(key);
  }
}

void StandinPusher::clearSwitches() {
  eventDataAsObject_ = false;
  closeAfterConnect_ = 0;
  closeAfterSubscribe_ = 0;
  refuseConnections_ = false;
  authReplyStatus_ = 0;
  // Only undone when a delay was set here, so a fault placed on the same route by other code is
  // left alone.
  if (authDelayMs_ > 0) setAuthDelay(0);
}

// Open connections, their channels, socketCounter_ and lastSocketId_ are untouched, so ids keep
// counting up after a reset.
void StandinPusher::clearRecord() {
  frames_.clear();
  rawFrames_.clear();
  clientPings_ = 0;
  urls_.clear();
}

// A frame whose "event" is missing or not text reads as an empty name, so it is found only by
// asking for an empty eventName.
QList<QJsonObject> StandinPusher::clientFrames(const QString& eventName) const {
  QList<QJsonObject> found;
  for (const QJsonObject& object : frames_) {
    if (object.value(QStringLiteral("event")).toString() == eventName) found.append(object);
  }
  return found;
}

int StandinPusher::connectionCount() const {
  return int(std::count_if(connections_.begin(), connections_.end(),
                           [](const auto& connection) { return !connection->closing; }));
}

int StandinPusher::subscriberCount(const QString& channel) const {
  return int(std::count_if(connections_.begin(), connections_.end(), [&](const auto& connection) {
    return !connection->closing && connection->channels.contains(channel);
  }));
}

StandinPusher::Connection* StandinPusher::find(QWebSocket* socket) {
  for (auto& connection : connections_) {
    if (connection->socket.get() == socket) return connection.get();
  }
  return nullptr;
}

// Runs `send` on every connection that was open at the start. Each Connection has its own
// allocation, so erasing one from the vector leaves the other copied pointers valid.
template <class Send>
int StandinPusher::toOpen(Send send) {
  int reached = 0;
  // A send may close a socket; walk a copy of the list.
  std::vector<Connection*> open;
  for (auto& connection : connections_) {
    if (!connection->closing) open.push_back(connection.get());
  }
  for (Connection* connection : open) {
    send(*connection);
    // Counts calls to `send`, not confirmed deliveries.
    ++reached;
  }
  return reached;
}

int StandinPusher::publish(qint64 companyId, const QString& eventName, const QJsonObject& data) {
  const QString channel = companyChannel(companyId);
  // The switch decides between "data":"{\"id\":1}" and "data":{"id":1}. The text is built once and
  // shared by all receivers, and eventName goes out unchanged, leading dot included.
  const QString text = eventDataAsObject_ ? frame(eventName, data, channel)
                                          : frame(eventName, dataText(data), channel);
  int reached = 0;
  for (auto& connection : connections_) {
    if (connection->closing || !connection->channels.contains(channel)) continue;
    connection->socket->sendTextMessage(text);
    ++reached;
  }
  return reached;
}

int StandinPusher::sendError(int code, const QString& message) {
  const QString text = errorFrame(code, message);
  return toOpen([&](Connection& c) { c.socket->sendTextMessage(text); });
}

int StandinPusher::sendServerPing() {
  const QString text = frame(QStringLiteral("pusher:ping"), QJsonObject{});
  return toOpen([&](Connection& c) { c.socket->sendTextMessage(text); });
}

int StandinPusher::sendRawText(const QString& text) {
  return toOpen([&](Connection& c) { c.socket->sendTextMessage(text); });
}

int StandinPusher::sendRawBinary(const QByteArray& bytes) {
  return toOpen([&](Connection& c) { c.socket->sendBinaryMessage(bytes); });
}

int StandinPusher::closeConnections(int closeCode) {
  return toOpen([&](Connection& c) { closeSocket(c, closeCode); });
}

int StandinPusher::abortConnections() {
  return toOpen([&](Connection& c) {
    // Marked before abort(), which can report the disconnect at once; onDisconnected() then
    // destroys this Connection, so `c` must not be touched after the call.
    c.closing = true;
    c.socket->abort();
  });
}

void StandinPusher::closeSocket(Connection& connection, int closeCode, const QString& reason) {
  // Marked now although the close comes later, so nothing published in between is sent to this
  // socket.
  connection.closing = true;
  // On the next turn: closing inside the handshake's own signal leaves the
  // HTTP server reading a closed socket.
  QWebSocket* socket = connection.socket.get();
  // The lambda holds the socket and not the Connection, which may be gone by then. With the socket
  // as context object, the timer is dropped if the socket is deleted first. Frames sent before
  // this call, such as an error, still go out ahead of the close.
  QTimer::singleShot(0, socket, [socket, closeCode, reason] {
    socket->close(QWebSocketProtocol::CloseCode(closeCode), reason);
  });
}

void StandinPusher::accept(std::unique_ptr<QWebSocket> socket) {
  QWebSocket* raw = socket.get();
  auto connection = std::make_unique<Connection>();
  connection->socket = std::move(socket);
  connect(raw, &QWebSocket::textMessageReceived, this,
          [this, raw](const QString& text) { onText(raw, text); });
  connect(raw, &QWebSocket::disconnected, this, [this, raw] { onDisconnected(raw); });
  // Moving the unique_ptr does not move the Connection itself, so this reference stays good after
  // the push_back.
  Connection& added = *connection;
  connections_.push_back(std::move(connection));

  const QUrl url = raw->requestUrl();
  // Recorded before any check, so refused handshakes appear in the list too. The connection is
  // already stored when the signal fires, so slots see it counted.
  urls_.append(url);
  Q_EMIT clientConnected();

  if (refuseConnections_) {
    closeSocket(added, kPlainClose);
    return;
  }
  const QString expectedPath = QStringLiteral("/app/") + appKey_;
  // The key is compared before the protocol version, so a client wrong on both gets 4001. For
  // "/app/abc" the message names "abc"; a path outside "/app/" is quoted whole.
  if (url.path() != expectedPath) {
    const QString key =
        url.path().startsWith(QStringLiteral("/app/")) ? url.path().mid(5) : url.path();
    raw->sendTextMessage(
        errorFrame(4001, QStringLiteral("App key %1 not in this cluster. Did you forget to specify "
                                        "the cluster?")
                             .arg(key)));
    closeSocket(added, 4001);
    return;
  }
  // A missing parameter yields an empty string and is refused like a wrong version.
  if (QUrlQuery(url).queryItemValue(QStringLiteral("protocol")) != QStringLiteral("7")) {
    raw->sendTextMessage(errorFrame(4007, QStringLiteral("Unsupported protocol version")));
    closeSocket(added, 4007);
    return;
  }

  ++socketCounter_;
  // The upper bound is exclusive, so the second part has six digits, as in "1.483920". The counter
  // keeps ids distinct, and the digits-dot-digits shape is what authorize() demands.
  added.socketId = QStringLiteral("%1.%2")
                       .arg(socketCounter_)
                       .arg(QRandomGenerator::global()->bounded(100000, 1000000));
  lastSocketId_ = added.socketId;
  const QJsonObject established{{QStringLiteral("socket_id"), added.socketId},
                                {QStringLiteral("activity_timeout"), 30}};
  // Always JSON text: eventDataAsObject_ affects publish() alone.
  raw->sendTextMessage(
      frame(QStringLiteral("pusher:connection_established"), dataText(established)));
  // Comes after the established frame, so the client already holds a socket id when it is closed.
  if (closeAfterConnect_ != 0) closeSocket(added, closeAfterConnect_);
}

void StandinPusher::onText(QWebSocket* socket, const QString& text) {
  Connection* connection = find(socket);
  if (!connection) return;
  // Stored before parsing, so malformed text is kept here while frames_ receives JSON objects
  // only.
  rawFrames_.append(text);
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return;
  const QJsonObject object = document.object();
  frames_.append(object);
  Q_EMIT clientFrame(object);
  // Tested after recording: a frame from a closing socket is kept in the record, but gets no
  // answer and changes no channel.
  if (connection->closing) return;

  const QString event = object.value(QStringLiteral("event")).toString();
  const QJsonValue data = object.value(QStringLiteral("data"));
  if (event == QStringLiteral("pusher:ping")) {
    ++clientPings_;
    socket->sendTextMessage(frame(QStringLiteral("pusher:pong"), QJsonObject{}));
  } else if (event == QStringLiteral("pusher:subscribe")) {
    // Data that is not an object turns into an empty one, which subscribe() answers as an invalid
    // channel.
    subscribe(*connection, data.toObject());
  } else if (event == QStringLiteral("pusher:unsubscribe")) {
    connection->channels.remove(data.toObject().value(QStringLiteral("channel")).toString());
  }
}

void StandinPusher::subscribe(Connection& connection, const QJsonObject& data) {
  const QString channel = data.value(QStringLiteral("channel")).toString();
  if (channel.isEmpty()) {
    connection.socket->sendTextMessage(errorFrame(4009, QStringLiteral("Invalid channel")));
    return;
  }
  const QJsonValue auth = data.value(QStringLiteral("auth"));
  // Only names starting with "private-" need a signature; others join freely. The company is not
  // checked again here, because authorize() signs a channel only for its own company. A refusal
  // leaves the socket open, so the client can try again.
  if (channel.startsWith(QStringLiteral("private-")) &&
      (!auth.isString() || auth.toString() != signature(connection.socketId, channel))) {
    connection.socket->sendTextMessage(
        errorFrame(4009, QStringLiteral("Connection is unauthorized")));
    return;
  }
  // Inserted before the reply and the signal, so a slot on subscribed() can publish and already
  // reach this socket.
  connection.channels.insert(channel);
  connection.socket->sendTextMessage(frame(QStringLiteral("pusher_internal:subscription_succeeded"),
                                           QStringLiteral("{}"), channel));
  Q_EMIT subscribed(channel);
  if (closeAfterSubscribe_ != 0) closeSocket(connection, closeAfterSubscribe_);
}

// The entry is removed before clientDisconnected() fires, so slots see the lowered counts.
void StandinPusher::onDisconnected(QWebSocket* socket) {
  const auto it = std::find_if(connections_.begin(), connections_.end(),
                               [socket](const auto& c) { return c->socket.get() == socket; });
  if (it == connections_.end()) return;
  std::unique_ptr<Connection> gone = std::move(*it);
  connections_.erase(it);
  // Deleted later: this runs inside the socket's own signal.
  gone->socket.release()->deleteLater();
  Q_EMIT clientDisconnected();
}

// A session user decides first, and a user without a company gives 0 with no fall back to the
// plain tokens. The sessions object is looked up on each call and may be absent.
qint64 StandinPusher::companyFor(const StandinRequest& request) const {
  if (const auto* sessions = server_.findChild<StandinSessions*>()) {
    if (const qint64 user = sessions->userFor(request); user != 0) {
      return server_.store()
          .row(QStringLiteral("users"), user)
          .value(QStringLiteral("company_id"))
          .toInteger();
    }
  }
  // The plain test tokens act for the seeded company.
  if (server_.auth().isValidAccess(request)) {
    return server_.store()
        .value(QStringLiteral("company"))
        .toObject()
        .value(QStringLiteral("id"))
        .toInteger();
  }
  return 0;
}

StandinReply StandinPusher::authorize(const StandinRequest& request) const {
  // A non-2xx switch answers before the request is read, so even a valid one is refused. A 2xx
  // switch only replaces the final status: with 201 set, a bad token still gets 403.
  if (authReplyStatus_ != 0 && (authReplyStatus_ < 200 || authReplyStatus_ >= 300)) {
    return refused(authReplyStatus_);
  }
  QString socketId;
  QString channel;
  // Percent-escapes are fully decoded because the signature must cover the same characters the
  // client later sends when it subscribes.
  if (request.header("Content-Type").startsWith("application/x-www-form-urlencoded")) {
    const QUrlQuery form(QString::fromUtf8(request.body));
    socketId = form.queryItemValue(QStringLiteral("socket_id"), QUrl::FullyDecoded);
    channel = form.queryItemValue(QStringLiteral("channel_name"), QUrl::FullyDecoded);
  } else {
    socketId = request.field(QStringLiteral("socket_id")).toString();
    channel = request.field(QStringLiteral("channel_name")).toString();
  }
  static const QRegularExpression socketIdForm(QStringLiteral("^\\d+\\.\\d+$"));
  const qint64 company = companyFor(request);
  // Zero needs its own test: channelCompany() also gives 0 for a malformed name, and the two zeros
  // would otherwise match.
  if (company == 0 || channelCompany(channel) != company ||
      !socketIdForm.match(socketId).hasMatch()) {
    return refused(403);
  }
  const int status = authReplyStatus_ != 0 ? authReplyStatus_ : 200;
  return StandinReply::json(QJsonObject{{QStringLiteral("auth"), signature(socketId, channel)}},
                            status);
}

}  // namespace standin
