/*
 * Ties the entity types of an audit entry to their wire texts, for both reading and writing.
 */
#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// `entity_type` of an audit entry.
enum class AuditLogEntityTypeEnum { order, orderItem, additional, flavor, option, payment };

// No row gives a label key, so the enum fails the Labelled concept and calling label() or
// labelKey() on it does not compile.
inline constexpr std::array<enum_table::Entry<AuditLogEntityTypeEnum>, 6>
    kAuditLogEntityTypeEnumTable{{
        {AuditLogEntityTypeEnum::order, "order", "order"},
        {AuditLogEntityTypeEnum::orderItem, "orderItem", "order_item"},
        {AuditLogEntityTypeEnum::additional, "additional", "additional"},
        {AuditLogEntityTypeEnum::flavor, "flavor", "flavor"},
        {AuditLogEntityTypeEnum::option, "option", "option"},
        {AuditLogEntityTypeEnum::payment, "payment", "payment"},
    }};

template <>
struct EnumTraits<AuditLogEntityTypeEnum>
    : enum_table::Traits<"AuditLogEntityTypeEnum", kAuditLogEntityTypeEnumTable> {};

// `fromValue`: exact wire value; null and unknown texts give nothing.
inline std::optional<AuditLogEntityTypeEnum> auditLogEntityTypeEnumFromValue(
    const std::optional<QString>& text) {
  // The match is case-sensitive and on the wire column, so "order_item" gives orderItem while
  // "orderItem" gives nothing.
  return enum_table::fromOptionalWire<AuditLogEntityTypeEnum>(text);
}

}  // namespace zunaro
