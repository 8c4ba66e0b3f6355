/*
 * Reads and writes one payment method; the type travels as text and is turned into the enum on
 * reading.
 */
#include "models/payment_method.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

using namespace record_fields;

PaymentMethod PaymentMethod::fromMap(const Json& map) {
  MapFields at(map);
  PaymentMethod m{Unset{}};
  m.id = Convert::toIntOrZero(at("id"));
  m.name = Convert::toStringOrEmpty(at("name"));
  m.increase = Convert::toDoubleOrZero(at("increase"));
  m.usersId = Convert::toIntOrZero(at("users_id"));
  m.companyId = Convert::toIntOrZero(at("company_id"));
  m.isCash = Convert::toBool(at("is_cash"));
  m.type = paymentMethodTypeEnumFromApi(Convert::toStringOrEmpty(at("type")));
  // Both dates are plain members left invalid by the Unset constructor, so a missing one is filled
  // with the current time, and toMap then writes that time out. The deletion date may stay empty.
  m.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  m.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  m.deletedAt = Convert::toDateTimeOrNull(at("deleted_at"));
  m.showOnMenu = Convert::toBool(at("show_on_menu"));
  m.taxForAccounting = Convert::toBool(at("tax_for_accounting"));
  m.requiresOnlinePayment = Convert::toBool(at("requires_online_payment"));
  return m;
}

Json PaymentMethod::toMap() const {
  JsonObject m;
  m["id"] = id;
  m["name"] = textJson(name);
  m["increase"] = increase;
  m["users_id"] = usersId;
  m["is_cash"] = isCash;
  // Counterpart of paymentMethodTypeEnumFromApi in fromMap: the two must agree on the text of each
  // type, or a method changes its type when written and read again.
  m["type"] = textJson(toWire(type));
  m["requires_online_payment"] = requiresOnlinePayment;
  m["show_on_menu"] = showOnMenu;
  m["company_id"] = companyId;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["deleted_at"] = dateJson(deletedAt);
  m["tax_for_accounting"] = taxForAccounting;
  return m;
}

}  // namespace zunaro
