/*
 * Converts a product photo between its JSON map and the record, with the same six keys in both
 * directions. The photo's id passes through the text helpers both ways, while the product's id is
 * a number, so the two must not share a conversion.
 */
#include "models/product_photo.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

using namespace record_fields;

ProductPhoto ProductPhoto::fromMap(const Json& map) {
  MapFields at(map);
  ProductPhoto p;
  p.id = Convert::toStringOrEmpty(at("id"));
  p.productId = Convert::toIntOrZero(at("product_id"));
  p.path = Convert::toStringOrEmpty(at("path"));
  p.pathThumbnail = Convert::toStringOrEmpty(at("path_thumbnail"));
  p.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  p.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  return p;
}

Json ProductPhoto::toMap() const {
  JsonObject m;
  m["id"] = textJson(id);
  m["product_id"] = productId;
  m["path"] = textJson(path);
  m["path_thumbnail"] = textJson(pathThumbnail);
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  return m;
}

}  // namespace zunaro
