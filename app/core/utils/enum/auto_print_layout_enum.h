#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// What an automatic printing rule prints. The wire text is the member name.
enum class AutoPrintLayoutEnum { kitchen, receipt };

inline constexpr std::array<enum_table::Entry<AutoPrintLayoutEnum>, 2> kAutoPrintLayoutEnumTable{{
    {AutoPrintLayoutEnum::kitchen, "kitchen", "kitchen", "layout_cozinha"},
    {AutoPrintLayoutEnum::receipt, "receipt", "receipt", "layout_recibo"},
}};

template <>
struct EnumTraits<AutoPrintLayoutEnum>
    : enum_table::Traits<"AutoPrintLayoutEnum", kAutoPrintLayoutEnumTable> {};

// `description`: the translated label.
inline QString description(AutoPrintLayoutEnum v) {
  return enum_table::label(v);
}

// Exact member name; anything else is `receipt`.
inline AutoPrintLayoutEnum autoPrintLayoutEnumFromString(const QString& text) {
  return enum_table::fromNameOr(text, AutoPrintLayoutEnum::receipt);
}

}  // namespace zunaro
