/*
 * Carries out requests and dialogs for a whole order and feeds their outcome back into the order
 * view. Table service and reopening share applyOrderReply, which swaps in the order the server
 * returns, while unlocking and waiter calls edit a few fields of the shown order in place and then
 * announce the change. Most dialogs pass through the two openDialog overloads, the attendant and
 * menu ones through callbacks that record a choice. Methods that await a server reply themselves
 * hold a QPointer to this object and test it afterwards, because the view can be closed while the
 * coroutine is suspended.
 */
#include "provider/order_view_order_actions.h"

#include <QPointer>

#include <exception>
#include <utility>

#include "feedback/feedback.h"
#include "provider/order_on_screen.h"
#include "provider/order_view_line_actions.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/cancel_token.h"
#include "service/api/order_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// Compared with the error code of a claim in confirmWaiterCall, where a match lets the second
// request go ahead instead of showing an error.
constexpr qint64 kAlreadyClaimed = 409;

// A success whose `data` held no order: the caller loads the order again.
bool answeredWithoutOrder(const ApiError& error) {
  // Only the kind of error is tested. Callers treat it as an action that went through, so it must
  // not be reported as a refusal.
  return error.kind == ApiErrorKind::Malformed;
}

}  // namespace

OrderViewOrderActions::OrderViewOrderActions(OrderViewActionDeps deps, OrderViewLineActions& lines,
                                             QObject* parent)
    : QObject(parent), deps_(deps), lines_(lines) {}

// Takes the task rather than the finished reply, so an exception rethrown by awaiting it lands in
// the catch below and becomes a toast and a false result.
QCoro::Task<bool> OrderViewOrderActions::applyOrderReply(QCoro::Task<ApiReply<Order>> sent) {
  QPointer<OrderViewOrderActions> self(this);
  deps_.view.setBusy(true);
  bool done = false;
  try {
    ApiReply<Order> reply = co_await std::move(sent);
    // Leaves without clearing the busy state, since deps_ is a member and died with the object.
    if (!self) co_return false;
    if (reply.ok()) {
      deps_.view.setOrder(std::move(reply).value());
      done = true;
    } else if (answeredWithoutOrder(reply.error())) {
      // The reload is not awaited: true is returned and busy is cleared possibly before the fresh
      // order has arrived.
      fireAndForget(deps_.view.loadOrder());
      done = true;
    } else {
      deps_.prompts.showReplyErrors(reply.error());
    }
  } catch (const std::exception& error) {
    if (!self) co_return false;
    deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // Reached after a success, a refusal and a caught exception alike, so none of them leaves the
  // view busy.
  if (self) deps_.view.setBusy(false);
  co_return done;
}

// The conditional evaluates one branch only, so exactly one request is made per call. That request
// is created from the id of the order on screen at this moment, before applyOrderReply turns the
// busy state on.
QCoro::Task<void> OrderViewOrderActions::runTableAction(TableAction action) {
  QCoro::Task<ApiReply<Order>> sent =
      action == TableAction::start ? OrderService::startService(deps_.api, deps_.view.order().id)
      : action == TableAction::stop
          ? OrderService::stopService(deps_.api, deps_.view.order().id)
          : OrderService::finishCleaning(deps_.api, deps_.view.order().id);
  QCoro::Task<bool> applied = applyOrderReply(std::move(sent));
  // The result can be dropped because applyOrderReply has already shown any failure.
  co_await std::move(applied);
}

QCoro::Task<void> OrderViewOrderActions::startService() {
  return runTableAction(TableAction::start);
}

QCoro::Task<void> OrderViewOrderActions::stopService() {
  return runTableAction(TableAction::stop);
}

QCoro::Task<void> OrderViewOrderActions::finishCleaning() {
  return runTableAction(TableAction::finishCleaning);
}

// Does not use applyOrderReply, because that would replace the whole order on screen instead of
// just the lock fields.
QCoro::Task<void> OrderViewOrderActions::unlockOrder() {
  QPointer<OrderViewOrderActions> self(this);
  deps_.view.setBusy(true);
  try {
    QCoro::Task<ApiReply<Order>> sent = OrderService::unlock(deps_.api, deps_.view.order().id);
    ApiReply<Order> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      // Only the print lock comes from the reply; whatever else it carries
      // waits for the next load.
      const Order& unlocked = reply.value();
      // Edited through a reference to the order on screen, so the remaining fields keep their
      // current values.
      Order& shown = deps_.view.changeOrder();
      shown.isPrinted = unlocked.isPrinted;
      shown.printedAt = unlocked.printedAt;
      shown.isLocked = unlocked.isLocked;
      deps_.feedback.toast(Translations::tr(QStringLiteral("pedido_desbloqueado")),
                           ToastOverlayTypeEnum::ok);
      // Called once all three fields are set, so a listener does not see a half-updated lock.
      deps_.view.orderChanged();
    } else {
      deps_.prompts.showReplyErrors(reply.error());
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) deps_.view.setBusy(false);
}

// Works in two requests: the call is claimed first and marked done second, and the order on screen
// changes only after both steps pass.
QCoro::Task<void> OrderViewOrderActions::confirmWaiterCall() {
  if (!deps_.view.order().waiterCallId) co_return;
  // Copied before the first await, so both requests name the same call even if the order on screen
  // is replaced meanwhile.
  const qint64 callId = *deps_.view.order().waiterCallId;
  QPointer<OrderViewOrderActions> self(this);
  deps_.view.setBusy(true);
  try {
    QCoro::Task<ApiReply<Json>> claimed = OrderService::claimWaiterCall(deps_.api, callId);
    ApiReply<Json> claim = co_await std::move(claimed);
    if (!self) co_return;
    // Another device claimed it first: it is claimed all the same.
    const bool taken = claim.ok() || claim.error().code == kAlreadyClaimed;
    // A claim refused with code 409 gives taken = true and the done request follows; a refusal
    // with another code shows its errors and stops here.
    if (!taken) {
      deps_.prompts.showReplyErrors(claim.error());
    } else {
      QCoro::Task<ApiReply<Json>> finished = OrderService::doneWaiterCall(deps_.api, callId);
      ApiReply<Json> done = co_await std::move(finished);
      if (!self) co_return;
      // On failure the waiter call fields stay as they are, so the action can be run again from
      // the claim onwards.
      if (!done.ok()) {
        deps_.prompts.showReplyErrors(done.error());
      } else {
        // Clearing the id also makes a repeated call return at the check on top, before anything
        // is sent.
        Order& shown = deps_.view.changeOrder();
        shown.waiterCallPending = false;
        shown.waiterCallId.reset();
        shown.waiterCallCreatedAt.reset();
        deps_.view.orderChanged();
      }
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) deps_.view.setBusy(false);
}

// ---- dialogs of other screens ------------------------------------------------

QCoro::Task<void> OrderViewOrderActions::openDialog(OrderViewDialogRequest request) {
  if (!deps_.prompts.canOpenDialogs()) co_return;
  // Read before the request is moved into awaitDialog, since the kind is needed again once the
  // dialog has ended.
  const OrderViewDialog which = request.which;
  std::optional<Order> changed;
  // `changed` lives in this coroutine's frame, which stays alive while suspended, so the pointer
  // remains valid for as long as the dialog is awaited.
  QCoro::Task<bool> shown = deps_.prompts.awaitDialog(std::move(request), &changed);
  // An order is applied only if the dialog answers true and has also filled one in; either one
  // missing leaves the view untouched.
  if (!co_await std::move(shown) || !changed) co_return;
  if (which == OrderViewDialog::decline) {
    deps_.view.declineOrder(std::move(*changed));
  } else {
    deps_.view.setOrder(std::move(*changed));
  }
}

QCoro::Task<void> OrderViewOrderActions::openDialog(OrderViewDialog which) {
  // Named first: g++ 12 mishandles a braced aggregate handed straight to a
  // coroutine.
  OrderViewDialogRequest request{which, deps_.view.order(), std::nullopt, std::nullopt};
  // A dialog whose change may have reached the server unanswered reads the
  // order back.
  QPointer<OrderViewOrderActions> self(this);
  // Holds the QPointer instead of `this`, because the callback travels with the request and could
  // be called after this object is gone.
  request.reloadOrder = [self] {
    if (self) fireAndForget(self->deps_.view.loadOrder());
  };
  // The request is moved into the other overload's by-value parameter, so it outlives this plain
  // function's return.
  return openDialog(std::move(request));
}

QCoro::Task<void> OrderViewOrderActions::changeAttendant() {
  if (!deps_.prompts.canOpenDialogs()) co_return;
  QPointer<OrderViewOrderActions> self(this);
  // Written by the callback below through a reference, so the callback must not be called once
  // this coroutine has ended. It stays empty when nobody is picked, and then no request is sent.
  std::optional<qint64> chosen;
  OrderViewDialogRequest request{OrderViewDialog::attendant, deps_.view.order(), std::nullopt,
                                 std::nullopt};
  request.employeeChosen = [&chosen](qint64 userId) { chosen = userId; };
  QCoro::Task<bool> shown = deps_.prompts.awaitDialog(std::move(request));
  if (!co_await std::move(shown) || !chosen) co_return;

  // The loading dialog may be dismissed: that cancels this request only,
  // never the other requests of the screen.
  CancelToken token;
  // The callback keeps its own copy of the token, and the request gets another through its
  // options; dismissing the dialog reaches the request through that pair.
  std::unique_ptr<OrderViewLoading> loading =
      deps_.prompts.showLoading(true, [token] { token.cancel(); });
  try {
    ApiCallOptions options;
    options.cancelToken = token;
    QCoro::Task<ApiReply<Order>> sent =
        OrderService::setAttendant(deps_.api, *chosen, deps_.view.order().id, std::move(options));
    ApiReply<Order> reply = co_await std::move(sent);
    if (self) {
      if (reply.ok()) {
        deps_.view.setOrder(std::move(reply).value());
        deps_.feedback.toast(Translations::tr(QStringLiteral("sucesso")), ToastOverlayTypeEnum::ok);
      } else if (!reply.cancelled() && !reply.error().handled) {
        // Cancelled replies and errors already marked handled stay silent. Otherwise the error's
        // own text is shown only if it came from the server and is not blank: a message of two
        // spaces trims to empty and gives the general failure text.
        const ApiError& error = reply.error();
        deps_.feedback.toast(error.serverMessage && !error.message.trimmed().isEmpty()
                                 ? error.message
                                 : Translations::tr(QStringLiteral("falha_ao_executar_operacao")),
                             ToastOverlayTypeEnum::error);
      }
    }
  } catch (const std::exception& error) {
    if (self) deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // Runs even if this object is gone, since the loading handle belongs to the coroutine and not to
  // the object.
  if (loading) loading->close();
}

QCoro::Task<void> OrderViewOrderActions::alertConfirmDelevery() {
  QList<qint64> marked;
  for (const OrderItem& item : deps_.view.order().items) {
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
  QPointer<OrderViewOrderActions> self(this);
  try {
    QCoro::Task<AlertAnswer> asked =
        deps_.feedback.confirm(message, Translations::tr(QStringLiteral("confirmar")),
                               Translations::tr(QStringLiteral("cancelar")),
                               Translations::tr(QStringLiteral("confirmar_entrega")));
    const AlertAnswer answer = co_await std::move(asked);
    // Any answer other than Confirmed ends here with nothing sent.
    if (!self || answer != AlertAnswer::Confirmed) co_return;
  } catch (const std::exception& error) {
    if (self) deps_.feedback.toast(QString::fromUtf8(error.what()));
    co_return;
  }
  co_await confirmDelivery(std::move(marked));
}

QCoro::Task<void> OrderViewOrderActions::confirmDelivery(QList<qint64> ids) {
  if (!deps_.feedback.hasContext()) co_return;
  QPointer<OrderViewOrderActions> self(this);
  CancelToken token;
  std::unique_ptr<OrderViewLoading> loading =
      deps_.prompts.showLoading(true, [token] { token.cancel(); });
  try {
    // An empty list is filled from the order as it stands now, not as it stood when the question
    // was shown.
    if (ids.isEmpty()) {
      for (const OrderItem& item : deps_.view.order().items) ids.append(item.id);
    }
    // Still empty means the order has no lines, so a toast replaces a request that would carry no
    // ids.
    if (ids.isEmpty()) {
      deps_.feedback.toast(Translations::tr(QStringLiteral("pedido_sem_produtos_para_entrega")),
                           ToastOverlayTypeEnum::error);
    } else {
      JsonArray list;
      // std::as_const keeps the loop from detaching the implicitly shared QList. For ids 11 and 12
      // the body becomes {"ids": [11, 12]}.
      for (qint64 id : std::as_const(ids)) list.emplace_back(id);
      JsonObject body;
      body["ids"] = std::move(list);
      ApiCallOptions options;
      options.cancelToken = token;
      QCoro::Task<ApiReply<Order>> sent = OrderService::confirmDelivery(
          deps_.api, Json(std::move(body)), deps_.view.order().id, std::move(options));
      ApiReply<Order> reply = co_await std::move(sent);
      // Closed before the outcome is shown; the reset then makes the close at the end a no-op on
      // this path.
      if (loading) loading->close();
      loading.reset();
      if (self) {
        if (reply.ok()) {
          deps_.view.setOrder(std::move(reply).value());
        } else if (answeredWithoutOrder(reply.error())) {
          // The delivery counts as confirmed, but the order on screen is left as it was and the
          // user is told so.
          deps_.feedback.toast(
              Translations::tr(QStringLiteral("entrega_confirmada_lista_nao_atualizada")));
        } else {
          deps_.prompts.showReplyErrors(reply.error());
        }
      }
    }
  } catch (const std::exception& error) {
    if (self) deps_.feedback.toast(QString::fromUtf8(error.what()));
  }
  // Serves the paths that skipped the earlier close: an order without lines, or an exception
  // before the reply.
  if (loading) loading->close();
}

QCoro::Task<void> OrderViewOrderActions::alertConfirmReopen() {
  QPointer<OrderViewOrderActions> self(this);
  try {
    QCoro::Task<AlertAnswer> asked = deps_.feedback.confirm(
        Translations::tr(QStringLiteral("confirmar_reabertura_pedido")),
        Translations::tr(QStringLiteral("confirmar")), Translations::tr(QStringLiteral("cancelar")),
        Translations::tr(QStringLiteral("reabrir_pedido")));
    const AlertAnswer answer = co_await std::move(asked);
    if (!self || answer != AlertAnswer::Confirmed) co_return;
  } catch (const std::exception& error) {
    if (self) deps_.feedback.toast(QString::fromUtf8(error.what()));
    co_return;
  }
  co_await confirmReopen();
}

// Sends at once without asking; alertConfirmReopen is the entry that puts the question first.
QCoro::Task<void> OrderViewOrderActions::confirmReopen() {
  QPointer<OrderViewOrderActions> self(this);
  QCoro::Task<ApiReply<Order>> sent = OrderService::reOpen(deps_.api, deps_.view.order().id);
  QCoro::Task<bool> applied = applyOrderReply(std::move(sent));
  const bool reopened = co_await std::move(applied);
  // Also true when the reply held no order, so the toast can appear while the reload is still
  // running.
  if (self && reopened) {
    deps_.feedback.toast(Translations::tr(QStringLiteral("pedido_reaberto_com_sucesso")),
                         ToastOverlayTypeEnum::ok);
  }
}

// Like the other one-line methods below, it only picks the dialog kind; the check for an available
// context and the handling of the returned order sit in openDialog.
QCoro::Task<void> OrderViewOrderActions::bottonSheetCashChangeValue() {
  return openDialog(OrderViewDialog::cashChange);
}
QCoro::Task<void> OrderViewOrderActions::alertArchiveOrder() {
  return openDialog(OrderViewDialog::archive);
}
QCoro::Task<void> OrderViewOrderActions::onChangeStatus() {
  return openDialog(OrderViewDialog::deliveryStatus);
}
// The one kind whose returned order goes to declineOrder instead of setOrder.
QCoro::Task<void> OrderViewOrderActions::declineOrderModal() {
  return openDialog(OrderViewDialog::decline);
}
QCoro::Task<void> OrderViewOrderActions::payOrder() {
  return openDialog(OrderViewDialog::payment);
}
QCoro::Task<void> OrderViewOrderActions::alertPercentage() {
  return openDialog(OrderViewDialog::servicePercentage);
}
QCoro::Task<void> OrderViewOrderActions::alertDiscount() {
  return openDialog(OrderViewDialog::discount);
}
QCoro::Task<void> OrderViewOrderActions::defineCouvert() {
  return openDialog(OrderViewDialog::couvert);
}
QCoro::Task<void> OrderViewOrderActions::splitAccountBottomSheet() {
  return openDialog(OrderViewDialog::splitAccount);
}
QCoro::Task<void> OrderViewOrderActions::openMenu() {
  if (!deps_.prompts.canOpenDialogs()) co_return;
  QPointer<OrderViewOrderActions> self(this);
  std::optional<OrderViewMenuEntry> picked;
  OrderViewDialogRequest request{OrderViewDialog::menu, deps_.view.order(), std::nullopt,
                                 std::nullopt};
  request.menuChosen = [&picked](OrderViewMenuEntry entry) { picked = entry; };
  // Passes no place for a changed order: the sheet's only result here is the entry recorded in
  // `picked`.
  QCoro::Task<bool> shown = deps_.prompts.awaitDialog(std::move(request), nullptr, false);
  if (!co_await std::move(shown) || !picked) co_return;
  // The sheet has finished by now, so a follow-up dialog opens after it and not on top of it.
  switch (*picked) {
    case OrderViewMenuEntry::reopen:
      co_await alertConfirmReopen();
      break;
    case OrderViewMenuEntry::cashChange:
      co_await bottonSheetCashChangeValue();
      break;
    case OrderViewMenuEntry::transferItems:
      co_await lines_.transferItems();
      break;
    case OrderViewMenuEntry::savePdf:
      // The sheet saves the PDF itself while it stays open.
      break;
  }
}
QCoro::Task<void> OrderViewOrderActions::showNoItemsTutorial() {
  return openDialog(OrderViewDialog::noItemsTutorial);
}
QCoro::Task<void> OrderViewOrderActions::sendToKitchen() {
  return openDialog(OrderViewDialog::sendToKitchen);
}
}  // namespace zunaro
