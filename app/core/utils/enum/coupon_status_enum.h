#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// A coupon's state, computed on the machine and never sent.
enum class CouponStatusEnum { active, inactive, scheduled, expired, exhausted };

inline constexpr std::array<enum_table::Entry<CouponStatusEnum>, 5> kCouponStatusEnumTable{{
    {CouponStatusEnum::active, "active", "active", "ativo"},
    {CouponStatusEnum::inactive, "inactive", "inactive", "inativo"},
    {CouponStatusEnum::scheduled, "scheduled", "scheduled", "cupom_agendado"},
    {CouponStatusEnum::expired, "expired", "expired", "cupom_expirado"},
    {CouponStatusEnum::exhausted, "exhausted", "exhausted", "cupom_esgotado"},
}};

inline QString labelKey(CouponStatusEnum v) {
  return enum_table::text(enum_table::entry(kCouponStatusEnumTable, v).labelKey);
}
inline QString toString(CouponStatusEnum v) {
  return enum_table::textForm("CouponStatusEnum", kCouponStatusEnumTable, v);
}

}  // namespace zunaro
