/*
 * Checks the amounts an order reports, first through Order's getters against cases stored in
 * order_money.json, then through OrderMoney's static functions on hand-picked numbers. A stored
 * case names its getter as text, and the table below turns that text into a call, so both must
 * spell it alike. Finished totals are compared exactly, while the parts of a line, which stay
 * unrounded, are compared with a small tolerance.
 */
#include "settings_records_fixtures.h"

#include "models/order.h"
#include "models/order_money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace {

using namespace zunaro;
using settings_records_test::loadFixture;
using settings_records_test::str;

// The table is built on the first call and then reused. totalPayd and taxPayd take no selection
// flag, so their entries ignore the bool just to share one signature.
const std::map<std::string, std::function<double(const Order&, bool)>>& getters() {
  static const std::map<std::string, std::function<double(const Order&, bool)>> table{
      {"totalItems", [](const Order& o, bool s) { return o.totalItems(s); }},
      {"totalService", [](const Order& o, bool s) { return o.totalService(s); }},
      {"resolveDiscountValue", [](const Order& o, bool s) { return o.resolveDiscountValue(s); }},
      {"total", [](const Order& o, bool s) { return o.total(s); }},
      {"pendingTotal", [](const Order& o, bool s) { return o.pendingTotal(s); }},
      {"totalPayd", [](const Order& o, bool) { return o.totalPayd(); }},
      {"taxPayd", [](const Order& o, bool) { return o.taxPayd(); }},
  };
  return table;
}

TEST(OrderMoneyTest, FixtureCases) {
  const Json fixture = loadFixture(QStringLiteral("order_money.json"));
  ASSERT_TRUE(fixture.is_object());
  // Guards against a cut-down fixture, which would otherwise pass with hardly a case run.
  ASSERT_GE(fixture.at("cases").get_array().size(), 20u);
  for (const Json& c : fixture.at("cases").get_array()) {
    const std::string name = str(c.at("name")).toStdString();
    Order order = Order::fromMap(c.at("order"));
    if (const Json* selected = c.as_object().if_contains("selected")) {
      // These are positions in order.items counted from zero, not item ids; at() throws on one out
      // of range.
      for (const Json& index : selected->get_array()) {
        order.items.at(static_cast<std::size_t>(index.as_int64())).isSelected = true;
      }
    }
    const Json* flag = c.as_object().if_contains("onlySelected");
    const bool onlySelected = flag && flag->as_bool();
    for (const auto& entry : c.at("expect").get_object()) {
      const std::string getter(entry.key());
      const auto it = getters().find(getter);
      // Must stop the test here, because the next check dereferences the iterator.
      ASSERT_NE(it, getters().end()) << name << ": unknown getter " << getter;
      // Money must come out exactly as the rule gives it, not merely close.
      EXPECT_EQ(it->second(order, onlySelected), entry.value().to_number<double>())
          << name << " / " << getter;
    }
  }
}

struct RoundingCase {
  const char* name;
  double input;
  double expected;
};

TEST(OrderMoneyTest, RoundingRuleEndsEveryTotal) {
  // 0.125 is exact in binary, so it is a true half and goes up to 0.13. The double nearest 1.005
  // lies just below it and gives 1.0, and the one for -2.675 lies nearer zero and gives -2.67.
  const RoundingCase cases[] = {
      {"zero", 0.0, 0.0},
      {"half_above_exact_rounds_up", 0.125, 0.13},
      {"nearest_double_below_half_rounds_down", 1.005, 1.0},
      {"negative_half_below_rounds_toward_zero", -2.675, -2.67},
      {"under_a_cent_negative_is_zero", -0.004, 0.0},
      {"minus_one_cent_stays", -0.01, -0.01},
      {"one_cent_stays", 0.01, 0.01},
      {"large_value", 123456.789, 123456.79},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OrderMoney::totalItems(c.input), c.expected) << c.name;
    EXPECT_EQ(OrderMoney::totalPayd(c.input), c.expected) << c.name;
  }
  // NaN never equals itself, so it can't be a row of the table above.
  EXPECT_TRUE(std::isnan(OrderMoney::totalItems(std::numeric_limits<double>::quiet_NaN())));
}

TEST(OrderMoneyTest, PendingTotalTakesUnroundedPartsThenRounds) {
  // Service 10 % of 1.05 is 0.105: rounded on its own (0.10) the bill would
  // read 1.15; the rule keeps it whole until the end and gives 1.16.
  EXPECT_EQ(OrderMoney::pendingTotal(1.05, 10, 0, 0, 0, 0, 0), 1.16);
  EXPECT_EQ(OrderMoney::total(1.05, 10, 0, 0, 0), 1.16);
}

TEST(OrderMoneyTest, LinePartsAreNotRounded) {
  OrderItem item;
  item.value = 0.333;
  item.amount = 3;
  // Rounding to cents here would give 1.00 instead of 0.999.
  EXPECT_DOUBLE_EQ(item.totalItem(), 0.999);
  OrderItemOption option;
  option.extraValue = 1.5;
  option.amount = 2;
  item.options.push_back(option);
  EXPECT_DOUBLE_EQ(item.optionsExtraUnit(), 3.0);
  // Options cost 1.5 x 2 = 3.0 for one unit, times the item's amount of 3.
  EXPECT_DOUBLE_EQ(item.totalOptions(), 9.0);
}

}  // namespace
