/*
 * Turns the order view's dialog requests into open dialogs, and supplies its loading dialog.
 * orderViewDialogs returns a function that passes money requests on to openOrderMoneyDialog and
 * picks an opener for the others by request kind. The pickers and the line editor defined here
 * report through the callbacks carried in the request, and their task ends with nothing once the
 * dialog has closed; the remaining openers hand back their own task. The returned function keeps a
 * plain pointer to the scope, so the scope has to outlive it and the dialogs it opened, while the
 * context is held weakly and may go away.
 */
#include "pages/order/order_view_dialogs.h"

#include "widgets/additionals/additional_widget_select.h"

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include <qcorosignal.h>

#include "feedback/feedback.h"
#include "main/app_sessions.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "pages/order/order_money_dialogs.h"
#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "utils/pending_payments.h"
#include "singleton/alerts.h"
#include "service/api/order_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/files/file_utils.h"
#include "utils/fire_and_forget.h"
#include "utils/money.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/jumping_dots.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_editing/change_order_item_amount_widget.h"
#include "provider/order_line_session.h"
#include "widgets/order_view/accept_or_decline_online_order_widget.h"
#include "widgets/order_view/archive_order_widget.h"
#include "widgets/order_view/no_items_tutorial_widget.h"
#include "widgets/order_view/order_status_change_widget.h"
#include "widgets/order_view/order_summary_receipt_card.h"
#include "widgets/order_view/send_to_kitchen_modal.h"
#include "widgets/payments/order_payments_widget.h"
#include "widgets/products/product_picker_opener.h"
#include "widgets/users/modal_employee_select.h"

namespace zunaro {
namespace {

// The loading dialog of the order view: three dots on a small card.
class UiLoading : public OrderViewLoading {
 public:
  // Shows the dialog at once and without waiting for it. onDismissed runs only when the dialog
  // finishes without close() having been called, that is, when the user dismissed it.
  UiLoading(QWidget* context, bool dismissible, std::function<void()> onDismissed) {
    auto* dialog = new KitDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("orderViewLoading"));
    dialog->setBarrierDismissible(dismissible);
    auto* column = new QVBoxLayout(dialog->card());
    column->setContentsMargins(32, 28, 32, 28);
    JumpingDots::Options dots;
    dots.size = 10;
    dots.color = KitTheme::current().primary;
    column->addWidget(new JumpingDots(dots, dialog->card()), 0, Qt::AlignCenter);
    dialog_ = dialog;
    // The handler gets its own share of the flag instead of `this`, because the dialog can finish
    // after this object is gone.
    auto closing = closing_;
    QObject::connect(dialog, &QDialog::finished, dialog, [closing, onDismissed](int) {
      if (!*closing && onDismissed) onDismissed();
    });
    // The dialog is passed as a parameter, not captured: the closure is a temporary that dies at
    // the end of this statement, while parameters live on in the coroutine's frame until the
    // dialog closes.
    fireAndForget([](QDialog* shown) -> QCoro::Task<void> {
      co_await DialogService::instance().show(shown);
    }(dialog));
  }
  // Dropping the object closes the dialog, so its owner needs no separate call and onDismissed
  // stays silent.
  ~UiLoading() override { close(); }

  void close() override {
    *closing_ = true;
    if (dialog_ && dialog_->isVisible()) dialog_->accept();
  }

 private:
  // Weak, since the window that is the dialog's parent may delete it first.
  QPointer<QDialog> dialog_;
  std::shared_ptr<bool> closing_ = std::make_shared<bool>(false);
};

// ---- the dialogs -----------------------------------------------------------------

// Whom the order is attended by: the company's employee picker in single
// choice, the current attendant preselected. The picker closes itself once
// it handed its answer over; an empty answer changes nothing.
QCoro::Task<std::optional<Order>> employeePicker(AppScope* scope, QPointer<QWidget> context,
                                                 Order order, std::function<void(qint64)> chosen) {
  if (!context || !scope) co_return std::nullopt;
  QList<User> preselected;
  // The full attendant is preferred. If the order carries only the id, a User with nothing but
  // that id stands in for the preselection; an id of 0 or less in both places preselects nobody.
  if (order.attendant && order.attendant->id > 0) {
    preselected.append(*order.attendant);
  } else if (order.attendantId > 0) {
    User attendant;
    attendant.id = order.attendantId;
    preselected.append(attendant);
  }
  KitDialog* dialog = ModalEmployeeSelect::pick(
      context, employeePickerDepsFrom(*scope), QStringLiteral("selectItem"), std::move(preselected),
      [chosen = std::move(chosen)](const QList<User>& users) {
        // The choice travels through `chosen`, not through the task's result, which is empty
        // whether or not somebody was picked.
        if (!users.isEmpty() && chosen) chosen(users.first().id);
      });
  if (dialog) co_await untilClosed(dialog);
  co_return std::nullopt;
}

// Adds a product by name, price and quantity, saved with the order's other
// new lines in one batch (the catalog picker comes with the product screens).
// The product picker in order mode: the saved lines go to the view, then
// the picker closes.
QCoro::Task<std::optional<Order>> productPicker(AppScope* scope, QPointer<QWidget> context,
                                                Order order,
                                                std::function<void(std::vector<OrderItem>)> added) {
  if (!context) co_return std::nullopt;
  // The callback has to close a dialog that does not exist until openProductPicker returns. Both
  // share this slot, which is filled after the call; a QPointer inside it turns null if the dialog
  // is deleted.
  auto picker = std::make_shared<QPointer<QDialog>>();
  ProductPickerRequest request;
  request.orderId = order.id;
  request.useDeliveryPrice = order.orderType == OrderTypeEnum::delivery;
  request.onSelect = [picker, added](const QList<OrderItem>& lines) {
    // The lines are handed over before the picker closes, so the view has them by the time the
    // awaiting task goes on.
    if (added) added({lines.begin(), lines.end()});
    closePicker(*picker);
  };
  *picker = openProductPicker(*scope, context, std::move(request));
  if (*picker) co_await untilClosed(picker->data());
  co_return std::nullopt;
}

// The line edit sheet; it closes itself once a save succeeded.
QCoro::Task<std::optional<Order>> lineEditor(OrderLineSession session, QPointer<QWidget> context,
                                             OrderItem item,
                                             std::function<QCoro::Task<bool>(OrderItem)> edited) {
  // The context may have vanished between the request and this point. The other openers here make
  // the same check and end with nothing.
  if (!context) co_return std::nullopt;
  QPointer<BottomSheetDialog> sheet = ChangeOrderItemAmountWidget::openSheet(
      context, std::move(item), std::move(edited), std::move(session));
  co_await untilClosed(sheet.data());
  co_return std::nullopt;
}

// The catalogue's add-on picker, limited at first to the category of the
// line's product; the first add-on picked goes to `chosen` and the picker
// closes.
QCoro::Task<std::optional<Order>> additionalPicker(
    AppScope* scope, QPointer<QWidget> context, std::optional<OrderItem> item,
    std::function<QCoro::Task<void>(Additional)> chosen) {
  if (!context || !scope) co_return std::nullopt;
  std::optional<Category> category;
  // Without a line, or with a line that has no product, the category stays empty and the picker
  // gets no category to start from.
  if (item && item->product) category = productCategoryOf(&*item->product);
  KitDialog* dialog = AdditionalWidgetSelect::pick(
      context, &scope->get<Api>(), &scope->get<Feedback>(), std::move(category),
      [chosen = std::move(chosen)](const QList<Additional>& picked) {
        // The callback is itself a coroutine and is not awaited here, so the picker may close
        // while it is still running.
        if (!picked.isEmpty() && chosen) fireAndForget(chosen(picked.first()));
      });
  if (dialog) co_await untilClosed(dialog);
  co_return std::nullopt;
}

QCoro::Task<std::optional<Order>> nothingToShow() {
  co_return std::nullopt;
}

// The payment dialog's collaborators from the scope.
OrderPaymentsDeps paymentsDeps(AppScope& scope) {
  OrderPaymentsDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = &scope.get<Feedback>();
  deps.session = scope.authProvider();
  deps.launcher = scope.get<PluginDirectory>().find<UrlLauncherPlugin>();
  deps.pending = &scope.get<PendingPayments>();
  return deps;
}

}  // namespace

OrderViewDialogs orderViewDialogs(AppScope& scope, QPointer<QWidget> context) {
  AppScope* where = &scope;
  // A plain lambda, not a coroutine: it only returns the task of the opener it chose. The openers
  // above take their arguments by value, so they do not depend on this closure or the request
  // while their dialog is open.
  return [where, context](OrderViewDialogRequest request) -> QCoro::Task<std::optional<Order>> {
    if (isOrderMoneyDialog(request.which))
      return openOrderMoneyDialog(*where, context, std::move(request));
    switch (request.which) {
      case OrderViewDialog::decline:
        return AcceptOrDeclineOnlineOrderWidget::openDeclineForm(paymentsDeps(*where), context,
                                                                 std::move(request.order));
      case OrderViewDialog::attendant:
        return employeePicker(where, context, std::move(request.order),
                              std::move(request.employeeChosen));
      case OrderViewDialog::selectProduct:
        return productPicker(where, context, std::move(request.order),
                             std::move(request.linesAdded));
      case OrderViewDialog::changeAmount:
        // A request to edit a line without a line opens nothing and completes at once, like an
        // unknown kind.
        if (!request.item) break;
        return lineEditor(orderLineSessionFrom(*where), context, std::move(*request.item),
                          std::move(request.lineEdited));
      case OrderViewDialog::addAdditional:
        return additionalPicker(where, context, std::move(request.item),
                                std::move(request.additionalChosen));
      case OrderViewDialog::archive:
        return ArchiveOrderWidget::open(where->get<Api>(), &where->get<Feedback>(), context,
                                        std::move(request.order));
      case OrderViewDialog::deliveryStatus:
        return OrderStatusChangeWidget::open(
            where->get<Api>(), &where->get<Feedback>(),
            [](const Json& reply) { fireAndForget(Alerts::showAlertListError(reply)); }, context,
            std::move(request.order));
      case OrderViewDialog::noItemsTutorial:
        // Opened without waiting: the request completes at once with nothing while the tutorial
        // may still be on screen.
        NoItemsTutorialWidget::open(context);
        break;
      case OrderViewDialog::sendToKitchen:
        return SendToKitchenModal::open(context, where->get<Api>(), where->get<Feedback>(),
                                        std::move(request.order));
      case OrderViewDialog::payment:
        return OrderPaymentsWidget::open(paymentsDeps(*where), DialogService::instance(),
                                         std::move(request.order));
      default:
        break;
    }
    return nothingToShow();
  };
}

OrderViewShowLoading orderViewLoading(QPointer<QWidget> context) {
  return [context](bool dismissible,
                   std::function<void()> onDismissed) -> std::unique_ptr<OrderViewLoading> {
    // Gives null when the context is gone, so the caller has to check before it uses the result.
    if (!context) return nullptr;
    return std::make_unique<UiLoading>(context, dismissible, std::move(onDismissed));
  };
}

}  // namespace zunaro
