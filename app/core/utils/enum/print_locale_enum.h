#pragma once

#include "utils/enum/enum_table.h"

#include <vector>

namespace zunaro {

// The sector of a printer or product (which kitchen or bar it serves).
enum class PrintLocaleEnum { all, kitchen, bar, grill, cellar, ice_cream_shop, pizzeria, other };

inline constexpr std::array<enum_table::Entry<PrintLocaleEnum>, 8> kPrintLocaleEnumTable{{
    {PrintLocaleEnum::all, "all", "all", "todos_os_locais"},
    {PrintLocaleEnum::kitchen, "kitchen", "kitchen", "cozinha"},
    {PrintLocaleEnum::bar, "bar", "bar", "bar"},
    {PrintLocaleEnum::grill, "grill", "grill", "churrasqueira"},
    {PrintLocaleEnum::cellar, "cellar", "cellar", "adega"},
    {PrintLocaleEnum::ice_cream_shop, "ice_cream_shop", "ice_cream_shop", "sorveteria"},
    {PrintLocaleEnum::pizzeria, "pizzeria", "pizzeria", "pizzaria"},
    {PrintLocaleEnum::other, "other", "other", "outro"},
}};

template <>
struct EnumTraits<PrintLocaleEnum> : enum_table::Traits<"PrintLocaleEnum", kPrintLocaleEnumTable> {
};

struct PrintLocaleEnumExtension {
  // A real sector; "all", empty and unknown texts give nothing (all sectors).
  static std::optional<PrintLocaleEnum> fromString(const QString& text) {
    const auto found = enum_table::byWire(kPrintLocaleEnumTable, text);
    if (found == PrintLocaleEnum::all) return std::nullopt;
    return found;
  }
  // Translation key of `getDescription`: nothing and `all` both read as every
  // sector.
  static QString descriptionKey(std::optional<PrintLocaleEnum> v) {
    return enum_table::text(
        enum_table::entry(kPrintLocaleEnumTable, v.value_or(PrintLocaleEnum::all)).labelKey);
  }
  // The translated label of descriptionKey.
  static QString getDescription(std::optional<PrintLocaleEnum> v) {
    return Translations::tr(descriptionKey(v));
  }
  // Every value, `all` first, for the sector pickers.
  static std::vector<PrintLocaleEnum> getAllOptions() {
    std::vector<PrintLocaleEnum> all;
    for (const auto& e : kPrintLocaleEnumTable) all.push_back(e.value);
    return all;
  }
};

}  // namespace zunaro
