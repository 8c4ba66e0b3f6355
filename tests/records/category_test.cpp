/*
 * Builds category and additional records from JSON and compares the result with fixture files or
 * with values set by hand. record_expect::runFixture receives a lambda for each record: categories
 * go through fromMap and back out through toMap, while additionals are turned into JSON by the
 * local describe(). The direct tests cover defaults and copying a category through its own map.
 */
#include "record_expect.h"

#include "models/additional.h"
#include "models/category.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;

TEST(Category, FixturesReadAndWrite) {
  record_expect::runFixture("category.json",
                            [](const Json& in) { return Category::fromMap(in).toMap(); });
}

TEST(Category, ConstructedDiffersFromReadInTheFlags) {
  const Category made;
  EXPECT_TRUE(made.showOnOnlineMenu);
  EXPECT_TRUE(made.showOnMenuTable);
  EXPECT_TRUE(made.activeOnMenu);
  EXPECT_FALSE(made.isSelected);
  // An empty map does not give the constructor's defaults: the two flags checked as false here
  // start as true in a constructed category.
  const Category read = Category::fromMap(JsonObject{});
  EXPECT_FALSE(read.showOnOnlineMenu);
  EXPECT_TRUE(read.showOnMenuTable);
  EXPECT_FALSE(read.activeOnMenu);
}

TEST(Category, CopyThroughItsMapKeepsEverythingButTheTick) {
  Category c = Category::fromMap(*parseJson(std::string_view(
      R"({"id":3,"name":"Pizzas","icon":"x","order":2,"created_at":"2024-05-01T12:00:00Z",
          "updated_at":"2024-05-01T12:00:00Z","deleted_at":"2024-05-03T12:00:00Z",
          "show_on_online_menu":true,"active_on_menu":true,"show_on_menu_table":false})")));
  // Set after reading, so the two written forms can only match if toMap leaves the tick out.
  c.isSelected = true;
  const Category copy = Category::fromMap(c.toMap());
  EXPECT_EQ(writeJson(copy.toMap()), writeJson(c.toMap()));
  EXPECT_FALSE(copy.isSelected);
}

Json describe(const Additional& a) {
  JsonObject m;
  m["id"] = a.id;
  m["name"] = jsonString(a.name);
  m["value"] = a.value;
  m["cost"] = a.cost;
  m["isSelected"] = a.isSelected;
  m["category"] = a.category ? a.category->toMap() : Json(nullptr);
  return m;
}

TEST(Additional, FixturesRead) {
  record_expect::runFixture("additional.json",
                            [](const Json& in) { return describe(Additional::fromMap(in)); });
}

}  // namespace
