/*
 * Reads and writes the share of an order line that a payment covered, flattening the nested
 * payment to its date and method.
 */
#include "models/payment_item.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

using namespace record_fields;

PaymentItem PaymentItem::fromMap(const Json& map) {
  MapFields at(map);
  PaymentItem item;
  item.orderItemId = Convert::toIntOrZero(at("order_item_id"));
  item.amountPaid = Convert::toDoubleOrZero(at("amount_paid"));
  // Without a "payment" map the date and the method both stay empty, and the item is still
  // returned.
  if (const Json* payment = mapAt(map, "payment")) {
    item.paymentDate = Convert::toDateTimeOrNull(Convert::valueAt(*payment, "event_date"));
    // The creation date is only tried when the event date gave nothing.
    if (!item.paymentDate) {
      item.paymentDate = Convert::toDateTimeOrNull(Convert::valueAt(*payment, "created_at"));
    }
    if (const Json* method = mapAt(*payment, "payment_method")) {
      item.paymentMethod = PaymentMethod::fromMap(*method);
    }
  }
  return item;
}

Json PaymentItem::toMap() const {
  JsonObject payment;
  // Whichever date was chosen on reading is written as "event_date", so a creation date used as
  // fallback comes back as the event date.
  payment["event_date"] = dateJson(paymentDate);
  payment["payment_method"] = paymentMethod ? paymentMethod->toMap() : Json(nullptr);
  JsonObject m;
  m["order_item_id"] = orderItemId;
  m["amount_paid"] = amountPaid;
  m["payment"] = std::move(payment);
  return m;
}

}  // namespace zunaro
