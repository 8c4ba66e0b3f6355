#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// Which lines of the order an automatic printing rule prints. The wire text is the member name.
enum class AutoPrintItemsScopeEnum { all, onlyNew };

inline constexpr std::array<enum_table::Entry<AutoPrintItemsScopeEnum>, 2>
    kAutoPrintItemsScopeEnumTable{{
        {AutoPrintItemsScopeEnum::all, "all", "all", "imprimir_todos_os_itens"},
        {AutoPrintItemsScopeEnum::onlyNew, "onlyNew", "onlyNew", "imprimir_somente_novos_itens"},
    }};

template <>
struct EnumTraits<AutoPrintItemsScopeEnum>
    : enum_table::Traits<"AutoPrintItemsScopeEnum", kAutoPrintItemsScopeEnumTable> {};

// `description`: the translated label.
inline QString description(AutoPrintItemsScopeEnum v) {
  return enum_table::label(v);
}

// Exact member name; anything else is `all`.
inline AutoPrintItemsScopeEnum autoPrintItemsScopeEnumFromString(const QString& text) {
  return enum_table::fromNameOr(text, AutoPrintItemsScopeEnum::all);
}

}  // namespace zunaro
