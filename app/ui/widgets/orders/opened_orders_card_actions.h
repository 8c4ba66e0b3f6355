#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "models/order.h"
#include "provider/opened_orders_widget_provider.h"
#include "widgets/orders/order_board_deps.h"

class QWidget;

namespace zunaro {

class Feedback;

// What the open orders' cards and the batch bar ask for: the order register,
// the card menu, decline, delete, the sort sheet and the batch close. The
// holder keeps the state they change; the sheets and dialogs open over the
// tab.
class OpenedOrdersCardActions : public QObject {
  Q_OBJECT

 public:
  // The holder must outlive the tab; the board's feedback must be set; its
  // session may be null. `view`, the tab, owns the actions.
  OpenedOrdersCardActions(OpenedOrdersWidgetProvider* holder, OrderBoardDeps board, QWidget* view);

  void openRegister(std::optional<Order> order, std::optional<int> position, bool canChange = true);
  void popUpMenuClick(const Order& order, int position, const QString& value);
  void declineOrderModal(const Order& order);
  void alertDelete(const Order& order, int position);
  [[nodiscard]] QCoro::Task<void> showSortModal();
  void openCloseBatchModal();

 private:
  QPointer<OpenedOrdersWidgetProvider> holder_;
  OrderBoardDeps board_;
  Feedback& feedback_;
  QWidget* view_{};
};

}  // namespace zunaro
