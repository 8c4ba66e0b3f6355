/*
 * Converts printing rules between their stored JSON and AutoPrintRule. The list reader passes each
 * element to the checking reader, which hands acceptable maps on to the lenient one. toMap writes
 * the same six keys that fromMap reads, so both must change together for a rule to survive saving
 * and loading.
 */
#include "models/auto_print_rule.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

AutoPrintRule AutoPrintRule::fromMap(const Json& map) {
  MapFields at(map);
  AutoPrintRule rule;
  rule.id = Convert::toIntOrZero(at("id"));
  const Json& printer = at("printer");
  // Both arms give a Json by value, so the printer map is copied and the temporary lives until
  // Printer::fromMap returns.
  rule.printer = Printer::fromMap(printer.is_object() ? printer : Json(JsonObject()));
  rule.layout = autoPrintLayoutEnumFromString(Convert::toStringOrEmpty(at("layout")));
  rule.orderFilter =
      autoPrintOrderFilterEnumFromString(Convert::toStringOrEmpty(at("order_filter")));
  rule.originFilter =
      autoPrintOriginFilterEnumFromString(Convert::toStringOrEmpty(at("origin_filter")));
  rule.itemsScope = autoPrintItemsScopeEnumFromString(Convert::toStringOrEmpty(at("items_scope")));
  return rule;
}

std::optional<AutoPrintRule> AutoPrintRule::tryFromMap(const Json& map) {
  if (!map.is_object()) return std::nullopt;
  const Json& printer = Convert::valueAt(map, "printer");
  // A null printer passes and is later read as an empty map; a printer that is text or a number is
  // refused.
  if (!printer.is_null() && !printer.is_object()) return std::nullopt;
  return fromMap(map);
}

QList<AutoPrintRule> AutoPrintRule::listFromStored(const Json& list) {
  QList<AutoPrintRule> rules;
  if (!list.is_array()) return rules;
  record_fields::SkippedElements skipped(QStringLiteral("AutoPrintRule"));
  qsizetype index = 0;
  for (const Json& element : list.get_array()) {
    if (auto rule = tryFromMap(element)) {
      rules.append(std::move(*rule));
    } else {
      skipped.add(QStringLiteral("[%1]: %2")
                      .arg(index)
                      .arg(element.is_object() ? QStringLiteral("printer is not a map")
                                               : QStringLiteral("rule is not a map")));
    }
    // Skipped elements count too, so the reported number is the position in the stored list: a bad
    // second element is reported as [1].
    ++index;
  }
  return rules;
}

Json AutoPrintRule::toMap() const {
  JsonObject m;
  m["id"] = id;
  m["printer"] = printer.toMap();
  m["layout"] = jsonString(toWire(layout));
  m["order_filter"] = jsonString(toWire(orderFilter));
  m["origin_filter"] = jsonString(toWire(originFilter));
  m["items_scope"] = jsonString(toWire(itemsScope));
  return m;
}

}  // namespace zunaro
