/*
 * Holds the arithmetic of an order, from one line's parts up to what is left to pay. Line and part
 * totals and the resolved discount stay unrounded, while the order-level totals are rounded once,
 * as their last step. No function keeps state, so callers pass each result on to the next
 * themselves.
 */
#include "models/order_money.h"

#include "utils/money.h"

namespace zunaro {

double OrderMoney::lineTotal(double amount, double value, double additionalsTotal,
                             double optionsTotal) {
  return amount * value + additionalsTotal + optionsTotal;
}

double OrderMoney::partTotal(double unitValue, qint64 partAmount, double lineAmount) {
  return unitValue * static_cast<double>(partAmount) * lineAmount;
}

double OrderMoney::totalItems(double lineTotalsSum) {
  return roundMoney(lineTotalsSum);
}

// Items of 50.00 at 10 percent give 5.00; a percentage of 0 or less gives 0.
double OrderMoney::totalService(double items, double servicePercentage) {
  if (servicePercentage > 0) return roundMoney(items * servicePercentage / 100);
  return 0.0;
}

// With items of 80.00, a discount of 10 is 8.00 as "percent" and 10.00 as any other type.
double OrderMoney::resolveDiscountValue(double items, double discount,
                                        const QString& discountType) {
  if (discount <= 0) return 0.0;
  if (discountType == QLatin1String("percent")) return items * discount / 100;
  return discount;
}

// Service is taken on the items alone, not on cover or delivery. Items of 100.00 at 10 percent, 2
// people at 5.00 and a delivery of 7.00 give 100 + 10 + 10 + 7 = 127.00.
double OrderMoney::total(double items, double servicePercentage, qint64 peoplesCouvert,
                         double couvertValue, double deliveryValue) {
  double i = items;
  if (servicePercentage > 0) i += servicePercentage * items / 100;
  const double c = peoplesCouvert >= 1 ? static_cast<double>(peoplesCouvert) * couvertValue : 0.0;
  return roundMoney((c + i) + deliveryValue);
}

// Expects the discount already as an amount, as resolveDiscountValue returns it. With the figures
// of the example at total, 50.00 paid and a discount of 7.00 leave 70.00.
double OrderMoney::pendingTotal(double items, double servicePercentage, qint64 peoplesCouvert,
                                double couvertValue, double totalPayd, double discountValue,
                                double deliveryValue) {
  double i = items;
  // Service is worked out on the full items before payments and discount come off, so paying part
  // of the order does not lower it.
  if (servicePercentage > 0) i += servicePercentage * items / 100;
  if (peoplesCouvert > 0) i += static_cast<double>(peoplesCouvert) * couvertValue;
  i -= totalPayd;
  i -= discountValue;
  i += deliveryValue;
  return roundMoney(i);
}

double OrderMoney::totalPayd(double paymentsSum) {
  return roundMoney(paymentsSum);
}

double OrderMoney::taxPayd(double surchargesSum) {
  return roundMoney(surchargesSum);
}

double OrderMoney::countedSurcharge(double taxValue, bool taxForAccounting, bool isOnline) {
  if (isOnline || taxForAccounting) return 0.0;
  return taxValue;
}

}  // namespace zunaro
