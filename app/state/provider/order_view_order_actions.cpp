// The order view's actions on the order as a whole: serving a table,
// unlocking a printed order, answering a waiter call, declining. The
// actions that open dialogs of other screens go through the view's dialogs.
#include "provider/order_view_screen_provider.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/cancel_token.h"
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

QCoro::Task<bool> OrderViewScreenProvider::applyOrderReply(QCoro::Task<ApiReply<Order>> sent) {
  QPointer<OrderViewScreenProvider> self(this);
  setBusy(true);
  bool done = false;
  try {
    ApiReply<Order> reply = co_await std::move(sent);
    if (!self) co_return false;
    if (reply.ok()) {
      setOrder(std::move(reply).value());
      done = true;
    } else if (answeredWithoutOrder(reply.error())) {
      fireAndForget(loadOrder());
      done = true;
    } else {
      showReplyErrors(reply.error());
    }
  } catch (const std::exception& error) {
    if (!self) co_return false;
    feedback_.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) setBusy(false);
  co_return done;
}

QCoro::Task<void> OrderViewScreenProvider::runTableAction(TableAction action) {
  QCoro::Task<ApiReply<Order>> sent =
      action == TableAction::start  ? OrderService::startService(api_, order_.id)
      : action == TableAction::stop ? OrderService::stopService(api_, order_.id)
                                    : OrderService::finishCleaning(api_, order_.id);
  QCoro::Task<bool> applied = applyOrderReply(std::move(sent));
  co_await std::move(applied);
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
  const OrderViewDialog which = request.which;
  std::optional<Order> changed;
  QCoro::Task<bool> shown = awaitDialog(std::move(request), &changed);
  if (!co_await std::move(shown) || !changed) co_return;
  if (which == OrderViewDialog::decline) {
    declineOrder(std::move(*changed));
  } else {
    setOrder(std::move(*changed));
  }
}

QCoro::Task<bool> OrderViewScreenProvider::awaitDialog(OrderViewDialogRequest request,
                                                       std::optional<Order>* handedBack,
                                                       bool errorToast) {
  QPointer<OrderViewScreenProvider> self(this);
  try {
    QCoro::Task<std::optional<Order>> shown = dialogs_(std::move(request));
    std::optional<Order> order = co_await std::move(shown);
    if (!self) co_return false;
    if (handedBack) *handedBack = std::move(order);
    co_return true;
  } catch (const std::exception& error) {
    if (self) {
      ToastOptions options;
      if (errorToast) options.type = ToastOverlayTypeEnum::error;
      feedback_.toast(QString::fromUtf8(error.what()), std::move(options));
    }
  }
  co_return false;
}

QCoro::Task<void> OrderViewScreenProvider::openDialog(OrderViewDialog which) {
  // Named first: g++ 12 mishandles a braced aggregate handed straight to a
  // coroutine.
  OrderViewDialogRequest request{which, order_, std::nullopt, std::nullopt};
  return openDialog(std::move(request));
}

std::unique_ptr<OrderViewLoading> OrderViewScreenProvider::showLoading(
    bool dismissible, std::function<void()> onDismissed) {
  if (!showLoading_) return nullptr;
  return showLoading_(dismissible, std::move(onDismissed));
}

QCoro::Task<void> OrderViewScreenProvider::changeAttendant() {
  if (!dialogs_) co_return;
  QPointer<OrderViewScreenProvider> self(this);
  std::optional<qint64> chosen;
  OrderViewDialogRequest request{OrderViewDialog::attendant, order_, std::nullopt, std::nullopt};
  request.employeeChosen = [&chosen](qint64 userId) { chosen = userId; };
  QCoro::Task<bool> shown = awaitDialog(std::move(request));
  if (!co_await std::move(shown) || !chosen) co_return;

  // The loading dialog may be dismissed: that cancels this request only,
  // never the other requests of the screen.
  CancelToken token;
  std::unique_ptr<OrderViewLoading> loading = showLoading(true, [token] { token.cancel(); });
  try {
    ApiCallOptions options;
    options.cancelToken = token;
    QCoro::Task<ApiReply<Order>> sent =
        OrderService::setAttendant(api_, *chosen, order_.id, std::move(options));
    ApiReply<Order> reply = co_await std::move(sent);
    if (self) {
      if (reply.ok()) {
        setOrder(std::move(reply).value());
        feedback_.toast(Translations::tr(QStringLiteral("sucesso")), ToastOverlayTypeEnum::ok);
      } else if (!reply.cancelled() && !reply.error().handled) {
        const ApiError& error = reply.error();
        feedback_.toast(error.serverMessage && !error.message.trimmed().isEmpty()
                            ? error.message
                            : Translations::tr(QStringLiteral("falha_ao_executar_operacao")),
                        ToastOverlayTypeEnum::error);
      }
    }
  } catch (const std::exception& error) {
    if (self) feedback_.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (loading) loading->close();
}

QCoro::Task<void> OrderViewScreenProvider::alertConfirmDelevery() {
  QList<qint64> marked;
  for (const OrderItem& item : order_.items) {
    if (item.isSelected) marked.append(item.id);
  }
  const QString message =
      marked.isEmpty()
          ? Translations::tr(QStringLiteral("confirmar_entrega_todos_os_itens")) +
                QStringLiteral("\n\n") +
                Translations::tr(QStringLiteral("instrucoes_selecionar_individualmente"))
          : Translations::tr(QStringLiteral("confirmar_entrega_itens_selecionados")) +
                QStringLiteral("\n\n") +
                Translations::tr(QStringLiteral("instrucoes_selecionar_todos"));
  QPointer<OrderViewScreenProvider> self(this);
  try {
    QCoro::Task<AlertAnswer> asked =
        feedback_.confirm(message, Translations::tr(QStringLiteral("confirmar")),
                          Translations::tr(QStringLiteral("cancelar")),
                          Translations::tr(QStringLiteral("confirmar_entrega")));
    const AlertAnswer answer = co_await std::move(asked);
    if (!self || answer != AlertAnswer::Confirmed) co_return;
  } catch (const std::exception& error) {
    if (self) feedback_.toast(QString::fromUtf8(error.what()));
    co_return;
  }
  co_await confirmDelivery(std::move(marked));
}

QCoro::Task<void> OrderViewScreenProvider::confirmDelivery(QList<qint64> ids) {
  if (!feedback_.hasContext()) co_return;
  QPointer<OrderViewScreenProvider> self(this);
  CancelToken token;
  std::unique_ptr<OrderViewLoading> loading = showLoading(true, [token] { token.cancel(); });
  try {
    if (ids.isEmpty()) {
      for (const OrderItem& item : order_.items) ids.append(item.id);
    }
    if (ids.isEmpty()) {
      feedback_.toast(Translations::tr(QStringLiteral("pedido_sem_produtos_para_entrega")),
                      ToastOverlayTypeEnum::error);
    } else {
      JsonArray list;
      for (qint64 id : std::as_const(ids)) list.emplace_back(id);
      JsonObject body;
      body["ids"] = std::move(list);
      ApiCallOptions options;
      options.cancelToken = token;
      QCoro::Task<ApiReply<Order>> sent =
          OrderService::confirmDelivery(api_, Json(std::move(body)), order_.id, std::move(options));
      ApiReply<Order> reply = co_await std::move(sent);
      if (loading) loading->close();
      loading.reset();
      if (self) {
        if (reply.ok()) {
          setOrder(std::move(reply).value());
        } else if (answeredWithoutOrder(reply.error())) {
          feedback_.toast(
              Translations::tr(QStringLiteral("entrega_confirmada_lista_nao_atualizada")));
        } else {
          showReplyErrors(reply.error());
        }
      }
    }
  } catch (const std::exception& error) {
    if (self) feedback_.toast(QString::fromUtf8(error.what()));
  }
  if (loading) loading->close();
}

QCoro::Task<void> OrderViewScreenProvider::alertConfirmReopen() {
  QPointer<OrderViewScreenProvider> self(this);
  try {
    QCoro::Task<AlertAnswer> asked = feedback_.confirm(
        Translations::tr(QStringLiteral("confirmar_reabertura_pedido")),
        Translations::tr(QStringLiteral("confirmar")), Translations::tr(QStringLiteral("cancelar")),
        Translations::tr(QStringLiteral("reabrir_pedido")));
    const AlertAnswer answer = co_await std::move(asked);
    if (!self || answer != AlertAnswer::Confirmed) co_return;
  } catch (const std::exception& error) {
    if (self) feedback_.toast(QString::fromUtf8(error.what()));
    co_return;
  }
  co_await confirmReopen();
}

QCoro::Task<void> OrderViewScreenProvider::confirmReopen() {
  QPointer<OrderViewScreenProvider> self(this);
  QCoro::Task<ApiReply<Order>> sent = OrderService::reOpen(api_, order_.id);
  QCoro::Task<bool> applied = applyOrderReply(std::move(sent));
  const bool reopened = co_await std::move(applied);
  if (self && reopened) {
    feedback_.toast(Translations::tr(QStringLiteral("pedido_reaberto_com_sucesso")),
                    ToastOverlayTypeEnum::ok);
  }
}

QCoro::Task<void> OrderViewScreenProvider::bottonSheetCashChangeValue() {
  return openDialog(OrderViewDialog::cashChange);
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
  if (!dialogs_) co_return;
  QPointer<OrderViewScreenProvider> self(this);
  std::optional<OrderViewMenuEntry> picked;
  OrderViewDialogRequest request{OrderViewDialog::menu, order_, std::nullopt, std::nullopt};
  request.menuChosen = [&picked](OrderViewMenuEntry entry) { picked = entry; };
  QCoro::Task<bool> shown = awaitDialog(std::move(request), nullptr, false);
  if (!co_await std::move(shown) || !picked) co_return;
  switch (*picked) {
    case OrderViewMenuEntry::reopen:
      co_await alertConfirmReopen();
      break;
    case OrderViewMenuEntry::cashChange:
      co_await bottonSheetCashChangeValue();
      break;
    case OrderViewMenuEntry::transferItems:
      co_await transferItems();
      break;
    case OrderViewMenuEntry::savePdf:
      // The sheet saves the PDF itself while it stays open.
      break;
  }
}
QCoro::Task<void> OrderViewScreenProvider::showNoItemsTutorial() {
  return openDialog(OrderViewDialog::noItemsTutorial);
}
QCoro::Task<void> OrderViewScreenProvider::sendToKitchen() {
  return openDialog(OrderViewDialog::sendToKitchen);
}
}  // namespace zunaro
