#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "models/order.h"
#include "models/order_events.h"
#include "provider/board_orders_provider.h"

namespace zunaro {

class ErrorLogger;
class PreferencesStore;

// What the online orders holder works with. All references must outlive it.
struct OnlineOrderDeps {
  Api& api;
  PreferencesStore& store;  // the board's stored sort order
  DashboardStreams& streams;
  Feedback& feedback;
  std::function<void()> stopNotifySong;  // the new-order sound; may be empty
  // Alias → whether the signed-in user holds it; empty: no session, holds
  // nothing.
  std::function<bool(const QString&)> hasPermission;
  ErrorLogger* logger{};  // an unknown stored sort order is reported here
};

// The state of the dashboard's online orders tab: the online-menu orders
// still waiting to be accepted, kept current from the dashboard's live
// streams; new ones are announced with a toast that opens them. One holder
// per showing of the tab; dispose() when it leaves.
class OnlineOrderWidgetProvider : public BoardOrdersProvider {
  Q_OBJECT
  Q_DISABLE_COPY(OnlineOrderWidgetProvider)

 public:
  static constexpr int kPerPage = 45;
  static constexpr const char* kOnlineAccess = "access_online_orders";

  // Starts loading the first page and listens to the streams.
  explicit OnlineOrderWidgetProvider(OnlineOrderDeps deps, QObject* parent = nullptr);

  const QList<Order>& orders() const { return rows_; }
  // A chosen change: stored, no request until the user searches.
  void setFilterClients(std::optional<std::vector<Client>> clients);

  // The order types the user may see now: delivery, take-away and table
  // with the online orders permission, tables only without it.
  QStringList allowedOrderTypes() const;

  // The order the order view handed back: replaced in place while it is
  // still pending, removed once accepted, declined, closed or archived.
  void checkAfterOpen(const Order& order);
  // The decline dialog declined this order.
  void onDeclined(const Order& order);
  // The order sheet's report. No order: the server saved without answering
  // one, so the list is read again.
  void onRegisterSaved(const std::optional<Order>& saved);
  void stopNotifySong();

  Json requestBody(int page) const override;

 protected:
  // Every load stops the new-order sound first.
  void beforeLoad() override;

 private:
  void onNewOrder(const Order& order);
  void onOrderUpdated(const Order& order);
  void onWaiterCallChanged(const WaiterCallChangedEvent& event);

  std::function<void()> stopNotifySong_;
  std::function<bool(const QString&)> hasPermission_;
};

}  // namespace zunaro
