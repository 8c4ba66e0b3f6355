#pragma once

#include <QString>

#include <optional>

namespace zunaro {

// The kind of a prepaid balance movement; every unknown text is `other`.
enum class PrepaidMovementTypeEnum { deposit, consumption, debit, reversal, other };

// Exact comparison with "deposit", "consumption", "debit" and "reversal".
PrepaidMovementTypeEnum prepaidMovementTypeEnumFromString(const QString& text);
// Translation key of the label ("carga_de_credito", "consumo", "debito_manual",
// "estorno", "outro").
QString labelKey(PrepaidMovementTypeEnum type);
// "PrepaidMovementTypeEnum.deposit".
QString toString(PrepaidMovementTypeEnum type);

class PrepaidMovementTypeEnumNames {
 public:
  // The translated label; null for a null value.
  static std::optional<QString> getName(const std::optional<PrepaidMovementTypeEnum>& type);
};

}  // namespace zunaro
