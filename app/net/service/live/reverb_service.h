#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "utils/json.h"

class QNetworkAccessManager;
class QTimer;
class QWebSocket;

namespace zunaro {

class Api;
class PreferencesStore;

enum class ReverbConnectionState { disconnected, connecting, connected, reconnecting, error };

// "ReverbConnectionState.connected" and so on.
QString reverbStateText(ReverbConnectionState state);

// Where the live-event server is, derived from the API's origin: https
// gives wss on 443, http (the stand-in) gives ws on the origin's own port.
struct ReverbConfig {
  QString host;    // host name only, never a port
  QString scheme;  // "wss" or "ws"
  int port{443};
  QString authEndpoint;  // origin + "/broadcasting/auth", outside api/v1/
  QString appKey;        // the server's public application key

  static ReverbConfig fromOrigin(const QString& origin, const QString& appKey);
  // The deployment's: Links::serverOrigin() and the configured key.
  static ReverbConfig deployment();
  // wss://host:443/app/<key>?protocol=7&client=zunaro-qt&version=1.0.0
  QUrl channelUrl() const;
};

// The schedules, in seconds of `second`; tests make a second a millisecond.
struct ReverbTimings {
  std::chrono::milliseconds second{1000};
  int pingSeconds{30};
  std::chrono::milliseconds authTimeout{30000};
};

// The one live-event connection of the process: a Pusher (protocol 7)
// WebSocket that joins the private channel of the signed-in user's company,
// pings every 30 s after refreshing a token about to run out, and reconnects
// after 5, 10, 20, 30 and 30 s when the connection drops. Order events come
// out as decoded maps on the four event signals; nothing here knows orders.
//
// Every signal below is emitted after the current step has finished, to the
// receivers connected at that moment. None of the operations reports a
// failure to its caller: failures go to errors() and to currentState().
class ReverbService : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(ReverbService)

 public:
  // Refreshes the access token (single-flight in the session); false when
  // no fresh token could be had. Empty: the token is never refreshed here.
  using TokenRefresh = std::function<QCoro::Task<bool>()>;
  using Clock = std::function<QDateTime()>;

  ReverbService(ReverbConfig config, Api& api, PreferencesStore& store, TokenRefresh refresh = {},
                Clock clock = {}, ReverbTimings timings = {}, QObject* parent = nullptr);
  ~ReverbService() override;

  ReverbConnectionState currentState() const { return state_; }
  bool isConnected() const { return state_ == ReverbConnectionState::connected; }
  QString companyId() const { return companyId_; }
  QString socketId() const { return socketId_; }
  int attempts() const { return attempts_; }
  int reconnectDelaySeconds() const { return delaySeconds_; }
  bool isManuallyStopped() const { return manualStop_; }
  bool hasPendingReconnect() const;
  bool isPinging() const;
  const ReverbConfig& config() const { return config_; }

  // A QWebSocket reads the default TLS settings when it is made, for ws://
  // as for wss://, and the first read loads the TLS back-end and OpenSSL.
  // This does that read on a pool thread, once per process; the channel
  // waits for it before making its first socket, so neither the start nor
  // the UI thread pays for it. Finished once the settings are loaded.
  static QFuture<void> prepareSocketSupport();

  // Connects to and subscribes the company's channel; nothing when that
  // channel is already connected. Another company closes the old one first.
  [[nodiscard]] QCoro::Task<void> initialize(QString companyId);
  // Closes for good: no reconnect until initialize() or reconnect().
  [[nodiscard]] QCoro::Task<void> disconnect();
  // Token check, disconnect, a short pause, then initialize() again.
  [[nodiscard]] QCoro::Task<void> reconnect();
  // Stops everything; no signal is emitted after it.
  void dispose();

  // One text frame as the socket delivers it (the socket's messages are
  // connected here; the fuzz targets feed frames without a socket).
  void routeFrame(const QString& text);

 Q_SIGNALS:
  void connectionState(zunaro::ReverbConnectionState state);
  void errors(const QString& text);
  void onOrderCreated(const zunaro::Json& data);
  void onOrderUpdated(const zunaro::Json& data);
  void onOrderQuickSale(const zunaro::Json& data);
  void onWaiterCallChanged(const zunaro::Json& data);
  // Any change a view may show (the side menu's indicator).
  void changed();
  // A reconnect was scheduled: its attempt number and delay (seconds).
  void reconnectScheduled(int attempt, int delaySeconds);
  // The company's channel was joined again after a drop or a reconnect:
  // events sent meanwhile never arrived.
  void resubscribed();

 private:
  void setState(ReverbConnectionState state);
  void publishError(const QString& text);
  void publishEvent(void (ReverbService::*signal)(const Json&), Json data);
  void openConnection();
  void dropChannel();
  void onConnectionEstablished(const Json* data);
  void onChannelError(const QString& text);
  void onChannelClosed();
  void scheduleReconnect();
  void sendFrame(const QString& event, const JsonObject& data);
  struct AuthRequest {
    QString channel;
    QString socketId;
    QString token;
  };
  struct AuthAnswer {
    std::optional<QString> signature;  // none: refused or failed
    QString failure;
    int status{0};  // the HTTP status; 0 when no reply came
  };
  QCoro::Task<void> subscribe();
  QCoro::Task<AuthAnswer> authorise(AuthRequest asked);
  QCoro::Task<void> pingTick();
  // Refreshes the token when it expires within 300 s; false when a refresh
  // was needed and failed.
  QCoro::Task<bool> checkToken();
  // The session's refresh, then the fresh token read back: whether it gave
  // one, or nothing when the refresh itself threw.
  QCoro::Task<std::optional<bool>> refreshToken();
  QDateTime now() const;
  std::chrono::milliseconds seconds(int count) const { return timings_.second * count; }

  ReverbConfig config_;
  Api& api_;
  PreferencesStore& store_;
  TokenRefresh refresh_;
  Clock clock_;
  ReverbTimings timings_;

  QPointer<QWebSocket> socket_;
  QTimer* reconnectTimer_;
  QTimer* pingTimer_;
  std::unique_ptr<QNetworkAccessManager> http_;
  ReverbConnectionState state_{ReverbConnectionState::disconnected};
  QString companyId_;
  QString token_;
  QString socketId_;
  bool manualStop_{false};
  bool disposed_{false};
  int attempts_{0};
  int delaySeconds_{5};
  quint64 channelSerial_{0};   // which connection a late reply belongs to
  quint64 retriedSerial_{0};   // the connection whose failure scheduled a retry
  QString subscribedCompany_;  // the company whose channel was last joined
  std::shared_ptr<bool> alive_{std::make_shared<bool>(true)};
};

}  // namespace zunaro

Q_DECLARE_METATYPE(zunaro::ReverbConnectionState)
