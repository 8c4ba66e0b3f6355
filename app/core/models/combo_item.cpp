/*
 * Reads and writes one product entry of a combo, including the nested product when there is one.
 * Both readers end in the same code, and one record of skipped elements is handed down through the
 * nesting.
 */
#include "models/combo_item.h"

#include "models/product.h"
#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

using namespace record_fields;

ComboItem ComboItem::fromMap(const Json& map) {
  // Serves a read that starts at this item; a caller that already has such an object uses the
  // overload below.
  SkippedElements skipped(QStringLiteral("ComboItem"));
  return fromMap(map, skipped);
}

ComboItem ComboItem::fromMap(const Json& map, SkippedElements& skipped) {
  MapFields at(map);
  ComboItem c;
  c.id = Convert::toIntOrZero(at("id"));
  c.comboProductId = Convert::toIntOrZero(at("combo_product_id"));
  c.productId = Convert::toIntOrZero(at("product_id"));
  c.quantity = Convert::toDoubleOrZero(at("quantity"));
  c.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  c.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  // Without a nested product the pointer stays null, and `toMap` then writes a JSON null.
  if (const Json* product = mapAt(map, "product")) {
    // The product is const and shared, so copies of the item point to the same one.
    c.product = std::make_shared<const Product>(Product::fromMap(*product, skipped));
  }
  return c;
}

Json ComboItem::toMap() const {
  JsonObject m;
  m["id"] = id;
  m["combo_product_id"] = comboProductId;
  m["product_id"] = productId;
  m["quantity"] = quantity;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["product"] = product ? product->toMap() : Json(nullptr);
  return m;
}

// Leaves out the ids of the item and its combo, the dates and the nested product; only the
// product's id and the quantity are sent.
Json ComboItem::toCreateMap() const {
  JsonObject m;
  m["product_id"] = productId;
  m["quantity"] = quantity;
  return m;
}

}  // namespace zunaro
