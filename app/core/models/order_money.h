#pragma once

#include <QString>

namespace zunaro {

// The money rules of an order as pure functions over plain figures, so that
// the rules can be checked without building records. The order's getters
// feed them; every rounded result goes through the one money rounding rule.
class OrderMoney {
 public:
  // Line total: amount × unit value, then the additionals' and the options'
  // parts (each already multiplied by the line's amount). Not rounded.
  static double lineTotal(double amount, double value, double additionalsTotal,
                          double optionsTotal);

  // One additional's or option's part of a line: unit price × its amount ×
  // the line's amount. Not rounded.
  static double partTotal(double unitValue, qint64 partAmount, double lineAmount);

  // Items total from the unrounded sum of the counted line totals.
  static double totalItems(double lineTotalsSum);

  // Service charge on the items total `items` (already rounded).
  static double totalService(double items, double servicePercentage);

  // The discount as an amount: a percentage of `items` for "percent", the
  // discount itself for any other type, 0 for a discount of 0 or less.
  static double resolveDiscountValue(double items, double discount, const QString& discountType);

  // Gross total: items with their service part, cover charge and delivery
  // fee; the discount and the payments are not taken off.
  static double total(double items, double servicePercentage, qint64 peoplesCouvert,
                      double couvertValue, double deliveryValue);

  // What is still to be paid; negative when more was paid than is due. The
  // parts stay unrounded until the end.
  static double pendingTotal(double items, double servicePercentage, qint64 peoplesCouvert,
                             double couvertValue, double totalPayd, double discountValue,
                             double deliveryValue);

  // Paid and surcharges paid, from their unrounded sums.
  static double totalPayd(double paymentsSum);
  static double taxPayd(double surchargesSum);

  // The surcharge of one payment as it counts in taxPayd: online payments
  // and surcharges kept for accounting count 0.
  static double countedSurcharge(double taxValue, bool taxForAccounting, bool isOnline);
};

}  // namespace zunaro
