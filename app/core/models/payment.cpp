/*
 * Reads and writes one payment of an order with its method, user and gateway charge. Each nested
 * record is optional: it is read only from a JSON object and written as null when missing, so it
 * comes back missing.
 */
#include "models/payment.h"

#include "models/record_fields.h"
#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

using namespace record_fields;

Payment Payment::fromMap(const Json& map) {
  // Named so that it lasts to the end of the function, across the nested method and user as well.
  const Convert::SharedNow now;
  MapFields at(map);
  Payment p{Unset{}};
  p.id = Convert::toIntOrZero(at("id"));
  p.value = Convert::toDoubleOrZero(at("value"));
  p.taxValue = Convert::toDoubleOrZero(at("tax_value"));
  p.taxForAccounting = Convert::toBool(at("tax_for_accounting"));
  p.orderId = Convert::toIntOrZero(at("order_id"));
  p.paymentMethodId = Convert::toIntOrZero(at("payment_method_id"));
  p.usersId = Convert::toIntOrZero(at("users_id"));
  p.observations = Convert::toStringOrNull(at("observations"));
  p.readDates(at);
  if (const Json& method = at("payment_method"); method.is_object()) {
    p.paymentMethod = PaymentMethod::fromMap(method);
  }
  if (const Json& user = at("user"); user.is_object()) p.user = User::fromMap(user);
  // Read from its own key and not derived from "order_payment", so a payment can be online without
  // any charge data.
  p.isOnline = Convert::toBool(at("is_online"));
  if (const Json& gateway = at("order_payment"); gateway.is_object()) {
    p.orderPayment = OrderPaymentGatewayInfo::fromMap(gateway);
  }
  return p;
}

Json Payment::toMap() const {
  JsonObject m;
  m["id"] = id;
  m["value"] = value;
  m["tax_value"] = taxValue;
  m["tax_for_accounting"] = taxForAccounting;
  m["order_id"] = orderId;
  m["payment_method_id"] = paymentMethodId;
  m["users_id"] = usersId;
  // The dates are written one by one here, where OrderItem calls writeDates, so a date added there
  // needs its own line in this map.
  m["created_at"] = dateJson(createdAt);
  // The one date that does not go through dateJson: its rule also takes the creation date.
  m["event_date"] = record::eventDateJson(eventDate, createdAt);
  m["observations"] = textJson(observations);
  m["updated_at"] = dateJson(updatedAt);
  m["deleted_at"] = dateJson(deletedAt);
  m["payment_method"] = paymentMethod ? paymentMethod->toMap() : Json(nullptr);
  m["user"] = user ? user->toMap() : Json(nullptr);
  m["is_online"] = isOnline;
  m["order_payment"] = orderPayment ? orderPayment->toMap() : Json(nullptr);
  return m;
}

}  // namespace zunaro
