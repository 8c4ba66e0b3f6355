#pragma once

#include "utils/enum/enum_table.h"
#include "utils/enum/order_type_enum.h"

namespace zunaro {

// Which order types an automatic printing rule takes. The wire text is the member name.
enum class AutoPrintOrderFilterEnum { table, deliveryWithdrawal, quickSale, all };

inline constexpr std::array<enum_table::Entry<AutoPrintOrderFilterEnum>, 4>
    kAutoPrintOrderFilterEnumTable{{
        {AutoPrintOrderFilterEnum::table, "table", "table", "pedidos_de_mesa"},
        {AutoPrintOrderFilterEnum::deliveryWithdrawal, "deliveryWithdrawal", "deliveryWithdrawal",
         "pedidos_delivery_retirada"},
        {AutoPrintOrderFilterEnum::quickSale, "quickSale", "quickSale", "pedidos_venda_rapida"},
        {AutoPrintOrderFilterEnum::all, "all", "all", "todos_os_pedidos"},
    }};

template <>
struct EnumTraits<AutoPrintOrderFilterEnum>
    : enum_table::Traits<"AutoPrintOrderFilterEnum", kAutoPrintOrderFilterEnumTable> {};

// `description`: the translated label.
inline QString description(AutoPrintOrderFilterEnum v) {
  return enum_table::label(v);
}

// Exact member name; anything else is `all`.
inline AutoPrintOrderFilterEnum autoPrintOrderFilterEnumFromString(const QString& text) {
  return enum_table::fromNameOr(text, AutoPrintOrderFilterEnum::all);
}

// Whether a rule with this filter takes an order of that type.
inline bool matches(AutoPrintOrderFilterEnum filter, OrderTypeEnum type) {
  switch (filter) {
    case AutoPrintOrderFilterEnum::table:
      return type == OrderTypeEnum::table || type == OrderTypeEnum::local;
    case AutoPrintOrderFilterEnum::deliveryWithdrawal:
      return type == OrderTypeEnum::delivery || type == OrderTypeEnum::withdrawal;
    case AutoPrintOrderFilterEnum::quickSale:
      return type == OrderTypeEnum::quickSale;
    case AutoPrintOrderFilterEnum::all:
      return true;
  }
  return false;
}

}  // namespace zunaro
