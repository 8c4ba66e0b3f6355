#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// Sort order of the order board, stored by name under "orderSortType".
enum class OrderSortType { alphabetical, createdAt, tablesFirst, closeDateDesc, createdAtDesc };

inline constexpr std::array<enum_table::Entry<OrderSortType>, 5> kOrderSortTypeTable{{
    {OrderSortType::alphabetical, "alphabetical", "alphabetical"},
    {OrderSortType::createdAt, "createdAt", "createdAt"},
    {OrderSortType::tablesFirst, "tablesFirst", "tablesFirst"},
    {OrderSortType::closeDateDesc, "closeDateDesc", "closeDateDesc"},
    {OrderSortType::createdAtDesc, "createdAtDesc", "createdAtDesc"},
}};

template <>
struct EnumTraits<OrderSortType> : enum_table::Traits<"OrderSortType", kOrderSortTypeTable> {};

// The stored name; anything else is `alphabetical`.
inline OrderSortType orderSortTypeFromString(const QString& text) {
  return enum_table::fromNameOr(text, OrderSortType::alphabetical);
}

}  // namespace zunaro
