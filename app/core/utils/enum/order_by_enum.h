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

// The name stored under "productOrder" and sent as `orderBy`.
inline QString toWire(OrderByEnum v) {
  return enum_table::text(enum_table::entry(kOrderByEnumTable, v).wire);
}
// Translation key of `nameText`.
inline QString labelKey(OrderByEnum v) {
  return enum_table::text(enum_table::entry(kOrderByEnumTable, v).labelKey);
}
// `nameText`: the translated label.
inline QString nameText(OrderByEnum v) {
  return enum_table::label(kOrderByEnumTable, v);
}
inline QString toString(OrderByEnum v) {
  return enum_table::textForm("OrderByEnum", kOrderByEnumTable, v);
}

// The member of that name, or nothing.
inline std::optional<OrderByEnum> orderByEnumFromName(const QString& text) {
  return enum_table::byName(kOrderByEnumTable, text);
}

}  // namespace zunaro::products
