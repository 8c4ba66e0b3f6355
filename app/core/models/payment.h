#pragma once

#include "models/event_dates.h"
#include "models/order_payment_gateway_info.h"
#include "models/payment_method.h"
#include "models/user.h"
#include "utils/boxed.h"
#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zunaro {

// One payment registered on an order.
class Payment : public EventDates {
 public:
  Payment() : EventDates(stampedNow()) {}

  qint64 id{};
  double value{};     // the amount paid
  double taxValue{};  // surcharge charged on top of the amount
  // The surcharge is left out of the paid surcharges.
  bool taxForAccounting{};
  qint64 orderId{};  // an integer here, while the order's own id is text
  qint64 paymentMethodId{};
  qint64 usersId{};
  std::optional<QString> observations;
  std::optional<PaymentMethod> paymentMethod;
  Boxed<User> user;  // who registered the payment; boxed, as it is big and rare
  bool isOnline{};   // paid online through a gateway
  std::optional<OrderPaymentGatewayInfo> orderPayment;

  // Set while a refund of the payment is under way; never in JSON.
  bool isBusy{};

  static Payment fromMap(const Json& map);
  // The stored and copied form. It keeps "is_online" and "order_payment",
  // so a copied online payment stays online with its charge.
  Json toMap() const;

 private:
  // fromMap sets every date itself: it skips the clock reads of the public
  // constructor.
  struct Unset {};
  explicit Payment(Unset) {}
};

}  // namespace zunaro
