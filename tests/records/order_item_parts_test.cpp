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
  const OrderItemOption o{0, 0, 3, 11, "Ponto", "Ao ponto", 2.0, 2};
  EXPECT_EQ(writeJson(o.toMap()),
            R"({"id":0,"order_items_id":0,"group_id":3,"option_id":11,"group_name":"Ponto",)"
            R"("option_name":"Ao ponto","extra_value":2.0,"amount":2})");
}

TEST(OrderItemParts, ConstructedDefaults) {
  EXPECT_EQ(OrderItemAdditional{}.amount, 1);
  EXPECT_EQ(OrderItemOption{}.amount, 1);
  EXPECT_EQ(OrderItemProductFlavor{}.amount, 0.0);
  EXPECT_FALSE(OrderItemCombo{}.createdAt.has_value());
}

}  // namespace
