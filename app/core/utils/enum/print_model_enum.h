#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// The document the print sheet prints: the kitchen ticket, the customer
// receipt or the per-unit tickets. The stored name is what the preference
// "lastPrintModelUsed" keeps.
enum class PrintModelEnum { kitchen, receipt, ticket };

inline constexpr std::array<enum_table::Entry<PrintModelEnum>, 3> kPrintModelEnumTable{{
    {PrintModelEnum::kitchen, "kitchen", "kitchen", "cozinha"},
    {PrintModelEnum::receipt, "receipt", "receipt", "recibo"},
    {PrintModelEnum::ticket, "ticket", "ticket", "fichas"},
}};

template <>
struct EnumTraits<PrintModelEnum> : enum_table::Traits<"PrintModelEnum", kPrintModelEnumTable> {};

struct PrintModelEnumExtension {
  static QString storedName(PrintModelEnum v) { return toWire(v); }
  static QString labelKey(PrintModelEnum v) { return zunaro::labelKey(v); }
  static QString label(PrintModelEnum v) { return enum_table::label(v); }
  // The model the sheet opens with: a stored "kitchen" or "ticket" wins;
  // anything else, or nothing, gives `ticket` when `printAsTicket` is true
  // and `receipt` otherwise.
  static PrintModelEnum fromStored(const std::optional<QString>& lastPrintModelUsed,
                                   std::optional<bool> printAsTicket) {
    if (lastPrintModelUsed == QStringLiteral("kitchen")) return PrintModelEnum::kitchen;
    if (lastPrintModelUsed == QStringLiteral("ticket")) return PrintModelEnum::ticket;
    return printAsTicket.value_or(false) ? PrintModelEnum::ticket : PrintModelEnum::receipt;
  }
};

}  // namespace zunaro
