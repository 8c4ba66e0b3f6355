/*
 * Reads and writes one part of a combo line under the same seven keys; missing dates stay empty.
 */
#include "models/order_item_combo.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

using namespace record_fields;

// Also fed by the map that comboItemsFromProduct builds, so a key renamed here must be renamed
// there too, or parts taken from the product lose that field.
OrderItemCombo OrderItemCombo::fromMap(const Json& map) {
  MapFields at(map);
  OrderItemCombo c;
  c.id = Convert::toIntOrZero(at("id"));
  c.orderItemId = Convert::toIntOrZero(at("order_item_id"));
  c.productId = Convert::toIntOrZero(at("product_id"));
  c.name = Convert::toStringOrEmpty(at("name"));
  c.quantity = Convert::toDoubleOrZero(at("quantity"));
  c.createdAt = Convert::toDateTimeOrNull(at("created_at"));
  c.updatedAt = Convert::toDateTimeOrNull(at("updated_at"));
  return c;
}

Json OrderItemCombo::toMap() const {
  JsonObject m;
  m["id"] = id;
  m["order_item_id"] = orderItemId;
  m["product_id"] = productId;
  m["name"] = textJson(name);
  m["quantity"] = quantity;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  return m;
}

}  // namespace zunaro
