/*
 * Reads an add-on from a JSON map field by field; isSelected is not read here, so a freshly parsed
 * add-on starts unticked.
 */
#include "models/additional.h"

#include "models/record_fields.h"
#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

Additional Additional::fromMap(const Json& map) {
  MapFields at(map);
  Additional a;
  a.id = Convert::toIntOrZero(at("id"));
  a.name = Convert::toStringOrEmpty(at("name"));
  a.value = Convert::toDoubleOrZero(at("value"));
  a.cost = Convert::toDoubleOrZero(at("cost"));
  record::readRecordAt(a.category, map, "category");
  return a;
}

}  // namespace zunaro
