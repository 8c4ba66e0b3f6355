/*
 * Converts prepaid movement types to and from text through one local table. Parsing scans the rows
 * by name, while the label key and the debug text are found by using the enum value as an index.
 */
#include "utils/enum/prepaid_movement_type_enum.h"

#include "translations/translations.h"

namespace zunaro {

namespace {

struct Entry {
  PrepaidMovementTypeEnum value;
  const char* name;
  const char* labelKey;
};

// Rows must stay in the enum's declaration order, since entry() indexes by value: debit is 2 and
// has to be the third row.
constexpr Entry kEntries[] = {
    {PrepaidMovementTypeEnum::deposit, "deposit", "carga_de_credito"},
    {PrepaidMovementTypeEnum::consumption, "consumption", "consumo"},
    {PrepaidMovementTypeEnum::debit, "debit", "debito_manual"},
    {PrepaidMovementTypeEnum::reversal, "reversal", "estorno"},
    {PrepaidMovementTypeEnum::other, "other", "outro"},
};

const Entry& entry(PrepaidMovementTypeEnum type) {
  return kEntries[static_cast<int>(type)];
}

}  // namespace

PrepaidMovementTypeEnum prepaidMovementTypeEnumFromString(const QString& text) {
  for (const Entry& e : kEntries) {
    // The `other` row is skipped because the fallback below already yields it.
    if (e.value != PrepaidMovementTypeEnum::other && text == QLatin1String(e.name)) return e.value;
  }
  return PrepaidMovementTypeEnum::other;
}

QString labelKey(PrepaidMovementTypeEnum type) {
  return QString::fromLatin1(entry(type).labelKey);
}

QString toString(PrepaidMovementTypeEnum type) {
  return QStringLiteral("PrepaidMovementTypeEnum.") + QString::fromLatin1(entry(type).name);
}

std::optional<QString> PrepaidMovementTypeEnumNames::getName(
    const std::optional<PrepaidMovementTypeEnum>& type) {
  if (!type) return std::nullopt;
  return Translations::tr(labelKey(*type));
}

}  // namespace zunaro
