// CategoryService's and AdditionalService's calls against the stand-in: the
// verb, path and body of each, what the stand-in then holds, and the
// refusals (a one-character name, a user without the permission).
#include "catalog_support.h"

#include "service/api/additional_service.h"
#include "service/api/category_service.h"

namespace catalog_test {
namespace {

using zunaro::AdditionalService;
using zunaro::ApiErrorKind;
using zunaro::ApiReply;
using zunaro::CategoryService;
using zunaro::Json;

// Sends category and add-on calls through the fixture's api and checks them from both ends: the
// request the server recorded, and the reply or catalog that resulted. Calls are kept in tables as
// functions, so a request starts only when the loop calls its row and drive() runs the returned
// task to its end. The first test's rows share one catalog, and its closing checks read the sum of
// all eight calls. The second test swaps the signed-in user halfway, so its checks depend on where
// they stand.
class CategoryServiceTest : public CatalogFixture {};

// One call and the request it must produce. The path is relative to /api/v1/, and its closing
// slash counts in the comparison. For the create and update rows the body is both what is sent and
// what is expected, so a field that is dropped, renamed or added on the way fails the row.
struct CallRow {
  const char* name;
  std::function<QCoro::Task<bool>(zunaro::Api&)> call;  // true: a success
  QByteArray method;
  QString path;
  const char* body;  // null for a DELETE
};

// Reduces a reply to a bool so that calls from both services fit one function type. The task is
// taken by value and lives in this coroutine's frame while it is awaited; it can only be moved,
// hence the std::move.
QCoro::Task<bool> succeeded(QCoro::Task<ApiReply<Json>> sent) {
  const ApiReply<Json> reply = co_await std::move(sent);
  co_return reply.ok();
}

TEST_F(CategoryServiceTest, EachCallSendsItsVerbPathAndBody) {
  const char* newCategory =
      R"({"name":"Massas","icon":"🍝","active_on_menu":true,"show_on_online_menu":false,)"
      R"("show_on_menu_table":true,"order":5})";
  const char* editedCategory = R"({"name":"Bebidas geladas","icon":"🧊","active_on_menu":false,)"
                               R"("show_on_online_menu":true,"show_on_menu_table":true})";
  const char* newAddOn = R"({"name":"Cheddar","value":"4.50","cost":"0","category_id":3})";
  const char* editedAddOn =
      R"({"name":"Ovo caipira","value":"3.00","cost":"1.10","category_id":null})";
  const std::vector<CallRow> rows = {
      {"category create",
       [newCategory](zunaro::Api& api) {
         return succeeded(CategoryService::save(api, parsed(newCategory)));
       },
       "POST", "categories/", newCategory},
      {"category update",
       [editedCategory](zunaro::Api& api) {
         return succeeded(CategoryService::update(api, parsed(editedCategory), 2));
       },
       "PUT", "categories/2", editedCategory},
      {"category delete",
       [](zunaro::Api& api) { return succeeded(CategoryService::remove(api, 4)); }, "DELETE",
       "categories/4", nullptr},
      {"category update-order",
       [](zunaro::Api& api) {
         // Only the ids are set, since orderBody takes the order from each record's position: ids
         // 3, 1, 2 must leave as orders 0, 1, 2.
         QList<zunaro::Category> order;
         for (qint64 id : {3, 1, 2}) {
           zunaro::Category category;
           category.id = id;
           order.append(category);
         }
         return succeeded(CategoryService::updateOrder(api, CategoryService::orderBody(order)));
       },
       "POST", "categories/update-order",
       R"({"categories":[{"id":3,"order":0},{"id":1,"order":1},{"id":2,"order":2}]})"},
      {"add-on create",
       [newAddOn](zunaro::Api& api) {
         return succeeded(AdditionalService::save(api, parsed(newAddOn)));
       },
       "POST", "additionals/", newAddOn},
      {"add-on update",
       [editedAddOn](zunaro::Api& api) {
         return succeeded(AdditionalService::update(api, parsed(editedAddOn), 3));
       },
       "PUT", "additionals/3", editedAddOn},
      {"add-on delete",
       [](zunaro::Api& api) { return succeeded(AdditionalService::remove(api, 8)); }, "DELETE",
       "additionals/8", nullptr},
      {"add-on update-order",
       [](zunaro::Api& api) {
         QList<zunaro::Additional> order;
         for (qint64 id : {2, 1}) {
           zunaro::Additional additional;
           additional.id = id;
           order.append(additional);
         }
         return succeeded(AdditionalService::updateOrder(api, AdditionalService::orderBody(order)));
       },
       "POST", "additionals/update-order",
       R"({"additionals":[{"id":2,"order":0},{"id":1,"order":1}]})"},
  };
  // Later rows run on what earlier ones left. Category 2 is renamed, 4 deleted and 3 put ahead of
  // 1 and 2, which gives Lanches, Pizzas, Bebidas geladas; the untouched fifth category and
  // Massas, created with order 5, follow.
  for (const CallRow& row : rows) {
    SCOPED_TRACE(row.name);
    server.clearRequests();
    EXPECT_TRUE(drive(row.call(*api)));
    // The log was cleared for this row, so exactly one entry means no retry or extra read went
    // out, and lastRequest() is surely this row's.
    ASSERT_EQ(server.requests().size(), 1);
    const standin::StandinRequest got = server.lastRequest();
    EXPECT_EQ(got.method, row.method);
    EXPECT_EQ(got.fullPath, QStringLiteral("/api/v1/") + row.path);
    if (row.body) {
      // Compared as parsed objects, so the order of the keys does not matter but an extra or
      // missing key does.
      EXPECT_EQ(got.json().toObject(), jsonObject(row.body));
    } else {
      EXPECT_TRUE(got.body.isEmpty());
    }
  }
  // What the stand-in holds says each call did its work.
  EXPECT_EQ(categoryNamesByOrder(),
            (QStringList{"Lanches", "Pizzas", "Bebidas geladas", "Fora do cardápio", "Massas"}));
  // Eight add-ons again: Cheddar was added, number 8 removed and Ovo renamed.
  EXPECT_EQ(additionalNames(),
            (QStringList{"Bacon", "Queijo extra", "Ovo caipira", "Gelo e limão", "Borda recheada",
                         "Catupiry extra", "Calda de chocolate", "Cheddar"}));
  const QJsonObject egg = catalog->additionals().at(2).toObject();
  EXPECT_DOUBLE_EQ(egg["cost"].toDouble(), 1.1);
  // An absent key would be undefined, not null, so this shows that the explicit null reached the
  // record.
  EXPECT_TRUE(egg["category_id"].isNull());
}

TEST_F(CategoryServiceTest, TheStandInRefusesShortNamesAndUsersWithoutThePermission) {
  const ApiReply<Json> shortName =
      drive(CategoryService::save(*api, parsed(R"({"name":"a","icon":"🍕","order":5})")));
  ASSERT_FALSE(shortName.ok());
  EXPECT_EQ(shortName.error().httpStatus, 422);
  // " b " is three characters long, so the refusal shows that the length is counted after
  // trimming.
  const ApiReply<Json> shortAddOn =
      drive(AdditionalService::save(*api, parsed(R"({"name":" b ","value":"1","cost":"0"})")));
  ASSERT_FALSE(shortAddOn.ok());
  EXPECT_EQ(shortAddOn.error().httpStatus, 422);

  signIn(3);  // a waiter without manage_registrations
  struct Row {
    const char* name;
    std::function<QCoro::Task<ApiReply<Json>>()> call;
  };
  // The names in these bodies are long enough, so the 403 comes from the missing permission and
  // not from the name check above.
  const std::vector<Row> writes = {
      {"category create",
       [this] { return CategoryService::save(*api, parsed(R"({"name":"Massas","icon":"🍝"})")); }},
      {"category delete", [this] { return CategoryService::remove(*api, 1); }},
      {"category order",
       [this] { return CategoryService::updateOrder(*api, parsed(R"({"categories":[]})")); }},
      {"add-on update",
       [this] {
         return AdditionalService::update(*api, parsed(R"({"name":"Bacon","value":"5"})"), 1);
       }},
      {"add-on delete", [this] { return AdditionalService::remove(*api, 1); }},
  };
  for (const Row& row : writes) {
    SCOPED_TRACE(row.name);
    const ApiReply<Json> reply = drive(row.call());
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().httpStatus, 403);
  }
  // Reading stays open to any signed-in user.
  const auto listed = drive(AdditionalService::list(*api, parsed(R"({"page":1,"per_page":45})")));
  ASSERT_TRUE(listed.ok());
  // Eight rows also show that the refused delete removed nothing.
  EXPECT_EQ(listed->rows.size(), 8);
}

TEST_F(CategoryServiceTest, TheAddOnListFiltersByNameAndCategoryAndEmbedsTheCategory) {
  struct Row {
    const char* name;
    const char* body;
    QStringList names;
  };
  // Names are compared in sequence, so a row checks both the filter and the order. The last row
  // asks for three per page and gets the first three of the alphabetical list, which means sorting
  // comes before paging.
  const std::vector<Row> rows = {
      {"every add-on in its order",
       R"({"page":1,"per_page":45})",
       {"Bacon", "Queijo extra", "Ovo", "Gelo e limão", "Borda recheada", "Catupiry extra",
        "Calda de chocolate", "Embalagem para viagem"}},
      {"a name without its accent", R"({"page":1,"per_page":45,"name":"limao"})", {"Gelo e limão"}},
      {"two categories",
       R"({"page":1,"per_page":45,"category_ids":[1,4]})",
       {"Borda recheada", "Catupiry extra", "Calda de chocolate"}},
      {"by name",
       R"({"page":1,"per_page":3,"order_by":"nameAsc"})",
       {"Bacon", "Borda recheada", "Calda de chocolate"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto listed = drive(AdditionalService::list(*api, parsed(row.body)));
    ASSERT_TRUE(listed.ok());
    QStringList names;
    for (const zunaro::Additional& additional : listed->rows) names.append(additional.name);
    EXPECT_EQ(names, row.names);
  }
  const auto first = drive(AdditionalService::list(*api, parsed(R"({"page":1,"per_page":1})")));
  ASSERT_TRUE(first.ok());
  // The category is optional on an add-on, so it is asserted before it is read.
  ASSERT_TRUE(first->rows.first().category.has_value());
  EXPECT_EQ(first->rows.first().category->name, QStringLiteral("Lanches"));
}

}  // namespace
}  // namespace catalog_test
