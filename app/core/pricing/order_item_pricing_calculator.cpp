/*
 * Computes the unit price and cost of a new order line. The chosen flavours are first frozen into
 * snapshots, which compute then values by the product's rule; a plain product uses its own price
 * and cost. The options' surcharge is added separately, on top of a base the caller supplies. No
 * state is kept between calls.
 */
#include "pricing/order_item_pricing_calculator.h"

#include "models/product.h"
#include "utils/money.h"

namespace zunaro {
namespace {

// A flavour always counts at least once: an amount of 0, a negative one or
// not-a-number stands for one unit.
double effectiveAmount(const OrderItemProductFlavor& flavor) {
  return flavor.amount > 0 ? flavor.amount : 1.0;
}

double baseValue(const Product& product, bool useDeliveryPrice) {
  // An absent or non-positive delivery price falls back to the normal price, so a delivery price
  // of 0 does not make the product free.
  if (useDeliveryPrice && product.deliveryValue && *product.deliveryValue > 0) {
    return *product.deliveryValue;
  }
  return product.value;
}

}  // namespace

OrderItemPricing OrderItemPricingCalculator::compute(const QList<OrderItemProductFlavor>& flavors,
                                                     const Product& product,
                                                     bool useDeliveryPrice) {
  const double base = baseValue(product, useDeliveryPrice);
  // A half-and-half product with no flavour chosen is priced like a plain one.
  if (product.halfAndHalfProduct && !flavors.empty()) {
    const HalfAndHalfValuation valuation = product.halfAndHalfProductValuation;
    return {_calculateValue(valuation, flavors, base), _calculateCost(valuation, flavors, product)};
  }
  return {base, product.cost};
}

// With flavours of 30 (amount 2) and 60 (amount 1) and a base of 10, the rules give: sum 120,
// greatest 60, productPrice 10, average 120 / 3 = 40, sumWithProduct 130.
double OrderItemPricingCalculator::_calculateValue(HalfAndHalfValuation valuation,
                                                   const QList<OrderItemProductFlavor>& flavors,
                                                   double base) {
  switch (valuation) {
    case HalfAndHalfValuation::sum:
      return _weightedSum(flavors);
    case HalfAndHalfValuation::greatest: {
      // Amounts play no part here. Starting from 0 means the result is never negative.
      double greatest = 0;
      for (const OrderItemProductFlavor& flavor : flavors) {
        if (flavor.value > greatest) greatest = flavor.value;
      }
      return greatest;
    }
    case HalfAndHalfValuation::productPrice:
      return base;
    case HalfAndHalfValuation::average: {
      const double total = _totalAmount(flavors);
      // The total is 0 only for an empty list, which compute does not pass; the test avoids 0 / 0
      // on a direct call.
      return total > 0 ? _weightedSum(flavors) / total : 0.0;
    }
    case HalfAndHalfValuation::sumWithProduct:
      return base + _weightedSum(flavors);
  }
  return _weightedSum(flavors);
}

// Except under productPrice, the cost is the weighted average whatever the price rule: costs of 10
// (amount 2) and 16 (amount 1) give 36 / 3 = 12, even when the price is the sum or the greatest.
double OrderItemPricingCalculator::_calculateCost(HalfAndHalfValuation valuation,
                                                  const QList<OrderItemProductFlavor>& flavors,
                                                  const Product& product) {
  if (valuation == HalfAndHalfValuation::productPrice) return product.cost;
  const double total = _totalAmount(flavors);
  if (!(total > 0)) return 0.0;
  double weighted = 0;
  for (const OrderItemProductFlavor& flavor : flavors) {
    weighted += flavor.cost * effectiveAmount(flavor);
  }
  return weighted / total;
}

double OrderItemPricingCalculator::_totalAmount(const QList<OrderItemProductFlavor>& flavors) {
  double total = 0;
  for (const OrderItemProductFlavor& flavor : flavors) total += effectiveAmount(flavor);
  return total;
}

double OrderItemPricingCalculator::_weightedSum(const QList<OrderItemProductFlavor>& flavors) {
  double sum = 0;
  for (const OrderItemProductFlavor& flavor : flavors) {
    sum += flavor.value * effectiveAmount(flavor);
  }
  return sum;
}

QList<OrderItemProductFlavor> OrderItemPricingCalculator::resolveSnapshots(
    const QList<ProductFlavor>& flavors, bool useDeliveryPrice) {
  QList<OrderItemProductFlavor> snapshots;
  for (const ProductFlavor& flavor : flavors) {
    // The negated test also skips NaN. Unchosen flavours must be left out here, because
    // effectiveAmount would later count an amount of 0 as one unit.
    if (!(flavor.selectedAmount > 0)) continue;
    OrderItemProductFlavor snapshot;
    snapshot.id = 0;
    snapshot.flavorId = flavor.id;
    snapshot.amount = flavor.selectedAmount;
    snapshot.name = flavor.resolveName();
    snapshot.value = flavor.resolveValue(useDeliveryPrice);
    snapshot.cost = flavor.resolveCost();
    snapshots.append(std::move(snapshot));
  }
  return snapshots;
}

double OrderItemPricingCalculator::sumOptionsExtra(const QList<OrderItemOption>& options) {
  double sum = 0;
  for (const OrderItemOption& option : options) {
    // Two units of an option at 3.50 and one at 1.00 add 8.00; an empty list adds 0.
    sum += option.extraValue * static_cast<double>(option.amount);
  }
  return sum;
}

double OrderItemPricingCalculator::applyOptionsExtra(const QList<OrderItemOption>& options,
                                                     double base) {
  // Rounds once, after adding, so fractions of a cent in single options do not pile up as rounding
  // errors.
  return roundMoney(base + sumOptionsExtra(options));
}

}  // namespace zunaro
