#include "widgets/orders/opened_orders_widget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include <QCoroSignal>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "provider/auth_provider.h"
#include "provider/opened_orders_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/order_utils/order_axis_utils.h"
#include "utils/order_utils/order_utils.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/offline_data_banner.h"
#include "widgets/kit/scroll_load_more.h"
#include "utils/text_editing_controller.h"
#include "widgets/orders/batch_mode_bar.h"
#include "widgets/orders/close_batch_modal.h"
#include "widgets/orders/order_filter_sort_modal.h"
#include "provider/order_filter_sort_modal_provider.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"
#include "widgets/payments/payment_method_widget_select.h"
#include "zunaro/kds_settings.h"

// What the open orders' cards and the batch bar ask for: the order register,
// the card menu, decline, delete, the sort sheet and the batch close.

namespace zunaro {
namespace {

// The payment picker of the batch close dialog as a task: it completes with
// the picker's choice, or nothing when the picker closed without one.
QCoro::Task<QList<PaymentMethod>> pickPaymentMethod(QPointer<QWidget> context, Api* api,
                                                    Feedback* feedback) {
  if (!context || !api) co_return {};
  auto chosen = std::make_shared<QList<PaymentMethod>>();
  PaymentMethodWidgetSelect::pick(
      context, *api, feedback,
      [chosen](const QList<PaymentMethod>& methods) { *chosen = methods; });
  QPointer<QDialog> dialog;
  const QList<KitDialog*> open =
      context->window()->findChildren<KitDialog*>(QStringLiteral("paymentMethodPicker"));
  if (!open.isEmpty()) dialog = open.last();
  co_await untilClosed(dialog.data());
  co_return *chosen;
}

QCoro::Task<void> showModal(QDialog* dialog) {
  QCoro::Task<int> waiting = DialogService::instance().show(dialog);
  co_await std::move(waiting);
}
}  // namespace

// ---- card actions ------------------------------------------------------------

void OpenedOrdersWidget::openRegister(std::optional<Order> order, std::optional<int> position,
                                      bool canChange) {
  toastWhatFails(
      &feedback_,
      [&] {
        QPointer<OpenedOrdersWidgetProvider> holder = holder_;
        Feedback* feedback = &feedback_;
        const bool isNew = !position.has_value();
        const OrderTypeEnum initialType = order ? order->orderType : OrderTypeEnum::local;
        OrderUtils::OnSave onSave = [holder, feedback, isNew](std::optional<Order> saved,
                                                              bool openOrder) {
          if (!holder || holder->isDisposed()) return;
          holder->onOrderSaved(saved, isNew);
          if (!saved || !openOrder) return;
          const int last = int(holder->items().size()) - 1;
          fireAndForget(
              OrderUtils::openOrder(*feedback, last, *saved, [holder](const Order& returned, int) {
                if (holder) holder->replaceItem(returned);
              }));
        };
        OrderUtils::openRegister(board_, canChange, this, std::move(onSave), std::move(order),
                                 initialType,
                                 /*tableDisabled=*/true);
      },
      ToastOverlayTypeEnum::error);
}

void OpenedOrdersWidget::popUpMenuClick(const Order& order, int position, const QString& value) {
  toastWhatFails(
      &feedback_,
      [&] {
        if (value == QStringLiteral("delete")) {
          alertDelete(order, position);
        } else if (value == QStringLiteral("update")) {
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

void OpenedOrdersWidget::declineOrderModal(const Order& order) {
  QPointer<OpenedOrdersWidgetProvider> holder = holder_;
  // The sheet is closed by whoever hears the decline.
  auto sheet = std::make_shared<QPointer<QDialog>>();
  *sheet = OrderUtils::declineOrderModal(
      board_, this,
      [holder, sheet](const Order& declined) {
        if (holder) holder->removeDeclined(declined);
        if (*sheet) (*sheet)->accept();
      },
      order);
}

void OpenedOrdersWidget::alertDelete(const Order& order, int position) {
  QPointer<OpenedOrdersWidgetProvider> holder = holder_;
  OrderUtils::alertDelete(feedback_, position, order, [holder, order](int) {
    if (holder) fireAndForget(holder->_deleteOrder(order));
  });
}

QCoro::Task<void> OpenedOrdersWidget::showSortModal() {
  QPointer<OpenedOrdersWidget> self(this);
  if (!holder_) co_return;
  try {
    QCoro::Task<std::optional<OrderSortType>> asked =
        OrderFilterSortModal::choose(DialogService::instance(), holder_->filter().sortBy);
    const std::optional<OrderSortType> chosen = co_await std::move(asked);
    if (!self || !self->holder_ || !chosen) co_return;
    self->holder_->setSortType(*chosen);
  } catch (const std::exception& error) {
    if (self) self->feedback_.toast(QString::fromUtf8(error.what()));
  }
}

void OpenedOrdersWidget::openCloseBatchModal() {
  if (!holder_) return;
  toastWhatFails(
      &feedback_,
      [&] {
        QPointer<OpenedOrdersWidgetProvider> holder = holder_;
        const bool required = auth_ && auth_->user().company.configuration.paymentMethodRequired;
        auto* provider = new CloseBatchModalProvider(
            [holder](std::optional<PaymentMethod> method) {
              if (holder) fireAndForget(holder->_closeSelectedOrders(std::move(method)));
            },
            required, &feedback_);
        QPointer<QWidget> context(this);
        Api* api = board_.api;
        Feedback* feedback = &feedback_;
        provider->setPaymentPicker(
            [context, api, feedback] { return pickPaymentMethod(context, api, feedback); });
        auto* dialog = new CloseBatchModal(provider, window());
        fireAndForget(showModal(dialog));
      },
      ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
