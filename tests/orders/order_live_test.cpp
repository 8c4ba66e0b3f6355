// A change made through the order services reaches the dispatcher as the
// typed live event other devices would get, through the stand-in's store,
// its Pusher side and the real channel client.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <memory>

#include "order_api_fixture.h"
#include "service/api/order_service.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "standin_orders.h"
#include "standin_pusher.h"
#include "utils/json.h"

namespace orders_test {
namespace {

using zunaro::Api;
using zunaro::Json;
using zunaro::JsonArray;
using zunaro::JsonObject;
using zunaro::OrderItemService;
using zunaro::OrderService;
using zunaro::OrderUpdateReasonEnum;

// Tests append the last three digits: the prefix plus 107 is a complete id, and the handlers below
// shorten it back to 107 with right(3).
const QString kSeedPrefix = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000");

// Each handler callback turns its event into a short text in events, so a test can compare one
// string per change. The client, the channel and the handler are built in that order, each from
// the ones before.
class OrderLiveTest : public OrderApiFixture {
 protected:
  void SetUp() override {
    OrderApiFixture::SetUp();
    // The fixture leaves the client uninitialised, and every call in these tests needs it ready.
    api->initialize();
    channel = std::make_unique<zunaro::ReverbService>(
        zunaro::ReverbConfig::fromOrigin(server.origin(), standin::StandinPusher::defaultAppKey()),
        *api, *store);
    handler = std::make_unique<zunaro::OrderWebSocketHandler>(*channel, *store, nullptr,
                                                              [](const QString&) {});
    handler->onNewOrder([this](const zunaro::OrderCreatedEvent& e) {
      events << QStringLiteral("created:%1").arg(e.order.name);
    });
    handler->onOrderQuickSale([this](const zunaro::OrderCreatedEvent& e) {
      // The flag prints as 1 or 0, so quick-sale:1 also proves that the order arrived with the
      // quick-sale type.
      events << QStringLiteral("quick-sale:%1")
                    .arg(e.order.orderType == zunaro::OrderTypeEnum::quickSale);
    });
    handler->onOrderUpdated([this](const zunaro::OrderUpdatedEvent& e) {
      // The callback gets only a reference, so a copy is kept for tests that look beyond the short
      // text. Each update overwrites the one before.
      lastUpdate = std::make_unique<zunaro::OrderUpdatedEvent>(e);
      events << QStringLiteral("updated:%1:%2").arg(e.order.id.right(3), zunaro::toWire(e.reason));
    });
    handler->addWaiterCallChangedCallback([this](const zunaro::WaiterCallChangedEvent& e) {
      events << QStringLiteral("waiter:%1:%2").arg(e.orderId.right(3)).arg(e.pending);
    });
    testing_support::drive(handler->initialize(QStringLiteral("1")));
    // A Pusher channel does not replay old events, so a change made before the subscription is in
    // place would be missed and its test would time out.
    ASSERT_TRUE(testing_support::waitUntil([this] {
      return server.pusher().subscriberCount(standin::StandinPusher::companyChannel(1)) == 1;
    }));
  }
  void TearDown() override {
    // The handler was built on the channel, so it has to go first.
    handler.reset();
    channel.reset();
  }

  // Runs one call and waits for the next event it causes.
  QString eventOf(const std::function<QCoro::Task<void>()>& call) {
    // Taken before the call, so an event that arrives while the call is still running is counted
    // too.
    const qsizetype before = events.size();
    testing_support::drive(call());
    // After three seconds without an event the result is an empty text, which matches no expected
    // event and so fails the comparison.
    if (!testing_support::waitUntil([&] { return events.size() > before; }, 3000)) return {};
    return events.at(before);
  }

  std::unique_ptr<zunaro::ReverbService> channel;
  std::unique_ptr<zunaro::OrderWebSocketHandler> handler;
  std::unique_ptr<zunaro::OrderUpdatedEvent> lastUpdate;
  QStringList events;
};

// These helpers are plain functions taking a pointer so that they fit the case table. They use
// EXPECT rather than ASSERT, because ASSERT contains a return statement and a coroutine may not
// have one.
QCoro::Task<void> openTable(Api* api) {
  auto reply = co_await OrderService::startService(*api, kSeedPrefix + "107");
  EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
  // The value may be read only when the reply succeeded; a failure has already been recorded
  // above.
  if (reply) {
    EXPECT_TRUE(reply->isOpen);
  }
}

// The name sent here comes back in the live event, so it has to match the created text expected in
// the case table.
QCoro::Task<void> newCounterOrder(Api* api) {
  JsonObject body;
  body["name"] = "Balcão 42";
  body["order_type"] = "local";
  body["address"] = "";
  body["delivery_value"] = 0;
  body["is_table"] = false;
  body["client_id"] = nullptr;
  auto sent = OrderService::save(*api, Json(body));  // named first: see the REST README
  auto reply = co_await std::move(sent);
  EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
}

QCoro::Task<void> addLine(Api* api) {
  JsonObject line;
  line["product_id"] = 3;
  line["name"] = "Suco de laranja";
  line["amount"] = 2;
  line["value"] = 9.5;
  JsonArray items;
  items.push_back(line);
  JsonObject body;
  body["items"] = items;
  auto sent = OrderItemService::saveBatch(*api, Json(body), kSeedPrefix + "109");
  auto reply = co_await std::move(sent);
  EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
  if (reply) {
    // The batch held one line, so the answer lists exactly one.
    EXPECT_EQ(reply->size(), 1);
  }
}

// One counter sale of one cheese bread, always with the same local id.
Json quickSaleBody() {
  // The fixed local id is what makes a second sending recognisable as the same sale.
  JsonObject line;
  line["product_id"] = 3;
  line["name"] = "Pão de queijo";
  line["amount"] = 1;
  line["value"] = 6.0;
  JsonArray items;
  items.push_back(line);
  JsonObject body;
  body["local_id"] = "caixa-1-0007";
  body["items"] = items;
  body["payment_method_id"] = 1;
  return Json(std::move(body));
}

// Expects to be the first sale with this local id in its test; a repeat would come back flagged as
// duplicated.
QCoro::Task<void> quickSale(Api* api) {
  auto sent = OrderService::quickSale(*api, quickSaleBody());
  auto reply = co_await std::move(sent);
  EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
  if (reply) {
    EXPECT_FALSE(reply->duplicated);
  }
}

// The call is number 701, while its event names the order it belongs to, which ends in 110, with
// pending now false: waiter:110:0.
QCoro::Task<void> claimCall(Api* api) {
  auto reply = co_await OrderService::doneWaiterCall(*api, 701);
  EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
}

QCoro::Task<void> declineOnline(Api* api) {
  auto reply = co_await OrderService::declineOrder(*api, kSeedPrefix + "114", "Sem entregador");
  EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
  if (reply) {
    EXPECT_TRUE(reply->isCanceled());
  }
}

QCoro::Task<void> removeCounter(Api* api) {
  auto reply = co_await OrderService::remove(*api, kSeedPrefix + "102");
  EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
}

// The cases run in order against one server and each waits for its own event, so a case must not
// touch an order that an earlier one has changed in a way it depends on.
TEST_F(OrderLiveTest, EachChangeArrivesAsItsTypedEvent) {
  struct Case {
    const char* name;
    QCoro::Task<void> (*call)(Api*);
    const char* event;
  } cases[] = {
      {"a table opened", openTable, "updated:107:table_service_started"},
      {"a new counter order", newCounterOrder, "created:Balcão 42"},
      {"a line added", addLine, "updated:109:items_added"},
      {"a quick sale", quickSale, "quick-sale:1"},
      {"a waiter call answered", claimCall, "waiter:110:0"},
      {"an online order declined", declineOnline, "updated:114:status_changed"},
      {"an order deleted", removeCounter, "updated:102:deleted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Api* client = api.get();
    // The lambda is not a coroutine itself. It passes the pointer by value to one, so the running
    // task does not depend on the lambda's captures.
    EXPECT_EQ(eventOf([client, call = c.call] { return call(client); }), c.event);
  }
  // The added line travels with its update.
  events.clear();
  // The last update so far came from the deleted order, so a line is added again to leave an
  // items_added event in lastUpdate.
  eventOf([client = api.get()] { return addLine(client); });
  ASSERT_NE(lastUpdate, nullptr);
  ASSERT_TRUE(lastUpdate->newItems.has_value());
  // One line only: the update carries what was just added, not the identical line from the earlier
  // case.
  ASSERT_EQ(lastUpdate->newItems->size(), 1u);
  EXPECT_EQ(lastUpdate->newItems->front().name, QStringLiteral("Suco de laranja"));
}

TEST_F(OrderLiveTest, TheStandInsRepliesWithAMeaningOfTheirOwn) {
  // A deleted order: 410 and the server's text.
  auto deleted = testing_support::drive(OrderService::getById(*api, kSeedPrefix + "128"));
  // The assertion ends the test on an unexpected success, before error() is read.
  ASSERT_FALSE(deleted.ok());
  EXPECT_EQ(deleted.error().code, 410);
  EXPECT_FALSE(deleted.message().isEmpty());

  // A waiter call already answered: 409.
  testing_support::drive(OrderService::doneWaiterCall(*api, 701));
  auto claimed = testing_support::drive(OrderService::claimWaiterCall(*api, 701));
  ASSERT_FALSE(claimed.ok());
  EXPECT_EQ(claimed.error().code, 409);

  // A repeated quick sale is the first one, flagged.
  testing_support::drive(quickSale(api.get()));
  auto again = testing_support::drive(OrderService::quickSale(*api, quickSaleBody()));
  // The repeat counts as a success, not an error, so a caller has to look at the flag to tell the
  // two apart.
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again->duplicated);

  // A batch close with one order held back.
  server.orders().setCloseBatchSkip(kSeedPrefix + "103", QStringLiteral("Pagamento pendente"));
  JsonArray ids;
  ids.push_back(Json(kSeedPrefix.toStdString() + "101"));
  ids.push_back(Json(kSeedPrefix.toStdString() + "103"));
  JsonObject close;
  close["order_ids"] = ids;
  close["payment_method_id"] = 1;
  auto batch = testing_support::drive(OrderService::closeBatch(*api, Json(close)));
  // The reply is ok although one order was held back, so partial results have to be read from
  // closed and skipped.
  ASSERT_TRUE(batch.ok()) << batch.message().toStdString();
  EXPECT_EQ(batch->closed, QList<QString>{kSeedPrefix + "101"});
  ASSERT_EQ(batch->skipped.size(), 1);
  EXPECT_EQ(batch->skipped.front().orderName, QStringLiteral("Retirada Ana"));
  EXPECT_EQ(batch->skipped.front().reason, QStringLiteral("Pagamento pendente"));

  // The transfer answers the source order, without the moved line.
  const QJsonArray lines =
      server.orders().order(kSeedPrefix + "109").value(QStringLiteral("items")).toArray();
  // At least two lines are needed, so that the source order still has one after the first is
  // moved.
  ASSERT_GE(lines.size(), 2);
  const qint64 lineId = lines.first().toObject().value(QStringLiteral("id")).toInteger();
  JsonArray lineIds;
  lineIds.push_back(lineId);
  JsonObject transfer;
  transfer["target_order_id"] = kSeedPrefix.toStdString() + "113";
  transfer["item_ids"] = lineIds;
  auto moved = testing_support::drive(
      OrderService::transferItems(*api, Json(transfer), kSeedPrefix + "109"));
  ASSERT_TRUE(moved.ok()) << moved.message().toStdString();
  EXPECT_EQ(moved->id, kSeedPrefix + "109");
  // The count was taken from the server's store before the transfer, so two lines there mean one
  // here.
  EXPECT_EQ(moved->items.size(), size_t(lines.size() - 1));
  for (const auto& item : moved->items) EXPECT_NE(item.id, lineId);
}

}  // namespace
}  // namespace orders_test
