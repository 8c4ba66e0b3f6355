#include "provider/order_payments_widget_provider.h"

#include <QPointer>

#include <algorithm>
#include <exception>

#include "feedback/feedback.h"
#include "payment/payment_utils.h"
#include "provider/auth_provider.h"
#include "service/api/order_service.h"
#include "service/api/reply_outcome.h"
#include "service/api/payment_service.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/enum/payment_gateway_enum.h"
#include "utils/fire_and_forget.h"
#include "utils/money.h"
#include "utils/retroactive_window.h"
#include "utils/uuid_generator.h"
#include "utils/validations.h"

// Refunds and deletions of payments already made, and what follows a
// payment whose reply was lost.

namespace zunaro {

QCoro::Task<void> OrderPaymentsWidgetProvider::alertRefund(Payment payment, int index) {
  return confirmThenChange(std::move(payment), index, true);
}

QCoro::Task<void> OrderPaymentsWidgetProvider::alertDelete(Payment payment, int index) {
  if (!order_.canChange()) {
    toast(holderText("pedido_fechado_nao_pode_ser_alterado"), int(ToastOverlayTypeEnum::warn));
    return []() -> QCoro::Task<void> { co_return; }();
  }
  return confirmThenChange(std::move(payment), index, false);
}

QCoro::Task<void> OrderPaymentsWidgetProvider::confirmThenChange(Payment payment, int index,
                                                                 bool refund) {
  QPointer<OrderPaymentsWidgetProvider> self(this);
  Feedback* out = feedback();
  if (!out || asking_.contains(payment.id)) co_return;
  asking_.insert(payment.id);
  AlertAnswer answer = AlertAnswer::Dismissed;
  try {
    QCoro::Task<AlertAnswer> asked =
        refund ? out->confirm(holderText("confirmar_estorno_pagamento"), holderText("estornar"),
                              holderText("cancelar"), holderText("estornar_pagamento"),
                              /*destructive=*/true)
               : out->confirm(holderText("confirmar_exclusao_pagamento"), holderText("excluir"),
                              holderText("cancelar"), holderText("excluir_pagamento"),
                              /*destructive=*/true);
    answer = co_await std::move(asked);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()));
  }
  if (!self) co_return;
  if (answer != AlertAnswer::Confirmed) {
    asking_.remove(payment.id);
    co_return;
  }
  QCoro::Task<void> changing = changePayment(std::move(payment), index, refund);
  co_await std::move(changing);
}

Payment* OrderPaymentsWidgetProvider::heldPayment(qint64 id) {
  for (Payment& held : order_.payments) {
    if (held.id == id) return &held;
  }
  return nullptr;
}

QCoro::Task<void> OrderPaymentsWidgetProvider::changePayment(Payment payment, int index,
                                                             bool refund) {
  QPointer<OrderPaymentsWidgetProvider> self(this);
  const qint64 id = payment.id;
  ++inFlight_;
  if (Payment* held = heldPayment(id)) held->isBusy = true;
  notifyListeners();
  try {
    ApiCallOptions options;
    options.cancelToken = newToken();
    QCoro::Task<ApiReply<PaymentResult>> sent = refund ? PaymentService::refund(api_, id, options)
                                                       : PaymentService::remove(api_, id, options);
    ApiReply<PaymentResult> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply) {
      if (reply->order) {
        replaceOrder(*reply->order);
      } else {
        // The list may have changed since the card was drawn: the payment
        // goes by its id, at the given place when it is still there.
        auto& payments = order_.payments;
        if (index >= 0 && index < int(payments.size()) && payments[size_t(index)].id == id) {
          payments.erase(payments.begin() + index);
        } else {
          std::erase_if(payments, [id](const Payment& held) { return held.id == id; });
        }
      }
      notifyListeners();
      if (refund) {
        const bool asaas = payment.orderPayment &&
                           paymentGatewayEnumFromString(payment.orderPayment->gatewayProvider) ==
                               PaymentGatewayEnum::asaas;
        if (asaas) {
          QCoro::Task<void> told = tellAsaasRefund();
          co_await std::move(told);
          if (!self) co_return;
        } else {
          toast(holderText("pagamento_estornado"), int(ToastOverlayTypeEnum::ok));
        }
      }
    } else if (outcomeUnknown(reply.error())) {
      if (Payment* held = heldPayment(id)) held->isBusy = false;
      toast(reply.message(), int(ToastOverlayTypeEnum::error));
      QCoro::Task<std::optional<Order>> reading = reloadOrder();
      co_await std::move(reading);
      if (!self) co_return;
    } else {
      if (Payment* held = heldPayment(id)) held->isBusy = false;
      showRefusal(reply.error());
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    if (Payment* held = heldPayment(id)) held->isBusy = false;
    toast(QString::fromUtf8(error.what()), int(ToastOverlayTypeEnum::error));
  }
  asking_.remove(id);
  finishBusy();
}

QCoro::Task<void> OrderPaymentsWidgetProvider::settleLostPayment(QString lostMessage) {
  QPointer<OrderPaymentsWidgetProvider> self(this);
  const QString orderId = order_.id;
  const PaymentAttempt attempt = attempt_;
  QCoro::Task<std::optional<Order>> reading = reloadOrder();
  const std::optional<Order> fresh = co_await std::move(reading);
  if (!self) co_return;
  if (!fresh) {
    pending().markUnknown(orderId, attempt);
    toast(lostMessage, int(ToastOverlayTypeEnum::error));
    toast(holderText("pagamento_sem_confirmacao_falhou"), int(ToastOverlayTypeEnum::error));
    co_return;
  }
  settleAttempt(*fresh, attempt, lostMessage);
}

QCoro::Task<bool> OrderPaymentsWidgetProvider::refusedForUnknownPayment() {
  const std::optional<PaymentAttempt> attempt = pending().unknown(order_.id);
  if (!attempt) co_return false;
  QPointer<OrderPaymentsWidgetProvider> self(this);
  // This dialog takes the attempt over: a retry of the same payment reuses
  // its key.
  attempt_ = *attempt;
  toast(holderText("pagamento_sem_confirmacao"), int(ToastOverlayTypeEnum::warn));
  QCoro::Task<std::optional<Order>> reading = reloadOrder();
  const std::optional<Order> fresh = co_await std::move(reading);
  if (!self) co_return true;
  if (!fresh) {
    toast(holderText("pagamento_sem_confirmacao_falhou"), int(ToastOverlayTypeEnum::error));
    co_return true;
  }
  settleAttempt(*fresh, *attempt, holderText("pagamento_nao_registrado"));
  co_return true;
}

void OrderPaymentsWidgetProvider::settleAttempt(const Order& fresh, const PaymentAttempt& attempt,
                                                const QString& absentMessage) {
  pending().settle(fresh.id);
  if (attempt.registeredIn(fresh)) {
    // Registered: the attempt is done, as if its reply had arrived.
    cleanFields();
    toast(holderText("pagamento_confirmado_apos_falha"), int(ToastOverlayTypeEnum::ok));
    return;
  }
  // Not registered: the fields stay, and the same payment sent again keeps
  // its key.
  toast(absentMessage, int(ToastOverlayTypeEnum::error));
}

QCoro::Task<void> OrderPaymentsWidgetProvider::tellAsaasRefund() {
  QPointer<OrderPaymentsWidgetProvider> self(this);
  Feedback* out = feedback();
  if (!out) co_return;
  AlertOptions options;
  options.title = holderText("estorno_aceito_confirmar_asaas");
  options.titleOk = holderText("acessar_painel");
  options.cancelText = holderText("entendido");
  options.cancelFunction = [] {};
  QCoro::Task<AlertAnswer> asked =
      out->alert(holderText("estorno_aceito_confirmar_asaas_msg"), std::move(options));
  const AlertAnswer answer = co_await std::move(asked);
  if (!self) co_return;
  if (answer == AlertAnswer::Confirmed && openers_.openLink && providerPanelUrl_.isValid()) {
    openers_.openLink(providerPanelUrl_);
  }
}

}  // namespace zunaro
