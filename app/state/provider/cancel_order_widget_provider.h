#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/order.h"
#include "provider/notifier_default.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;

// The state of the decline dialog: the order being declined, the reason the
// client will read and its error line. An order paid online is refunded
// first, through the order's payments dialog; only then is the reason asked.
class CancelOrderWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnCancelOrder = std::function<void(const Order&)>;
  // Shows the order's payments and completes with the order as the dialog
  // left it, or nothing when it closed without one.
  using PaymentsOpener = std::function<QCoro::Task<std::optional<Order>>(Order)>;
  // Shows a refusal's errors (default: the alert listing them).
  using ErrorPresenter = std::function<void(const Json& reply)>;

  static constexpr int kMinimumReason = 5;

  CancelOrderWidgetProvider(Api& api, Order order, OnCancelOrder onCancelOrder,
                            Feedback* feedback = nullptr, QObject* parent = nullptr);

  const Order& order() const { return order_; }
  TextEditingController& reason() { return reason_; }
  FocusNode& reasonFocus() { return reasonFocus_; }
  const QString& reasonError() const { return reasonError_; }

  void setPaymentsOpener(PaymentsOpener opener) { paymentsOpener_ = std::move(opener); }
  void setErrorPresenter(ErrorPresenter presenter) { errorPresenter_ = std::move(presenter); }

  // Sends the trimmed reason (at least five characters); an order paid
  // online goes to its payments instead. Ignored while a decline runs.
  [[nodiscard]] QCoro::Task<void> declineOrder();
  // The order's payments; the order they hand back replaces this one.
  [[nodiscard]] QCoro::Task<void> openPayments();

  // "confirmarCancelamentoPedido" with "#" as the order's name and "@" as
  // its client's (empty without a client).
  static QString confirmationText(const Order& order);

 private:
  void showError(const QString& text);

  Api& api_;
  Order order_;
  OnCancelOrder onCancelOrder_;
  PaymentsOpener paymentsOpener_;
  ErrorPresenter errorPresenter_;
  TextEditingController reason_;
  FocusNode reasonFocus_;
  QString reasonError_;
};

}  // namespace zunaro
