#pragma once

#include "utils/enum/enum_table.h"
#include "utils/json.h"

namespace zunaro {

// How options are chosen from an option group.
enum class OptionGroupSelectionTypeEnum { single, multiple, quantity };

inline constexpr std::array<enum_table::Entry<OptionGroupSelectionTypeEnum>, 3>
    kOptionGroupSelectionTypeEnumTable{{
        {OptionGroupSelectionTypeEnum::single, "single", "single", "option_group_selection_single"},
        {OptionGroupSelectionTypeEnum::multiple, "multiple", "multiple",
         "option_group_selection_multiple"},
        {OptionGroupSelectionTypeEnum::quantity, "quantity", "quantity",
         "option_group_selection_quantity"},
    }};

template <>
struct EnumTraits<OptionGroupSelectionTypeEnum>
    : enum_table::Traits<"OptionGroupSelectionTypeEnum", kOptionGroupSelectionTypeEnumTable> {};

struct OptionGroupSelectionTypeEnumExtension {
  // Any value's text form, lower-cased, against the names; `single` when
  // nothing matches (null reads as the empty text).
  static OptionGroupSelectionTypeEnum fromString(const Json& value);
  // Translation key of `getDescription`; empty for no value.
  static QString getDescriptionKey(std::optional<OptionGroupSelectionTypeEnum> value) {
    if (!value) return {};
    return enum_table::text(enum_table::entry(kOptionGroupSelectionTypeEnumTable, *value).labelKey);
  }
  // The translated label; empty for no value.
  static QString getDescription(std::optional<OptionGroupSelectionTypeEnum> value) {
    if (!value) return {};
    return enum_table::label(*value);
  }
};

}  // namespace zunaro
