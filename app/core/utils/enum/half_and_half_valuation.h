#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// How the price of one half-and-half item is formed from its flavours. The
// item pricing applies it; products only carry the choice.
enum class HalfAndHalfValuation { sum, greatest, productPrice, average, sumWithProduct };

inline constexpr std::array<enum_table::Entry<HalfAndHalfValuation>, 5> kHalfAndHalfValuationTable{{
    {HalfAndHalfValuation::sum, "sum", "sum", "somar_valores"},
    {HalfAndHalfValuation::greatest, "greatest", "greatest", "maior_valor"},
    {HalfAndHalfValuation::productPrice, "productPrice", "product_price",
     "valor_do_produto_principal"},
    {HalfAndHalfValuation::average, "average", "average", "valor_medio"},
    {HalfAndHalfValuation::sumWithProduct, "sumWithProduct", "sum_with_product",
     "somar_com_principal"},
}};

template <>
struct EnumTraits<HalfAndHalfValuation>
    : enum_table::Traits<"HalfAndHalfValuation", kHalfAndHalfValuationTable> {};

// `toName`: the translated label.
inline QString toName(HalfAndHalfValuation v) {
  return enum_table::label(v);
}

// `fromString`: exact, case-sensitive wire text; `sum` when none matches.
inline HalfAndHalfValuation halfAndHalfValuationFromString(const QString& text) {
  return enum_table::fromWireOr(text, HalfAndHalfValuation::sum);
}

}  // namespace zunaro
