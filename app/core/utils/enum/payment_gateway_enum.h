/*
 * Ties each payment gateway to its table row and turns stored text back into a gateway.
 */
#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// The online payment gateway.
enum class PaymentGatewayEnum { asaas, woovi };

inline constexpr std::array<enum_table::Entry<PaymentGatewayEnum>, 2> kPaymentGatewayEnumTable{{
    {PaymentGatewayEnum::asaas, "asaas", "asaas"},
    {PaymentGatewayEnum::woovi, "woovi", "woovi"},
}};

template <>
struct EnumTraits<PaymentGatewayEnum>
    : enum_table::Traits<"PaymentGatewayEnum", kPaymentGatewayEnumTable> {};

// Case-insensitive; null, empty and unknown texts give nothing.
inline std::optional<PaymentGatewayEnum> paymentGatewayEnumFromString(
    const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  // The table's names are all lower case, so lowering the input is what makes "Woovi" match
  // "woovi".
  return enum_table::byName(kPaymentGatewayEnumTable, text->toLower());
}

}  // namespace zunaro
