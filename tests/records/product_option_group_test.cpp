/*
 * Compares option groups read from JSON with hand-written expectations, turning each record into a
 * plain JSON map that the fixture runner can match key by key. Separate tests cover the sort key
 * and the reading and labels of the selection type.
 */
#include "record_expect.h"

#include "models/product_option_group.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;

// An absent limit becomes null instead of a missing key, because the comparison also checks the
// list of keys.
Json optInt(const std::optional<qint64>& v) {
  return v ? Json(*v) : Json(nullptr);
}

// Keys must be added in the order the fixtures use, since a different order fails the comparison.
Json describe(const ProductOptionGroup& g) {
  JsonObject m;
  m["id"] = g.id;
  m["name"] = jsonString(g.name);
  m["order"] = g.order;
  m["selectionType"] = jsonString(toWire(g.selectionType));
  m["isRequired"] = g.isRequired;
  m["minSelect"] = optInt(g.minSelect);
  m["maxSelect"] = optInt(g.maxSelect);
  JsonArray options;
  for (const ProductOption& o : g.options) {
    JsonObject om;
    om["id"] = o.id;
    om["name"] = jsonString(o.name);
    om["extraValue"] = o.extraValue;
    om["minPerItem"] = optInt(o.minPerItem);
    om["maxPerItem"] = optInt(o.maxPerItem);
    options.push_back(std::move(om));
  }
  m["options"] = std::move(options);
  m["displayOrder"] = optInt(g.displayOrder);
  return m;
}

TEST(ProductOptionGroup, FixturesRead) {
  record_expect::runFixture("product_option_group.json", [](const Json& in) {
    return describe(ProductOptionGroup::fromMap(in));
  });
}

// The group's own order, 1, serves only while no display order is set; after that 5 wins.
TEST(ProductOptionGroup, SortKeyPrefersThePlaceInTheProduct) {
  ProductOptionGroup g;
  g.order = 1;
  EXPECT_EQ(g.sortKey(), 1);
  g.displayOrder = 5;
  EXPECT_EQ(g.sortKey(), 5);
}

TEST(OptionGroupSelectionType, ReaderAndLabels) {
  using E = OptionGroupSelectionTypeEnum;
  using X = OptionGroupSelectionTypeEnumExtension;
  EXPECT_EQ(X::fromString(Json("Quantity")), E::quantity);
  // Null and values that are not text read as single, so a bad selection type never stops the
  // group from being read.
  EXPECT_EQ(X::fromString(Json(nullptr)), E::single);
  EXPECT_EQ(X::fromString(Json(true)), E::single);
  EXPECT_EQ(X::getDescriptionKey(E::quantity), "option_group_selection_quantity");
  EXPECT_EQ(X::getDescriptionKey(E::single), "option_group_selection_single");
  EXPECT_EQ(X::getDescriptionKey(std::nullopt), "");
  EXPECT_EQ(toString(E::multiple), "OptionGroupSelectionTypeEnum.multiple");
}

}  // namespace
