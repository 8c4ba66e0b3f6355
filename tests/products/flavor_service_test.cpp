// ProductFlavorService's writes against the stand-in: the verb, path and body
// of each call, what the stand-in then holds, and the refusals.
#include "products_support.h"

#include "service/api/product_flavor_service.h"
#include "standin_fault.h"

namespace products_test {
namespace {

using testing_support::drive;
using zunaro::ApiErrorKind;
using zunaro::ApiReply;
using zunaro::Json;
using zunaro::ProductFlavor;
using zunaro::ProductFlavorService;

class FlavorServiceTest : public StandinFixture {
 protected:
  QStringList storedNames(qint64 productId) const {
    QStringList names;
    for (const QJsonValue& row : catalog->flavorsOf(productId)) {
      names.append(row["name"].toString());
    }
    return names;
  }
};

// One service call and the request it must produce. call reduces replies of different types to a
// single bool, and path leaves out the "/api/v1/" prefix that the check adds.
struct FlavorCallRow {
  const char* name;
  std::function<QCoro::Task<bool>(zunaro::Api&)> call;  // true: the reply was a success
  QByteArray method;
  QString path;
  const char* body;  // the JSON body sent; null for a DELETE
};

TEST_F(FlavorServiceTest, EachCallSendsItsVerbPathAndBody) {
  // The same text is both the body sent and the body expected, so the service must pass it on
  // without adding, dropping or converting a field.
  const char* created =
      R"({"name":"Atum","value":"41.5","description":"","cost":"0","show_on_menu":1,)"
      R"("product_id":107,"linked_product_id":null})";
  const char* updated =
      R"({"name":"Calabresa Especial","value":"47","stock":"8.5","considers_stock":1,)"
      R"("description":"Com cebola","cost":"12.3","show_on_menu":0,"product_id":107,)"
      R"("linked_product_id":null})";
  // The rows run in order on one catalogue and build on each other: flavour 1 is updated, 2 is
  // deleted, and the order then names the remaining 4, 3 and 1. The new flavour is not in that
  // order. The lambdas are coroutines whose captures live in the lambda objects, so rows must
  // outlive each drive().
  const std::vector<FlavorCallRow> rows = {
      {"create",
       [created](zunaro::Api& api) -> QCoro::Task<bool> {
         Json body = parsed(created);
         auto sent = ProductFlavorService::save(api, std::move(body));
         co_return (co_await std::move(sent)).ok();
       },
       "POST", "products/flavors/", created},
      {"update",
       [updated](zunaro::Api& api) -> QCoro::Task<bool> {
         Json body = parsed(updated);
         auto sent = ProductFlavorService::update(api, std::move(body), 1);
         co_return (co_await std::move(sent)).ok();
       },
       "PUT", "products/flavors/1", updated},
      {"delete",
       [](zunaro::Api& api) -> QCoro::Task<bool> {
         auto sent = ProductFlavorService::remove(api, 2);
         co_return (co_await std::move(sent)).ok();
       },
       "DELETE", "products/flavors/2", nullptr},
      {"update-order",
       [](zunaro::Api& api) -> QCoro::Task<bool> {
         QList<ProductFlavor> order;
         // orderBody() turns list positions into order values, so 4, 3, 1 become 0, 1, 2. Only the
         // id is filled in, as nothing else of the flavour enters the body.
         for (qint64 id : {4, 3, 1}) {
           ProductFlavor flavor;
           flavor.id = id;
           order.append(flavor);
         }
         Json body = ProductFlavorService::orderBody(order);
         auto sent = ProductFlavorService::updateOrder(api, std::move(body));
         co_return (co_await std::move(sent)).ok();
       },
       "POST", "products/flavors/update-order",
       R"({"flavors":[{"id":4,"order":0},{"id":3,"order":1},{"id":1,"order":2}]})"},
  };
  for (const FlavorCallRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, so that a count of 1 below proves the call sent a single request.
    server.clearRequests();
    EXPECT_TRUE(drive(row.call(*api)));
    ASSERT_EQ(server.requests().size(), 1);
    const standin::StandinRequest got = server.lastRequest();
    EXPECT_EQ(got.method, row.method);
    EXPECT_EQ(got.fullPath, QStringLiteral("/api/v1/") + row.path);
    if (row.body) {
      // Both sides are compared as parsed objects, so key order and spacing don't matter, but
      // value types do: "47" is not equal to 47.
      EXPECT_EQ(got.json().toObject(), QJsonDocument::fromJson(row.body).object());
    } else {
      EXPECT_TRUE(got.body.isEmpty());
    }
  }
  // What the stand-in holds says each call did its work: Margherita (2)
  // deleted, the rest in the sent order, the new one last.
  EXPECT_EQ(storedNames(107),
            (QStringList{"Quatro Queijos", "Portuguesa", "Calabresa Especial", "Atum"}));
  const QJsonObject edited = catalog->flavorsOf(107).at(2).toObject();
  EXPECT_EQ(edited["stock"].toDouble(), 8.5);
  EXPECT_FALSE(edited["active_on_menu"].toBool());
  EXPECT_EQ(edited["cost"].toDouble(), 12.3);
}

TEST_F(FlavorServiceTest, ALinkedFlavourComesBackWithItsProduct) {
  // The body carries neither name nor value. Both are resolved from linked product 111, which
  // gives "Pudim" and 9.5.
  Json body = parsed(R"({"linked_product_id":111,"product_id":107,"show_on_menu":1})");
  const ApiReply<Json> reply = drive(ProductFlavorService::save(*api, body));
  ASSERT_TRUE(reply.ok()) << reply.message().toStdString();
  const ProductFlavor saved = ProductFlavor::fromMap(reply.value());
  EXPECT_TRUE(saved.isLinked());
  ASSERT_NE(saved.linkedProduct, nullptr);
  EXPECT_EQ(saved.resolveName(), QStringLiteral("Pudim"));
  EXPECT_EQ(saved.resolveValue(), 9.5);

  // The list answers the same shape.
  const auto listed = drive(ProductFlavorService::list(*api, 107));
  ASSERT_TRUE(listed.ok());
  // The four seeded flavours plus the linked one, which comes last.
  ASSERT_EQ(listed->size(), 5);
  EXPECT_EQ(listed->last().resolveName(), QStringLiteral("Pudim"));
}

TEST_F(FlavorServiceTest, RefusalsKeepTheirCodeAndChangeNothing) {
  server.clearRequests();
  // A name of one space counts as blank. The refusal must keep the reply's body as well as its
  // code, because the field errors are read from data.errors.
  const ApiReply<Json> blank = drive(
      ProductFlavorService::save(*api, parsed(R"({"name":" ","value":"1","product_id":107})")));
  ASSERT_FALSE(blank.ok());
  EXPECT_EQ(blank.error().kind, ApiErrorKind::Refused);
  EXPECT_EQ(blank.error().code, 422);
  const Json* errors = blank.error().body.as_object().at("data").as_object().if_contains("errors");
  ASSERT_NE(errors, nullptr);
  EXPECT_FALSE(errors->as_array().empty());

  // The server checks the link too: a combo, another company's product.
  ASSERT_TRUE(drive(api->post(QStringLiteral("_test/products/branch-product"))).replied());
  // 107 is the product that would own the flavour, so the third case is a product linked to
  // itself.
  for (qint64 linked : {106, 901, 107}) {
    SCOPED_TRACE(linked);
    Json body = parsed(R"({"product_id":107,"show_on_menu":1})");
    body.as_object()["linked_product_id"] = linked;
    EXPECT_EQ(drive(ProductFlavorService::save(*api, body)).error().code, 422);
  }
  // An unknown flavour id is answered with 404, not with the 422 of a rejected field.
  EXPECT_EQ(drive(ProductFlavorService::update(*api, parsed(R"({"name":"Xx"})"), 999)).error().code,
            404);

  // The user changes only here, because the refusals above must come from the data and not from a
  // missing right. From now on a valid delete and a valid order both end in 403.
  signIn(3);  // a waiter without manage_registrations
  EXPECT_EQ(drive(ProductFlavorService::remove(*api, 1)).error().code, 403);
  Json order = parsed(R"({"flavors":[{"id":2,"order":0}]})");
  EXPECT_EQ(drive(ProductFlavorService::updateOrder(*api, order)).error().code, 403);
  // Read from the catalogue itself, so the signed-in user's rights play no part, and it covers the
  // refusals before and after the sign-in.
  EXPECT_EQ(storedNames(107),
            (QStringList{"Calabresa", "Margherita", "Portuguesa", "Quatro Queijos"}));
}

TEST_F(FlavorServiceTest, ASuccessWithoutAFlavourMapIsMalformed) {
  // Both bodies claim success. The first has no data at all, and the second has a list where the
  // flavour's map belongs.
  for (const char* body : {R"({"code":201,"message":"ok"})", R"({"code":201,"data":[1]})"}) {
    SCOPED_TRACE(body);
    // The fault is used here to answer with a chosen body under HTTP 200, so the failure can come
    // only from how the service reads the reply.
    server.setFault(QStringLiteral("POST products/flavors"),
                    standin::StandinFault::error(200, QByteArray(body), "application/json").once());
    const ApiReply<Json> reply = drive(ProductFlavorService::save(
        *api, parsed(R"({"name":"Atum","value":"4","product_id":107})")));
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().kind, ApiErrorKind::Malformed);
  }
}

TEST_F(FlavorServiceTest, NothingIsSentBeforeTheClientIsInitialised) {
  // Shares the fixture's store and logger but is left uninitialised. The calls must still finish,
  // with NotSent as their error, and the empty request log shows that nothing went out.
  zunaro::Api fresh(*store, *logger);
  server.clearRequests();
  EXPECT_EQ(drive(ProductFlavorService::remove(fresh, 1)).error().kind, ApiErrorKind::NotSent);
  EXPECT_EQ(drive(ProductFlavorService::save(fresh, parsed("{}"))).error().kind,
            ApiErrorKind::NotSent);
  EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
}  // namespace products_test
