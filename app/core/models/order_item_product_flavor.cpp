/*
 * Reads one flavour of an order line and writes it in the form used for saving.
 */
#include "models/order_item_product_flavor.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

OrderItemProductFlavor OrderItemProductFlavor::fromMap(const Json& map) {
  MapFields at(map);
  OrderItemProductFlavor f;
  f.id = Convert::toIntOrZero(at("id"));
  f.flavorId = Convert::toIntOrZero(at("flavor_id"));
  f.name = Convert::toStringOrEmpty(at("name"));
  f.value = Convert::toDoubleOrZero(at("value"));
  f.cost = Convert::toDoubleOrZero(at("cost"));
  // Unlike the amount of additionals and options, an absent one reads as 0 here, not 1, and it may
  // be fractional.
  f.amount = Convert::toDoubleOrZero(at("amount"));
  return f;
}

Json OrderItemProductFlavor::toMapSave() const {
  JsonObject m;
  // The null reads back as 0 in fromMap, so a flavour without an id stays one through a save and a
  // read.
  m["id"] = id < 1 ? Json(nullptr) : Json(id);
  m["flavor_id"] = flavorId < 1 ? Json(nullptr) : Json(flavorId);
  m["name"] = record_fields::textJson(name);
  m["value"] = value;
  m["cost"] = cost;
  m["amount"] = amount;
  return m;
}

}  // namespace zunaro
