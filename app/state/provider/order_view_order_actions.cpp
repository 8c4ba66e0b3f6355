// The order view's actions on the order as a whole: serving a table,
// unlocking a printed order, answering a waiter call, declining. The
// actions that open dialogs of other screens go through the view's dialogs.
#include "provider/order_view_screen_provider.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

constexpr qint64 kAlreadyClaimed = 409;

// A success whose `data` held no order: the caller loads the order again.
bool answeredWithoutOrder(const ApiError& error) {
  return error.kind == ApiErrorKind::Malformed;
}

}  // namespace

void OrderViewScreenProvider::showReplyErrors(const ApiError& error) {
  if (error.handled || error.kind == ApiErrorKind::Cancelled) return;
  if (replyErrors_ && !error.body.is_null()) {
    replyErrors_(error.body);
    return;
  }
  feedback_.toast(error.message, ToastOverlayTypeEnum::error);
}

void OrderViewScreenProvider::setBusy(bool busy) {
  if (isDisposed()) return;
  setIsLoading(busy);
}

QCoro::Task<void> OrderViewScreenProvider::runTableAction(TableAction action) {
  QPointer<OrderViewScreenProvider> self(this);
  setBusy(true);
  try {
    QCoro::Task<ApiReply<Order>> sent =
        action == TableAction::start  ? OrderService::startService(api_, order_.id)
        : action == TableAction::stop ? OrderService::stopService(api_, order_.id)
                                      : OrderService::finishCleaning(api_, order_.id);
    ApiReply<Order> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      setOrder(std::move(reply).value());
    } else if (answeredWithoutOrder(reply.error())) {
      fireAndForget(loadOrder());
    } else {
      showReplyErrors(reply.error());
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    feedback_.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) setBusy(false);
}

QCoro::Task<void> OrderViewScreenProvider::startService() {
  return runTableAction(TableAction::start);
}

QCoro::Task<void> OrderViewScreenProvider::stopService() {
  return runTableAction(TableAction::stop);
}

QCoro::Task<void> OrderViewScreenProvider::finishCleaning() {
  return runTableAction(TableAction::finishCleaning);
}

QCoro::Task<void> OrderViewScreenProvider::unlockOrder() {
  QPointer<OrderViewScreenProvider> self(this);
  setBusy(true);
  try {
    QCoro::Task<ApiReply<Order>> sent = OrderService::unlock(api_, order_.id);
    ApiReply<Order> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      // Only the print lock comes from the reply; whatever else it carries
      // waits for the next load.
      const Order& unlocked = reply.value();
      order_.isPrinted = unlocked.isPrinted;
      order_.printedAt = unlocked.printedAt;
      order_.isLocked = unlocked.isLocked;
      feedback_.toast(Translations::tr(QStringLiteral("pedido_desbloqueado")),
                      ToastOverlayTypeEnum::ok);
      notifyListeners();
    } else {
      showReplyErrors(reply.error());
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    feedback_.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) setBusy(false);
}

QCoro::Task<void> OrderViewScreenProvider::confirmWaiterCall() {
  if (!order_.waiterCallId) co_return;
  const qint64 callId = *order_.waiterCallId;
  QPointer<OrderViewScreenProvider> self(this);
  setBusy(true);
  try {
    QCoro::Task<ApiReply<Json>> claimed = OrderService::claimWaiterCall(api_, callId);
    ApiReply<Json> claim = co_await std::move(claimed);
    if (!self) co_return;
    // Another device claimed it first: it is claimed all the same.
    const bool taken = claim.ok() || claim.error().code == kAlreadyClaimed;
    if (!taken) {
      showReplyErrors(claim.error());
    } else {
      QCoro::Task<ApiReply<Json>> finished = OrderService::doneWaiterCall(api_, callId);
      ApiReply<Json> done = co_await std::move(finished);
      if (!self) co_return;
      if (!done.ok()) {
        showReplyErrors(done.error());
      } else {
        order_.waiterCallPending = false;
        order_.waiterCallId.reset();
        order_.waiterCallCreatedAt.reset();
        notifyListeners();
      }
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    feedback_.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) setBusy(false);
}

void OrderViewScreenProvider::declineOrder(Order order) {
  setOrder(std::move(order));
  Q_EMIT closeRequested(order_);
}

// ---- dialogs of other screens ------------------------------------------------

QCoro::Task<void> OrderViewScreenProvider::openDialog(OrderViewDialogRequest request) {
  if (!dialogs_) co_return;
  QPointer<OrderViewScreenProvider> self(this);
  const OrderViewDialog which = request.which;
  try {
    QCoro::Task<std::optional<Order>> shown = dialogs_(std::move(request));
    std::optional<Order> changed = co_await std::move(shown);
    if (!self || !changed) co_return;
    if (which == OrderViewDialog::decline) {
      declineOrder(std::move(*changed));
    } else {
      setOrder(std::move(*changed));
    }
  } catch (const std::exception& error) {
    if (self) feedback_.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> OrderViewScreenProvider::openDialog(OrderViewDialog which) {
  return openDialog(OrderViewDialogRequest{which, order_, std::nullopt, std::nullopt});
}

QCoro::Task<void> OrderViewScreenProvider::changeAttendant() {
  return openDialog(OrderViewDialog::attendant);
}
QCoro::Task<void> OrderViewScreenProvider::alertConfirmDelevery() {
  return openDialog(OrderViewDialog::confirmDelivery);
}
QCoro::Task<void> OrderViewScreenProvider::alertArchiveOrder() {
  return openDialog(OrderViewDialog::archive);
}
QCoro::Task<void> OrderViewScreenProvider::onChangeStatus() {
  return openDialog(OrderViewDialog::deliveryStatus);
}
QCoro::Task<void> OrderViewScreenProvider::declineOrderModal() {
  return openDialog(OrderViewDialog::decline);
}
QCoro::Task<void> OrderViewScreenProvider::payOrder() {
  return openDialog(OrderViewDialog::payment);
}
QCoro::Task<void> OrderViewScreenProvider::alertPercentage() {
  return openDialog(OrderViewDialog::servicePercentage);
}
QCoro::Task<void> OrderViewScreenProvider::alertDiscount() {
  return openDialog(OrderViewDialog::discount);
}
QCoro::Task<void> OrderViewScreenProvider::defineCouvert() {
  return openDialog(OrderViewDialog::couvert);
}
QCoro::Task<void> OrderViewScreenProvider::splitAccountBottomSheet() {
  return openDialog(OrderViewDialog::splitAccount);
}
QCoro::Task<void> OrderViewScreenProvider::openMenu() {
  return openDialog(OrderViewDialog::menu);
}
QCoro::Task<void> OrderViewScreenProvider::showNoItemsTutorial() {
  return openDialog(OrderViewDialog::noItemsTutorial);
}
QCoro::Task<void> OrderViewScreenProvider::sendToKitchen() {
  return openDialog(OrderViewDialog::sendToKitchen);
}
QCoro::Task<void> OrderViewScreenProvider::selectProduct() {
  return openDialog(OrderViewDialog::selectProduct);
}
QCoro::Task<void> OrderViewScreenProvider::updateItem(OrderItem item) {
  return openDialog(
      OrderViewDialogRequest{OrderViewDialog::updateItem, order_, std::move(item), std::nullopt});
}
QCoro::Task<void> OrderViewScreenProvider::alertDeleteItem(OrderItem item) {
  return openDialog(
      OrderViewDialogRequest{OrderViewDialog::deleteItem, order_, std::move(item), std::nullopt});
}
QCoro::Task<void> OrderViewScreenProvider::alertAddAdditional(OrderItem item) {
  return openDialog(OrderViewDialogRequest{OrderViewDialog::addAdditional, order_, std::move(item),
                                           std::nullopt});
}
QCoro::Task<void> OrderViewScreenProvider::alertDeleteAdditional(OrderItem item,
                                                                 OrderItemAdditional additional) {
  return openDialog(OrderViewDialogRequest{OrderViewDialog::deleteAdditional, order_,
                                           std::move(item), std::move(additional)});
}
QCoro::Task<void> OrderViewScreenProvider::alertChangeAmount(OrderItem item) {
  return openDialog(
      OrderViewDialogRequest{OrderViewDialog::changeAmount, order_, std::move(item), std::nullopt});
}

}  // namespace zunaro
