/*
 * Checks the request body built from a product filter and the loading of the saved sort order into
 * it. The body tests compare written JSON text, so key order counts. The sort order tests put a
 * ConfigurationsSingleton with a chosen store opener into a scope, run initProductFilter to its
 * end and then look at orderBy. Their three outcomes are a stored value, nothing stored and a
 * store that can't be opened.
 */
#include "main/app_scope.h"
#include "models/product_filter.h"
#include "singleton/configurations_singleton.h"
#include "singleton/filter_preferences.h"
#include "singleton/preferences_store.h"
#include "support/test_support.h"
#include "main/app_access.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace zunaro;

Category categoryWithId(qint64 id) {
  Category c;
  c.id = id;
  return c;
}

// Unset and empty values leave their key out, so a filter with nothing to say gives {}.
TEST(ProductFilter, SendsOnlyTheKeysThatHoldSomething) {
  struct Case {
    const char* name;
    ProductFilter filter;
    const char* body;
  };
  // Builds a filter inside one expression, so each row of the table can hold a finished one.
  const auto filter = [](auto set) {
    ProductFilter f;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"nothing set", ProductFilter{}, "{}"},
      {"empty name", filter([](ProductFilter& f) { f.name = QString(); }), "{}"},
      {"name, barcode and order", filter([](ProductFilter& f) {
         // Set in the reverse of the expected order, to show that toMap decides the order of the
         // keys.
         f.orderBy = QStringLiteral("nameAsc");
         f.barcode = QStringLiteral("789");
         f.name = QStringLiteral("pizza");
       }),
       R"({"name":"pizza","barcode":"789","order_by":"nameAsc"})"},
      {"ids win over categories", filter([](ProductFilter& f) {
         // Both lists are filled: 3 and 5 are sent and category 9 is ignored.
         f.categoryIds = QList<qint64>{3, 5};
         f.categories = QList<Category>{categoryWithId(9)};
       }),
       R"({"category_ids":[3,5]})"},
      {"ids taken from categories when the id list is empty", filter([](ProductFilter& f) {
         // An empty id list counts as no choice, so the ids come from the categories in their own
         // order, 9 before 4.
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

// A scope whose preferences live in a private file.
class StoredOrder : public ::testing::Test {
 protected:
  // Call this before the configuration is fetched from the scope; the scope takes ownership of the
  // new singleton.
  void useStore(ConfigurationsSingleton::StoreOpener opener) {
    scope.set<ConfigurationsSingleton>(
        std::make_unique<ConfigurationsSingleton>(std::move(opener)));
  }
  ConfigurationsSingleton::StoreOpener fileStore() {
    // Captured by value below, because the opener runs after this function has returned.
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    return [path] {
      PreferencesStore::Options options;
      options.filePath = path;
      return std::make_unique<PreferencesStore>(options);
    };
  }

  // Members are destroyed in reverse order, so the scope and its store go before the folder that
  // holds their file.
  testing_support::TempDir dir;
  AppScope scope;
};

TEST_F(StoredOrder, InitTakesTheStoredOrder) {
  useStore(fileStore());
  // Needs useStore first: the value must land in the same store that initProductFilter reads.
  zunaro::sharedPreferences().setString(QStringLiteral("productOrder"), QStringLiteral("nameDesc"));
  ProductFilter filter;
  // drive() runs the work to its end; the filter is passed by pointer and must live until then.
  testing_support::drive(
      filter_preferences::initProductFilter(&filter, &scope.get<ConfigurationsSingleton>()));
  EXPECT_EQ(filter.orderBy, QStringLiteral("nameDesc"));
}

TEST_F(StoredOrder, NothingStoredClearsTheOrder) {
  useStore(fileStore());
  ProductFilter filter;
  // Set beforehand to prove that a missing preference clears the order instead of keeping the old
  // one.
  filter.orderBy = QStringLiteral("register");
  testing_support::drive(
      filter_preferences::initProductFilter(&filter, &scope.get<ConfigurationsSingleton>()));
  EXPECT_FALSE(filter.orderBy.has_value());
}

TEST_F(StoredOrder, FailingStoreLeavesTheOrder) {
  // The return type must be spelled out, as a body that only throws would be deduced as void and
  // not fit the opener.
  useStore([]() -> std::unique_ptr<PreferencesStore> { throw std::runtime_error("disk gone"); });
  ProductFilter filter;
  filter.orderBy = QStringLiteral("userOrder");
  testing_support::drive(
      filter_preferences::initProductFilter(&filter, &scope.get<ConfigurationsSingleton>()));
  // A failure differs from an empty store: the order already set is kept, and the error doesn't
  // reach the caller.
  EXPECT_EQ(filter.orderBy, QStringLiteral("userOrder"));
}

}  // namespace
