#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// Which date the credit orders report filters on, sent by name under
// "date_param".
enum class CreditOrdersDateParam { closed, paid };

inline constexpr std::array<enum_table::Entry<CreditOrdersDateParam>, 2>
    kCreditOrdersDateParamTable{{
        {CreditOrdersDateParam::closed, "closed", "closed"},
        {CreditOrdersDateParam::paid, "paid", "paid"},
    }};

template <>
struct EnumTraits<CreditOrdersDateParam>
    : enum_table::Traits<"CreditOrdersDateParam", kCreditOrdersDateParamTable> {};

// The member of that name; anything else is the default `closed`.
inline CreditOrdersDateParam creditOrdersDateParamFromString(const QString& text) {
  return enum_table::fromNameOr(text, CreditOrdersDateParam::closed);
}

}  // namespace zunaro
