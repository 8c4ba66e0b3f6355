#pragma once

#include "utils/enum/enum_table.h"

// Catalogue sort order; kept apart from the board's OrderSortType.
namespace zunaro::products {

enum class OrderByEnum { nameAsc, nameDesc, register_, userOrder };

inline constexpr std::array<enum_table::Entry<OrderByEnum>, 4> kOrderByEnumTable{{
    {OrderByEnum::nameAsc, "nameAsc", "nameAsc", "nome_crescente"},
    {OrderByEnum::nameDesc, "nameDesc", "nameDesc", "nome_decrescente"},
    {OrderByEnum::register_, "register", "register", "data_de_cadastro"},
    {OrderByEnum::userOrder, "userOrder", "userOrder", "definida_pelo_usuario"},
}};

}  // namespace zunaro::products

template <>
struct zunaro::EnumTraits<zunaro::products::OrderByEnum>
    : zunaro::enum_table::Traits<"OrderByEnum", zunaro::products::kOrderByEnumTable> {};

namespace zunaro::products {

// toWire gives the name stored under "productOrder" and sent as `orderBy`.
using zunaro::labelKey;
using zunaro::toString;
using zunaro::toWire;

// `nameText`: the translated label.
inline QString nameText(OrderByEnum v) {
  return enum_table::label(v);
}

// The member of that name, or nothing.
inline std::optional<OrderByEnum> orderByEnumFromName(const QString& text) {
  return enum_table::byName(kOrderByEnumTable, text);
}

}  // namespace zunaro::products
