#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "models/order.h"
#include "models/order_filter.h"
#include "provider/notifier_default.h"
#include "provider/optimistic_removal.h"
#include "provider/paged_list_loader.h"

namespace zunaro {

class Api;
class DashboardStreams;
class Feedback;
enum class ToastOverlayTypeEnum;

// What the tables holder works with. All references must outlive it.
struct TablesOrderDeps {
  Api& api;
  DashboardStreams& streams;
  Feedback& feedback;
};

// The state of the dashboard's tables tab: the company's free tables (table
// orders made in the system that nobody has opened), in name order, kept
// current from the dashboard's live streams. One holder per showing of the
// tab; dispose() when it leaves.
class TablesOrderWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(TablesOrderWidgetProvider)

 public:
  static constexpr int kPerPage = 45;

  // Starts loading the first page and listens to the streams.
  explicit TablesOrderWidgetProvider(TablesOrderDeps deps, QObject* parent = nullptr);
  ~TablesOrderWidgetProvider() override;

  // Loads the page the pagination names. A reply that arrives after a later
  // load started is dropped.
  [[nodiscard]] QCoro::Task<void> loadItems();
  // The next page, unless one is loading or the last is loaded.
  void loadMore() { loader_.loadMore(); }
  // Stores the filter and loads again from the first page.
  [[nodiscard]] QCoro::Task<void> searchFilter(OrderFilter filter);
  // Back to the first page and load it (pull to refresh, retry).
  [[nodiscard]] QCoro::Task<void> reload();

  const QList<Order>& tables() const { return tables_; }
  const OrderFilter& filter() const { return filter_; }
  // A typed change: stored, no request until the user searches.
  void setFilterName(const QString& name);

  // The order the order view handed back: replaced in place while it is
  // still a free table, removed otherwise.
  void updateOrder(const Order& order);
  // The order sheet's report. No order: the server saved without answering
  // one, so the list is read again. isNew: the sheet was opened by the add
  // button.
  void onRegisterSaved(const std::optional<Order>& saved, bool isNew);
  // Removes the table at once and asks the server to delete it; on any
  // failure it comes back at its old place with a toast.
  [[nodiscard]] QCoro::Task<void> _deleteOrder(Order order);

  // The body of the list request for a page.
  Json requestBody(int page) const;
  // Whether an order is a free table: not open, not closed, not deleted,
  // not archived, not canceled.
  static bool isFreeTable(const Order& order);

  void dispose() override;

 Q_SIGNALS:
  // A load whose reply was applied (not a dropped one) has ended.
  void loadEnded();

 private:
  void _applyOrderEvent(const Order& order);
  void _addOrderToList(const Order& order);
  int indexOf(const QString& id) const;
  void toast(const QString& message, std::optional<ToastOverlayTypeEnum> type);

  Api& api_;
  DashboardStreams& streams_;
  Feedback& feedback_;
  OrderFilter filter_;
  QList<Order> tables_;
  PagedListLoader<Order> loader_;
  OptimisticRemoval<Order, QString> removal_;
  QList<QMetaObject::Connection> subscriptions_;
};

}  // namespace zunaro
