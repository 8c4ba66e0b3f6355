/*
 * Reads one option from its map; the per-item bounds use the nullable reader so that an absent
 * bound stays distinct from 0.
 */
#include "models/product_option.h"

#include "utils/convert.h"

namespace zunaro {

ProductOption ProductOption::fromMap(const Json& map) {
  MapFields at(map);
  ProductOption o;
  o.id = Convert::toIntOrZero(at("id"));
  o.name = Convert::toStringOrEmpty(at("name"));
  o.extraValue = Convert::toDoubleOrZero(at("extra_value"));
  o.minPerItem = Convert::toIntOrNull(at("min_per_item"));
  o.maxPerItem = Convert::toIntOrNull(at("max_per_item"));
  return o;
}

}  // namespace zunaro
