#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// How many bytes a Bluetooth printer receives per write.
enum class PrinterSpeedEnum { low, normal, high };

inline constexpr std::array<enum_table::Entry<PrinterSpeedEnum>, 3> kPrinterSpeedEnumTable{{
    {PrinterSpeedEnum::low, "low", "low"},
    {PrinterSpeedEnum::normal, "normal", "normal"},
    {PrinterSpeedEnum::high, "high", "high"},
}};

template <>
struct EnumTraits<PrinterSpeedEnum>
    : enum_table::Traits<"PrinterSpeedEnum", kPrinterSpeedEnumTable> {};

struct PrinterSpeedEnumExtension {
  static int chunkSize(PrinterSpeedEnum v) {
    switch (v) {
      case PrinterSpeedEnum::low:
        return 32;
      case PrinterSpeedEnum::normal:
        return 128;
      case PrinterSpeedEnum::high:
        return 256;
    }
    return 128;
  }
  // The speed of that chunk size; `normal` for any other size.
  static PrinterSpeedEnum fromChunkSize(qint64 size) {
    for (const auto& e : kPrinterSpeedEnumTable) {
      if (chunkSize(e.value) == size) return e.value;
    }
    return PrinterSpeedEnum::normal;
  }
};

}  // namespace zunaro
