#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// Status filter of the credit orders report, sent by name under "status".
enum class CreditOrdersStatusFilter { all, open, paid };

inline constexpr std::array<enum_table::Entry<CreditOrdersStatusFilter>, 3>
    kCreditOrdersStatusFilterTable{{
        {CreditOrdersStatusFilter::all, "all", "all"},
        {CreditOrdersStatusFilter::open, "open", "open"},
        {CreditOrdersStatusFilter::paid, "paid", "paid"},
    }};

template <>
struct EnumTraits<CreditOrdersStatusFilter>
    : enum_table::Traits<"CreditOrdersStatusFilter", kCreditOrdersStatusFilterTable> {};

// The member of that name; anything else is the default `all`.
inline CreditOrdersStatusFilter creditOrdersStatusFilterFromString(const QString& text) {
  return enum_table::fromNameOr(text, CreditOrdersStatusFilter::all);
}

}  // namespace zunaro
