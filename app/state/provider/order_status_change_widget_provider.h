#pragma once

#include <QCoroTask>

#include <functional>

#include "models/order.h"
#include "provider/notifier_default.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// The delivery status dialog's state: the order and what to do with the
// order the server answers.
class OrderStatusChangeWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(OrderStatusChangeWidgetProvider)

 public:
  // `close` closes the dialog; it runs before `onChanged` gets the order.
  // `replyErrors` lists a refusal's errors (a toast of its message when
  // unset).
  OrderStatusChangeWidgetProvider(Api& api, Feedback* feedback, Order order,
                                  std::function<void(Order)> onChanged, std::function<void()> close,
                                  std::function<void(const Json&)> replyErrors = {},
                                  QObject* parent = nullptr);

  const Order& order() const { return order_; }
  // "mudarParaAguardandoRetirada" for a take-away order, otherwise
  // "mudarParaSaiuParaEntrega".
  static QString questionKey(const Order& order);

  // Posts start-delivery; a success closes the dialog, then hands the
  // reply's order on. A refusal keeps the dialog open. A second call while
  // one runs is ignored.
  [[nodiscard]] QCoro::Task<void> setStatus();

 private:
  Api& api_;
  Feedback* feedback_;
  Order order_;
  std::function<void(Order)> onChanged_;
  std::function<void()> close_;
  std::function<void(const Json&)> replyErrors_;
};

}  // namespace zunaro
