/*
 * Turns the filter into a request map, then prunes the entries that carry nothing.
 */
#include "models/product_filter.h"

#include "models/record_rules.h"

namespace zunaro {

Json ProductFilter::toMap() const {
  using record_fields::textJson;
  JsonObject m;
  m["name"] = textJson(name);
  m["barcode"] = textJson(barcode);
  JsonArray ids;
  // The two sources are never merged: with categoryIds {3} and categories 4 and 5, only 3 is sent.
  if (categoryIds && !categoryIds->isEmpty()) {
    for (qint64 id : *categoryIds) ids.emplace_back(id);
  } else if (categories) {
    for (const Category& c : *categories) ids.emplace_back(c.id);
  }
  if (!ids.empty()) m["category_ids"] = std::move(ids);
  m["order_by"] = textJson(orderBy);
  record::dropNullAndEmpty(m);
  return m;
}

}  // namespace zunaro
