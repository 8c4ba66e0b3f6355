/*
 * Closes the order, either paid off or as credit. Both entry points first run closeConfirmed(),
 * then switch loading on, build the body and pass it to sendClose(). closeConfirmed() raises the
 * dialog's request count and leaves it raised when it returns true. From then on endBusy() has to
 * give it back once: in the entry point if the body is refused, otherwise in sendClose().
 */
#include "provider/order_payments_closing.h"

#include <QPointer>

#include <exception>
#include <utility>

#include "feedback/feedback.h"
#include "provider/order_payments_close_date.h"
#include "service/api/order_service.h"
#include "service/api/reply_outcome.h"
#include "utils/money.h"

namespace zunaro {

OrderPaymentsClosing::OrderPaymentsClosing(OrderPaymentsPartDeps deps,
                                           const OrderPaymentsCloseDate& closeDate, QObject* parent)
    : QObject(parent), deps_(deps), closeDate_(closeDate) {}

QString OrderPaymentsClosing::closeValueText(double pendingTotal) {
  const double value = roundMoney(pendingTotal);
  // Anything not above zero becomes plain 0.0, which also keeps a negative zero out of the text:
  // 12.5 gives "12.50", -3 gives "0.00".
  return QString::number(value > 0 ? value : 0.0, 'f', 2);
}

QCoro::Task<bool> OrderPaymentsClosing::closeConfirmed(QString question, QString confirmLabel) {
  QPointer<OrderPaymentsClosing> self(this);
  OrderPaymentsOnScreen& dialog = deps_.dialog;
  Feedback* out = deps_.feedback;
  if (!out) co_return false;
  // Counted before the first wait, so a second press meets isBusy() while the question is still
  // open.
  dialog.countRequest();
  QCoro::Task<bool> gate = dialog.refusedForUnknownPayment();
  const bool refused = co_await std::move(gate);
  if (!self) co_return false;
  AlertAnswer answer = AlertAnswer::Dismissed;
  if (!refused) {
    try {
      QCoro::Task<AlertAnswer> asked =
          out->confirm(question, confirmLabel, orderPaymentsText("cancelar"));
      answer = co_await std::move(asked);
    } catch (const std::exception& error) {
      if (self) dialog.toast(QString::fromUtf8(error.what()));
    }
    if (!self) co_return false;
  }
  // closeRequested() is asked again because the dialog may have been closed while the question
  // stood. The count is given back here, so a caller that gets false has nothing to undo.
  if (refused || answer != AlertAnswer::Confirmed || dialog.closeRequested()) {
    dialog.finishBusy();
    co_return false;
  }
  co_return true;
}

QCoro::Task<void> OrderPaymentsClosing::closeOrder() {
  OrderPaymentsOnScreen& dialog = deps_.dialog;
  if (dialog.isBusy() || dialog.closeRequested()) co_return;
  QPointer<OrderPaymentsClosing> self(this);
  if (dialog.closeLacksMethod()) {
    dialog.toast(orderPaymentsText("forma_pagamento_obrigatoria_mensagem"),
                 int(ToastOverlayTypeEnum::warn));
    co_return;
  }
  QCoro::Task<bool> confirming =
      closeConfirmed(orderPaymentsText("confirmar_fechamento_pedido"), orderPaymentsText("fechar"));
  const bool confirmed = co_await std::move(confirming);
  if (!self || !confirmed) co_return;
  dialog.startLoading();
  JsonObject body;
  body["order_id"] = jsonString(dialog.order().id);
  // Both calls tell the user themselves why they refuse; here only loading and the count are
  // undone.
  if (!dialog.putPaidOffFields(body) || !closeDate_.put(body)) {
    dialog.endBusy();
    co_return;
  }
  QCoro::Task<void> sending = sendClose(std::move(body), false);
  co_await std::move(sending);
}

QCoro::Task<void> OrderPaymentsClosing::closeAsCredit() {
  OrderPaymentsOnScreen& dialog = deps_.dialog;
  if (dialog.isBusy() || dialog.closeRequested()) co_return;
  QPointer<OrderPaymentsClosing> self(this);
  QCoro::Task<bool> confirming = closeConfirmed(orderPaymentsText("descricao_venda_fiado"),
                                                orderPaymentsText("fechar_como_fiado"));
  const bool confirmed = co_await std::move(confirming);
  if (!self || !confirmed) co_return;
  dialog.startLoading();
  JsonObject body;
  body["order_id"] = jsonString(dialog.order().id);
  // A credit sale takes no money now, so the value is 0 and the body carries neither a payment
  // method nor a surcharge.
  body["value"] = 0;
  body["is_credit"] = true;
  body["observations"] = jsonString(dialog.observations());
  if (!closeDate_.put(body)) {
    dialog.endBusy();
    co_return;
  }
  QCoro::Task<void> sending = sendClose(std::move(body), true);
  co_await std::move(sending);
}

QCoro::Task<void> OrderPaymentsClosing::sendClose(JsonObject body, bool credit) {
  QPointer<OrderPaymentsClosing> self(this);
  OrderPaymentsOnScreen& dialog = deps_.dialog;
  const auto closed = [&dialog, credit] {
    if (credit) {
      dialog.toast(orderPaymentsText("pedido_fechado_como_fiado"), int(ToastOverlayTypeEnum::ok));
    }
    dialog.closeDone();
  };
  try {
    ApiCallOptions options;
    options.cancelToken = dialog.newToken();
    QCoro::Task<ApiReply<Order>> sent =
        OrderService::close(deps_.api, Json(std::move(body)), options);
    ApiReply<Order> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply) {
      // The order is replaced first, so the one handed back is the server's answer. closeDone()
      // then precedes endBusy(), whose falling count lets the order go back.
      dialog.replaceOrder(std::move(reply).value());
      closed();
    } else if (outcomeUnknown(reply.error())) {
      QCoro::Task<std::optional<Order>> reading = dialog.reloadOrder();
      std::optional<Order> fresh = co_await std::move(reading);
      if (!self) co_return;
      // The fresh order decides: without a close date, or when the reading failed, the lost reply
      // is reported as an error and the dialog stays open.
      if (fresh && fresh->closeDate) {
        // The close went through after all: the ordinary closed outcome.
        closed();
      } else {
        dialog.toast(reply.message(), int(ToastOverlayTypeEnum::error));
      }
    } else {
      dialog.showRefusal(reply.error());
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    dialog.toast(QString::fromUtf8(error.what()), int(ToastOverlayTypeEnum::error));
  }
  dialog.endBusy();
}

}  // namespace zunaro
