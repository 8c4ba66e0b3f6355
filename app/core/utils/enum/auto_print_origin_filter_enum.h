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

template <>
struct EnumTraits<AutoPrintOriginFilterEnum>
    : enum_table::Traits<"AutoPrintOriginFilterEnum", kAutoPrintOriginFilterEnumTable> {};

// `description`: the translated label.
inline QString description(AutoPrintOriginFilterEnum v) {
  return enum_table::label(v);
}

// Exact member name; anything else is `all`.
inline AutoPrintOriginFilterEnum autoPrintOriginFilterEnumFromString(const QString& text) {
  return enum_table::fromNameOr(text, AutoPrintOriginFilterEnum::all);
}

}  // namespace zunaro
