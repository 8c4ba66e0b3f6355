/*
 * Gives each kind of payment method a table row with its name, wire text and translation key.
 * Parsing and labelling both go through the shared table helpers, so the rows are the single place
 * where these texts are kept.
 */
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

template <>
struct EnumTraits<PaymentMethodTypeEnum>
    : enum_table::Traits<"PaymentMethodTypeEnum", kPaymentMethodTypeEnumTable> {};

// `fromApi`: exact wire values; anything else is `other`.
inline PaymentMethodTypeEnum paymentMethodTypeEnumFromApi(const QString& text) {
  // Only the wire column counts here: "credit_card" gives creditCard, while the enumerator's own
  // spelling "creditCard" ends as `other`.
  return enum_table::fromWireOr(text, PaymentMethodTypeEnum::other);
}

class PaymentMethodTypeEnumNames {
 public:
  // The translated label; nothing for no type.
  static std::optional<QString> getName(std::optional<PaymentMethodTypeEnum> type) {
    return enum_table::label(type);
  }
};

}  // namespace zunaro
