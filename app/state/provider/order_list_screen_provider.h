#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>

#include "feedback/feedback.h"
#include "models/order.h"
#include "models/order_filter.h"
#include "provider/notifier_default.h"
#include "provider/optimistic_removal.h"
#include "provider/paged_list_loader.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class ErrorLogger;
class PreferencesStore;
struct ApiError;

// What the closed and archived order lists work with. All references must
// outlive the holder.
struct OrderListDeps {
  Api& api;
  PreferencesStore& store;
  Feedback& feedback;
  // The delete confirmation: runs onConfirm when the user agrees. The screen
  // hands in the board's dialog; empty: deletes without asking.
  std::function<void(const Order& order, int index, std::function<void()> onConfirm)> askDelete;
  ErrorLogger* logger{};  // an unknown stored sort order is reported here
};

// The common state of the closed and archived order lists: a filter on
// today's date range, the orders page by page, the order view's hand-back
// and the delete with its undo on failure. Subclasses say which orders the
// list asks for, whether the dates are checked first and which returned
// orders stay. Construction starts the first load.
class OrderListScreenProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(OrderListScreenProvider)

 public:
  static constexpr int kPerPage = 45;

  ~OrderListScreenProvider() override;

  // The REST client the list reads through (its screen's pickers use it too).
  Api& api() const { return api_; }
  // The filter the filter bar edits in place.
  OrderFilter& filter() { return filter_; }
  const OrderFilter& filter() const { return filter_; }
  const QList<Order>& items() const { return items_; }

  // Loads the page the paging asks for. A reply that arrives after a later
  // load started is dropped.
  [[nodiscard]] QCoro::Task<void> loadItems();
  // The filter bar's search: takes the filter and starts over from page 1.
  void onFilter(const OrderFilter& filter);
  // The refresh gesture: starts over from page 1.
  void reload();
  // The next page, when the paging has one and none is loading.
  void loadMore();

  // An order the order view handed back.
  void replaceItem(const Order& order);
  // A card menu action ("delete"; subclasses add theirs).
  virtual void popUpMenuClick(const Order& order, int index, const QString& action);
  void alertDelete(const Order& order, int index);
  // Removes the order at once and deletes it; on failure it comes back at
  // its former position with a toast.
  [[nodiscard]] QCoro::Task<void> deleteOrder(Order order);

  void dispose() override;

  // The list request of a page, keys in the order the server documents.
  virtual Json requestBody(int page) const = 0;

 Q_SIGNALS:
  // A load whose outcome was applied (not a dropped one) has ended.
  void loadEnded();

 protected:
  explicit OrderListScreenProvider(OrderListDeps deps, QObject* parent = nullptr);
  // The first load; subclasses call it at the end of their constructor.
  void start();

  // Whether the filter may be sent; false stops the load (and says why).
  virtual bool checkFilter() { return true; }
  // Whether an order handed back by the order view stays on the list.
  virtual bool keepsReturned(const Order& order) const = 0;

  int indexOf(const QString& id) const;
  void putInPlace(const Order& order);
  void toast(const QString& message, std::optional<ToastOverlayTypeEnum> type);
  Feedback& feedbackRef() { return feedback_; }

 private:
  Api& api_;
  Feedback& feedback_;
  std::function<void(const Order&, int, std::function<void()>)> askDelete_;
  OrderFilter filter_;
  QList<Order> items_;
  PagedListLoader<Order> loader_;
  OptimisticRemoval<Order, QString> removal_;
};

// The closed orders of a date range ("/order/closed"), most recently closed
// first; the dates must be real ones before anything is sent.
class ClosedOrdersScreenProvider : public OrderListScreenProvider {
  Q_OBJECT

 public:
  explicit ClosedOrdersScreenProvider(OrderListDeps deps, QObject* parent = nullptr);
  Json requestBody(int page) const override;

 protected:
  bool checkFilter() override;
  bool keepsReturned(const Order& order) const override;
};

// The archived orders of a date range ("/order/archived") in the stored
// sort order; dates are sent as typed. Editing goes through the order
// sheet, which the screen opens (openRegister).
class ArchivedOrdersScreenProvider : public OrderListScreenProvider {
  Q_OBJECT

 public:
  explicit ArchivedOrdersScreenProvider(OrderListDeps deps, QObject* parent = nullptr);
  Json requestBody(int page) const override;

  // "update" opens the order sheet through this hook (set by the screen).
  void popUpMenuClick(const Order& order, int index, const QString& action) override;
  void setOpenRegister(std::function<void(const Order&)> openRegister) {
    openRegister_ = std::move(openRegister);
  }
  void openRegister(const Order& order);
  // The sheet's report: the saved order takes its entry's place whatever its
  // state; none (saved without an answer) reloads the list.
  void onSaved(const std::optional<Order>& order);

 protected:
  bool keepsReturned(const Order& order) const override;

 private:
  std::function<void(const Order&)> openRegister_;
};

}  // namespace zunaro
