#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "order_api_fixture.h"
#include "service/api/api.h"
#include "service/api/order_service.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/test_support.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"

namespace orders_test {
namespace {

using namespace std::chrono_literals;
using zunaro::Api;
using zunaro::ApiErrorKind;
using zunaro::Json;
using zunaro::JsonArray;
using zunaro::JsonObject;
using zunaro::OrderItemAdditionalService;
using zunaro::OrderItemService;
using zunaro::OrderService;

class OrderServiceTest : public OrderApiFixture {};

// The keys of a JSON object body in the order they were sent.
QStringList bodyKeys(const QByteArray& body) {
  QStringList keys;
  // Parsed with the program's own JSON type, which keeps the keys in the order they were sent;
  // QJsonObject would sort them and hide a wrong order.
  const std::optional<Json> parsed =
      zunaro::parseJson(std::string_view(body.constData(), size_t(body.size())));
  // A body that is not a JSON object yields no keys, which then fails the comparison with the
  // expected list.
  if (!parsed || !parsed->is_object()) return keys;
  for (const auto& entry : parsed->as_object()) {
    keys << QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size()));
  }
  return keys;
}

// Numbers the keys from 1, so page and per_page give {"page":1,"per_page":2}. The values are
// fillers: the table test compares only the keys and their order.
Json body(std::initializer_list<const char*> keys) {
  JsonObject map;
  int value = 1;
  for (const char* key : keys) map[key] = value++;
  return map;
}

using Call = QCoro::Task<void> (*)(Api&);

// One expected request. The call is a plain function pointer, which is why the lambdas below
// capture nothing and are converted with a leading plus.
struct OperationRow {
  const char* name;
  Call call;
  const char* method;
  const char* path;  // below /api/v1/, exactly as sent
  QStringList keys;  // body keys in order; empty: no body at all
};

// Every operation of the three services: verb, path (trailing slashes and
// id positions) and body as the server expects them.
const std::vector<OperationRow>& operations() {
  // Built on first use and shared by the tests that walk through it.
  static const std::vector<OperationRow> rows = {
      {"getById",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::getById(a, "o-7"); },
       "GET",
       "orders/o-7",
       {}},
      {"list",
       +[](Api& a) -> QCoro::Task<void> {
         // The body is a named local, so it stays in the coroutine's frame until the reply has
         // arrived. The other rows with a prepared body do the same.
         Json b = body({"class", "page", "per_page", "status", "order_types", "sort_by"});
         co_await OrderService::list(a, b);
       },
       "POST",
       "orders/list",
       {"class", "page", "per_page", "status", "order_types", "sort_by"}},
      {"listTables",
       +[](Api& a) -> QCoro::Task<void> {
         Json b = body({"page", "per_page"});
         co_await OrderService::listTables(a, b);
       },
       "POST",
       "orders/list-table",
       {"page", "per_page"}},
      {"listDeleted",
       +[](Api& a) -> QCoro::Task<void> {
         Json b = body({"page", "per_page", "name", "date_ini"});
         co_await OrderService::listDeleted(a, b);
       },
       "POST",
       "orders/deleted/list",
       {"page", "per_page", "name", "date_ini"}},
      {"save",
       +[](Api& a) -> QCoro::Task<void> {
         Json b =
             body({"name", "order_type", "address", "delivery_value", "is_table", "client_id"});
         co_await OrderService::save(a, b);
       },
       "POST",
       "orders/",
       {"name", "order_type", "address", "delivery_value", "is_table", "client_id"}},
      {"update",
       +[](Api& a) -> QCoro::Task<void> {
         Json b = body({"name", "order_type"});
         co_await OrderService::update(a, b, "o-7");
       },
       "PUT",
       "orders/o-7",
       {"name", "order_type"}},
      {"remove",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::remove(a, "o-7"); },
       "DELETE",
       "orders/o-7",
       {}},
      {"deleteBatch",
       +[](Api& a) -> QCoro::Task<void> {
         // The only DELETE in the table that carries a body: the ids travel there because the path
         // names no single order.
         Json b = body({"ids"});
         co_await OrderService::deleteBatch(a, b);
       },
       "DELETE",
       "orders/batch/delete",
       {"ids"}},
      {"closeBatch",
       +[](Api& a) -> QCoro::Task<void> {
         Json b = body({"order_ids", "payment_method_id"});
         co_await OrderService::closeBatch(a, b);
       },
       "POST",
       "orders/close-batch",
       {"order_ids", "payment_method_id"}},
      {"close",
       +[](Api& a) -> QCoro::Task<void> {
         // Six keys, in the order the request must list them; swapping two of them here makes the
         // row fail.
         Json b = body({"order_id", "observations", "value", "tax_value", "payment_method_id",
                        "needs_cleaning"});
         co_await OrderService::close(a, b);
       },
       "POST",
       "orders/close",
       {"order_id", "observations", "value", "tax_value", "payment_method_id", "needs_cleaning"}},
      {"quickSale",
       +[](Api& a) -> QCoro::Task<void> {
         Json b = body({"local_id", "items", "payment_method_id"});
         co_await OrderService::quickSale(a, b);
       },
       "POST",
       "orders/quick-sale",
       {"local_id", "items", "payment_method_id"}},
      {"markPrinted",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::markPrinted(a, "o-7"); },
       "POST",
       "orders/o-7/mark-printed",
       {}},
      {"unlock",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::unlock(a, "o-7"); },
       "POST",
       "orders/o-7/unlock",
       {}},
      {"transferItems",
       +[](Api& a) -> QCoro::Task<void> {
         // The id in the path is the order the items leave; the order that receives them is named
         // in the body.
         Json b = body({"target_order_id", "item_ids"});
         co_await OrderService::transferItems(a, b, "o-7");
       },
       "POST",
       "orders/o-7/transfer-items",
       {"target_order_id", "item_ids"}},
      {"setAttendant",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::setAttendant(a, 42, "o-7"); },
       "PUT",
       "orders/o-7/set-attendant",
       {"attendant_id"}},
      {"startService",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::startService(a, "o-7"); },
       "POST",
       "orders/o-7/open",
       {}},
      {"stopService",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::stopService(a, "o-7"); },
       "POST",
       "orders/o-7/close-table",
       {}},
      {"finishCleaning",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::finishCleaning(a, "o-7"); },
       "POST",
       "orders/o-7/finish-clean",
       {}},
      {"claimWaiterCall",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::claimWaiterCall(a, 13); },
       "POST",
       "waiter-calls/13/claim",
       {}},
      {"doneWaiterCall",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::doneWaiterCall(a, 13); },
       "POST",
       "waiter-calls/13/done",
       {}},
      {"reOpen",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::reOpen(a, "o-7"); },
       "POST",
       "orders/re-open/o-7",
       {}},
      {"confirmDelivery",
       +[](Api& a) -> QCoro::Task<void> {
         // Here the id ends the path, as it does for re-open and archive, whereas transfer-items
         // and others have it before the action.
         Json b = body({"ids"});
         co_await OrderService::confirmDelivery(a, b, "o-7");
       },
       "POST",
       "orders/confirm-delivery/o-7",
       {"ids"}},
      {"archive",
       +[](Api& a) -> QCoro::Task<void> {
         Json b = body({"value"});
         co_await OrderService::archive(a, b, "o-7");
       },
       "POST",
       "orders/archive/o-7",
       {"value"}},
      {"setDeliveryStatus",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::setDeliveryStatus(a, "o-7"); },
       "POST",
       "orders/o-7/start-delivery",
       {}},
      {"acceptOrder",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::acceptOrder(a, "o-7"); },
       "POST",
       "orders/o-7/accept",
       {}},
      {"declineOrder",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::declineOrder(a, "o-7", ""); },
       "POST",
       "orders/o-7/decline",
       {"cancel_observations"}},
      {"generateTableRef",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderService::generateTableRef(a, "o-7"); },
       "POST",
       "orders/o-7/generate-table-ref",
       {}},
      {"applyDiscount",
       +[](Api& a) -> QCoro::Task<void> {
         // From here on, the order's money settings are changed with PUT, each with the order id
         // in the path and the new values in the body.
         Json b = body({"discount", "discount_type"});
         co_await OrderService::applyDiscount(a, b, "o-7");
       },
       "PUT",
       "orders/o-7/discount",
       {"discount", "discount_type"}},
      {"setServicePercentage",
       +[](Api& a) -> QCoro::Task<void> {
         Json b = body({"service_percentage"});
         co_await OrderService::setServicePercentage(a, b, "o-7");
       },
       "PUT",
       "orders/o-7/service-percentage",
       {"service_percentage"}},
      {"setArtisticCouvert",
       +[](Api& a) -> QCoro::Task<void> {
         Json b = body({"couvert_value", "peoples_couvert"});
         co_await OrderService::setArtisticCouvert(a, b, "o-7");
       },
       "PUT",
       "orders/o-7/artistic-couvert",
       {"couvert_value", "peoples_couvert"}},
      {"setCashChange",
       +[](Api& a) -> QCoro::Task<void> {
         Json b = body({"cash_change_value"});
         co_await OrderService::setCashChange(a, b, "o-7");
       },
       "PUT",
       "orders/o-7/cash-change",
       {"cash_change_value"}},
      {"item update",
       +[](Api& a) -> QCoro::Task<void> {
         // The line's id is in the path as a number, and the body has an id key as well; the two
         // are filled independently here, with 11 and 1.
         Json b = body({"id", "product_id", "amount"});
         co_await OrderItemService::update(a, b, 11);
       },
       "PUT",
       "order-items/11",
       {"id", "product_id", "amount"}},
      {"item remove",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderItemService::remove(a, 11); },
       "DELETE",
       "order-items/11",
       {}},
      {"item saveBatch",
       +[](Api& a) -> QCoro::Task<void> {
         // The id in this path is that of the order, not of a line, as the lines are new.
         Json b = body({"items"});
         co_await OrderItemService::saveBatch(a, b, "o-7");
       },
       "POST",
       "order-items/save-batch/o-7",
       {"items"}},
      {"add-on save",
       +[](Api& a) -> QCoro::Task<void> {
         Json b = body({"name", "value", "cost", "additional_id", "order_items_id"});
         co_await OrderItemAdditionalService::save(a, b);
       },
       "POST",
       "order-items-additionals/",
       {"name", "value", "cost", "additional_id", "order_items_id"}},
      {"add-on remove",
       +[](Api& a) -> QCoro::Task<void> { co_await OrderItemAdditionalService::remove(a, 12); },
       "DELETE",
       "order-items-additionals/12",
       {}},
  };
  return rows;
}

TEST_F(OrderServiceTest, EveryOperationSendsItsVerbPathAndBody) {
  // Guards against a row being lost from the table; adding an operation means raising this number
  // too.
  ASSERT_EQ(operations().size(), 36u);
  api->initialize();
  for (const OperationRow& row : operations()) {
    SCOPED_TRACE(row.name);
    // Emptied for each row, so that the count and lastRequest() below concern this operation
    // alone.
    server.clearRequests();
    // The reply is ignored on purpose: ids such as o-7 need not exist at the server, since only
    // the request is under test.
    run(row.call(*api));
    // One request each: no retry, no second call.
    ASSERT_EQ(server.requests().size(), 1);
    const standin::StandinRequest sent = server.lastRequest();
    EXPECT_EQ(sent.method, QByteArray(row.method));
    // The whole path is compared, so a missing or extra trailing slash fails the row.
    EXPECT_EQ(sent.fullPath, QStringLiteral("/api/v1/") + QLatin1String(row.path));
    // Checks only that a token is sent, not which one.
    EXPECT_TRUE(sent.bearerToken().size() > 0);
    // A row without keys expects zero bytes, so even an empty JSON object would fail. The content
    // type is checked only when there is a body.
    if (row.keys.isEmpty()) {
      EXPECT_TRUE(sent.body.isEmpty()) << sent.body.constData();
    } else {
      EXPECT_EQ(bodyKeys(sent.body), row.keys);
      EXPECT_EQ(sent.header("content-type"), "application/json");
    }
  }
}

TEST_F(OrderServiceTest, TheServiceBuiltBodiesCarryTheirValuesAsTheServerReadsThem) {
  api->initialize();
  // The attendant id travels as text; an empty decline reason is still sent.
  run(OrderService::setAttendant(*api, 42, "o-7"));
  // The raw text is compared because the quotes matter: 42 goes in as a number and must leave as a
  // string.
  EXPECT_EQ(server.lastRequest().body, R"({"attendant_id":"42"})");
  run(OrderService::declineOrder(*api, "o-7", ""));
  EXPECT_EQ(server.lastRequest().body, R"({"cancel_observations":""})");
  run(OrderService::declineOrder(*api, "o-7", QStringLiteral("Cliente desistiu, já pagou")));
  // Read as a decoded field, so the accents and the comma must survive the trip, whichever way the
  // text was escaped.
  EXPECT_EQ(server.lastRequest().field("cancel_observations").toString(),
            QStringLiteral("Cliente desistiu, já pagou"));
}

TEST_F(OrderServiceTest, NothingIsSentBeforeTheClientIsInitialised) {
  // initialize() is deliberately not called. Each row must still finish, without a crash or a wait
  // for an answer that cannot come.
  for (const OperationRow& row : operations()) {
    SCOPED_TRACE(row.name);
    run(row.call(*api));
  }
  // The rows discard their replies, so one more call is made to see what a caller is told: a
  // NotSent error with a text to show.
  const auto reply = run(OrderService::getById(*api, "o-7"));
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().kind, ApiErrorKind::NotSent);
  EXPECT_FALSE(reply.message().isEmpty());
  // Covers the whole loop and the extra call, as the request log is not cleared in this test.
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(OrderServiceTest, FailuresReachTheCallerAsRepliesNeverAsExceptions) {
  api->initialize();
  const QJsonObject serverError{{"code", 500}, {"message", "Falha interna ao fechar o pedido"}};
  // An HTTP answer without a usable body counts as Refused, even with status 200. A reply cut
  // short is a Transport error that keeps the 200 already received, while a dropped connection or
  // a missing answer leaves the status at 0.
  struct Case {
    const char* name;
    standin::StandinFault fault;
    ApiErrorKind kind;
    int httpStatus;
    QString message;  // empty: any non-empty text
  } cases[] = {
      {"500 with a JSON body", standin::StandinFault::error(500, serverError),
       ApiErrorKind::Refused, 500, QStringLiteral("Falha interna ao fechar o pedido")},
      {"HTML error page",
       standin::StandinFault::error(502, "<html><body>Bad gateway</body></html>", "text/html"),
       ApiErrorKind::Refused,
       502,
       {}},
      {"empty 200",
       standin::StandinFault::error(200, QByteArray(), "application/json"),
       ApiErrorKind::Refused,
       200,
       {}},
      {"cut short", standin::StandinFault::truncate(), ApiErrorKind::Transport, 200, {}},
      {"dropped", standin::StandinFault::drop(), ApiErrorKind::Transport, 0, {}},
      {"no answer", standin::StandinFault::hang(), ApiErrorKind::TimedOut, 0, {}},
  };
  // Brings the case without an answer to its time-out in about half a second instead of the
  // fixture's two seconds.
  api->setTimeouts({500ms, 500ms, 500ms});
  // A route that would answer, so each fault plays in its place.
  server.route("POST", QStringLiteral("orders/close"), [](const standin::StandinRequest&) {
    return standin::StandinReply::envelope(QJsonObject{{"id", "o-7"}});
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every request of the case: the network layer may resend a request
    // whose reused connection closed before the answer.
    server.setFault(QStringLiteral("POST orders/close"), c.fault);
    Json closeBody = body({"order_id", "value"});
    const auto reply = run(OrderService::close(*api, closeBody));
    // The fault is removed and held requests are let go before the first assertion, since a
    // failing ASSERT_FALSE leaves the test. It also gives the next case a clean start.
    server.clearFaults();
    server.releaseHung();
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().kind, c.kind);
    EXPECT_EQ(reply.error().httpStatus, c.httpStatus);
    // Each failure must bring some text for the user; the exact wording is checked only where the
    // server supplied it.
    EXPECT_FALSE(reply.message().isEmpty());
    if (!c.message.isEmpty()) {
      EXPECT_EQ(reply.message(), c.message);
    }
  }
}

TEST_F(OrderServiceTest, ACallersOwnTokenCancelsOnlyItsRequest) {
  api->initialize();
  // One request never gets an answer by itself and the other is slowed by 150 ms, so that both can
  // be under way when the token is cancelled.
  server.setFault(QStringLiteral("orders/o-1"), standin::StandinFault::hang());
  server.setFault(QStringLiteral("orders/o-2"), standin::StandinFault::delay(150));
  zunaro::CancelToken own;
  zunaro::ApiCallOptions options;
  // The options get a copy of the token, and cancelling the original must still reach the request,
  // so copies have to share their state.
  options.cancelToken = own;
  // Both calls start at once, without being awaited; the wait below depends on that, since nothing
  // has run these tasks yet.
  auto mine = OrderService::getById(*api, "o-1", options);
  auto shared = OrderService::getById(*api, "o-2");
  // Cancelling only after the server holds the request tests a call in flight, not one that was
  // never sent.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() == 1; }, 3000));
  own.cancel();
  const auto cancelled = run(std::move(mine));
  // It must report a cancellation, which is distinct from the time-out this hanging request would
  // otherwise end in.
  EXPECT_TRUE(cancelled.cancelled());
  const auto other = run(std::move(shared));
  // The other request went its own way: the stand-in answered it (404 here,
  // no such order), it was not cancelled.
  EXPECT_FALSE(other.cancelled());
  // A status other than 0 means that an HTTP answer arrived, so the second request ran to its end.
  EXPECT_NE(other.error().httpStatus, 0);
  server.releaseHung();
}

}  // namespace
}  // namespace orders_test
