/*
 * Works out a payment method's surcharge, builds the fee keys of a payment body and decides where
 * online payment is offered. Text amounts are first brought to a plain number and then take the
 * same path as numeric ones, so both obey the same limits and rounding.
 */
#include "payment/payment_utils.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "models/payment_method.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/money.h"

namespace zunaro {

double PaymentUtils::calculateIncreaseFromString(const QString& amountText,
                                                 const PaymentMethod* method) {
  QString text = amountText.trimmed();
  // With both separators the last one is the decimal one, as the money
  // field reads it ("1,234.56" as well as "1.234,56").
  const qsizetype dot = text.lastIndexOf(u'.');
  const qsizetype comma = text.lastIndexOf(u',');
  if (dot >= 0 && comma >= 0) {
    // For "1,234.56" the dot at index 5 is the later separator: the part before it becomes "1234",
    // and the locale's own decimal point joins it to "56".
    const qsizetype decimal = std::max(dot, comma);
    QString whole = text.left(decimal);
    whole.remove(u'.').remove(u',');
    text = whole + CurrencyInputMask::formattingLocale().decimalPoint() + text.mid(decimal + 1);
  }
  const QString plain = CurrencyInputMask::unformat(text);
  return calculateIncrease(Convert::toDoubleOrZero(Json(plain.toStdString())), method);
}

double PaymentUtils::calculateIncrease(double amount, const PaymentMethod* method) {
  // Written as !(x > 0) rather than x <= 0 so that NaN is refused too; infinity needs the separate
  // test.
  if (method == nullptr || !(method->increase > 0) || !std::isfinite(method->increase)) return 0;
  if (!(amount > 0) || !std::isfinite(amount)) return 0;
  // An amount of 200 with an increase of 2.5 gives 5.00. Rounding comes last, so no cents are lost
  // midway.
  return roundMoney(amount * method->increase / 100.0);
}

JsonObject PaymentUtils::buildTaxPayload(bool noTax, const PaymentMethod* method, double taxValue) {
  JsonObject payload;
  payload["apply_tax"] = !noTax;
  payload["tax_for_accounting"] = method != nullptr && method->taxForAccounting;
  if (noTax) {
    payload["tax_value"] = std::int64_t{0};
  } else {
    payload["tax_value"] = std::isfinite(taxValue) ? taxValue : 0.0;
  }
  // The percentage is reported even under noTax; only the value is forced to zero.
  payload["tax_percentage"] = method != nullptr ? double(method->increase) : 0.0;
  return payload;
}

bool PaymentUtils::onlinePaymentAvailableForCountry(const QString& country) {
  const QString trimmed = country.trimmed();
  if (trimmed.isEmpty()) return true;
  const QString lower = trimmed.toLower();
  return lower == QLatin1String("br") || lower == QLatin1String("brasil") ||
         lower == QLatin1String("brazil");
}

}  // namespace zunaro
