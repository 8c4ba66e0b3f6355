#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "standin_auth.h"
#include "standin_fault.h"
#include "standin_pusher.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_store.h"

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;
class QTcpSocket;

namespace standin {

class StandinOrders;

// The maker's REST API as the client sees it, on 127.0.0.1 only: routes under
// /api/v1/, the reply envelope, an in-memory company store, a record of every
// request received and named fault switches per route.
//
//   StandinServer server;
//   server.listen();                       // a free port
//   server.setFault("POST orders/list", StandinFault::hang().once());
//   ... run the client against server.origin() ...
//   server.requests("orders/list")         // what it received
class StandinServer : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(StandinServer)

 public:
  using Handler = std::function<StandinReply(const StandinRequest&)>;

  explicit StandinServer(QObject* parent = nullptr);
  ~StandinServer() override;

  // Listens on 127.0.0.1; port 0 picks a free one. False when it cannot.
  bool listen(quint16 port = 0);
  quint16 port() const { return port_; }
  // "http://127.0.0.1:<port>", what the client takes as its server origin.
  QString origin() const;

  // Adds a route below /api/v1/. The pattern's {name} segments match one path
  // segment each and reach the handler in StandinRequest::args. A later route
  // with the same method and pattern replaces the earlier one.
  void route(const QByteArray& method, const QString& pattern, Handler handler);
  // The handler of that route, or none: a later route may wrap it.
  Handler routeHandler(const QByteArray& method, const QString& pattern) const;

  // Fault switches. The key is "METHOD pattern", "pattern", "METHOD path" or
  // "path" ("POST orders/list", "orders/{id}", "orders/7"); the most specific
  // matching switch wins. "*" matches every route but the _test/ ones.
  void setFault(const QString& key, const StandinFault& fault);
  void clearFault(const QString& key);
  void clearFaults();
  // Answers the requests held by Hang faults with 504, so nothing stays open.
  void releaseHung();
  int hungCount() const;

  // The record of received requests, oldest first.
  QList<StandinRequest> requests() const { return received_; }
  // Those whose path (below /api/v1/) equals `path`.
  QList<StandinRequest> requests(const QString& path) const;
  int requestCount(const QString& path) const;
  StandinRequest lastRequest() const;
  void clearRequests() { received_.clear(); }

  // The server's own clock: the time it stamps on what it stores, `offset`
  // seconds away from this machine's (a server clock that runs ahead or
  // behind, or a record stored as another device did earlier).
  void setClockOffset(qint64 seconds) { clockOffset_ = seconds; }
  QDateTime now() const;
  // The postings' lists (cash-in entries and withdrawals, stock movements,
  // prepaid movements and the credit orders' payments) answer their
  // records without their dates.
  void setUndatedPostings(bool on) { undatedPostings_ = on; }
  bool undatedPostings() const { return undatedPostings_; }

  StandinStore& store() { return store_; }
  // Session tokens: auth/refresh and the routes that need a valid token.
  StandinAuth& auth() { return auth_; }
  // The live events on the same port: ws://127.0.0.1:<port>/app/<key>.
  StandinPusher& pusher() { return *pusher_; }
  // Orders, lines, add-ons and waiter calls, with their control calls.
  StandinOrders& orders() { return *orders_; }

 Q_SIGNALS:
  void requestReceived(const standin::StandinRequest& request);

 private:
  struct Route {
    QByteArray method;
    QString pattern;
    QStringList segments;
    Handler handler;
  };

  void dispatch(const QHttpServerRequest& request, QHttpServerResponder&& responder);
  const Route* match(const QByteArray& method, const QString& path, QStringList* args) const;
  QHash<QString, StandinFault>::iterator findFault(const QByteArray& method, const QString& path,
                                                   const Route* route);
  StandinReply answer(const StandinRequest& request, const Route* route) const;
  void addTestRoutes();
  void addAuthRoutes();

  std::unique_ptr<QHttpServer> http_;
  quint16 port_{0};
  qint64 clockOffset_{0};
  bool undatedPostings_{false};
  std::vector<Route> routes_;
  QHash<QString, StandinFault> faults_;
  QList<StandinRequest> received_;
  std::vector<QPointer<QTcpSocket>> hung_;  // connections held by Hang faults
  StandinStore store_;
  StandinAuth auth_;
  std::unique_ptr<StandinOrders> orders_;
  std::unique_ptr<StandinPusher> pusher_;  // first to go: it closes its sockets
};

}  // namespace standin
