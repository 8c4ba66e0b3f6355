#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// An order's `order_type`.
enum class OrderTypeEnum { withdrawal, delivery, local, table, quickSale };

inline constexpr std::array<enum_table::Entry<OrderTypeEnum>, 5> kOrderTypeEnumTable{{
    {OrderTypeEnum::withdrawal, "withdrawal", "withdrawal", "retirada"},
    {OrderTypeEnum::delivery, "delivery", "delivery", "delivery"},
    {OrderTypeEnum::local, "local", "local", "local"},
    {OrderTypeEnum::table, "table", "table", "mesa"},
    {OrderTypeEnum::quickSale, "quickSale", "quickSale", "retirada"},
}};

template <>
struct EnumTraits<OrderTypeEnum> : enum_table::Traits<"OrderTypeEnum", kOrderTypeEnumTable> {};

// Case-insensitive against the member names, so the "quickSale" that copies
// and the offline cache write reads back as a quick sale; anything else is
// `local`.
inline OrderTypeEnum orderTypeEnumFromString(const QString& text) {
  const QString lowered = text.toLower();
  for (const auto& e : kOrderTypeEnumTable) {
    if (lowered == enum_table::text(e.name).toLower()) return e.value;
  }
  return OrderTypeEnum::local;
}

}  // namespace zunaro
