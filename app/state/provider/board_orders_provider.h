#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "models/order.h"
#include "models/order_events.h"
#include "models/order_filter.h"
#include "provider/notifier_default.h"
#include "provider/paged_list_loader.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class DashboardStreams;
class Feedback;
enum class ToastOverlayTypeEnum;

// What the board's order tabs (open orders, tables, online orders) have in
// common: one paged list of orders read with the tab's own request body,
// the dashboard's live streams it listens to while it is shown, the search
// filter and the toasts. One holder per showing of a tab; dispose() when it
// leaves.
class BoardOrdersProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(BoardOrdersProvider)

 public:
  ~BoardOrdersProvider() override;

  // The body of the list request for a page.
  virtual Json requestBody(int page) const = 0;

  // Loads the page the pagination names. A reply that arrives after a later
  // load started is dropped.
  [[nodiscard]] QCoro::Task<void> loadItems();
  // The next page, unless one is loading or the last is loaded.
  void loadMore() { loader_.loadMore(); }
  // Stores the filter and loads again from the first page.
  [[nodiscard]] QCoro::Task<void> searchFilter(OrderFilter filter);
  // Back to the first page and load it (pull to refresh, retry).
  [[nodiscard]] QCoro::Task<void> reload();

  const OrderFilter& filter() const { return filter_; }
  // A typed change: stored, no request until the user searches.
  void setFilterName(const QString& name) { filter_.name = name; }

  void dispose() override;

 Q_SIGNALS:
  // A load whose reply was applied (not a dropped one) has ended.
  void loadEnded();

 protected:
  // `apply` places a page in the list (empty: a first page replaces the
  // rows, a later one is appended). Neither it nor `rules` may be called
  // before the derived holder is built; loading starts with the derived
  // constructor's loadItems().
  BoardOrdersProvider(Api& api, DashboardStreams& streams, Feedback& feedback, OrderFilter filter,
                      PagedListLoader<Order>::Apply apply, PagedListRules rules, QObject* parent);

  // Done first by every load (the new-order sound, the offline copy).
  virtual void beforeLoad() {}

  // Listens to one of the dashboard's streams until dispose(). `slot` is a
  // member of the derived holder or a functor.
  template <typename Signal, typename Slot>
  void listen(Signal signal, Slot slot) {
    if constexpr (std::is_member_function_pointer_v<Slot>) {
      using Holder = typename QtPrivate::FunctionPointer<Slot>::Object;
      subscriptions_ << connect(&streams_, signal, static_cast<Holder*>(this), slot);
    } else {
      subscriptions_ << connect(&streams_, signal, this, std::move(slot));
    }
  }

  // Asks the server to delete an order: nothing when it did, else the
  // message to show (its refusal, or what failed on the way).
  [[nodiscard]] static QCoro::Task<std::optional<QString>> deleteOnServer(Api& api, QString id);

  int indexOf(const QString& id) const;
  // A waiter call raised or answered for a listed order: its fields copied
  // onto the order. Answers the order's row; -1 when it is not listed.
  int applyWaiterCall(const WaiterCallChangedEvent& event);
  void toast(const QString& message, std::optional<ToastOverlayTypeEnum> type);
  // Runs a change of the rows; an exception it throws ends it and is shown
  // as a toast of `type`.
  template <typename Change>
  void guarded(Change change, std::optional<ToastOverlayTypeEnum> type) {
    try {
      change();
    } catch (const std::exception& error) {
      toast(exceptionText(error), type);
    }
  }
  // A listed order takes the new data and listeners are told; false when
  // it is not listed.
  bool replaceListed(const Order& order);
  // The order view handed an order back: its row keeps the new data when
  // `keep`, else it leaves the list. Nothing when it is not listed.
  void keepOrDrop(const Order& order, bool keep);
  static QString exceptionText(const std::exception& error) {
    return QString::fromUtf8(error.what());
  }

  Api& api_;
  DashboardStreams& streams_;
  Feedback& feedback_;
  OrderFilter filter_;
  QList<Order> rows_;
  PagedListLoader<Order> loader_;

 private:
  void dropStreams();

  QList<QMetaObject::Connection> subscriptions_;
};

}  // namespace zunaro
