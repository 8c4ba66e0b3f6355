#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// An order's `origin` (held as lower-case text on the order).
enum class OrderOriginEnum { system, online_menu };

inline constexpr std::array<enum_table::Entry<OrderOriginEnum>, 2> kOrderOriginEnumTable{{
    {OrderOriginEnum::system, "system", "system", "sistema"},
    {OrderOriginEnum::online_menu, "online_menu", "online_menu", "cardapio_digital"},
}};

template <>
struct EnumTraits<OrderOriginEnum> : enum_table::Traits<"OrderOriginEnum", kOrderOriginEnumTable> {
};

// The member whose wire string equals the text; nothing otherwise (a missing
// origin has no label).
inline std::optional<OrderOriginEnum> orderOriginEnumFromString(const QString& text) {
  return enum_table::byWire(kOrderOriginEnumTable, text);
}

class OrderOriginEnumNames {
 public:
  // The translated label; nothing for a missing origin.
  static std::optional<QString> getName(std::optional<OrderOriginEnum> origin) {
    return enum_table::label(origin);
  }
};

}  // namespace zunaro
