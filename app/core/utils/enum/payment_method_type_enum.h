#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// A payment method's `type`.
enum class PaymentMethodTypeEnum { creditCard, debitCard, cash, pix, prepaidCredit, other };

inline constexpr std::array<enum_table::Entry<PaymentMethodTypeEnum>, 6>
    kPaymentMethodTypeEnumTable{{
        {PaymentMethodTypeEnum::creditCard, "creditCard", "credit_card", "cartao_de_credito"},
        {PaymentMethodTypeEnum::debitCard, "debitCard", "debit_card", "cartao_de_debito"},
        {PaymentMethodTypeEnum::cash, "cash", "cash", "dinheiro"},
        {PaymentMethodTypeEnum::pix, "pix", "pix", "pix"},
        {PaymentMethodTypeEnum::prepaidCredit, "prepaidCredit", "prepaid_credit",
         "credito_pre_pago"},
        {PaymentMethodTypeEnum::other, "other", "other", "outro"},
    }};

inline QString toWire(PaymentMethodTypeEnum v) {
  return enum_table::text(enum_table::entry(kPaymentMethodTypeEnumTable, v).wire);
}
inline QString labelKey(PaymentMethodTypeEnum v) {
  return enum_table::text(enum_table::entry(kPaymentMethodTypeEnumTable, v).labelKey);
}
inline QString toString(PaymentMethodTypeEnum v) {
  return enum_table::textForm("PaymentMethodTypeEnum", kPaymentMethodTypeEnumTable, v);
}

// `fromApi`: exact wire values; anything else is `other`.
inline PaymentMethodTypeEnum paymentMethodTypeEnumFromApi(const QString& text) {
  return enum_table::byWire(kPaymentMethodTypeEnumTable, text)
      .value_or(PaymentMethodTypeEnum::other);
}

class PaymentMethodTypeEnumNames {
 public:
  // The translated label; nothing for no type.
  static std::optional<QString> getName(std::optional<PaymentMethodTypeEnum> type) {
    if (!type) return std::nullopt;
    return enum_table::label(kPaymentMethodTypeEnumTable, *type);
  }
};

}  // namespace zunaro
