#include "models/product_filter.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;

Category categoryWithId(qint64 id) {
  Category c;
  c.id = id;
  return c;
}

TEST(ProductFilter, SendsOnlyTheKeysThatHoldSomething) {
  struct Case {
    const char* name;
    ProductFilter filter;
    const char* body;
  };
  const auto filter = [](auto set) {
    ProductFilter f;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"nothing set", ProductFilter{}, "{}"},
      {"empty name", filter([](ProductFilter& f) { f.name = QString(); }), "{}"},
      {"name, barcode and order", filter([](ProductFilter& f) {
         f.orderBy = QStringLiteral("nameAsc");
         f.barcode = QStringLiteral("789");
         f.name = QStringLiteral("pizza");
       }),
       R"({"name":"pizza","barcode":"789","order_by":"nameAsc"})"},
      {"ids win over categories", filter([](ProductFilter& f) {
         f.categoryIds = QList<qint64>{3, 5};
         f.categories = QList<Category>{categoryWithId(9)};
       }),
       R"({"category_ids":[3,5]})"},
      {"ids taken from categories when the id list is empty", filter([](ProductFilter& f) {
         f.categoryIds = QList<qint64>{};
         f.categories = QList<Category>{categoryWithId(9), categoryWithId(4)};
       }),
       R"({"category_ids":[9,4]})"},
      {"both empty: no key", filter([](ProductFilter& f) {
         f.categoryIds = QList<qint64>{};
         f.categories = QList<Category>{};
       }),
       "{}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(writeJson(c.filter.toMap()), c.body) << c.name;
  }
}

}  // namespace
