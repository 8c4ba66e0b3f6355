#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// The kind of a product, sent as "type" in the body of a product save.
enum class ProductTypeEnum { normal, halfAndHalf, combo };

inline constexpr std::array<enum_table::Entry<ProductTypeEnum>, 3> kProductTypeEnumTable{{
    {ProductTypeEnum::normal, "normal", "normal", "produto_normal"},
    {ProductTypeEnum::halfAndHalf, "halfAndHalf", "half_and_half", "produto_meio_a_meio"},
    {ProductTypeEnum::combo, "combo", "combo", "produto_combo"},
}};

template <>
struct EnumTraits<ProductTypeEnum> : enum_table::Traits<"ProductTypeEnum", kProductTypeEnumTable> {
};

}  // namespace zunaro
