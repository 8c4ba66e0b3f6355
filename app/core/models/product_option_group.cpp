/*
 * Reads an option group with its options and its place within a product, and maps the selection
 * type from text to the enum.
 */
#include "models/product_option_group.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

// Lower-cases the text before comparing it with the table's names; a value that matches none, or
// is null, ends as single.
OptionGroupSelectionTypeEnum OptionGroupSelectionTypeEnumExtension::fromString(const Json& value) {
  const QString text = value.is_null() ? QString() : Convert::textForm(value).toLower();
  for (const auto& e : kOptionGroupSelectionTypeEnumTable) {
    if (text == enum_table::text(e.name)) return e.value;
  }
  return OptionGroupSelectionTypeEnum::single;
}

ProductOptionGroup ProductOptionGroup::fromMap(const Json& map) {
  MapFields at(map);
  ProductOptionGroup g;
  g.id = Convert::toIntOrZero(at("id"));
  g.name = Convert::toStringOrEmpty(at("name"));
  g.order = Convert::toIntOrZero(at("order"));
  g.selectionType = OptionGroupSelectionTypeEnumExtension::fromString(at("selection_type"));
  g.isRequired = Convert::toBool(at("is_required"), false);
  g.minSelect = Convert::toIntOrNull(at("min_select"));
  g.maxSelect = Convert::toIntOrNull(at("max_select"));
  record::readListInto(g.options, at("options"));
  // Without a pivot map displayOrder stays unset, and sortKey then uses the group's own order.
  if (const Json* pivot = record_fields::mapAt(map, "pivot")) {
    g.displayOrder = Convert::toIntOrNull(Convert::valueAt(*pivot, "display_order"));
  }
  return g;
}

}  // namespace zunaro
