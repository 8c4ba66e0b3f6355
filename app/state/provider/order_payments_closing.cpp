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

// Closing the order: paid off, or as credit ("fiado").

namespace zunaro {

// Counts the confirmation as a request (a second press waits for it), refuses
// while a payment's outcome is unknown, then asks. False, with the count
// given back, when the close does not go ahead.
QCoro::Task<bool> OrderPaymentsWidgetProvider::closeConfirmed(QString question,
                                                              QString confirmLabel) {
  QPointer<OrderPaymentsWidgetProvider> self(this);
  Feedback* out = feedback();
  if (!out) co_return false;
  ++inFlight_;
  QCoro::Task<bool> gate = refusedForUnknownPayment();
  const bool refused = co_await std::move(gate);
  if (!self) co_return false;
  AlertAnswer answer = AlertAnswer::Dismissed;
  if (!refused) {
    try {
      QCoro::Task<AlertAnswer> asked = out->confirm(question, confirmLabel, holderText("cancelar"));
      answer = co_await std::move(asked);
    } catch (const std::exception& error) {
      if (self) toast(QString::fromUtf8(error.what()));
    }
    if (!self) co_return false;
  }
  if (refused || answer != AlertAnswer::Confirmed || closeRequested_) {
    finishBusy();
    co_return false;
  }
  co_return true;
}

QCoro::Task<void> OrderPaymentsWidgetProvider::closeOrder() {
  if (isBusy() || closeRequested_) co_return;
  QPointer<OrderPaymentsWidgetProvider> self(this);
  if (!isCreditMode_ && session_.paymentMethodRequired && !selectedPaymentMethod_) {
    toast(holderText("forma_pagamento_obrigatoria_mensagem"), int(ToastOverlayTypeEnum::warn));
    co_return;
  }
  QCoro::Task<bool> confirming =
      closeConfirmed(holderText("confirmar_fechamento_pedido"), holderText("fechar"));
  const bool confirmed = co_await std::move(confirming);
  if (!self || !confirmed) co_return;
  setIsLoading(true);
  JsonObject body;
  body["order_id"] = jsonString(order_.id);
  double pending = order_.pendingTotal();
  writeAmount(pending);
  checkIncrease();
  if (pending < 0) {
    increaseValue_ = 0;
    notifyListeners();
    pending = 0;
  }
  if (blockedByPrepaidRules(pending, chargedSurcharge())) {
    endBusy();
    co_return;
  }
  body["observations"] = jsonString(observationsController_.text().trimmed());
  body["value"] = jsonString(closeValueText(pending));
  putTaxAndMethod(body);
  body["needs_cleaning"] = order_.orderType == OrderTypeEnum::table && needsCleaning_;
  if (!putCloseDate(body)) {
    endBusy();
    co_return;
  }
  QCoro::Task<void> sending = sendClose(std::move(body), false);
  co_await std::move(sending);
}

QCoro::Task<void> OrderPaymentsWidgetProvider::closeAsCredit() {
  if (isBusy() || closeRequested_) co_return;
  QPointer<OrderPaymentsWidgetProvider> self(this);
  QCoro::Task<bool> confirming =
      closeConfirmed(holderText("descricao_venda_fiado"), holderText("fechar_como_fiado"));
  const bool confirmed = co_await std::move(confirming);
  if (!self || !confirmed) co_return;
  setIsLoading(true);
  JsonObject body;
  body["order_id"] = jsonString(order_.id);
  body["value"] = 0;
  body["is_credit"] = true;
  body["observations"] = jsonString(observationsController_.text().trimmed());
  if (!putCloseDate(body)) {
    endBusy();
    co_return;
  }
  QCoro::Task<void> sending = sendClose(std::move(body), true);
  co_await std::move(sending);
}

// Runs with isLoading set and one request counted; clears both.
QCoro::Task<void> OrderPaymentsWidgetProvider::sendClose(JsonObject body, bool credit) {
  QPointer<OrderPaymentsWidgetProvider> self(this);
  try {
    ApiCallOptions options;
    options.cancelToken = newToken();
    QCoro::Task<ApiReply<Order>> sent = OrderService::close(api_, Json(std::move(body)), options);
    ApiReply<Order> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply) {
      replaceOrder(std::move(reply).value());
      if (credit) toast(holderText("pedido_fechado_como_fiado"), int(ToastOverlayTypeEnum::ok));
      closeRequested_ = true;
    } else if (outcomeUnknown(reply.error())) {
      QCoro::Task<std::optional<Order>> reading = reloadOrder();
      std::optional<Order> fresh = co_await std::move(reading);
      if (!self) co_return;
      if (fresh && fresh->closeDate) {
        // The close went through after all: the ordinary closed outcome.
        if (credit) toast(holderText("pedido_fechado_como_fiado"), int(ToastOverlayTypeEnum::ok));
        closeRequested_ = true;
      } else {
        toast(reply.message(), int(ToastOverlayTypeEnum::error));
      }
    } else {
      showRefusal(reply.error());
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    toast(QString::fromUtf8(error.what()), int(ToastOverlayTypeEnum::error));
  }
  endBusy();
}

}  // namespace zunaro
