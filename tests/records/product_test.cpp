/*
 * Checks how products are read from JSON, written back and labelled, and what happens to elements
 * that cannot be read. Fixture and copy tests send products through fromMap and toMap and compare
 * the written text. The log tests decode through decodeLogged with a logger on a temporary folder,
 * then search the log file for the entry. Bad elements are left out of the product's lists, and
 * one decoding gives at most one entry however many there were.
 */
#include "record_expect.h"

#include "main/app_scope.h"
#include "models/product.h"
#include "utils/decode_logged.h"
#include "utils/logging/error_logger.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;

// The written map leaves out option groups, so their ids are added here; otherwise a fixture could
// not tell whether they were read. The type is added too, as the product works it out itself.
Json describe(const Product& p) {
  JsonObject m;
  m["toMap"] = p.toMap();
  JsonArray ids;
  for (const ProductOptionGroup& g : p.optionGroups) ids.emplace_back(g.id);
  m["optionGroupIds"] = std::move(ids);
  m["type"] = jsonString(toWire(p.productType()));
  return m;
}

TEST(Product, FixturesReadAndWrite) {
  AppScope scope;
  record_expect::runFixture("product.json",
                            [](const Json& in) { return describe(Product::fromMap(in)); });
}

// A product built in code starts on the menu, while one read without the key does not. Every other
// written field must have the same default both ways.
TEST(Product, ConstructedDiffersFromReadOnlyInActiveOnMenu) {
  const Product made;
  const Product read = Product::fromMap(JsonObject{});
  EXPECT_TRUE(made.activeOnMenu);
  EXPECT_FALSE(read.activeOnMenu);
  Json madeMap = made.toMap();
  Json readMap = read.toMap();
  madeMap.as_object().erase("active_on_menu");
  readMap.as_object().erase("active_on_menu");
  // The two products are made one after the other, so dates taken from the clock could differ by a
  // moment and fail the comparison.
  for (const char* date : {"created_at", "updated_at"}) {
    madeMap.as_object().erase(date);
    readMap.as_object().erase(date);
  }
  EXPECT_EQ(writeJson(madeMap), writeJson(readMap));
}

TEST(Product, CopyLosesOptionGroupsAndSelectionOnly) {
  AppScope scope;
  const Json source = *parseJson(std::string_view(R"({
    "id": 10, "name": "Pizza", "value": 50, "print_locale": "pizzeria",
    "created_at": "2024-05-01T12:00:00Z", "updated_at": "2024-05-01T12:00:00Z",
    "flavors": [{"id": 1, "linked_product_id": 4,
                 "linked_product": {"id": 4, "name": "Calabresa", "value": 12,
                                    "created_at": "2024-05-01T12:00:00Z",
                                    "updated_at": "2024-05-01T12:00:00Z"},
                 "created_at": "2024-05-01T12:00:00Z", "updated_at": "2024-05-01T12:00:00Z"}],
    "option_groups": [{"id": 1, "options": [{"id": 5}]}]})"));
  Product p = Product::fromMap(source);
  // These selections live only in memory. They are set to values other than the defaults so that
  // the copy shows they were dropped.
  p.isSelected = true;
  p.selectedFlavors.append(OrderItemProductFlavor{});
  p.selectedOptions.append(OrderItemOption{});
  p.flavors[0].selectedAmount = 2;
  // Makes sure the source really had a group, so that the empty list in the copy means a loss in
  // writing and not a failed read.
  ASSERT_EQ(p.optionGroups.size(), 1);

  const Product copy = Product::fromMap(p.toMap());
  EXPECT_EQ(writeJson(copy.toMap()), writeJson(p.toMap()));
  EXPECT_TRUE(copy.optionGroups.isEmpty());
  EXPECT_FALSE(copy.isSelected);
  EXPECT_TRUE(copy.selectedFlavors.isEmpty());
  EXPECT_TRUE(copy.selectedOptions.isEmpty());
  EXPECT_EQ(copy.flavors[0].selectedAmount, 0.0);
  ASSERT_TRUE(copy.flavors[0].linkedProduct);
  // The flavor has no name of its own in the source, so this text can only come from the linked
  // product that survived the copy.
  EXPECT_EQ(copy.flavors[0].resolveName(), "Calabresa");
  EXPECT_EQ(copy.printLocale, PrintLocaleEnum::pizzeria);
}

// An error log of its own, in a private folder.
class ProductLog : public ::testing::Test {
 protected:
  // Reads the file afresh on each call, so call it after the decoding under test.
  QString text() const {
    return QString::fromUtf8(
        testing_support::readFile(dir.filePath(QString::fromLatin1(ErrorLogger::kFileName))));
  }
  // Must stay declared before the logger: members are built in this order, and the logger needs
  // the folder's path.
  testing_support::TempDir dir;
  ErrorLogger logger{dir.path()};
};

TEST_F(ProductLog, BadElementsWriteOneErrorLogEntry) {
  const Json bad = *parseJson(std::string_view(R"({
    "id": 13, "half_and_half_product_valuation": 1,
    "photos": ["a.jpg", {"id": 7}, 5],
    "flavors": [null, {"id": 2, "linked_product": {"id": 4, "photos": [true]}}],
    "combo_items": [[1], {"id": 3}]})"));
  // Of three photos only the object with id 7 stays, and the null flavor and the list among the
  // combo items are dropped. The numeric valuation does not fail the read but gives greatest.
  const Product p = decodeLogged(logger, [&] { return Product::fromMap(bad); });
  EXPECT_EQ(p.photos.size(), 1);
  EXPECT_EQ(p.flavors.size(), 1);
  EXPECT_EQ(p.comboItems.size(), 1);
  EXPECT_EQ(p.halfAndHalfProductValuation, HalfAndHalfValuation::greatest);

  const QString log = text();
  EXPECT_EQ(log.count(QStringLiteral("Elementos inválidos ignorados ao ler Product")), 1)
      << log.toStdString();
  EXPECT_EQ(log.count(QStringLiteral("Severidade: WARNING")), 1);
  EXPECT_TRUE(log.contains(QStringLiteral("Categoria: Registros")));
  EXPECT_TRUE(log.contains(QStringLiteral("  Registro: Product\n")));
  // Positions count in the source list, so the second bad photo is photos[2]. The boolean belongs
  // to the linked product inside the flavor, which shows that nested records report into the same
  // entry.
  for (const char* part :
       {"half_and_half_product_valuation: número", "photos[0]: texto", "photos[2]: número",
        "flavors[0]: null", "photos[0]: booleano", "combo_items[0]: lista"}) {
    EXPECT_TRUE(log.contains(QString::fromUtf8(part))) << part;
  }
}

// Empty lists, missing keys and an empty flavor object are not problems; only elements of the
// wrong kind are.
TEST_F(ProductLog, WellFormedProductWritesNoLogEntry) {
  decodeLogged(logger, [] {
    return Product::fromMap(
        *parseJson(std::string_view(R"({"id": 1, "photos": [], "flavors": [{}]})")));
  });
  EXPECT_FALSE(text().contains(QStringLiteral("Elementos inválidos")));
}

TEST_F(ProductLog, RecordsNeverWriteTheLogThemselves) {
  // Even with a scope whose logger would take the entry: only the decoding
  // caller decides to log.
  AppScope scope;
  // Uses the fixture's folder, so an entry written through the scope would show up in text().
  scope.set<ErrorLogger>(std::make_unique<ErrorLogger>(dir.path()));
  const Json bad = *parseJson(std::string_view(R"({"id": 13, "photos": [5]})"));
  EXPECT_EQ(Product::fromMap(bad).photos.size(), 0);
  EXPECT_FALSE(text().contains(QStringLiteral("Elementos inválidos")));
}

TEST(Product, ValuationReaderAndLabels) {
  EXPECT_EQ(halfAndHalfValuationFromString("sum_with_product"),
            HalfAndHalfValuation::sumWithProduct);
  // Matching is case-sensitive, and a text that is not recognized gives sum. This differs from a
  // number in the product map, which gives greatest.
  EXPECT_EQ(halfAndHalfValuationFromString("Greatest"), HalfAndHalfValuation::sum);
  EXPECT_EQ(halfAndHalfValuationFromString(""), HalfAndHalfValuation::sum);
  EXPECT_EQ(labelKey(HalfAndHalfValuation::average), "valor_medio");
  EXPECT_EQ(toString(HalfAndHalfValuation::productPrice), "HalfAndHalfValuation.productPrice");
  EXPECT_EQ(toWire(ProductTypeEnum::halfAndHalf), "half_and_half");
  EXPECT_EQ(labelKey(ProductTypeEnum::combo), "produto_combo");
}

TEST(ComboItem, CreateMapHoldsProductAndQuantity) {
  ComboItem item;
  item.id = 9;
  item.productId = 7;
  item.quantity = 2;
  // The item's own id, 9, is left out, and the quantity is written as a floating-point number even
  // when whole.
  EXPECT_EQ(writeJson(item.toCreateMap()), R"({"product_id":7,"quantity":2.0})");
}

}  // namespace
