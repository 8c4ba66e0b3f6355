/*
 * Reads the parts of an order line (additionals, options, flavors and combo entries) from JSON and
 * writes them back, using fixture files for the full forms and short tables for defaults and
 * counts. The fixtures go through a lambda that chains fromMap and a writer, so reading and
 * writing are covered together.
 */
#include "record_expect.h"

#include "models/order_item_additional.h"
#include "models/order_item_combo.h"
#include "models/order_item_option.h"
#include "models/order_item_product_flavor.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;

TEST(OrderItemAdditional, FixturesReadAndWrite) {
  record_expect::runFixture("order_item_additional.json", [](const Json& in) {
    return OrderItemAdditional::fromMap(in).toMap();
  });
}

TEST(OrderItemOption, FixturesReadAndWrite) {
  record_expect::runFixture("order_item_option.json",
                            [](const Json& in) { return OrderItemOption::fromMap(in).toMap(); });
}

// The flavor is written with toMapSave, unlike the other three parts, which use toMap.
TEST(OrderItemProductFlavor, FixturesReadAndSave) {
  record_expect::runFixture("order_item_product_flavor.json", [](const Json& in) {
    return OrderItemProductFlavor::fromMap(in).toMapSave();
  });
}

TEST(OrderItemCombo, FixturesReadAndWrite) {
  record_expect::runFixture("order_item_combo.json",
                            [](const Json& in) { return OrderItemCombo::fromMap(in).toMap(); });
}

TEST(OrderItemOption, BuiltByTheChooserFromItsMembers) {
  // The values are given by position, so reordering the members of OrderItemOption would silently
  // shift them. The text below would show it, with group 3 and option 11 in the wrong keys.
  const OrderItemOption o{0, 0, 3, 11, "Ponto", "Ao ponto", 2.0, 2};
  EXPECT_EQ(writeJson(o.toMap()),
            R"({"id":0,"order_items_id":0,"group_id":3,"option_id":11,"group_name":"Ponto",)"
            R"("option_name":"Ao ponto","extra_value":2.0,"amount":2})");
}

TEST(OrderItemParts, ConstructedDefaults) {
  EXPECT_EQ(OrderItemAdditional{}.amount, 1);
  EXPECT_EQ(OrderItemOption{}.amount, 1);
  // A flavor starts at 0.0, whereas an additional and an option start at one.
  EXPECT_EQ(OrderItemProductFlavor{}.amount, 0.0);
  EXPECT_FALSE(OrderItemCombo{}.createdAt.has_value());
}

// How many of an additional or an option a line holds: a count of 0, or
// none, reads as one; any other whole count stays.
TEST(OrderItemParts, AmountOfAPart) {
  struct Case {
    const char* name;
    const char* in;
    qint64 amount;
  };
  // The count is read first and replaced afterwards: "0" is parsed to 0 and becomes 1, as does
  // "dois", while -2 stays -2.
  const Case cases[] = {
      {"absent", "{}", 1},
      {"null", R"({"amount": null})", 1},
      {"zero", R"({"amount": 0})", 1},
      {"zero as text", R"({"amount": "0"})", 1},
      {"not a number", R"({"amount": "dois"})", 1},
      {"three", R"({"amount": 3})", 3},
      {"three as text", R"({"amount": "3"})", 3},
      {"negative", R"({"amount": -2})", -2},
  };
  for (const Case& c : cases) {
    const auto in = parseJson(std::string_view(c.in));
    // Guards the dereferences below against a row with broken JSON.
    ASSERT_TRUE(in.has_value()) << c.name;
    EXPECT_EQ(OrderItemAdditional::fromMap(*in).amount, c.amount) << c.name;
    EXPECT_EQ(OrderItemOption::fromMap(*in).amount, c.amount) << c.name;
  }
}

}  // namespace
