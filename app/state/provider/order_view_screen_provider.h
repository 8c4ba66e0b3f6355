#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/order.h"
#include "models/order_events.h"
#include "utils/json.h"
#include "provider/notifier_default.h"
#include "provider/order_on_screen.h"
#include "provider/order_view_line_actions.h"
#include "provider/order_view_order_actions.h"
#include "provider/order_view_print_actions.h"
#include "provider/order_view_printing.h"
#include "provider/order_view_prompts.h"

namespace zunaro {

class Api;
class DashboardStreams;
class Feedback;
struct ApiError;

// What the order view's holder works with. All references must outlive it.
struct OrderViewDeps {
  Api& api;
  DashboardStreams& streams;
  Feedback& feedback;
  std::function<void()> stopNotifySong;  // the new-order sound; may be empty
  // The alert listing a refused reply's errors; a toast of its message when
  // empty.
  std::function<void(const Json& reply)> replyErrors{};
  // Unset: the actions that need a dialog do nothing.
  OrderViewDialogs dialogs{};
  // Unset: no loading dialog is shown.
  OrderViewShowLoading showLoading{};
  // The company's kitchen display switch.
  std::function<bool()> useKds{};
  // The print sheet, the documents' session and the printer transports.
  OrderViewPrinting printing{};
};

// The "/order" route's arguments, read leniently: a value of the wrong type
// counts as absent, so a malformed call opens an empty view instead of
// failing. `readOnly` holds only for the boolean true.
struct OrderViewArguments {
  QString id;
  std::optional<Order> order;
  bool readOnly{false};

  static OrderViewArguments fromRoute(const QVariant& arguments);
};

// The state of the order view: the one order on screen (this holder is its
// only writer), its loading, error and offline states, the tab of the item
// side and the check marks of the lines. It follows the dashboard's waiter
// calls for its own order. What the view's controls do lives in three
// parts it makes and owns, each reached through it: the actions on single
// lines, on the whole order and the printing. One holder per showing of
// the view; dispose() when the page leaves.
class OrderViewScreenProvider : public NotifierDefault, private OrderOnScreen {
  Q_OBJECT
  Q_DISABLE_COPY(OrderViewScreenProvider)

 public:
  // Shown when the server refuses a deleted order without a message.
  static const QString kDeletedOrderText;

  // A handed-over order is shown at once; it is fetched again unless
  // `readOnly` (the board opens deleted orders that way). With only an id
  // the view loads.
  OrderViewScreenProvider(OrderViewDeps deps, QString id, std::optional<Order> order, bool readOnly,
                          QObject* parent = nullptr);
  static std::unique_ptr<OrderViewScreenProvider> fromRouteArguments(const QVariant& arguments,
                                                                     OrderViewDeps deps);
  ~OrderViewScreenProvider() override;

  // Fetches the order on screen again (also stops a ringing new-order
  // sound). Never throws: a failure ends in the error state (nothing on
  // hand, or the order was deleted) or the offline state (an order on hand).
  // A reply that arrives after a later load started is dropped.
  [[nodiscard]] QCoro::Task<void> loadOrder() override;

  const Order& order() const override { return order_; }
  // Replaces the order; its lines come without check marks.
  void setOrder(Order order) override;

  bool readOnly() const { return readOnly_; }
  // An order is on hand: handed over or loaded.
  bool loaded() const { return loaded_; }

  // The error view's text; none: the generic error view with a retry.
  const std::optional<QString>& error() const { return error_; }
  void setError(std::optional<QString> text) { setAndNotify(error_, std::move(text)); }

  // The latest load failed and the view shows the order it already had.
  bool isOfflineData() const { return isOfflineData_; }
  // Only ever sets the flag; a successful load clears it.
  void setIsOfflineData();
  bool offlineBannerDismissed() const { return offlineBannerDismissed_; }
  void dismissOfflineBanner();

  // Tabs of the item side. The view owns the pager and its animation.
  int tabIndex() const { return tabIndex_; }
  // A tab chosen in the tab bar: stored, and the view asked to move there.
  void setTab(int index);
  // The pager came to rest on a page: stored, nothing to animate.
  void onTabPageChanged(int index);

  // Sets or clears the check mark of the line at that position. A position
  // outside the lines is reported in a toast and changes nothing.
  void checkItem(int index, bool value);
  bool hasMarkedItems() const override { return hasMarkedItems_; }

  // Counts the orders setOrder put in place, so the view rebuilds its line
  // cards only for another order and not for a check mark or a waiter call.
  quint64 orderRevision() const { return orderRevision_; }

  // The order was declined: the view closes, handing it to its opener.
  void declineOrder(Order order) override;

  // ---- what the view's controls call ---------------------------------------
  OrderViewLineActions& lineActions() { return lineActions_; }
  OrderViewOrderActions& orderActions() { return orderActions_; }
  OrderViewPrintActions& printActions() { return printActions_; }

  void dispose() override;

 Q_SIGNALS:
  // setTab changed the tab: the view animates its pager to that page.
  void tabAnimationRequested(int index);
  // A load whose reply was applied (not a dropped one) has ended.
  void loadEnded();
  // The view should close and hand this order to whoever opened it.
  void closeRequested(const zunaro::Order& order);

 private:
  // What the parts change through.
  Order& changeOrder() override { return order_; }
  void orderChanged() override { notifyListeners(); }
  void setBusy(bool busy) override;
  bool viewDisposed() const override { return isDisposed(); }

  // What its parts work with.
  OrderViewActionDeps actionDeps(const OrderViewDeps& deps);
  void onWaiterCallChanged(const WaiterCallChangedEvent& event);
  void applyFailure(const ApiError& error);

  Api& api_;
  DashboardStreams& streams_;
  Feedback& feedback_;
  std::function<void()> stopNotifySong_;

  QMetaObject::Connection waiterCallSubscription_;
  bool readOnly_{false};
  std::optional<QString> error_;
  bool loaded_{false};
  bool isOfflineData_{false};
  bool offlineBannerDismissed_{false};
  bool hasMarkedItems_{false};
  int tabIndex_{0};
  quint64 orderRevision_{0};
  Order order_;
  quint64 loadGeneration_{0};

  // Declared after the order they change, so they go first.
  OrderViewPrompts prompts_;
  OrderViewPrintActions printActions_;
  OrderViewLineActions lineActions_;
  OrderViewOrderActions orderActions_;
};

}  // namespace zunaro
