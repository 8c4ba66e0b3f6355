#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

#include "models/order.h"
#include "service/api/cancel_token.h"
#include "translations/translations.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;
struct ApiError;

// The payment dialog as its parts (closing, refunds and deletions) see it:
// the order as the server last answered it, the requests under way and the
// payment being entered. The dialog's holder is the one that keeps them and
// implements this privately. After every wait a part reads the order again;
// it never keeps a reference into it across one.
class OrderPaymentsOnScreen {
 public:
  virtual ~OrderPaymentsOnScreen() = default;

  virtual const Order& order() const = 0;
  // The order to change in place; `orderChanged()` then tells the dialog.
  virtual Order& changeOrder() = 0;
  virtual void orderChanged() = 0;
  // Puts an order the server answered in place of the held one; nobody is
  // told yet.
  virtual void replaceOrder(Order order) = 0;
  // Reads the order again after a lost reply; answers the order read.
  [[nodiscard]] virtual QCoro::Task<std::optional<Order>> reloadOrder() = 0;

  // A request or the reading of the order after a lost reply is under way.
  virtual bool isBusy() const = 0;
  // The order was closed or handed back: nothing more is sent.
  virtual bool closeRequested() const = 0;
  // The close went through: the order goes back once no request runs.
  virtual void closeDone() = 0;
  // One more request (or confirmation) under way.
  virtual void countRequest() = 0;
  // The request's count given back; the last one settles the dialog.
  virtual void finishBusy() = 0;
  // Loading on for a request about the whole order.
  virtual void startLoading() = 0;
  // Loading off and the request's count given back.
  virtual void endBusy() = 0;
  // The token a request carries; closing the dialog cancels it.
  virtual CancelToken newToken() = 0;
  // True (and the order read again) while a payment of this order has an
  // unknown outcome: nothing new may be sent.
  [[nodiscard]] virtual QCoro::Task<bool> refusedForUnknownPayment() = 0;

  virtual void toast(const QString& message, std::optional<int> type = std::nullopt) = 0;
  // A refusal's errors (the error list, or its message as a toast).
  virtual void showRefusal(const ApiError& error) = 0;

  // The company asks for a method, none is chosen and the order is not
  // being closed as credit.
  virtual bool closeLacksMethod() const = 0;
  // What the payment fields add to a close that pays the order off: the
  // amount set to what is left to pay, the surcharge, the method, the
  // observations and the cleaning flag. False, after telling the user, when
  // the prepaid balance does not cover it.
  virtual bool putPaidOffFields(JsonObject& body) = 0;
  virtual QString observations() const = 0;
};

// What each part of the payment dialog works with. All must outlive it;
// `feedback` may be null (nothing is asked or told).
struct OrderPaymentsPartDeps {
  OrderPaymentsOnScreen& dialog;
  Api& api;
  Feedback* feedback;
};

// A text of the payment dialog by its key.
inline QString orderPaymentsText(const char* key) {
  return Translations::tr(QString::fromUtf8(key));
}

}  // namespace zunaro
