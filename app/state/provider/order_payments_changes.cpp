/*
 * Refunds or deletes a payment once the user has confirmed it. Both entry points run
 * confirmThenChange(), which asks, and then changePayment(), which sends the request, updates the
 * dialog's order and reports the outcome. asking_ holds the payment's id from the question until
 * the change ends. The dialog owns this object, so after a wait a QPointer is checked before the
 * dialog is touched again.
 */
#include "provider/order_payments_changes.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

#include "feedback/feedback.h"
#include "service/api/payment_service.h"
#include "service/api/reply_outcome.h"
#include "utils/enum/payment_gateway_enum.h"

namespace zunaro {

OrderPaymentsChanges::OrderPaymentsChanges(OrderPaymentsPartDeps deps, QObject* parent)
    : QObject(parent), deps_(deps) {}

QCoro::Task<void> OrderPaymentsChanges::alertRefund(Payment payment, int index) {
  return confirmThenChange(std::move(payment), index, true);
}

QCoro::Task<void> OrderPaymentsChanges::alertDelete(Payment payment, int index) {
  if (!deps_.dialog.order().canChange()) {
    deps_.dialog.toast(orderPaymentsText("pedido_fechado_nao_pode_ser_alterado"),
                       int(ToastOverlayTypeEnum::warn));
    // This function is not a coroutine itself, so the refusal needs a task of its own that ends at
    // once.
    return []() -> QCoro::Task<void> { co_return; }();
  }
  return confirmThenChange(std::move(payment), index, false);
}

QCoro::Task<void> OrderPaymentsChanges::confirmThenChange(Payment payment, int index, bool refund) {
  QPointer<OrderPaymentsChanges> self(this);
  Feedback* out = deps_.feedback;
  // A second press on the same payment ends here while its first question or request is open;
  // other payments are not held up. Without feedback nobody can confirm, so nothing is sent.
  if (!out || asking_.contains(payment.id)) co_return;
  asking_.insert(payment.id);
  // Dismissed is the starting value, so a question that throws counts as not confirmed and the id
  // is released below.
  AlertAnswer answer = AlertAnswer::Dismissed;
  try {
    QCoro::Task<AlertAnswer> asked =
        refund ? out->confirm(orderPaymentsText("confirmar_estorno_pagamento"),
                              orderPaymentsText("estornar"), orderPaymentsText("cancelar"),
                              orderPaymentsText("estornar_pagamento"),
                              /*destructive=*/true)
               : out->confirm(orderPaymentsText("confirmar_exclusao_pagamento"),
                              orderPaymentsText("excluir"), orderPaymentsText("cancelar"),
                              orderPaymentsText("excluir_pagamento"),
                              /*destructive=*/true);
    answer = co_await std::move(asked);
  } catch (const std::exception& error) {
    if (self) deps_.dialog.toast(QString::fromUtf8(error.what()));
  }
  if (!self) co_return;
  if (answer != AlertAnswer::Confirmed) {
    asking_.remove(payment.id);
    co_return;
  }
  // The id stays in asking_ from here; changePayment() takes it out when the request is over.
  QCoro::Task<void> changing = changePayment(std::move(payment), index, refund);
  co_await std::move(changing);
}

void OrderPaymentsChanges::markBusy(qint64 id, bool busy) {
  // Looks the payment up by id, since the order may have been replaced during a wait; if it is
  // gone, nothing happens.
  for (Payment& held : deps_.dialog.changeOrder().payments) {
    if (held.id == id) {
      held.isBusy = busy;
      return;
    }
  }
}

QCoro::Task<void> OrderPaymentsChanges::changePayment(Payment payment, int index, bool refund) {
  QPointer<OrderPaymentsChanges> self(this);
  OrderPaymentsOnScreen& dialog = deps_.dialog;
  const qint64 id = payment.id;
  // The count goes up before anything is sent, and finishBusy() at the end gives it back.
  dialog.countRequest();
  markBusy(id, true);
  dialog.orderChanged();
  try {
    ApiCallOptions options;
    options.cancelToken = dialog.newToken();
    QCoro::Task<ApiReply<PaymentResult>> sent =
        refund ? PaymentService::refund(deps_.api, id, options)
               : PaymentService::remove(deps_.api, id, options);
    ApiReply<PaymentResult> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply) {
      if (reply->order) {
        dialog.replaceOrder(*reply->order);
      } else {
        // The list may have changed since the card was drawn: the payment
        // goes by its id, at the given place when it is still there.
        auto& payments = dialog.changeOrder().payments;
        // With payments 7, 8, 9 and index 1 for id 8, the entry at 1 goes. If 7 has left
        // meanwhile, index 1 holds 9, the ids differ and 8 is found by its id instead.
        if (index >= 0 && index < int(payments.size()) && payments[size_t(index)].id == id) {
          payments.erase(payments.begin() + index);
        } else {
          std::erase_if(payments, [id](const Payment& held) { return held.id == id; });
        }
      }
      dialog.orderChanged();
      if (refund) {
        const bool asaas = payment.orderPayment &&
                           paymentGatewayEnumFromString(payment.orderPayment->gatewayProvider) ==
                               PaymentGatewayEnum::asaas;
        if (asaas) {
          QCoro::Task<void> told = tellAsaasRefund();
          co_await std::move(told);
          if (!self) co_return;
        } else {
          dialog.toast(orderPaymentsText("pagamento_estornado"), int(ToastOverlayTypeEnum::ok));
        }
      }
    } else if (outcomeUnknown(reply.error())) {
      // The server may or may not have made the change, so the order is read again instead of
      // changing the list here.
      markBusy(id, false);
      dialog.toast(reply.message(), int(ToastOverlayTypeEnum::error));
      QCoro::Task<std::optional<Order>> reading = dialog.reloadOrder();
      co_await std::move(reading);
      if (!self) co_return;
    } else {
      markBusy(id, false);
      dialog.showRefusal(reply.error());
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    markBusy(id, false);
    dialog.toast(QString::fromUtf8(error.what()), int(ToastOverlayTypeEnum::error));
  }
  // Reached by success, refusal and exception alike; the early returns above happen only when this
  // object is gone.
  asking_.remove(id);
  dialog.finishBusy();
}

QCoro::Task<void> OrderPaymentsChanges::tellAsaasRefund() {
  QPointer<OrderPaymentsChanges> self(this);
  Feedback* out = deps_.feedback;
  if (!out) co_return;
  AlertOptions options;
  options.title = orderPaymentsText("estorno_aceito_confirmar_asaas");
  options.titleOk = orderPaymentsText("acessar_painel");
  options.cancelText = orderPaymentsText("entendido");
  options.cancelFunction = [] {};
  QCoro::Task<AlertAnswer> asked =
      out->alert(orderPaymentsText("estorno_aceito_confirmar_asaas_msg"), std::move(options));
  const AlertAnswer answer = co_await std::move(asked);
  if (!self) co_return;
  if (answer == AlertAnswer::Confirmed && openLink_ && providerPanelUrl_.isValid()) {
    openLink_(providerPanelUrl_);
  }
}

}  // namespace zunaro
