#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// Which order origins an automatic printing rule takes. The wire text is the member name.
enum class AutoPrintOriginFilterEnum { system, onlineMenu, all };

inline constexpr std::array<enum_table::Entry<AutoPrintOriginFilterEnum>, 3>
    kAutoPrintOriginFilterEnumTable{{
        {AutoPrintOriginFilterEnum::system, "system", "system", "sistema"},
        {AutoPrintOriginFilterEnum::onlineMenu, "onlineMenu", "onlineMenu", "cardapio_digital"},
        {AutoPrintOriginFilterEnum::all, "all", "all", "todasAsOrigens"},
    }};

inline QString toWire(AutoPrintOriginFilterEnum v) {
  return enum_table::text(enum_table::entry(kAutoPrintOriginFilterEnumTable, v).wire);
}
// Translation key of `description`.
inline QString labelKey(AutoPrintOriginFilterEnum v) {
  return enum_table::text(enum_table::entry(kAutoPrintOriginFilterEnumTable, v).labelKey);
}
// `description`: the translated label.
inline QString description(AutoPrintOriginFilterEnum v) {
  return enum_table::label(kAutoPrintOriginFilterEnumTable, v);
}
inline QString toString(AutoPrintOriginFilterEnum v) {
  return enum_table::textForm("AutoPrintOriginFilterEnum", kAutoPrintOriginFilterEnumTable, v);
}

// Exact member name; anything else is `all`.
inline AutoPrintOriginFilterEnum autoPrintOriginFilterEnumFromString(const QString& text) {
  return enum_table::byName(kAutoPrintOriginFilterEnumTable, text)
      .value_or(AutoPrintOriginFilterEnum::all);
}

}  // namespace zunaro
