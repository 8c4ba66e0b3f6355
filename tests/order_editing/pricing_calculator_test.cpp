// The item pricing calculator: base price, the five valuations of a
// half-and-half product with the delivery flag, the cost rule, flavour
// snapshots and the option surcharges, with expected values from the rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "models/product.h"
#include "pricing/order_item_pricing_calculator.h"

namespace order_editing_test {
namespace {

using zunaro::HalfAndHalfValuation;
using zunaro::OrderItemOption;
using zunaro::OrderItemPricingCalculator;
using zunaro::OrderItemProductFlavor;
using zunaro::Product;
using zunaro::ProductFlavor;

// The arguments run value, cost, amount, so flavor(30, 12, 2) is a flavour worth 30 that costs 12
// and weighs 2. The other fields keep their defaults; the compute cases vary these three.
OrderItemProductFlavor flavor(double value, double cost, double amount) {
  OrderItemProductFlavor made;
  made.value = value;
  made.cost = cost;
  made.amount = amount;
  return made;
}

// deliveryValue stays optional because absent and 0.0 are separate inputs, each with its own case.
// The default valuation serves the ordinary products, whose rows leave it out; the half-and-half
// rows name theirs.
Product product(double value, std::optional<double> deliveryValue, double cost, bool halfAndHalf,
                HalfAndHalfValuation valuation = HalfAndHalfValuation::sum) {
  Product made;
  made.value = value;
  made.deliveryValue = deliveryValue;
  made.cost = cost;
  made.halfAndHalfProduct = halfAndHalf;
  made.halfAndHalfProductValuation = valuation;
  return made;
}

OrderItemOption option(double extra, qint64 amount) {
  OrderItemOption made;
  made.extraValue = extra;
  made.amount = amount;
  return made;
}

// The rows fill this struct by position, so a field moved or inserted here shifts the values of
// the rows below without a name to warn of it.
struct ComputeCase {
  const char* name;
  QList<OrderItemProductFlavor> flavors;
  Product product;
  // The delivery price replaces the base only when this is true and the price is above zero: with
  // base 10, the rows with nullopt, 0.0 and -3.0 expect 10, and 12.5 expects 12.5. It changes the
  // product's part alone, so sum_with_product_delivery is 40 + 30 + 40 = 110.
  bool useDeliveryPrice;
  // Expected unit value, worked out by hand. With values 30 and 60 and amounts 2 and 1, the sum is
  // 30 × 2 + 60 × 1 = 120 and the average is 120 / 3 = 40.
  double value;
  // Expected unit cost. Where flavours take part it is their mean cost weighted by amount: (12 × 2
  // + 30 × 1) / 3 = 18. Ordinary products, half-and-half products without flavours and the
  // productPrice valuation expect the product's own cost, such as 9.
  double cost;
};

class ComputeTable : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(ComputeTable, UnitValueAndCost) {
  const ComputeCase& c = GetParam();
  const auto pricing =
      OrderItemPricingCalculator::compute(c.flavors, c.product, c.useDeliveryPrice);
  // DOUBLE_EQ allows a few units in the last place, which expected values such as 20.0 / 3.0 and
  // 65.0 / 3.5 need, as they have no exact binary form.
  EXPECT_DOUBLE_EQ(pricing.unitValue(), c.value) << c.name;
  EXPECT_DOUBLE_EQ(pricing.unitCost(), c.cost) << c.name;
}

// A (30, cost 10, 1) and B (40, cost 20, 1): the Part's example, base 35.
const QList<OrderItemProductFlavor> kAB = {flavor(30, 10, 1), flavor(40, 20, 1)};

// The amount rules show best in two rows. In negative_amount_average, -2 becomes 1, so the value
// is (30 + 60) / 2 = 45. In greatest_ignores_amounts, 50 wins although its amount is only 0.5, yet
// the cost is still weighted: (10 × 0.5 + 20 × 3) / 3.5. In greatest_never_below_zero, the
// product's 10 is not used as a fallback once there are flavours.
INSTANTIATE_TEST_SUITE_P(
    Pricing, ComputeTable,
    ::testing::Values(
        ComputeCase{"ordinary_delivery_price", {}, product(10, 12.5, 4, false), true, 12.5, 4},
        ComputeCase{
            "ordinary_no_delivery_price", {}, product(10, std::nullopt, 4, false), true, 10, 4},
        ComputeCase{"ordinary_delivery_price_zero", {}, product(10, 0.0, 4, false), true, 10, 4},
        ComputeCase{
            "ordinary_delivery_price_negative", {}, product(10, -3.0, 4, false), true, 10, 4},
        ComputeCase{"ordinary_flag_off", {}, product(10, 12.5, 4, false), false, 10, 4},
        // Flavours of an ordinary product play no part.
        ComputeCase{"ordinary_ignores_flavors", kAB, product(10, 12.5, 4, false), false, 10, 4},
        ComputeCase{"half_without_flavors_sum",
                    {},
                    product(35, std::nullopt, 9, true, HalfAndHalfValuation::sum),
                    false,
                    35,
                    9},
        ComputeCase{"half_without_flavors_greatest_delivery",
                    {},
                    product(35, 38.0, 9, true, HalfAndHalfValuation::greatest),
                    true,
                    38,
                    9},
        ComputeCase{"sum", kAB, product(35, std::nullopt, 9, true, HalfAndHalfValuation::sum),
                    false, 70, 15},
        ComputeCase{"greatest", kAB,
                    product(35, std::nullopt, 9, true, HalfAndHalfValuation::greatest), false, 40,
                    15},
        ComputeCase{"product_price", kAB,
                    product(35, std::nullopt, 9, true, HalfAndHalfValuation::productPrice), false,
                    35, 9},
        ComputeCase{"product_price_delivery", kAB,
                    product(35, 45.0, 9, true, HalfAndHalfValuation::productPrice), true, 45, 9},
        ComputeCase{"average", kAB,
                    product(35, std::nullopt, 9, true, HalfAndHalfValuation::average), false, 35,
                    15},
        ComputeCase{"sum_with_product", kAB,
                    product(35, std::nullopt, 9, true, HalfAndHalfValuation::sumWithProduct), false,
                    105, 15},
        ComputeCase{"sum_with_product_delivery", kAB,
                    product(35, 40.0, 9, true, HalfAndHalfValuation::sumWithProduct), true, 110,
                    15},
        // Amounts 2 and 1 with values 30 and 60.
        ComputeCase{"weighted_sum",
                    {flavor(30, 12, 2), flavor(60, 30, 1)},
                    product(0, std::nullopt, 0, true, HalfAndHalfValuation::sum),
                    false,
                    120,
                    18},
        ComputeCase{"weighted_average",
                    {flavor(30, 12, 2), flavor(60, 30, 1)},
                    product(0, std::nullopt, 0, true, HalfAndHalfValuation::average),
                    false,
                    40,
                    18},
        // A zero or negative amount counts as one unit everywhere.
        ComputeCase{"zero_amount_sum",
                    {flavor(30, 10, 0), flavor(40, 20, 1)},
                    product(0, std::nullopt, 0, true, HalfAndHalfValuation::sum),
                    false,
                    70,
                    15},
        ComputeCase{"negative_amount_average",
                    {flavor(30, 10, -2), flavor(60, 20, 1)},
                    product(0, std::nullopt, 0, true, HalfAndHalfValuation::average),
                    false,
                    45,
                    15},
        // Amounts do not weigh the greatest value.
        ComputeCase{"greatest_ignores_amounts",
                    {flavor(50, 10, 0.5), flavor(40, 20, 3)},
                    product(0, std::nullopt, 0, true, HalfAndHalfValuation::greatest),
                    false,
                    50,
                    65.0 / 3.5},
        ComputeCase{"greatest_never_below_zero",
                    {flavor(0, 0, 1), flavor(-5, 0, 1)},
                    product(10, std::nullopt, 0, true, HalfAndHalfValuation::greatest),
                    false,
                    0,
                    0},
        // Halves are not rounded: 1/3 of a sum stays 1/3.
        ComputeCase{"average_unrounded",
                    {flavor(10, 1, 1), flavor(10, 1, 1), flavor(0, 1, 1)},
                    product(0, std::nullopt, 0, true, HalfAndHalfValuation::average),
                    false,
                    20.0 / 3.0,
                    1}),
    [](const ::testing::TestParamInfo<ComputeCase>& info) { return std::string(info.param.name); });

// NaN fails every ordered comparison, so a check for amounts at or below zero would let it through
// and turn both results into NaN. Counted as 1, it gives (30 + 40) / 2 = 35 and (10 + 20) / 2 =
// 15.
TEST(PricingCalculator, NotANumberAmountCountsAsOneUnit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto pricing = OrderItemPricingCalculator::compute(
      {flavor(30, 10, nan), flavor(40, 20, 1)},
      product(0, std::nullopt, 0, true, HalfAndHalfValuation::average), false);
  EXPECT_DOUBLE_EQ(pricing.unitValue(), 35);
  EXPECT_DOUBLE_EQ(pricing.unitCost(), 15);
}

TEST(PricingCalculator, SnapshotsKeepOnlyChosenFlavoursInOrder) {
  QList<ProductFlavor> flavors;
  // Chosen and unchosen flavours alternate: amounts 0, 2, 0 and 0.5. That shows both the filtering
  // and the kept order, and 0.5 shows that a part of a unit counts as chosen.
  for (const auto& [id, name, amount, value, delivery] :
       std::initializer_list<std::tuple<int, const char*, double, double, double>>{
           {1, "Calabresa", 0, 30, 33},
           {2, "Marguerita", 2, 40, 44},
           {3, "Atum", 0, 50, 55},
           {4, "Frango", 0.5, 36, 39}}) {
    ProductFlavor made;
    made.id = id;
    made.name = QString::fromUtf8(name);
    made.value = value;
    made.effectiveDeliveryValue = delivery;
    // Dividing by 3 gives each flavour a different cost, so one taken from the wrong flavour would
    // show; 40 / 3 would also reveal rounding.
    made.cost = value / 3;
    made.selectedAmount = amount;
    flavors.append(made);
  }
  const auto snapshots = OrderItemPricingCalculator::resolveSnapshots(flavors, true);
  // An assert rather than an expect, because the lines below index the first two snapshots.
  ASSERT_EQ(snapshots.size(), 2);
  // The snapshot's own id stays 0; the id of the flavour it came from goes to flavorId.
  EXPECT_EQ(snapshots[0].id, 0);
  EXPECT_EQ(snapshots[0].flavorId, 2);
  EXPECT_EQ(snapshots[0].name, QStringLiteral("Marguerita"));
  EXPECT_DOUBLE_EQ(snapshots[0].amount, 2);
  // Compared with the flavour's own resolveValue under the same delivery flag as the snapshot
  // call, so the two must agree.
  EXPECT_DOUBLE_EQ(snapshots[0].value, flavors[1].resolveValue(true));
  EXPECT_DOUBLE_EQ(snapshots[0].cost, flavors[1].resolveCost());
  EXPECT_EQ(snapshots[1].flavorId, 4);
  EXPECT_DOUBLE_EQ(snapshots[1].amount, 0.5);
  EXPECT_TRUE(OrderItemPricingCalculator::resolveSnapshots({}, false).isEmpty());
}

// sum is the surcharge before rounding, applied the price after it. In part_example, 1.5 × 2 +
// 0.333 × 1 = 3.333, and 10 + 3.333 = 13.333 becomes 13.33.
struct OptionsCase {
  const char* name;
  QList<OrderItemOption> options;
  double base;
  double sum;
  double applied;
};

class OptionsTable : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTable, SurchargeAndRoundedPrice) {
  const OptionsCase& c = GetParam();
  EXPECT_DOUBLE_EQ(OrderItemPricingCalculator::sumOptionsExtra(c.options), c.sum) << c.name;
  EXPECT_DOUBLE_EQ(OrderItemPricingCalculator::applyOptionsExtra(c.options, c.base), c.applied)
      << c.name;
}

// 0.125 is exact in binary, so it is a true tie, and both signs round away from zero: 0.13 and
// -0.13. 0.015 is stored slightly below itself, so it is no tie and goes down to 0.01.
INSTANTIATE_TEST_SUITE_P(
    Pricing, OptionsTable,
    ::testing::Values(
        OptionsCase{"part_example", {option(1.5, 2), option(0.333, 1)}, 10, 3.333, 13.33},
        OptionsCase{"empty_is_rounded_base", {}, 10.0 / 3.0, 0, 3.33},
        OptionsCase{"half_cent_up", {}, 0.125, 0, 0.13},
        OptionsCase{"half_cent_negative", {}, -0.125, 0, -0.13},
        // 1.005 is stored just below itself: the order view shows 1.00.
        OptionsCase{"stored_below_tie", {}, 1.005, 0, 1.0},
        // The money rule of the order view, not × 100 rounding (which gives 0.02).
        OptionsCase{"cents_like_order_view", {}, 0.015, 0, 0.01},
        OptionsCase{"amount_widened", {option(2.5, 3), option(0, 4)}, 20, 7.5, 27.5}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace order_editing_test
