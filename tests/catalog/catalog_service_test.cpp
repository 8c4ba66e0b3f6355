// The option group and stock movement services against the stand-in: the
// verb, path and body of each call, a client not yet initialised, and what
// the stand-in does with movements.
#include "catalog_support.h"

#include <QJsonDocument>

#include "service/api/movimentations_service.h"
#include "service/api/product_service.h"
#include "service/api/product_option_group_service.h"

namespace catalog_test {
namespace {

using zunaro::Api;
using zunaro::ApiErrorKind;
using zunaro::Json;
using zunaro::MovimentationsService;
using zunaro::ProductOptionGroupService;

// Adds nothing to the shared catalogue fixture; it gives these tests a suite name of their own.
class CatalogServiceTest : public CatalogFixture {};

// One service call and the request it must produce. The call is wrapped to yield a plain bool, so
// services with different reply types fit in one table.
struct PathRow {
  const char* name;
  std::function<QCoro::Task<bool>(Api&)> call;  // true: the reply was a success
  QByteArray method;
  QString path;
  const char* body;  // the JSON body sent, empty for GET and DELETE
};

// Text that does not parse gives an empty object, so an expected body has to be valid JSON.
QJsonObject object(const char* text) {
  return QJsonDocument::fromJson(QByteArray(text)).object();
}

TEST_F(CatalogServiceTest, EachCallSendsItsVerbPathAndBody) {
  // The rows run in order against one server and change its data, so the deletions stand near the
  // end. The movement save must stay last, because the check after the loop reads the last
  // request. The lambdas capture nothing, so their coroutines depend only on the `api` they are
  // given.
  const std::vector<PathRow> rows = {
      {"list without a search",
       [](Api& api) -> QCoro::Task<bool> {
         auto sent = ProductOptionGroupService::list(api, parsed(R"({"page":1,"per_page":45})"));
         co_return (co_await std::move(sent)).ok();
       },
       "POST", "product-option-groups/list", R"({"page":1,"per_page":45})"},
      {"list with blanks kept",
       [](Api& api) -> QCoro::Task<bool> {
         // The service passes the search text on as it is. Trimming " mo " would be the caller's
         // work.
         auto sent = ProductOptionGroupService::list(
             api, parsed(R"({"page":2,"per_page":45,"name":" mo "})"));
         co_return (co_await std::move(sent)).ok();
       },
       "POST", "product-option-groups/list", R"({"page":2,"per_page":45,"name":" mo "})"},
      {"get by id",
       [](Api& api) -> QCoro::Task<bool> {
         auto sent = ProductOptionGroupService::getById(api, 12);
         co_return (co_await std::move(sent)).ok();
       },
       "GET", "product-option-groups/12", ""},
      {"get id 0 keeps the digit",
       [](Api& api) -> QCoro::Task<bool> {
         // Zero must not be treated as a missing id, which would turn the path into that of the
         // whole collection.
         auto sent = ProductOptionGroupService::getById(api, 0);
         co_return (co_await std::move(sent)).ok();
       },
       "GET", "product-option-groups/0", ""},
      {"create has no slash",
       [](Api& api) -> QCoro::Task<bool> {
         // The path ends without a slash here, unlike the movement save further down, which keeps
         // one.
         auto sent = ProductOptionGroupService::save(
             api, parsed(R"({"name":"Pães","selection_type":"single","is_required":true,)"
                         R"("min_select":1,"max_select":1,)"
                         R"("options":[{"name":"Australiano","extra_value":2.5}]})"));
         co_return (co_await std::move(sent)).ok();
       },
       "POST", "product-option-groups",
       R"({"name":"Pães","selection_type":"single","is_required":true,"min_select":1,)"
       R"("max_select":1,"options":[{"name":"Australiano","extra_value":2.5}]})"},
      {"update",
       [](Api& api) -> QCoro::Task<bool> {
         // An unset minimum is sent as an explicit null and not left out of the body.
         auto sent = ProductOptionGroupService::update(
             api,
             parsed(R"({"name":"Molhos","selection_type":"multiple","is_required":false,)"
                    R"("min_select":null,"max_select":2})"),
             12);
         co_return (co_await std::move(sent)).ok();
       },
       "PUT", "product-option-groups/12",
       R"({"name":"Molhos","selection_type":"multiple","is_required":false,"min_select":null,)"
       R"("max_select":2})"},
      {"create option",
       [](Api& api) -> QCoro::Task<bool> {
         // The id here is the group's, 12, and it stands in the path before `options`.
         auto sent = ProductOptionGroupService::createOption(
             api, parsed(R"({"name":"Pesto","extra_value":3.0})"), 12);
         co_return (co_await std::move(sent)).ok();
       },
       "POST", "product-option-groups/12/options", R"({"name":"Pesto","extra_value":3.0})"},
      {"update option",
       [](Api& api) -> QCoro::Task<bool> {
         // Here the id is the option's own, 121; the path names no group.
         auto sent = ProductOptionGroupService::updateOption(
             api, parsed(R"({"name":"Catchup","extra_value":0.0})"), 121);
         co_return (co_await std::move(sent)).ok();
       },
       "PUT", "product-option-groups/options/121", R"({"name":"Catchup","extra_value":0.0})"},
      {"delete option",
       [](Api& api) -> QCoro::Task<bool> {
         auto sent = ProductOptionGroupService::deleteOption(api, 122);
         co_return (co_await std::move(sent)).ok();
       },
       "DELETE", "product-option-groups/options/122", ""},
      {"delete group",
       [](Api& api) -> QCoro::Task<bool> {
         auto sent = ProductOptionGroupService::remove(api, 53);
         co_return (co_await std::move(sent)).ok();
       },
       "DELETE", "product-option-groups/53", ""},
      {"unlink every group",
       [](Api& api) -> QCoro::Task<bool> {
         // The id is the product's, and the path lies under `products`. An empty list is a real
         // request that must be sent, since it is what unlinks the groups.
         auto sent = ProductOptionGroupService::syncToProduct(api, parsed(R"({"groups":[]})"), 105);
         co_return (co_await std::move(sent)).ok();
       },
       "POST", "products/105/option-groups", R"({"groups":[]})"},
      {"movements page",
       [](Api& api) -> QCoro::Task<bool> {
         // A list is read with POST, because its page and filters travel in the body.
         auto sent = MovimentationsService::list(api, parsed(R"({"page":1,"type":"exit"})"));
         co_return (co_await std::move(sent)).ok();
       },
       "POST", "stock-movimentations/list", R"({"page":1,"type":"exit"})"},
      {"movement save keeps the slash",
       [](Api& api) -> QCoro::Task<bool> {
         auto sent = MovimentationsService::save(
             api, parsed(R"({"product_id":101,"quantity":5.0,"reason":"","type":"entry"})"));
         co_return (co_await std::move(sent)).ok();
       },
       "POST", "stock-movimentations/",
       R"({"product_id":101,"quantity":5.0,"reason":"","type":"entry"})"},
  };
  for (const PathRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, so the single request expected below can only be this row's call.
    server.clearRequests();
    const bool ok = drive(row.call(*api));
    // Id 0 names no group: the stand-in answers 404, but the path is what matters.
    EXPECT_EQ(ok, QString(row.path) != QStringLiteral("product-option-groups/0"));
    ASSERT_EQ(server.requests().size(), 1);
    const standin::StandinRequest request = server.lastRequest();
    EXPECT_EQ(request.method, row.method);
    EXPECT_EQ(request.path, row.path);
    // GET and DELETE must send no bytes at all; even an empty object `{}` would fail here.
    if (std::string_view(row.body).empty()) {
      EXPECT_TRUE(request.body.isEmpty()) << request.body.constData();
    } else {
      // Compared as objects, so the order of the keys does not matter. This also hides the
      // difference between 5 and 5.0, which is why the raw bytes are checked after the loop.
      EXPECT_EQ(request.json().toObject(), object(row.body)) << request.body.constData();
    }
  }
  // A whole double stays a double on the wire.
  EXPECT_TRUE(server.lastRequest().body.contains("\"quantity\":5.0"));
}

TEST_F(CatalogServiceTest, BeforeInitialisationNothingIsSent) {
  // Shares the store and logger of the fixture's client but is never initialised.
  zunaro::Api fresh(*store, *logger);
  const auto group = drive(ProductOptionGroupService::getById(fresh, 12));
  const auto movement = drive(MovimentationsService::save(fresh, parsed(R"({"product_id":1})")));
  EXPECT_FALSE(group.ok());
  EXPECT_EQ(group.error().kind, ApiErrorKind::NotSent);
  EXPECT_EQ(movement.error().kind, ApiErrorKind::NotSent);
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(CatalogServiceTest, ATimeOutIsAFailureWithItsMessage) {
  using namespace std::chrono_literals;
  api->setTimeouts({2000ms, 2000ms, 300ms});
  server.setFault(QStringLiteral("POST product-option-groups/list"),
                  standin::StandinFault::hang().once());
  const auto reply =
      drive(ProductOptionGroupService::list(*api, parsed(R"({"page":1,"per_page":45})")));
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().kind, ApiErrorKind::TimedOut);
  // The screens can show this failure as it is, so it must carry a text.
  EXPECT_FALSE(reply.error().message.isEmpty());
}

TEST_F(CatalogServiceTest, AMovementMovesTheStockAndAnExitBelowZeroIsRefused) {
  // The stock is read first and later values are compared with it, so the test does not depend on
  // the number in the catalogue.
  const double before = row(101).value(QStringLiteral("stock")).toDouble();
  const auto entry = drive(MovimentationsService::save(
      *api, parsed(R"({"product_id":101,"quantity":2.5,"reason":"","type":"entry"})")));
  ASSERT_TRUE(entry.ok());
  EXPECT_DOUBLE_EQ(row(101).value(QStringLiteral("stock")).toDouble(), before + 2.5);
  // The reply is the stored movement. It carries the stock before and after, which differ by the
  // 2.5 that came in, and the user who made it.
  const zunaro::StockMovimentation stored = zunaro::StockMovimentation::fromMap(entry.value());
  EXPECT_DOUBLE_EQ(stored.previousStock, before);
  EXPECT_DOUBLE_EQ(stored.newStock, before + 2.5);
  ASSERT_TRUE(stored.user.has_value());

  // Taking out 1000 would leave the stock below zero. The refusal is a 422 with its list of errors
  // under `data`, and the stock stays where the entry left it.
  const auto exit = drive(MovimentationsService::save(
      *api, parsed(R"({"product_id":101,"quantity":1000.0,"reason":"Perda","type":"exit"})")));
  ASSERT_FALSE(exit.ok());
  EXPECT_EQ(exit.error().httpStatus, 422);
  EXPECT_TRUE(exit.error().body.as_object().at("data").as_object().at("errors").is_array());
  EXPECT_DOUBLE_EQ(row(101).value(QStringLiteral("stock")).toDouble(), before + 2.5);

  // The newest first in the history.
  const auto page = drive(MovimentationsService::list(*api, parsed(R"({"page":1})")));
  ASSERT_TRUE(page.ok());
  ASSERT_FALSE(page->rows.isEmpty());
  // The first row is the entry of 2.5. Had the refused exit left a record, its 1000 would stand
  // here.
  EXPECT_DOUBLE_EQ(page->rows.first().quantity, 2.5);
}

TEST_F(CatalogServiceTest, MovementPagesHoldTwentyAndFilterByTypeAndProduct) {
  catalog->generateMovements(40);
  const auto first = drive(MovimentationsService::list(*api, parsed(R"({"page":1})")));
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first->rows.size(), 20);
  // Three pages of twenty mean between 41 and 60 movements: the 40 generated here and some that
  // the catalogue already had.
  EXPECT_EQ(first->pagination.as_object().at("last_page").as_int64(), 3);
  const auto exits =
      drive(MovimentationsService::list(*api, parsed(R"({"page":1,"type":"exit"})")));
  ASSERT_TRUE(exits.ok());
  // Every row of the page is looked at, as a filter that was ignored would let entries through
  // among the exits.
  for (const auto& movement : exits->rows) {
    EXPECT_EQ(movement.type, zunaro::StockMovimentationType::exit);
  }
  const auto coke =
      drive(MovimentationsService::list(*api, parsed(R"({"page":1,"product_id":101})")));
  ASSERT_TRUE(coke.ok());
  // Without this check the loop below would pass on an empty page and prove nothing.
  ASSERT_FALSE(coke->rows.isEmpty());
  for (const auto& movement : coke->rows) EXPECT_EQ(movement.productName, "Coca-Cola 350ml");
  // A period in the future holds nothing.
  const auto future = drive(MovimentationsService::list(
      *api,
      parsed(R"({"page":1,"date_ini":"2999-01-01 00:00:00","date_end":"2999-01-31 23:59:59"})")));
  ASSERT_TRUE(future.ok());
  EXPECT_TRUE(future->rows.isEmpty());
}

TEST_F(CatalogServiceTest, WritesNeedThePermission) {
  signIn(3);  // a waiter without manage_registrations or manage_stock_movimentations
  const auto group = drive(ProductOptionGroupService::remove(*api, 53));
  // Even reading the movements needs a permission, so the list is refused just like the deletion.
  const auto movements = drive(MovimentationsService::list(*api, parsed(R"({"page":1})")));
  ASSERT_FALSE(group.ok());
  EXPECT_EQ(group.error().httpStatus, 403);
  ASSERT_FALSE(movements.ok());
  EXPECT_EQ(movements.error().httpStatus, 403);
  // The refused deletion must also have left the group in the store, whatever the status said.
  EXPECT_FALSE(storedGroup(53).isEmpty());
}

TEST_F(CatalogServiceTest, ProductsShowTheirGroupsAsTheyAreNow) {
  // Group 12 is linked to the burger; renaming it shows in the product.
  ASSERT_TRUE(drive(ProductOptionGroupService::update(
                        *api,
                        parsed(R"({"name":"Molhos da casa","selection_type":"multiple",)"
                               R"("is_required":false,"min_select":null,"max_select":2})"),
                        12))
                  .ok());
  // Group 13 is deleted outright, without touching the product. The product is read only after
  // both changes.
  ASSERT_TRUE(drive(ProductOptionGroupService::remove(*api, 13)).ok());
  const auto burger = drive(zunaro::ProductService::getById(*api, 105));
  ASSERT_TRUE(burger.ok());
  QStringList names;
  for (const auto& group : burger->optionGroups) names.append(group.name);
  // The whole list is compared, so it shows three things at once: the new name of group 12, no
  // trace of 13, and the order of the groups that remain.
  EXPECT_EQ(names, (QStringList{"Ponto da carne", "Molhos da casa"}));
}

}  // namespace
}  // namespace catalog_test
