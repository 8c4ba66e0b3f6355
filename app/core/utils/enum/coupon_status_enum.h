/*
 * Lists the states of a coupon with their translation keys and bars them from being turned into
 * wire text.
 */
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

// neverSent makes Traits::sent false, so toWire rejects this enum at compile time; label() and
// toString() still accept it, as they don't ask for Sent.
template <>
struct EnumTraits<CouponStatusEnum> : enum_table::Traits<"CouponStatusEnum", kCouponStatusEnumTable,
                                                         enum_table::Sending::neverSent> {};

}  // namespace zunaro
