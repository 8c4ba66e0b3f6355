#pragma once

#include "models/payment_method.h"
#include "utils/json.h"

#include <QDateTime>

#include <optional>

namespace zunaro {

// How much of one order line a payment paid (pay by item).
class PaymentItem {
 public:
  qint64 orderItemId{};
  double amountPaid{};  // quantity of the line paid
  // From the nested "payment" map: its event date (else its creation date)
  // and its method.
  std::optional<QDateTime> paymentDate;
  std::optional<PaymentMethod> paymentMethod;

  static PaymentItem fromMap(const Json& map);
  // "order_item_id", "amount_paid" and "payment" as a map of "event_date"
  // and "payment_method", which reads back into the same two members.
  Json toMap() const;
};

}  // namespace zunaro
