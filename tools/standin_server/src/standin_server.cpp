/*
 * Runs a local HTTP server that answers from registered routes, records what it receives and can
 * misbehave on demand. The constructor loads the seed, sends HTTP requests to dispatch() and lets
 * each area add its routes; listen() then opens the port. dispatch() finds the route, records the
 * request, looks for a fault and runs the handler if the fault allows it. Replies are written as
 * raw HTTP on the socket, which is what lets a fault delay, cut or drop them. Routes, faults,
 * recorded requests and held sockets are kept between requests.
 */
#include "standin_server.h"

#include "standin_cash_routes.h"
#include "standin_catalog.h"
#include "standin_addresses.h"
#include "standin_record_catalogues.h"
#include "standin_clients.h"

#include "standin_company.h"
#include "standin_coupon_routes.h"
#include "standin_support_routes.h"
#include "standin_credit.h"
#include "standin_orders.h"
#include "standin_session.h"
#include "standin_images.h"
#include "standin_updates.h"
#include "standin_employees.h"
#include "standin_users.h"
#include "standin_report_routes.h"
#include "standin_stream.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <optional>

namespace standin {
namespace {

const QString kApiPrefix = QStringLiteral("/api/v1/");

// The names must be upper case, because match() compares them with the upper-cased method stored
// by route().
QByteArray methodName(QHttpServerRequest::Method method) {
  switch (method) {
    case QHttpServerRequest::Method::Get:
      return "GET";
    case QHttpServerRequest::Method::Put:
      return "PUT";
    case QHttpServerRequest::Method::Delete:
      return "DELETE";
    case QHttpServerRequest::Method::Post:
      return "POST";
    case QHttpServerRequest::Method::Head:
      return "HEAD";
    case QHttpServerRequest::Method::Options:
      return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
      return "PATCH";
    default:
      return "UNKNOWN";
  }
}

// A status not listed gives an empty phrase, and httpHead then writes the number alone.
QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 422:
      return "Unprocessable Entity";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return {};
  }
}

// The length is passed in rather than taken from a body, so that the Truncate fault can announce
// more than it sends. Content-Length is written even when 0, as it tells the client where the
// reply ends on a connection that stays open.
QByteArray httpHead(int status, const QByteArray& contentType, qint64 length,
                    const QList<QPair<QByteArray, QByteArray>>& headers) {
  QByteArray head = "HTTP/1.1 " + QByteArray::number(status);
  const QByteArray reason = reasonPhrase(status);
  if (!reason.isEmpty()) head += ' ' + reason;
  head += "\r\n";
  if (!contentType.isEmpty()) head += "Content-Type: " + contentType + "\r\n";
  head += "Content-Length: " + QByteArray::number(length) + "\r\n";
  for (const auto& header : headers) head += header.first + ": " + header.second + "\r\n";
  head += "\r\n";
  return head;
}

// A delayed or held reply may come due after the client has left. The callers keep the socket in a
// QPointer, which turns null when the socket is deleted, and the reply is then dropped here.
void writeTo(QTcpSocket* socket, const StandinReply& reply) {
  if (!socket || !socket->isOpen()) return;
  socket->write(httpHead(reply.status, reply.contentType, reply.body.size(), reply.headers));
  socket->write(reply.body);
}

bool isWebSocketUpgrade(const QHttpServerRequest& request) {
  return request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
}

// Closes after what was written has gone out; later, so the HTTP server
// finishes with the socket first.
void closeLater(QTcpSocket* socket) {
  // The socket is also the timer's context, so the call is cancelled if the socket is deleted
  // first.
  QTimer::singleShot(0, socket, [socket] { socket->disconnectFromHost(); });
}

}  // namespace

StandinServer::StandinServer(QObject* parent)
    : QObject(parent), http_(std::make_unique<QHttpServer>()) {
  QString error;
  // A failed load only warns; construction goes on.
  if (!store_.load(defaultSeedFolder(), &error)) qWarning("standin: seed: %s", qPrintable(error));
  // One catch-all route (QUrl takes the whole path): a WebSocket upgrade is
  // left unanswered so the HTTP server hands the socket to the live-event
  // side, whatever its path; that side refuses wrong paths as Pusher does.
  // Everything else goes to the stand-in's own routing.
  http_->route(QStringLiteral("/<arg>"), [this](const QUrl&, const QHttpServerRequest& request,
                                                QHttpServerResponder&& responder) {
    if (isWebSocketUpgrade(request)) return;
    dispatch(request, std::move(responder));
  });
  // Requests the catch-all route does not take come here, so they are recorded and open to faults
  // like the others.
  http_->setMissingHandler(
      [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        dispatch(request, std::move(responder));
      });
  pusher_ = std::make_unique<StandinPusher>(*this);
  connect(http_.get(), &QHttpServer::newWebSocketConnection, pusher_.get(), [this] {
    // Empties the queue instead of taking one connection, so none is left waiting for the next
    // signal.
    while (http_->hasPendingWebSocketConnections()) {
      pusher_->accept(http_->nextPendingWebSocketConnection());
    }
  });
  // The order of these calls matters: match() takes the first pattern that fits, and registering
  // the same method and pattern again replaces the handler.
  addTestRoutes();
  addAuthRoutes();
  addSessionRoutes(*this);
  addCompanyRoutes(*this);
  addUpdateRoutes(*this);
  addImageRoutes(*this);
  addCouponRoutes(*this);
  addSupportRoutes(*this);
  addCatalogRoutes(*this);
  addClientRoutes(*this);
  addAddressRoutes(*this);
  orders_ = std::make_unique<StandinOrders>(*this);
  addCashRoutes(*this);  // after the orders: it guards payments/ and orders/close
  addCreditRoutes(*this);
  addUserRoutes(*this);
  addEmployeeRoutes(*this);
  addNeighborhoodPriceRoutes(*this);
  addPermissionCatalogueRoutes(*this);
  addReportRoutes(*this);
}

// Defaulted here, where QHttpServer is a complete type, as its unique_ptr needs in order to delete
// it.
StandinServer::~StandinServer() = default;

namespace {

// Answers go out as soon as they are written: with Nagle's algorithm a
// reply's body waited for the client's delayed acknowledgement of its
// headers, some 40 ms on every request.
class LowDelayTcpServer : public QTcpServer {
 public:
  using QTcpServer::QTcpServer;

 protected:
  // Overriding this takes over the base class's work: adopting the descriptor and queueing the
  // socket, without which the HTTP server would not learn of the connection. The option is set
  // after the descriptor because it needs a native socket to act on.
  void incomingConnection(qintptr descriptor) override {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
      delete socket;
      return;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    addPendingConnection(socket);
  }
};

}  // namespace

// With port 0 the system picks a free port, so port_ is read back from the socket, and origin() is
// usable only after a successful call. It listens on the loopback address, so other machines
// cannot connect. On failure port_ is 0.
bool StandinServer::listen(quint16 port) {
  auto* tcp = new LowDelayTcpServer(http_.get());
  if (!tcp->listen(QHostAddress::LocalHost, port)) {
    delete tcp;
    port_ = 0;
    return false;
  }
  http_->bind(tcp);
  port_ = tcp->serverPort();
  return true;
}

// The offset is in seconds and may be negative, so the server's time can be moved without waiting
// for it.
QDateTime StandinServer::now() const {
  return QDateTime::currentDateTimeUtc().addSecs(clockOffset_);
}

QString StandinServer::origin() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

// The same method and pattern replace the earlier handler in place, which keeps its rank in the
// match order. Patterns are compared as text: a/{x} and a/{y} are two routes, and the first one
// registered wins.
void StandinServer::route(const QByteArray& method, const QString& pattern, Handler handler) {
  Route route{method.toUpper(), pattern, pattern.split(u'/', Qt::SkipEmptyParts),
              std::move(handler)};
  for (Route& existing : routes_) {
    if (existing.method == route.method && existing.pattern == route.pattern) {
      existing = std::move(route);
      return;
    }
  }
  routes_.push_back(std::move(route));
}

// Returns the handler itself, so a caller can wrap it and register the wrapper with route(). The
// pattern must be spelled as registered, placeholders included; without a match the handler is
// empty and must not be called.
StandinServer::Handler StandinServer::routeHandler(const QByteArray& method,
                                                   const QString& pattern) const {
  for (const Route& existing : routes_) {
    if (existing.method == method.toUpper() && existing.pattern == pattern) {
      return existing.handler;
    }
  }
  return {};
}

// The first fitting route wins, so a literal such as orders/list must be registered before
// orders/{id}. A placeholder takes exactly one segment: orders/{id}/items on orders/7/items
// captures "7". Empty segments are dropped, so a leading, trailing or doubled slash makes no
// difference. `args` is written only on a match.
const StandinServer::Route* StandinServer::match(const QByteArray& method, const QString& path,
                                                 QStringList* args) const {
  const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
  for (const Route& route : routes_) {
    if (route.method != method || route.segments.size() != segments.size()) continue;
    QStringList captured;
    bool same = true;
    for (qsizetype i = 0; i < segments.size() && same; ++i) {
      const QString& part = route.segments.at(i);
      if (part.startsWith(u'{') && part.endsWith(u'}')) {
        captured.append(segments.at(i));
      } else {
        same = part == segments.at(i);
      }
    }
    if (same) {
      if (args) *args = captured;
      return &route;
    }
  }
  return nullptr;
}

void StandinServer::setFault(const QString& key, const StandinFault& fault) {
  faults_.insert(key, fault);
}

void StandinServer::clearFault(const QString& key) {
  faults_.remove(key);
}

void StandinServer::clearFaults() {
  faults_.clear();
}

// Tries the narrowest key first. For GET orders/7 on the pattern orders/{id} these are "GET
// orders/7", "orders/7", "GET orders/{id}", "orders/{id}" and "*". The iterator lets dispatch()
// count the fault down and erase it, so faults_ must not change in between.
QHash<QString, StandinFault>::iterator StandinServer::findFault(const QByteArray& method,
                                                                const QString& path,
                                                                const Route* route) {
  QStringList keys{QString::fromLatin1(method) + u' ' + path, path};
  if (route) {
    keys.append(QString::fromLatin1(method) + u' ' + route->pattern);
    keys.append(route->pattern);
  }
  // "*" stands for every route but the tests' own (the maintenance switch).
  if (!path.startsWith(QLatin1String("_test/"))) keys.append(QStringLiteral("*"));
  for (const QString& key : keys) {
    const auto it = faults_.find(key);
    if (it != faults_.end()) return it;
  }
  return faults_.end();
}

void StandinServer::releaseHung() {
  // Moved out first, so a request held while these are being answered lands in the emptied list
  // and not in the one being walked.
  auto held = std::move(hung_);
  hung_.clear();
  for (const QPointer<QTcpSocket>& socket : held) {
    writeTo(socket, StandinReply::error(504, QStringLiteral("Gateway Timeout")));
  }
}

// Leaves out clients that gave up: once its socket is deleted, the QPointer in hung_ is null.
int StandinServer::hungCount() const {
  return int(std::count_if(hung_.begin(), hung_.end(), [](const auto& s) { return !s.isNull(); }));
}

QList<StandinRequest> StandinServer::requests(const QString& path) const {
  QList<StandinRequest> found;
  for (const StandinRequest& request : received_) {
    if (request.path == path) found.append(request);
  }
  return found;
}

int StandinServer::requestCount(const QString& path) const {
  return int(requests(path).size());
}

StandinRequest StandinServer::lastRequest() const {
  return received_.isEmpty() ? StandinRequest{} : received_.last();
}

// A path without a route gets its 404 here, after the recording and the fault lookup, so it too
// can be given a fault.
StandinReply StandinServer::answer(const StandinRequest& request, const Route* route) const {
  if (!route) {
    return StandinReply::error(404, QStringLiteral("Rota não encontrada: ") + request.path);
  }
  return route->handler(request);
}

void StandinServer::dispatch(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
  StandinRequest received;
  received.method = methodName(request.method());
  received.fullPath = request.url().path();
  received.path = received.fullPath.startsWith(kApiPrefix)
                      ? received.fullPath.mid(kApiPrefix.size())
                      : received.fullPath;
  received.query = request.query();
  received.headers = request.headers();
  received.body = request.body();

  const Route* route = match(received.method, received.path, &received.args);
  if (!route && !received.fullPath.startsWith(kApiPrefix)) {
    // Routes outside the API prefix are registered with their leading slash.
    route = match(received.method, received.fullPath, &received.args);
  }
  // Recorded before a fault or handler acts, so a request that is hung or dropped still shows in
  // requests(). The route is matched earlier because the record carries its placeholder values.
  received_.append(received);
  Q_EMIT requestReceived(received);

  std::optional<StandinFault> fault;
  if (const auto found = findFault(received.method, received.path, route); found != faults_.end()) {
    // With passing 2 and times 1, two requests go through, the third gets the fault and the fourth
    // is answered normally again.
    if (found->passing > 0) {
      // Let through untouched: the fault waits for a later request.
      --found->passing;
    } else {
      // Copied before the countdown, as the erase invalidates `found`. A `times` of 0 is not
      // counted down, so that fault stays until it is cleared.
      fault = *found;
      if (found->times > 0 && --found->times == 0) faults_.erase(found);
    }
  }

  QPointer<QTcpSocket> socket = responder.socket();
  if (!fault) {
    StandinReply reply = answer(received, route);
    if (reply.delayMs > 0) {
      // The handler has already run; only the writing waits, with its own copy of the reply.
      QTimer::singleShot(reply.delayMs, this, [socket, reply] { writeTo(socket, reply); });
      return;
    }
    writeTo(socket, reply);
    return;
  }
  switch (fault->kind) {
    case StandinFault::Kind::Error: {
      // The handler is not run, so the request has no effect beyond being recorded.
      StandinReply reply = StandinReply::raw(fault->status, fault->body, fault->contentType);
      if (!fault->contentEncoding.isEmpty()) {
        reply.headers.append({"Content-Encoding", fault->contentEncoding});
      }
      writeTo(socket, reply);
      return;
    }
    case StandinFault::Kind::Hang:
      // Nothing is written; the socket waits in hung_ until releaseHung() answers it with 504.
      hung_.push_back(socket);
      return;
    case StandinFault::Kind::Delay: {
      // The handler runs at once and its effects are immediate. The fault's delay takes the place
      // of the reply's own delayMs.
      StandinReply reply = answer(received, route);
      QTimer::singleShot(fault->delayMs, this, [socket, reply] { writeTo(socket, reply); });
      return;
    }
    case StandinFault::Kind::Drop:
      if (socket) closeLater(socket);
      return;
    case StandinFault::Kind::Stream:
      streamGenerated(socket, *fault);
      return;
    case StandinFault::Kind::ApplyDrop:
      // Unlike Drop, this runs the handler first and discards its reply: the change is made, but
      // the client sees only a lost connection.
      answer(received, route);
      if (socket) closeLater(socket);
      return;
    case StandinFault::Kind::Truncate: {
      const StandinReply reply = answer(received, route);
      if (!socket) return;
      // Announces the full length and sends half: of 101 bytes 50 go out before the close, so the
      // client can tell that the body is short.
      socket->write(httpHead(reply.status, reply.contentType, reply.body.size(), reply.headers));
      socket->write(reply.body.left(reply.body.size() / 2));
      closeLater(socket);
      return;
    }
  }
}

}  // namespace standin
