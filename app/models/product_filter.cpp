/*
 * Turns a product filter into a request map in two passes: each key is written first, then only
 * the entries that hold something are copied to the result, so a blank filter gives an empty map.
 */
#include "models/product_filter.h"

#include "models/record_fields.h"

namespace zunaro {

Json ProductFilter::toMap() const {
  using record_fields::textJson;
  JsonObject m;
  m["name"] = textJson(name);
  m["barcode"] = textJson(barcode);
  JsonArray ids;
  // Explicit ids win over the category records; an empty id list counts as unset and falls through
  // to them.
  if (categoryIds && !categoryIds->isEmpty()) {
    for (qint64 id : *categoryIds) ids.emplace_back(id);
  } else if (categories) {
    for (const Category& c : *categories) ids.emplace_back(c.id);
  }
  m["category_ids"] = std::move(ids);
  m["order_by"] = textJson(orderBy);

  JsonObject kept;
  for (const auto& entry : m) {
    const Json& v = entry.value();
    if (v.is_null()) continue;
    if (v.is_string() && v.get_string().empty()) continue;
    if (v.is_array() && v.get_array().empty()) continue;
    kept.emplace(entry.key(), v);
  }
  return kept;
}

}  // namespace zunaro
