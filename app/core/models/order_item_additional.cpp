/*
 * Reads and writes one additional of an order line, field by field under the same ten keys.
 */
#include "models/order_item_additional.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

using namespace record_fields;

OrderItemAdditional OrderItemAdditional::fromMap(const Json& map) {
  MapFields at(map);
  OrderItemAdditional a{Unset{}};
  a.name = Convert::toStringOrEmpty(at("name"));
  a.value = Convert::toDoubleOrZero(at("value"));
  a.cost = Convert::toDoubleOrZero(at("cost"));
  a.additionalId = Convert::toIntOrZero(at("additional_id"));
  a.orderItemsId = Convert::toIntOrZero(at("order_items_id"));
  a.usersId = Convert::toIntOrZero(at("users_id"));
  // Both dates are plain members that the Unset constructor left invalid, so each needs a value
  // here even when the reply has none.
  a.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  a.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  a.id = Convert::toIntOrZero(at("id"));
  // The amount is a factor in OrderMoney::partTotal, so a missing one read as 0 would make the
  // additional free.
  a.amount = partAmount(at("amount"));
  return a;
}

Json OrderItemAdditional::toMap() const {
  JsonObject m;
  m["name"] = textJson(name);
  m["value"] = value;
  m["cost"] = cost;
  m["additional_id"] = additionalId;
  m["order_items_id"] = orderItemsId;
  m["users_id"] = usersId;
  m["updated_at"] = dateJson(updatedAt);
  m["created_at"] = dateJson(createdAt);
  m["id"] = id;
  m["amount"] = amount;
  return m;
}

}  // namespace zunaro
