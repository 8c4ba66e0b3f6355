#pragma once

#include "utils/enum/enum_table.h"
#include "utils/json.h"

namespace zunaro {

// What a coupon gives.
enum class CouponBenefitTypeEnum { percent, fixed, freeShipping };

inline constexpr std::array<enum_table::Entry<CouponBenefitTypeEnum>, 3>
    kCouponBenefitTypeEnumTable{{
        {CouponBenefitTypeEnum::percent, "percent", "percent", "cupom_porcentagem"},
        {CouponBenefitTypeEnum::fixed, "fixed", "fixed", "cupom_valor_fixo"},
        {CouponBenefitTypeEnum::freeShipping, "freeShipping", "free_shipping",
         "cupom_frete_gratis"},
    }};

template <>
struct EnumTraits<CouponBenefitTypeEnum>
    : enum_table::Traits<"CouponBenefitTypeEnum", kCouponBenefitTypeEnumTable> {};

// `fromValue`: a text equal to a wire text; anything else (other texts, other
// kinds of value, null) is `percent`.
inline CouponBenefitTypeEnum couponBenefitTypeEnumFromValue(const Json& value) {
  if (!value.is_string()) return CouponBenefitTypeEnum::percent;
  const auto& s = value.get_string();
  return enum_table::byWire(kCouponBenefitTypeEnumTable,
                            QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())))
      .value_or(CouponBenefitTypeEnum::percent);
}

}  // namespace zunaro
