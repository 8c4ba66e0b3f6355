/*
 * Checks which source a product flavor takes its name, price, cost and stock from: its own fields,
 * the linked product, or the effective fields that may come with it. The link id decides whether
 * the linked product counts at all, so the tests change the id and the product separately. Price
 * cases run from a table filled with linked(); the remaining tests build flavors field by field or
 * read them from JSON.
 */
#include "models/product.h"
#include "models/product_flavor.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using namespace zunaro;

// With no delivery argument the product has no delivery price, which the case that falls back from
// delivery to the plain value of 12 relies on.
std::shared_ptr<const Product> linked(double value, std::optional<double> delivery = std::nullopt,
                                      double cost = 0, QString name = QStringLiteral("Ligado")) {
  auto p = std::make_shared<Product>();
  p->name = std::move(name);
  p->value = value;
  p->deliveryValue = delivery;
  p->cost = cost;
  return p;
}

// The input carries a full linked product (99, 9, 1), yet an id of 0 or -4 is read as no link, so
// the flavor answers with its own 10, 3 and 5.
TEST(ProductFlavor, LinkBelowOneIsNoLink) {
  for (const char* id : {"0", "-4"}) {
    const ProductFlavor f = ProductFlavor::fromMap(*parseJson(
        std::string("{\"name\":\"Própria\",\"value\":10,\"cost\":3,\"stock\":5,"
                    "\"linked_product_id\":") +
        id + ",\"linked_product\":{\"name\":\"Outra\",\"value\":99,\"cost\":9,\"stock\":1}}"));
    EXPECT_FALSE(f.linkedProductId.has_value()) << id;
    EXPECT_EQ(f.resolveName(), QStringLiteral("Própria")) << id;
    EXPECT_EQ(f.resolveValue(), 10.0) << id;
    EXPECT_EQ(f.resolveCost(), 3.0) << id;
    EXPECT_EQ(f.effectiveStock(), 5.0) << id;
  }
}

TEST(ProductFlavor, ValueResolution) {
  struct Case {
    const char* name;
    double own;
    std::optional<double> effective;
    std::optional<double> effectiveDelivery;
    std::optional<qint64> linkId;
    std::shared_ptr<const Product> product;
    bool delivery;
    double expected;
  };
  // An effective value of 0 counts as not given: the first row has own 10, effective 0 and a
  // linked 12, and resolves to 12. The effective delivery price is used only for deliveries, so 14
  // beats 15 with the flag on and is passed over with it off. A linked value of 0 falls back to
  // the own 10.
  const Case cases[] = {
      {"linked product's value", 10, 0, std::nullopt, 4, linked(12, 15), false, 12},
      {"linked product's delivery value", 10, 0, std::nullopt, 4, linked(12, 15), true, 15},
      {"effective delivery value wins", 10, 0, 14, 4, linked(12, 15), true, 14},
      {"effective delivery ignored without delivery", 10, 0, 14, 4, linked(12, 15), false, 12},
      {"effective value wins over the link", 10, 11, std::nullopt, 4, linked(12, 15), false, 11},
      {"linked product of value 0: own value", 10, std::nullopt, std::nullopt, 4, linked(0), false,
       10},
      {"linked without delivery price: its value", 10, std::nullopt, std::nullopt, 4, linked(12),
       true, 12},
      {"link without the product: own value", 10, std::nullopt, std::nullopt, 4, nullptr, true, 10},
      {"not linked: own value even with a product", 10, std::nullopt, std::nullopt, std::nullopt,
       linked(12), false, 10},
      {"own value kept when negative", -2, std::nullopt, std::nullopt, std::nullopt, nullptr, false,
       -2},
  };
  for (const Case& c : cases) {
    ProductFlavor f;
    f.value = c.own;
    f.effectiveValue = c.effective;
    f.effectiveDeliveryValue = c.effectiveDelivery;
    f.linkedProductId = c.linkId;
    f.linkedProduct = c.product;
    EXPECT_EQ(f.resolveValue(c.delivery), c.expected) << c.name;
  }
}

TEST(ProductFlavor, NameCostAndStockResolution) {
  ProductFlavor f;
  f.name = QStringLiteral("Própria");
  f.cost = 3;
  f.stock = 7;
  f.considersStock = true;
  f.linkedProductId = 4;
  EXPECT_EQ(f.resolveName(), QStringLiteral("Própria")) << "linked product not sent";
  EXPECT_EQ(f.resolveCost(), 3.0);
  // Stock does not fall back as name and cost do. With a link id but no product the flavor's own 7
  // is not reported, and the answer is empty.
  EXPECT_FALSE(f.effectiveStock().has_value()) << "linked product not sent";
  EXPECT_TRUE(f.effectiveConsidersStock()) << "own flag without the linked product";

  // Kept through a non-const pointer so that the changes further down reach the same object the
  // flavor holds.
  auto product = std::make_shared<Product>();
  product->name = QStringLiteral("Calabresa");
  product->cost = 8;
  product->stock = 2;
  product->considersStock = false;
  f.linkedProduct = product;
  EXPECT_EQ(f.resolveName(), QStringLiteral("Calabresa"));
  EXPECT_EQ(f.resolveCost(), 8.0);
  EXPECT_EQ(f.effectiveStock(), 2.0);
  EXPECT_FALSE(f.effectiveConsidersStock());

  // A blank name and a cost of 0 in the linked product count as not given, so both answers return
  // to the flavor's own.
  product->name.clear();
  product->cost = 0;
  EXPECT_EQ(f.resolveName(), QStringLiteral("Própria")) << "empty linked name";
  EXPECT_EQ(f.resolveCost(), 3.0) << "linked cost 0";

  // Being set is not enough for an effective name: an empty one is skipped as well.
  f.effectiveName = QString();
  EXPECT_EQ(f.resolveName(), QStringLiteral("Própria")) << "empty effective name";
  f.effectiveName = QStringLiteral("Meia calabresa");
  f.effectiveCost = 5;
  EXPECT_EQ(f.resolveName(), QStringLiteral("Meia calabresa"));
  EXPECT_EQ(f.resolveCost(), 5.0);
}

// Without a link id the own stock is passed through, and stays empty until it is set.
TEST(ProductFlavor, UnlinkedStockIsItsOwn) {
  ProductFlavor f;
  EXPECT_FALSE(f.effectiveStock().has_value());
  f.stock = 3;
  EXPECT_EQ(f.effectiveStock(), 3.0);
}

}  // namespace
