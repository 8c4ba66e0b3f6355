#pragma once

#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <functional>

#include "provider/notifier_default.h"
#include "service/live/order_websocket_handler.h"

namespace zunaro {

class AuthProvider;
class DashboardStreams;
class Feedback;

// The dashboard's state: which order page shows, the pending online orders
// that arrived while the online page was not shown, and the key that
// rebuilds the order area. It registers its three live-event callbacks when
// created (after automatic printing's) and removes them when disposed;
// each event is re-published on the process-wide DashboardStreams.
class DashboardScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  enum Page { openOrders = 0, freeTables = 1, onlineOrders = 2 };
  using Print = std::function<void(const QString&)>;

  DashboardScreenProvider(OrderWebSocketHandler& handler, AuthProvider& auth,
                          DashboardStreams& streams, Feedback& feedback, Print print = {});
  ~DashboardScreenProvider() override;

  int page() const { return page_; }
  // Stops the new-order sound; the online page also clears the counter.
  void setPage(int page);
  int onlineCounter() const { return onlineCounter_; }
  void setOnlineCounter(int value) { setAndNotify(onlineCounter_, value); }
  QString refreshKey() const { return refreshKey_; }
  // A new key ("dd/MM/yyyy HH:mm:ss" of `now`): a second tap in the same
  // second changes nothing.
  void refresh(const QDateTime& now = QDateTime::currentDateTime());

  // Starts the live-event channel for the signed-in user's company.
  [[nodiscard]] QCoro::Task<void> init();

  // The online menu is on and some kind of online order waits for manual
  // acceptance: the online tab and the notification settings show.
  bool onlineOrdersCondition() const;
  // The sign-in's "already connected elsewhere" flag, cleared as it is read.
  bool takeWasLogged();

  void onOrderReceived(const OrderCreatedEvent& event);
  void onOrderUpdated(const OrderUpdatedEvent& event);
  void onWaiterCallChanged(const WaiterCallChangedEvent& event);

  void dispose() override;

 private:
  void print(const QString& line) const;
  void failed(const char* what, const QString& text);

  OrderWebSocketHandler& handler_;
  AuthProvider& auth_;
  DashboardStreams& streams_;
  Feedback& feedback_;
  Print print_;
  int page_{openOrders};
  int onlineCounter_{0};
  QString refreshKey_;
  OrderWebSocketHandler::Handle newOrderHandle_{};
  OrderWebSocketHandler::Handle updatedHandle_{};
  OrderWebSocketHandler::Handle waiterCallHandle_{};
  bool registered_{false};
};

}  // namespace zunaro
