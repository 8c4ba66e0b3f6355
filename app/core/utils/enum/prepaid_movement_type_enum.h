#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// The kind of a prepaid balance movement; every unknown text is `other`.
enum class PrepaidMovementTypeEnum { deposit, consumption, debit, reversal, other };

inline constexpr std::array<enum_table::Entry<PrepaidMovementTypeEnum>, 5>
    kPrepaidMovementTypeEnumTable{{
        {PrepaidMovementTypeEnum::deposit, "deposit", "deposit", "carga_de_credito"},
        {PrepaidMovementTypeEnum::consumption, "consumption", "consumption", "consumo"},
        {PrepaidMovementTypeEnum::debit, "debit", "debit", "debito_manual"},
        {PrepaidMovementTypeEnum::reversal, "reversal", "reversal", "estorno"},
        {PrepaidMovementTypeEnum::other, "other", "other", "outro"},
    }};

template <>
struct EnumTraits<PrepaidMovementTypeEnum>
    : enum_table::Traits<"PrepaidMovementTypeEnum", kPrepaidMovementTypeEnumTable> {};

// Exact comparison with "deposit", "consumption", "debit" and "reversal".
inline PrepaidMovementTypeEnum prepaidMovementTypeEnumFromString(const QString& text) {
  return enum_table::fromNameOr(text, PrepaidMovementTypeEnum::other);
}

class PrepaidMovementTypeEnumNames {
 public:
  // The translated label; null for a null value.
  static std::optional<QString> getName(const std::optional<PrepaidMovementTypeEnum>& type) {
    return enum_table::label(type);
  }
};

}  // namespace zunaro
