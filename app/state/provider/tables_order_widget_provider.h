#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "models/order.h"
#include "provider/board_orders_provider.h"
#include "provider/optimistic_removal.h"

namespace zunaro {

class Api;
class DashboardStreams;
class Feedback;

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
class TablesOrderWidgetProvider : public BoardOrdersProvider {
  Q_OBJECT
  Q_DISABLE_COPY(TablesOrderWidgetProvider)

 public:
  static constexpr int kPerPage = 45;

  // Starts loading the first page and listens to the streams.
  explicit TablesOrderWidgetProvider(TablesOrderDeps deps, QObject* parent = nullptr);

  const QList<Order>& tables() const { return rows_; }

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

  Json requestBody(int page) const override;
  // Whether an order is a free table: not open, not closed, not deleted,
  // not archived, not canceled.
  static bool isFreeTable(const Order& order);

 private:
  void _applyOrderEvent(const Order& order);
  void _addOrderToList(const Order& order);

  OptimisticRemoval<Order, QString> removal_;
};

}  // namespace zunaro
