#pragma once

#include <QString>

#include "utils/json.h"

namespace zunaro {

class PaymentMethod;

// The fee helpers the payment screens share: a method's surcharge on an
// amount, the fee keys of a payment body, and whether the online payment
// gateway is offered in a country.
class PaymentUtils {
 public:
  // The surcharge of `method` on a money text ("R$ 1.234,56", "10,99"): the
  // amount × `increase` ÷ 100, rounded once to cents. 0 without a method,
  // for an increase not above 0 and for an amount that is not above 0 or
  // does not read as a number.
  static double calculateIncreaseFromString(const QString& amountText, const PaymentMethod* method);
  // The same on a number; NaN and infinities give 0.
  static double calculateIncrease(double amount, const PaymentMethod* method);

  // `apply_tax`, `tax_for_accounting`, `tax_value`, `tax_percentage`, in
  // that order. `tax_value` is the integer 0 under `noTax`, else taxValue as
  // a double (0.0 when it is not finite).
  static JsonObject buildTaxPayload(bool noTax, const PaymentMethod* method, double taxValue);

  // Empty (after trimming), "br", "brasil" and "brazil" in any case.
  static bool onlinePaymentAvailableForCountry(const QString& country);
};

}  // namespace zunaro
