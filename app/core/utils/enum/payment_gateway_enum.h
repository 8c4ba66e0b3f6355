#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// The online payment gateway.
enum class PaymentGatewayEnum { asaas, woovi };

inline constexpr std::array<enum_table::Entry<PaymentGatewayEnum>, 2> kPaymentGatewayEnumTable{{
    {PaymentGatewayEnum::asaas, "asaas", "asaas"},
    {PaymentGatewayEnum::woovi, "woovi", "woovi"},
}};

inline QString toWire(PaymentGatewayEnum v) {
  return enum_table::text(enum_table::entry(kPaymentGatewayEnumTable, v).wire);
}
inline QString toString(PaymentGatewayEnum v) {
  return enum_table::textForm("PaymentGatewayEnum", kPaymentGatewayEnumTable, v);
}

// Case-insensitive; null, empty and unknown texts give nothing.
inline std::optional<PaymentGatewayEnum> paymentGatewayEnumFromString(
    const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  return enum_table::byName(kPaymentGatewayEnumTable, text->toLower());
}

}  // namespace zunaro
