#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <vector>

#include "standin_reply.h"
#include "standin_request.h"

class QWebSocket;

namespace standin {

class StandinServer;

// The live-event side of the stand-in: a Pusher protocol 7 server on the
// REST port (ws://127.0.0.1:<port>/app/<key>), private channels authorised
// by POST /broadcasting/auth, events published per company, a record of the
// clients' frames and switches for the failures the client must survive.
//
//   StandinPusher& pusher = server.pusher();
//   ... the client connects and subscribes "private-company.1" ...
//   pusher.publish(1, ".order.created", order);   // sockets reached
//   pusher.clientFrames()                         // what clients sent
class StandinPusher : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(StandinPusher)

 public:
  static constexpr int kPlainClose = 1000;
  // Pusher's close code for "reconnect now".
  static constexpr int kReconnectClose = 4200;

  explicit StandinPusher(StandinServer& server);
  ~StandinPusher() override;

  // The application key clients put in the path and the secret that signs
  // channel authorisations. Deployment-like defaults for the demo.
  static QString defaultAppKey();
  static QString defaultAppSecret();
  QString appKey() const { return appKey_; }
  QString appSecret() const { return appSecret_; }
  void setAppKey(const QString& key) { appKey_ = key; }
  void setAppSecret(const QString& secret) { appSecret_ = secret; }

  // "private-company.<id>".
  static QString companyChannel(qint64 companyId);

  // Sends {"event", "channel", "data"} to every socket subscribed to the
  // company's channel; "data" is the JSON text of `data` unless
  // setEventDataAsObject(true). Answers how many sockets got it.
  int publish(qint64 companyId, const QString& eventName, const QJsonObject& data);
  void setEventDataAsObject(bool asObject) { eventDataAsObject_ = asObject; }

  // Switches. A close code of 0 keeps the socket open; kPlainClose closes
  // normally, kReconnectClose (or any 4xxx) as Pusher does.
  void setCloseAfterConnect(int closeCode) { closeAfterConnect_ = closeCode; }
  void setCloseAfterSubscribe(int closeCode) { closeAfterSubscribe_ = closeCode; }
  // Accepts the handshake, then closes at once without a frame.
  void setRefuseConnections(bool refuse) { refuseConnections_ = refuse; }
  // 0: the real answer. A 2xx status answers the signature with that status;
  // any other status refuses with a message.
  void setAuthReplyStatus(int status) { authReplyStatus_ = status; }
  // Holds the /broadcasting/auth answer this long (0: none).
  void setAuthDelay(int ms);
  // Back to the defaults: every switch off, key and secret unchanged.
  void clearSwitches();

  // Sent now to every open socket; each answers how many sockets got it.
  int sendError(int code, const QString& message);
  int sendServerPing();
  int sendRawText(const QString& text);
  int sendRawBinary(const QByteArray& bytes);
  // Closes every open socket with the close code (a close frame), or drops
  // the TCP connections without one.
  int closeConnections(int closeCode = kPlainClose);
  int abortConnections();

  // The record. Client frames that are JSON objects, in order; every text
  // frame as received (malformed ones included).
  QList<QJsonObject> clientFrames() const { return frames_; }
  QStringList rawClientFrames() const { return rawFrames_; }
  // The client frames with that "event".
  QList<QJsonObject> clientFrames(const QString& eventName) const;
  int clientPingCount() const { return clientPings_; }
  // Sockets open now (not counting those the stand-in is closing).
  int connectionCount() const;
  int subscriberCount(const QString& channel) const;
  // The address of every handshake, with its query.
  QList<QUrl> connectionUrls() const { return urls_; }
  // The socket id given to the most recent connection.
  QString lastSocketId() const { return lastSocketId_; }
  void clearRecord();

  // "<key>:<hex HMAC-SHA256(secret, "<socket id>:<channel>")>".
  QString signature(const QString& socketId, const QString& channel) const;

  // Takes a socket the HTTP server upgraded.
  void accept(std::unique_ptr<QWebSocket> socket);

  // POST /broadcasting/auth.
  StandinReply authorize(const StandinRequest& request) const;

 Q_SIGNALS:
  void clientConnected();
  void clientFrame(const QJsonObject& frame);
  void subscribed(const QString& channel);
  void clientDisconnected();

 private:
  struct Connection;

  Connection* find(QWebSocket* socket);
  void onText(QWebSocket* socket, const QString& text);
  void subscribe(Connection& connection, const QJsonObject& data);
  void closeSocket(Connection& connection, int closeCode, const QString& reason = {});
  void onDisconnected(QWebSocket* socket);
  template <class Send>
  int toOpen(Send send);
  // The company whose channels the request's bearer token may join; 0 when
  // the token is missing or not valid.
  qint64 companyFor(const StandinRequest& request) const;

  StandinServer& server_;
  QString appKey_;
  QString appSecret_;
  bool eventDataAsObject_{false};
  int closeAfterConnect_{0};
  int closeAfterSubscribe_{0};
  bool refuseConnections_{false};
  int authReplyStatus_{0};
  int authDelayMs_{0};
  std::vector<std::unique_ptr<Connection>> connections_;
  int socketCounter_{0};
  QString lastSocketId_;
  QList<QJsonObject> frames_;
  QStringList rawFrames_;
  int clientPings_{0};
  QList<QUrl> urls_;
};

}  // namespace standin
