#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// What an automatic printing rule prints. The wire text is the member name.
enum class AutoPrintLayoutEnum { kitchen, receipt };

inline constexpr std::array<enum_table::Entry<AutoPrintLayoutEnum>, 2> kAutoPrintLayoutEnumTable{{
    {AutoPrintLayoutEnum::kitchen, "kitchen", "kitchen", "layout_cozinha"},
    {AutoPrintLayoutEnum::receipt, "receipt", "receipt", "layout_recibo"},
}};

inline QString toWire(AutoPrintLayoutEnum v) {
  return enum_table::text(enum_table::entry(kAutoPrintLayoutEnumTable, v).wire);
}
// Translation key of `description`.
inline QString labelKey(AutoPrintLayoutEnum v) {
  return enum_table::text(enum_table::entry(kAutoPrintLayoutEnumTable, v).labelKey);
}
// `description`: the translated label.
inline QString description(AutoPrintLayoutEnum v) {
  return enum_table::label(kAutoPrintLayoutEnumTable, v);
}
inline QString toString(AutoPrintLayoutEnum v) {
  return enum_table::textForm("AutoPrintLayoutEnum", kAutoPrintLayoutEnumTable, v);
}

// Exact member name; anything else is `receipt`.
inline AutoPrintLayoutEnum autoPrintLayoutEnumFromString(const QString& text) {
  return enum_table::byName(kAutoPrintLayoutEnumTable, text).value_or(AutoPrintLayoutEnum::receipt);
}

}  // namespace zunaro
