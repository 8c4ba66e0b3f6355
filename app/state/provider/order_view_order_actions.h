#pragma once

#include <QList>
#include <QObject>

#include <QCoroTask>

#include "models/order.h"
#include "service/api/api_reply.h"
#include "provider/order_view_prompts.h"

namespace zunaro {

class OrderViewLineActions;

// The order view's actions on the order as a whole: serving a table,
// unlocking a printed order, answering a waiter call, the attendant,
// delivery, reopening, declining. The actions that open dialogs of other
// screens go through the view's prompts; a dialog's changed order replaces
// the one on screen. Made and owned by the order view's holder.
class OrderViewOrderActions : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(OrderViewOrderActions)

 public:
  // `lines` runs the options sheet's line transfer; it must outlive it.
  OrderViewOrderActions(OrderViewActionDeps deps, OrderViewLineActions& lines,
                        QObject* parent = nullptr);

  [[nodiscard]] QCoro::Task<void> unlockOrder();
  [[nodiscard]] QCoro::Task<void> startService();
  [[nodiscard]] QCoro::Task<void> stopService();
  [[nodiscard]] QCoro::Task<void> finishCleaning();
  [[nodiscard]] QCoro::Task<void> confirmWaiterCall();
  [[nodiscard]] QCoro::Task<void> changeAttendant();
  [[nodiscard]] QCoro::Task<void> alertConfirmDelevery();
  // Confirms the delivery of these lines (every line when empty).
  [[nodiscard]] QCoro::Task<void> confirmDelivery(QList<qint64> ids);
  [[nodiscard]] QCoro::Task<void> alertConfirmReopen();
  [[nodiscard]] QCoro::Task<void> confirmReopen();
  [[nodiscard]] QCoro::Task<void> bottonSheetCashChangeValue();
  [[nodiscard]] QCoro::Task<void> alertArchiveOrder();
  [[nodiscard]] QCoro::Task<void> onChangeStatus();
  [[nodiscard]] QCoro::Task<void> declineOrderModal();
  [[nodiscard]] QCoro::Task<void> payOrder();
  [[nodiscard]] QCoro::Task<void> alertPercentage();
  [[nodiscard]] QCoro::Task<void> alertDiscount();
  [[nodiscard]] QCoro::Task<void> defineCouvert();
  [[nodiscard]] QCoro::Task<void> splitAccountBottomSheet();
  [[nodiscard]] QCoro::Task<void> openMenu();
  [[nodiscard]] QCoro::Task<void> showNoItemsTutorial();
  // The send-to-kitchen sheet, for an order with lines not sent yet.
  [[nodiscard]] QCoro::Task<void> sendToKitchen();

 private:
  enum class TableAction { start, stop, finishCleaning };

  QCoro::Task<void> runTableAction(TableAction action);
  // Busy while the request runs; its order replaces the one on screen (a
  // success without one reloads it), a refusal shows its errors. Answers
  // whether it succeeded.
  QCoro::Task<bool> applyOrderReply(QCoro::Task<ApiReply<Order>> sent);
  // Opens the dialog; the order it hands back replaces the one on screen
  // (a declined order closes the view).
  QCoro::Task<void> openDialog(OrderViewDialogRequest request);
  QCoro::Task<void> openDialog(OrderViewDialog which);

  OrderViewActionDeps deps_;
  OrderViewLineActions& lines_;
};

}  // namespace zunaro
