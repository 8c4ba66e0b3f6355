#pragma once

#include <QList>

#include "models/order_item_option.h"
#include "models/order_item_product_flavor.h"
#include "models/product_flavor.h"
#include "utils/enum/half_and_half_valuation.h"

namespace zunaro {

class Product;

// What one unit of a new order line is sold for (before add-ons and
// options) and what it costs the restaurant.
class OrderItemPricing {
 public:
  OrderItemPricing(double unitValue, double unitCost)
      : unitValue_(unitValue), unitCost_(unitCost) {}

  double unitValue() const { return unitValue_; }
  double unitCost() const { return unitCost_; }

 private:
  double unitValue_;
  double unitCost_;
};

// Prices new order lines: the product's price (or delivery price) and cost,
// or, for a half-and-half product, the figures that follow from the chosen
// flavours and the product's valuation rule. Pure functions; nothing is
// rounded except the option sum shown in the picker's cart.
class OrderItemPricingCalculator {
 public:
  static OrderItemPricing compute(const QList<OrderItemProductFlavor>& flavors,
                                  const Product& product, bool useDeliveryPrice);
  // One flavour record per chooser flavour with a chosen amount above 0,
  // in list order, with the name and figures resolved now.
  static QList<OrderItemProductFlavor> resolveSnapshots(const QList<ProductFlavor>& flavors,
                                                        bool useDeliveryPrice);
  // The options' surcharge per unit of the line.
  static double sumOptionsExtra(const QList<OrderItemOption>& options);
  // The base value plus the options' surcharge, rounded to cents by the
  // money rule, so the cart shows the cents the order view will.
  static double applyOptionsExtra(const QList<OrderItemOption>& options, double base);

  // Exposed for the tests of the rules.
  static double _calculateValue(HalfAndHalfValuation valuation,
                                const QList<OrderItemProductFlavor>& flavors, double base);
  static double _calculateCost(HalfAndHalfValuation valuation,
                               const QList<OrderItemProductFlavor>& flavors,
                               const Product& product);
  static double _totalAmount(const QList<OrderItemProductFlavor>& flavors);
  static double _weightedSum(const QList<OrderItemProductFlavor>& flavors);
};

}  // namespace zunaro
