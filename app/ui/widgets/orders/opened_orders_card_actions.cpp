/*
 * Runs what the open orders' cards and the batch bar ask for: each action opens a sheet or dialog
 * over the tab, and its answer goes to the holder, which changes the list. The answers arrive
 * later, when the tab may be gone, so the callbacks carry guarded pointers to the holder and check
 * them before use. The card menu goes through popUpMenuClick, which passes its value on to the
 * register, decline or delete action. The batch close wires a provider, its dialog and the payment
 * picker together.
 */
#include "widgets/orders/opened_orders_card_actions.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "provider/close_batch_modal_provider.h"
#include "provider/order_filter_sort_modal_provider.h"
#include "utils/fire_and_forget.h"
#include "utils/order_utils/order_utils.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/orders/close_batch_modal.h"
#include "widgets/orders/order_filter_sort_modal.h"
#include "widgets/payments/payment_method_widget_select.h"

namespace zunaro {
namespace {

// The payment picker of the batch close dialog as a task: it completes with
// the picker's choice, or nothing when the picker closed without one.
QCoro::Task<QList<PaymentMethod>> pickPaymentMethod(QPointer<QWidget> context, Api* api,
                                                    Feedback* feedback) {
  // With the tab or the REST client gone there is nothing to pick from, and the batch dialog gets
  // an empty list, the same answer as a picker closed without a choice.
  if (!context || !api) co_return {};
  // Shared between this coroutine, which is suspended while the picker is open, and the callback
  // that fills it, so the list lives as long as either of them does.
  auto chosen = std::make_shared<QList<PaymentMethod>>();
  PaymentMethodWidgetSelect::pick(
      context, *api, feedback,
      [chosen](const QList<PaymentMethod>& methods) { *chosen = methods; });
  QPointer<QDialog> dialog;
  // The picker is found by its object name among the window's dialogs, so that name has to match
  // the one the picker carries. With several matches the last one is waited for.
  const QList<KitDialog*> open =
      context->window()->findChildren<KitDialog*>(QStringLiteral("paymentMethodPicker"));
  if (!open.isEmpty()) dialog = open.last();
  co_await untilClosed(dialog.data());
  co_return *chosen;
}

// Waits for the dialog and drops its result code, since the provider's callbacks carry the
// outcome.
QCoro::Task<void> showModal(QDialog* dialog) {
  QCoro::Task<int> waiting = DialogService::instance().show(dialog);
  co_await std::move(waiting);
}
}  // namespace

// feedback_ is read from the member board_, not from the parameter, which has been moved from by
// then. board_ therefore has to stay declared before feedback_.
OpenedOrdersCardActions::OpenedOrdersCardActions(OpenedOrdersWidgetProvider* holder,
                                                 OrderBoardDeps board, QWidget* view)
    : QObject(view),
      holder_(holder),
      board_(std::move(board)),
      feedback_(*board_.feedback),
      view_(view) {}

// The position serves here to tell a new order from an existing one: no value means new, and any
// value, even -1, means existing.
void OpenedOrdersCardActions::openRegister(std::optional<Order> order, std::optional<int> position,
                                           bool canChange) {
  toastWhatFails(
      &feedback_,
      [&] {
        QPointer<OpenedOrdersWidgetProvider> holder = holder_;
        Feedback* feedback = &feedback_;
        const bool isNew = !position.has_value();
        // Read before the order is moved into the call below. A register opened without an order
        // starts with the local type.
        const OrderTypeEnum initialType = order ? order->orderType : OrderTypeEnum::local;
        OrderUtils::OnSave onSave = [holder, feedback, isNew](std::optional<Order> saved,
                                                              bool openOrder) {
          // The save comes back after this method has returned, so the holder may be gone or
          // disposed by then.
          if (!holder || holder->isDisposed()) return;
          holder->onOrderSaved(saved, isNew);
          // A save without an order still reaches the holder above, but there is nothing to open.
          if (!saved || !openOrder) return;
          const int last = int(holder->items().size()) - 1;
          fireAndForget(
              OrderUtils::openOrder(*feedback, last, *saved, [holder](const Order& returned, int) {
                if (holder) holder->replaceItem(returned);
              }));
        };
        OrderUtils::openRegister(board_, canChange, view_, std::move(onSave), std::move(order),
                                 initialType,
                                 /*tableDisabled=*/true);
      },
      ToastOverlayTypeEnum::error);
}

void OpenedOrdersCardActions::popUpMenuClick(const Order& order, int position,
                                             const QString& value) {
  toastWhatFails(
      &feedback_,
      [&] {
        if (value == QStringLiteral("delete")) {
          alertDelete(order, position);
        } else if (value == QStringLiteral("update")) {
          // A table order is opened with canChange false; the other types pass true.
          openRegister(order, position, order.orderType != OrderTypeEnum::table);
        } else if (value == QStringLiteral("inactivate")) {
          declineOrderModal(order);
        } else {
          feedback_.toast(QStringLiteral("Método não implementado ainda"),
                          ToastOverlayTypeEnum::error);
        }
      },
      ToastOverlayTypeEnum::error);
}

void OpenedOrdersCardActions::declineOrderModal(const Order& order) {
  // The decline callback is built before the dialog exists, so it shares a slot that is filled
  // once the call returns. The slot holds a guarded pointer, which is null again if the dialog is
  // destroyed first.
  QPointer<OpenedOrdersWidgetProvider> holder = holder_;
  // The sheet is closed by whoever hears the decline.
  auto sheet = std::make_shared<QPointer<QDialog>>();
  *sheet = OrderUtils::declineOrderModal(
      board_, view_,
      [holder, sheet](const Order& declined) {
        if (holder) holder->removeDeclined(declined);
        if (*sheet) (*sheet)->accept();
      },
      order);
}

void OpenedOrdersCardActions::alertDelete(const Order& order, int position) {
  QPointer<OpenedOrdersWidgetProvider> holder = holder_;
  // The order is captured by value because the caller's reference may not last until the user
  // confirms. The delete goes by the order, so the position handed back is ignored.
  OrderUtils::alertDelete(feedback_, position, order, [holder, order](int) {
    if (holder) fireAndForget(holder->_deleteOrder(order));
  });
}

QCoro::Task<void> OpenedOrdersCardActions::showSortModal() {
  QPointer<OpenedOrdersCardActions> self(this);
  if (!holder_) co_return;
  try {
    QCoro::Task<std::optional<OrderSortType>> asked =
        OrderFilterSortModal::choose(DialogService::instance(), holder_->filter().sortBy);
    const std::optional<OrderSortType> chosen = co_await std::move(asked);
    // While the sheet was open the actions or the holder may have been destroyed, hence both
    // checks after the wait. A sheet closed without a choice leaves the sort as it was.
    if (!self || !self->holder_ || !chosen) co_return;
    self->holder_->setSortType(*chosen);
  } catch (const std::exception& error) {
    if (self) self->feedback_.toast(QString::fromUtf8(error.what()));
  }
}

void OpenedOrdersCardActions::openCloseBatchModal() {
  if (!holder_) return;
  toastWhatFails(
      &feedback_,
      [&] {
        QPointer<OpenedOrdersWidgetProvider> holder = holder_;
        const AuthProvider* auth = board_.session;
        // Without a session the payment method is not required.
        const bool required = auth && auth->user().company.configuration.paymentMethodRequired;
        auto* provider = new CloseBatchModalProvider(
            [holder](std::optional<PaymentMethod> method) {
              if (holder) fireAndForget(holder->_closeSelectedOrders(std::move(method)));
            },
            required, &feedback_);
        // The picker can be asked for long after this method has returned, so the tab is passed as
        // a guarded pointer, which pickPaymentMethod tests first.
        QPointer<QWidget> context(view_);
        Api* api = board_.api;
        Feedback* feedback = &feedback_;
        provider->setPaymentPicker(
            [context, api, feedback] { return pickPaymentMethod(context, api, feedback); });
        auto* dialog = new CloseBatchModal(provider, view_->window());
        fireAndForget(showModal(dialog));
      },
      ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
