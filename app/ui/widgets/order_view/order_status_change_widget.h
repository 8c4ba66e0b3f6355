#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/order.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class ButtonApp;
class Feedback;
class OrderStatusChangeWidgetProvider;

// The delivery status confirmation: "alterarStatus", the question by the
// order's type, and "cancelar" and "alterar", both busy while the change
// runs.
class OrderStatusChangeWidget : public QWidget {
  Q_OBJECT

 public:
  OrderStatusChangeWidget(OrderStatusChangeWidgetProvider* provider, std::function<void()> onCancel,
                          QWidget* parent = nullptr);

  // Opens the dialog over `context`; completes when it closes, with the
  // order the server answered after a change (the dialog has closed by
  // then), else with nothing.
  [[nodiscard]] static QCoro::Task<std::optional<Order>> open(
      Api& api, Feedback* feedback, std::function<void(const Json&)> replyErrors,
      QPointer<QWidget> context, Order order);

  ButtonApp* cancelButton() const { return cancel_; }
  ButtonApp* changeButton() const { return change_; }

 private:
  void refresh();

  OrderStatusChangeWidgetProvider* provider_;
  std::function<void()> onCancel_;
  ButtonApp* cancel_{};
  ButtonApp* change_{};
};

}  // namespace zunaro
