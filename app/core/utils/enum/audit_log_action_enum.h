/*
 * Maps the actions of an audit entry to and from their wire texts, through a table that the
 * generic enum helpers read.
 */
#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// `action` of an audit entry.
enum class AuditLogActionEnum { created, updated, deleted, transferredIn, transferredOut };

// Rows must keep the enum's order, because enum_table::entry indexes by the member's numeric
// value: transferredIn is 3 and so reads the fourth row, "transferred_in".
inline constexpr std::array<enum_table::Entry<AuditLogActionEnum>, 5> kAuditLogActionEnumTable{{
    {AuditLogActionEnum::created, "created", "created"},
    {AuditLogActionEnum::updated, "updated", "updated"},
    {AuditLogActionEnum::deleted, "deleted", "deleted"},
    {AuditLogActionEnum::transferredIn, "transferredIn", "transferred_in"},
    {AuditLogActionEnum::transferredOut, "transferredOut", "transferred_out"},
}};

template <>
struct EnumTraits<AuditLogActionEnum>
    : enum_table::Traits<"AuditLogActionEnum", kAuditLogActionEnumTable> {};

// `fromValue`: exact wire value; null and unknown texts give nothing.
inline std::optional<AuditLogActionEnum> auditLogActionEnumFromValue(
    const std::optional<QString>& text) {
  return enum_table::fromOptionalWire<AuditLogActionEnum>(text);
}

}  // namespace zunaro
