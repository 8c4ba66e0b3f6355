/*
 * Turns the cash a customer hands over into the change due on an order and stores that change on
 * the server. The field holds the cash amount, while the value kept and sent is the change: cash
 * minus the order's pending total. Each edit of the text recomputes it, and save() sends the
 * latest result, updating the held order only once the request has gone through.
 */
#include "provider/order_cash_change_value_widget_provider.h"

#include <QPointer>

#include <cmath>
#include <exception>

#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/money.h"

namespace zunaro {

OrderCashChangeValueWidgetProvider::OrderCashChangeValueWidgetProvider(OnConfirm onUpdate,
                                                                       Order order,
                                                                       OrderDialogDeps deps,
                                                                       QObject* parent)
    : OrderMoneyDialogProvider(std::move(onUpdate), std::move(order), std::move(deps), parent) {
  init();
}

void OrderCashChangeValueWidgetProvider::init() {
  try {
    const double stored = order_.cashChangeValue;
    if (std::isfinite(stored) && stored > 0) {
      // The stored change is turned back into cash: with 80 pending and 20 stored, the field shows
      // 100.
      cash_.controller.setText(
          CurrencyInputMask::formatDouble(roundMoney(order_.pendingTotal() + stored)));
      setValue(stored);
    }
    // Connected after the prefill, so filling the field does not trigger a recalculation.
    connect(&cash_.controller, &TextEditingController::textChanged, this,
            &OrderCashChangeValueWidgetProvider::calculateCashChange);
  } catch (const std::exception& error) {
    toastThrown(feedback(), error);
  }
}

void OrderCashChangeValueWidgetProvider::calculateCashChange() {
  try {
    double cash =
        Convert::parseDouble(CurrencyInputMask::unformat(cash_.controller.text())).value_or(0.0);
    // NaN compares false with 0, so it would slip past the negative check in save().
    if (!std::isfinite(cash)) cash = 0;
    // What is still due: the discount and the payments already made count.
    setValue(roundMoney(cash - order_.pendingTotal()));
  } catch (const std::exception& error) {
    toastThrown(feedback(), error);
  }
}

QCoro::Task<void> OrderCashChangeValueWidgetProvider::save() {
  if (isLoading()) co_return;
  // The dialog may be destroyed during the await; members are touched afterwards only while this
  // pointer is set.
  QPointer<OrderCashChangeValueWidgetProvider> self(this);
  setIsLoading(true);
  if (value_ < 0) {
    refuse(cash_, "valor_do_troco_nao_pode_ser_negativo");
    co_return;
  }
  cash_.error.clear();
  notifyListeners();
  if (!deps_.api) {
    setIsLoading(false);
    co_return;
  }
  try {
    // Copied before the await, so typing meanwhile cannot make the held order differ from what was
    // sent.
    const double change = value_;
    JsonObject body;
    body["cash_change_value"] = change;
    QCoro::Task<ApiReply<Order>> sent =
        OrderService::setCashChange(*deps_.api, Json(std::move(body)), order_.id);
    ApiReply<Order> reply = co_await std::move(sent);
    if (!self) co_return;
    // The reply's order is not read: the held one takes the change.
    if (reply.ok() || reply.error().kind == ApiErrorKind::Malformed) {
      order_.cashChangeValue = change;
      confirmed();
      co_return;
    }
    deps_.showReplyErrors(reply.error());
    deps_.readBackAfter(reply.error());
  } catch (const std::exception& error) {
    if (self) toastThrown(feedback(), error);
  }
  if (self) setIsLoading(false);
}

}  // namespace zunaro
