// The stand-in's orders over plain HTTP and its live channel: the list
// filters against the demo seed, permissions, the calls with answers of
// their own (410, 409, duplicated sales, batch close, transfer), refused
// input and the events each change publishes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QWebSocket>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "standin_orders.h"
#include "standin_server.h"
#include "support/test_support.h"

namespace api_test {
namespace {

using standin::StandinServer;

// The seed's ids end in three digits: 101 is "...000000000101".
QString seedId(int n) {
  return QStringLiteral("9b1c0d3e-0000-4000-8000-000000000%1").arg(n, 3, 10, QChar(u'0'));
}

QJsonArray seedIds(std::initializer_list<int> numbers) {
  QJsonArray ids;
  for (int n : numbers) ids.append(seedId(n));
  return ids;
}

// The moment the seed is laid out from in these tests: a Tuesday afternoon,
// so no "today" date is held at midnight.
QDateTime seedNow() {
  return QDateTime(QDate(2026, 12, 15), QTime(15, 0));
}

QString utcText(const QDateTime& moment) {
  return moment.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

struct OrdersAnswer {
  int status{};
  QJsonObject body;
  QJsonValue data() const { return body.value(QStringLiteral("data")); }
  QJsonObject order() const { return data().toObject(); }
};

OrdersAnswer ordersCall(const StandinServer& server, const QByteArray& method, const QString& path,
                        const QString& bearer, const QByteArray& body) {
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(server.origin() + QStringLiteral("/api/v1/") + path));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  if (!bearer.isEmpty()) request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
  QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
  EXPECT_TRUE(testing_support::waitUntil([&] { return reply->isFinished(); }, 5000));
  OrdersAnswer answer;
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  answer.body = QJsonDocument::fromJson(reply->readAll()).object();
  reply->deleteLater();
  return answer;
}

OrdersAnswer ordersCall(const StandinServer& server, const QByteArray& method, const QString& path,
                        const QString& bearer, const QJsonObject& body = {}) {
  return ordersCall(server, method, path, bearer,
                    QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QString signIn(const StandinServer& server, const QString& email, const QString& password) {
  const OrdersAnswer login = ordersCall(
      server, "POST", QStringLiteral("auth/login"), {},
      QJsonObject{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
  EXPECT_EQ(login.status, 200);
  return login.order().value(QStringLiteral("token")).toString();
}

QJsonArray rowIds(const OrdersAnswer& answer) {
  QJsonArray ids;
  for (const QJsonValue& row : answer.order().value(QStringLiteral("data")).toArray()) {
    ids.append(row.toObject().value(QStringLiteral("id")));
  }
  return ids;
}

class StandinOrdersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    server.orders().loadSeed(server.store().value(QStringLiteral("orders")).toArray(), seedNow());
    owner = signIn(server, QStringLiteral("dono@zunaro.test"), QStringLiteral("Dono123"));
    waiter = signIn(server, QStringLiteral("garcom@zunaro.test"), QStringLiteral("Garcom123"));
  }

  OrdersAnswer call(const QByteArray& method, const QString& path, const QJsonObject& body = {}) {
    return ordersCall(server, method, path, owner, body);
  }
  QJsonObject stored(int n) { return server.orders().order(seedId(n)); }

  StandinServer server;
  QString owner;
  QString waiter;
};

QJsonObject openTabBody() {
  return {{QStringLiteral("class"), QStringLiteral("opened_order")},
          {QStringLiteral("page"), 1},
          {QStringLiteral("per_page"), 45},
          {QStringLiteral("status"), QStringLiteral("opened")},
          {QStringLiteral("order_types"),
           QJsonArray{QStringLiteral("withdrawal"), QStringLiteral("delivery"),
                      QStringLiteral("local"), QStringLiteral("table")}},
          {QStringLiteral("is_open"), true},
          {QStringLiteral("show_needs_cleaning"), true},
          {QStringLiteral("sort_by"), QStringLiteral("alphabetical")}};
}

QJsonObject with(QJsonObject body, const QString& key, const QJsonValue& value) {
  body.insert(key, value);
  return body;
}

TEST_F(StandinOrdersTest, ListFiltersAnswerTheSeedRowsEachScreenExpects) {
  const QDateTime midnight(seedNow().date(), QTime(0, 0));
  const QJsonObject tablesTab{{QStringLiteral("page"), 1},
                              {QStringLiteral("per_page"), 45},
                              {QStringLiteral("origin"), QStringLiteral("SYSTEM")},
                              {QStringLiteral("order_types"), QJsonArray{QStringLiteral("table")}},
                              {QStringLiteral("is_open"), false},
                              {QStringLiteral("sort_by"), QStringLiteral("alphabetical")}};
  const QJsonObject onlineTab{{QStringLiteral("class"), QStringLiteral("online_order")},
                              {QStringLiteral("status"), QStringLiteral("PENDING")},
                              {QStringLiteral("origin"), QStringLiteral("ONLINE_MENU")},
                              {QStringLiteral("order_types"),
                               QJsonArray{QStringLiteral("withdrawal"), QStringLiteral("delivery"),
                                          QStringLiteral("local"), QStringLiteral("table")}}};
  const QJsonObject closedToday{{QStringLiteral("status"), QStringLiteral("closed")},
                                {QStringLiteral("date_ini"), utcText(midnight)},
                                {QStringLiteral("date_end"), utcText(midnight.addSecs(86399))},
                                {QStringLiteral("sort_by"), QStringLiteral("closeDateDesc")}};
  struct Case {
    const char* name;
    QString path;
    QJsonObject body;
    QJsonArray expected;
    int total;
  };
  const Case cases[] = {
      {"open orders tab: open counters, take-aways, deliveries, tables in use and the one "
       "to clean, by name, numbers by their value",
       QStringLiteral("orders/list"), openTabBody(),
       seedIds({101, 102, 130, 105, 106, 109, 110, 111, 113, 116, 117, 103, 104}), 13},
      {"open orders tab searching a name finds the order's and its client's name",
       QStringLiteral("orders/list"),
       with(openTabBody(), QStringLiteral("name"), QStringLiteral("MARIA")), seedIds({105, 116}),
       2},
      {"open orders tab, tables first", QStringLiteral("orders/list"),
       with(openTabBody(), QStringLiteral("sort_by"), QStringLiteral("tablesFirst")),
       seedIds({109, 110, 111, 113, 101, 102, 130, 105, 106, 116, 117, 103, 104}), 13},
      {"open orders tab, newest first", QStringLiteral("orders/list"),
       with(openTabBody(), QStringLiteral("sort_by"), QStringLiteral("createdAtDesc")),
       seedIds({102, 111, 130, 113, 117, 103, 116, 105, 101, 110, 104, 106, 109}), 13},
      {"open orders tab, third page of five", QStringLiteral("orders/list"),
       with(with(openTabBody(), QStringLiteral("per_page"), 5), QStringLiteral("page"), 3),
       seedIds({117, 103, 104}), 13},
      {"tables tab: free fixed tables, the one to clean included, Mesa 2 before Mesa 10",
       QStringLiteral("orders/list"), tablesTab, seedIds({107, 108, 111, 121, 112}), 5},
      {"online tab: the pending online-menu orders", QStringLiteral("orders/list"), onlineTab,
       seedIds({115, 114}), 2},
      {"closed today, latest close first, archived left out", QStringLiteral("orders/list"),
       closedToday, seedIds({124, 122, 118, 119, 120}), 5},
      {"closed today searching a client's name", QStringLiteral("orders/list"),
       with(closedToday, QStringLiteral("name"), QStringLiteral("juliana")), seedIds({119}), 1},
      {"a start that does not parse is no bound: yesterday's close comes in",
       QStringLiteral("orders/list"),
       with(closedToday, QStringLiteral("date_ini"), QStringLiteral("15/12/2026 00:00:00")),
       seedIds({124, 122, 118, 119, 120, 123}), 6},
      {"closed without dates reaches yesterday", QStringLiteral("orders/list"),
       QJsonObject{{QStringLiteral("status"), QStringLiteral("closed")},
                   {QStringLiteral("sort_by"), QStringLiteral("closeDateDesc")}},
       seedIds({124, 122, 118, 119, 120, 123}), 6},
      {"archived", QStringLiteral("orders/list"),
       QJsonObject{{QStringLiteral("status"), QStringLiteral("archived")}}, seedIds({125, 126}), 2},
      {"status in other case", QStringLiteral("orders/list"),
       QJsonObject{{QStringLiteral("status"), QStringLiteral("Canceled")}}, seedIds({127}), 1},
      {"origin alone leaves out the canceled one", QStringLiteral("orders/list"),
       QJsonObject{{QStringLiteral("origin"), QStringLiteral("Online_Menu")}},
       seedIds({115, 116, 117, 114}), 4},
      {"a client's open orders", QStringLiteral("orders/list"),
       QJsonObject{{QStringLiteral("client_ids"),
                    QJsonArray{QStringLiteral("5f0c1a2b-0000-4000-8000-0000000000c3")}}},
       seedIds({114}), 1},
      {"created within a window, oldest first, equal times by name", QStringLiteral("orders/list"),
       QJsonObject{{QStringLiteral("date_ini"), utcText(seedNow().addSecs(-26 * 60))},
                   {QStringLiteral("date_end"), utcText(seedNow().addSecs(-12 * 60))},
                   {QStringLiteral("sort_by"), QStringLiteral("createdAt")}},
       seedIds({103, 117, 130, 113, 111}), 5},
      {"table QR list: every table not closed, online ones included",
       QStringLiteral("orders/list-table"), QJsonObject{},
       seedIds({107, 108, 109, 110, 111, 115, 121, 112, 113}), 9},
      {"deleted orders, latest deletion first", QStringLiteral("orders/deleted/list"),
       QJsonObject{}, seedIds({128, 129}), 2},
      {"deleted orders by name", QStringLiteral("orders/deleted/list"),
       QJsonObject{{QStringLiteral("name"), QStringLiteral("mesa")}}, seedIds({129}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OrdersAnswer answer = call("POST", c.path, c.body);
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(rowIds(answer), c.expected);
    EXPECT_EQ(answer.order()
                  .value(QStringLiteral("pagination"))
                  .toObject()
                  .value(QStringLiteral("total"))
                  .toInt(),
              c.total);
  }
}

TEST_F(StandinOrdersTest, EveryRowCarriesTheKeysTheClientReads) {
  const OrdersAnswer answer = call("GET", QStringLiteral("orders/") + seedId(107));
  ASSERT_EQ(answer.status, 200);
  const QJsonObject order = answer.order();
  // A free table: is_open is sent as false, not left out.
  EXPECT_EQ(order.value(QStringLiteral("is_open")), QJsonValue(false));
  EXPECT_EQ(order.value(QStringLiteral("table_ref")).toString(), QStringLiteral("M1K7QX"));
  for (const char* key :
       {"status", "origin", "order_type", "company_id", "created_at", "updated_at", "items",
        "payments", "waiter_call_pending", "is_locked", "needs_cleaning", "archived"}) {
    EXPECT_TRUE(order.contains(QLatin1String(key))) << key;
  }
  const QJsonObject line = stored(101).value(QStringLiteral("items")).toArray().first().toObject();
  const QJsonObject addOn = line.value(QStringLiteral("additionals")).toArray().first().toObject();
  EXPECT_EQ(addOn.value(QStringLiteral("order_items_id")).toInteger(), 1001);
  EXPECT_EQ(line.value(QStringLiteral("order_id")).toString(), seedId(101));
}

TEST_F(StandinOrdersTest, GuardedCallsNeedTheirPermissionOwnersPass) {
  struct Case {
    const char* name;
    QByteArray method;
    QString path;
    QJsonObject body;
  };
  const QString id101 = seedId(101);
  const Case guarded[] = {
      {"archived list", "POST", QStringLiteral("orders/list"),
       QJsonObject{{QStringLiteral("status"), QStringLiteral("archived")}}},
      {"delete", "DELETE", QStringLiteral("orders/") + seedId(102), {}},
      {"batch delete", "DELETE", QStringLiteral("orders/batch/delete"),
       QJsonObject{{QStringLiteral("ids"), seedIds({102})}}},
      {"unlock", "POST", QStringLiteral("orders/%1/unlock").arg(seedId(130)), {}},
      {"archive", "POST", QStringLiteral("orders/archive/") + seedId(118),
       QJsonObject{{QStringLiteral("value"), true}}},
      {"discount", "PUT", QStringLiteral("orders/%1/discount").arg(id101),
       QJsonObject{{QStringLiteral("discount"), 5},
                   {QStringLiteral("discount_type"), QStringLiteral("fixed")}}},
      {"service percentage", "PUT", QStringLiteral("orders/%1/service-percentage").arg(id101),
       QJsonObject{{QStringLiteral("service_percentage"), 10}}},
      {"cover charge", "PUT", QStringLiteral("orders/%1/artistic-couvert").arg(id101),
       QJsonObject{{QStringLiteral("couvert_value"), QStringLiteral("10.00")},
                   {QStringLiteral("peoples_couvert"), 2}}},
      {"close", "POST", QStringLiteral("orders/close"),
       QJsonObject{{QStringLiteral("order_id"), seedId(102)},
                   {QStringLiteral("value"), QStringLiteral("0.00")}}},
      {"close batch", "POST", QStringLiteral("orders/close-batch"),
       QJsonObject{{QStringLiteral("order_ids"), seedIds({102})},
                   {QStringLiteral("payment_method_id"), 1}}},
      {"reopen", "POST", QStringLiteral("orders/re-open/") + seedId(118), {}},
      {"cash change", "PUT", QStringLiteral("orders/%1/cash-change").arg(seedId(105)),
       QJsonObject{{QStringLiteral("cash_change_value"), 50}}},
      {"transfer", "POST", QStringLiteral("orders/%1/transfer-items").arg(id101),
       QJsonObject{{QStringLiteral("target_order_id"), seedId(109)},
                   {QStringLiteral("item_ids"), QJsonArray{1002}}}},
      {"edit a line", "PUT", QStringLiteral("order-items/1001"),
       QJsonObject{{QStringLiteral("amount"), 3}}},
      {"delete an add-on", "DELETE", QStringLiteral("order-items-additionals/5001"), {}},
  };
  for (const Case& c : guarded) {
    SCOPED_TRACE(c.name);
    const OrdersAnswer refused = ordersCall(server, c.method, c.path, waiter, c.body);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body.value(QStringLiteral("code")).toInt(), 403);
    EXPECT_EQ(refused.body.value(QStringLiteral("message")).toString(),
              QStringLiteral("Sem permissão"));
    // The owner passes on a fresh store, so no row depends on another.
    StandinServer fresh;
    ASSERT_TRUE(fresh.listen());
    const QString token =
        signIn(fresh, QStringLiteral("dono@zunaro.test"), QStringLiteral("Dono123"));
    EXPECT_EQ(ordersCall(fresh, c.method, c.path, token, c.body).status, 200);
  }

  struct Open {
    const char* name;
    QByteArray method;
    QString path;
    QJsonObject body;
    int status;
  };
  const Open open[] = {
      {"the waiter's own alias opens the closed list", "POST", QStringLiteral("orders/list"),
       QJsonObject{{QStringLiteral("status"), QStringLiteral("closed")}}, 200},
      {"adding lines is not guarded", "POST", QStringLiteral("order-items/save-batch/") + id101,
       QJsonObject{{QStringLiteral("items"),
                    QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Água")},
                                           {QStringLiteral("value"), 5},
                                           {QStringLiteral("amount"), 1}}}}},
       201},
      {"printing is not guarded",
       "POST",
       QStringLiteral("orders/%1/mark-printed").arg(id101),
       {},
       200},
  };
  for (const Open& c : open) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ordersCall(server, c.method, c.path, waiter, c.body).status, c.status);
  }
  EXPECT_EQ(ordersCall(server, "POST", QStringLiteral("orders/list"), {}, QJsonObject{}).status,
            401);
}

TEST_F(StandinOrdersTest, AnswersOfTheirOwn) {
  // A deleted order, another company's and an unknown id.
  const OrdersAnswer deleted = call("GET", QStringLiteral("orders/") + seedId(128));
  EXPECT_EQ(deleted.status, 410);
  EXPECT_EQ(deleted.body.value(QStringLiteral("message")).toString(),
            QStringLiteral("Este pedido foi excluído"));
  EXPECT_EQ(call("GET", QStringLiteral("orders/") + seedId(131)).status, 404);
  EXPECT_EQ(call("GET", QStringLiteral("orders/nao-existe")).status, 404);

  // Waiter call 701 of Mesa 4: one claim, then done clears the call.
  EXPECT_EQ(call("POST", QStringLiteral("waiter-calls/701/claim")).status, 200);
  EXPECT_EQ(call("POST", QStringLiteral("waiter-calls/701/claim")).status, 409);
  EXPECT_EQ(call("POST", QStringLiteral("waiter-calls/701/done")).status, 200);
  EXPECT_EQ(stored(110).value(QStringLiteral("waiter_call_pending")), QJsonValue(false));
  EXPECT_TRUE(stored(110).value(QStringLiteral("waiter_call_id")).isNull());
  EXPECT_EQ(call("POST", QStringLiteral("waiter-calls/999/claim")).status, 404);

  // The same quick sale twice: one order.
  const QJsonObject sale{
      {QStringLiteral("local_id"), QStringLiteral("0d9c9f6e-1111-4aaa-8bbb-222222222222")},
      {QStringLiteral("items"),
       QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Coxinha")},
                              {QStringLiteral("value"), 7.0},
                              {QStringLiteral("amount"), 2},
                              {QStringLiteral("product_id"), 29}}}},
      {QStringLiteral("payment_method_id"), 1},
      {QStringLiteral("apply_tax"), false},
      {QStringLiteral("tax_for_accounting"), false},
      {QStringLiteral("tax_value"), 0},
      {QStringLiteral("tax_percentage"), 0}};
  const OrdersAnswer first = call("POST", QStringLiteral("orders/quick-sale"), sale);
  const OrdersAnswer again = call("POST", QStringLiteral("orders/quick-sale"), sale);
  EXPECT_EQ(first.status, 201);
  EXPECT_FALSE(first.body.value(QStringLiteral("duplicated")).toBool());
  EXPECT_EQ(first.order().value(QStringLiteral("status")).toString(), QStringLiteral("closed"));
  EXPECT_DOUBLE_EQ(first.order()
                       .value(QStringLiteral("payments"))
                       .toArray()
                       .first()
                       .toObject()
                       .value(QStringLiteral("value"))
                       .toDouble(),
                   14.0);
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body.value(QStringLiteral("duplicated")), QJsonValue(true));
  EXPECT_EQ(again.order().value(QStringLiteral("id")), first.order().value(QStringLiteral("id")));

  // Batch close: a switched skip, an order closed already and one that closes.
  server.orders().setCloseBatchSkip(seedId(101), QStringLiteral("Pedido em uso"));
  const OrdersAnswer batch = call("POST", QStringLiteral("orders/close-batch"),
                                  {{QStringLiteral("order_ids"), seedIds({101, 102, 118})},
                                   {QStringLiteral("payment_method_id"), 1}});
  EXPECT_EQ(batch.order().value(QStringLiteral("closed")).toArray(), seedIds({102}));
  const QJsonArray skipped{
      QJsonObject{{QStringLiteral("order_name"), QStringLiteral("Balcão 1")},
                  {QStringLiteral("reason"), QStringLiteral("Pedido em uso")}},
      QJsonObject{{QStringLiteral("order_name"), QStringLiteral("Balcão 7")},
                  {QStringLiteral("reason"), QStringLiteral("Pedido já fechado")}}};
  EXPECT_EQ(batch.order().value(QStringLiteral("skipped")).toArray(), skipped);
  EXPECT_FALSE(stored(102).value(QStringLiteral("close_date")).isNull());

  // Moving line 1002 of Balcão 1 to Mesa 3.
  const OrdersAnswer moved =
      call("POST", QStringLiteral("orders/%1/transfer-items").arg(seedId(101)),
           {{QStringLiteral("target_order_id"), seedId(109)},
            {QStringLiteral("item_ids"), QJsonArray{1002}}});
  ASSERT_EQ(moved.status, 200);
  auto lineIds = [](const QJsonObject& order) {
    QList<qint64> ids;
    for (const QJsonValue& line : order.value(QStringLiteral("items")).toArray()) {
      ids.append(line.toObject().value(QStringLiteral("id")).toInteger());
    }
    return ids;
  };
  EXPECT_EQ(lineIds(moved.order().value(QStringLiteral("origin")).toObject()),
            QList<qint64>({1001}));
  EXPECT_EQ(lineIds(moved.order().value(QStringLiteral("target")).toObject()),
            QList<qint64>({1008, 1009, 1002}));

  // Closing Mesa 3 frees the table again, to be cleaned, with its reference.
  const OrdersAnswer closed = call("POST", QStringLiteral("orders/close"),
                                   {{QStringLiteral("order_id"), seedId(109)},
                                    {QStringLiteral("value"), QStringLiteral("120.00")},
                                    {QStringLiteral("payment_method_id"), 4},
                                    {QStringLiteral("needs_cleaning"), true}});
  ASSERT_EQ(closed.status, 200);
  EXPECT_EQ(closed.order().value(QStringLiteral("is_open")), QJsonValue(false));
  const OrdersAnswer tables =
      call("POST", QStringLiteral("orders/list"),
           {{QStringLiteral("order_types"), QJsonArray{QStringLiteral("table")}},
            {QStringLiteral("is_open"), false},
            {QStringLiteral("name"), QStringLiteral("mesa 3")}});
  const QJsonArray rows = tables.order().value(QStringLiteral("data")).toArray();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_NE(rows.first().toObject().value(QStringLiteral("id")).toString(), seedId(109));
  EXPECT_EQ(rows.first().toObject().value(QStringLiteral("table_ref")).toString(),
            QStringLiteral("M3P9ZD"));
  EXPECT_EQ(rows.first().toObject().value(QStringLiteral("needs_cleaning")), QJsonValue(true));
}

TEST_F(StandinOrdersTest, BadInputIsRefusedWithAnEnvelope) {
  struct Case {
    const char* name;
    QByteArray method;
    QString path;
    QByteArray body;
    int code;
  };
  const QString id101 = seedId(101);
  const Case cases[] = {
      {"a list body that is no JSON", "POST", QStringLiteral("orders/list"), "page=1", 422},
      {"a new order without a name", "POST", QStringLiteral("orders/"), R"({"order_type":"local"})",
       422},
      {"a new order of an unknown type", "POST", QStringLiteral("orders/"),
       R"({"name":"X","order_type":"drone"})", 422},
      {"a discount in words", "PUT", QStringLiteral("orders/%1/discount").arg(id101),
       R"({"discount":"muito","discount_type":"fixed"})", 422},
      {"a percent discount above 100", "PUT", QStringLiteral("orders/%1/discount").arg(id101),
       R"({"discount":150,"discount_type":"percent"})", 422},
      {"a discount of an unknown kind", "PUT", QStringLiteral("orders/%1/discount").arg(id101),
       R"({"discount":5,"discount_type":"gift"})", 422},
      {"a fixed discount above the order's total", "PUT",
       QStringLiteral("orders/%1/discount").arg(id101),
       R"({"discount":5000,"discount_type":"fixed"})", 422},
      {"a cover value sent as a number", "PUT",
       QStringLiteral("orders/%1/artistic-couvert").arg(id101),
       R"({"couvert_value":10,"peoples_couvert":2})", 422},
      {"a cover for 100 people", "PUT", QStringLiteral("orders/%1/artistic-couvert").arg(id101),
       R"({"couvert_value":"10.00","peoples_couvert":100})", 422},
      {"a service percentage in words", "PUT",
       QStringLiteral("orders/%1/service-percentage").arg(id101), R"({"service_percentage":"10"})",
       422},
      {"a negative cash change", "PUT", QStringLiteral("orders/%1/cash-change").arg(id101),
       R"({"cash_change_value":-1})", 422},
      {"archive without a boolean", "POST", QStringLiteral("orders/archive/") + id101,
       R"({"value":"yes"})", 422},
      {"transfer of another order's line", "POST",
       QStringLiteral("orders/%1/transfer-items").arg(id101),
       QStringLiteral(R"({"target_order_id":"%1","item_ids":[1008]})").arg(seedId(102)).toUtf8(),
       422},
      {"transfer to an unknown order", "POST",
       QStringLiteral("orders/%1/transfer-items").arg(id101),
       R"({"target_order_id":"nao-existe","item_ids":[1002]})", 404},
      {"an attendant that is no number", "PUT",
       QStringLiteral("orders/%1/set-attendant").arg(id101), R"({"attendant_id":"abc"})", 422},
      {"an attendant of another company", "PUT",
       QStringLiteral("orders/%1/set-attendant").arg(id101), R"({"attendant_id":"6"})", 422},
      {"close without an order", "POST", QStringLiteral("orders/close"), R"({"value":"1.00"})",
       422},
      {"a quick sale without items", "POST", QStringLiteral("orders/quick-sale"),
       R"({"local_id":"a","items":[]})", 422},
      {"an unknown line", "PUT", QStringLiteral("order-items/999999"), R"({"amount":1})", 404},
      {"a line id that is no number", "DELETE", QStringLiteral("order-items/abc"), "", 404},
      {"an add-on without a value", "POST", QStringLiteral("order-items-additionals/"),
       R"({"name":"Bacon","order_items_id":1001})", 422},
      {"lines for a locked order", "POST", QStringLiteral("order-items/save-batch/") + seedId(130),
       R"({"items":[{"name":"Água","value":5,"amount":1}]})", 422},
      {"opening an order that is no table", "POST", QStringLiteral("orders/%1/open").arg(id101),
       "{}", 422},
      {"accepting an order not pending", "POST", QStringLiteral("orders/%1/accept").arg(id101),
       "{}", 422},
      {"an unknown simulation", "POST", QStringLiteral("_test/orders/simulate"),
       R"({"company_id":1,"what":"earthquake"})", 422},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OrdersAnswer answer = ordersCall(server, c.method, c.path, owner, c.body);
    EXPECT_EQ(answer.status, c.code);
    EXPECT_EQ(answer.body.value(QStringLiteral("code")).toInt(), c.code);
    EXPECT_FALSE(answer.body.value(QStringLiteral("message")).toString().isEmpty());
  }
  // Nothing changed on the way.
  EXPECT_EQ(stored(101).value(QStringLiteral("items")).toArray().size(), 2);
  EXPECT_EQ(stored(101).value(QStringLiteral("discount")).toDouble(), 0.0);
}

// A socket subscribed to company 1's channel, keeping the events' frames.
class CompanyChannel {
 public:
  explicit CompanyChannel(StandinServer& server) {
    QObject::connect(&socket_, &QWebSocket::textMessageReceived,
                     [this](const QString& text) { frames_.append(text); });
    socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/app/%2?protocol=7&client=t&version=1")
                          .arg(server.port())
                          .arg(server.pusher().appKey())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frames_.isEmpty(); }, 5000));
    const QString socketId =
        QJsonDocument::fromJson(frame(0).value(QStringLiteral("data")).toString().toUtf8())
            .object()
            .value(QStringLiteral("socket_id"))
            .toString();
    const QString channel = QStringLiteral("private-company.1");
    const QJsonObject subscribe{
        {QStringLiteral("event"), QStringLiteral("pusher:subscribe")},
        {QStringLiteral("data"),
         QJsonObject{{QStringLiteral("channel"), channel},
                     {QStringLiteral("auth"), server.pusher().signature(socketId, channel)}}}};
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(subscribe).toJson()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames_.size() >= 2; }, 5000));
    frames_.clear();
  }

  QJsonObject frame(int i) const {
    return QJsonDocument::fromJson(frames_.value(i).toUtf8()).object();
  }
  // The events that arrived, each as {event, data as an object}.
  QList<QJsonObject> events(int atLeast) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames_.size() >= atLeast; }, 5000));
    QList<QJsonObject> found;
    for (int i = 0; i < frames_.size(); ++i) {
      const QJsonObject f = frame(i);
      found.append({{QStringLiteral("event"), f.value(QStringLiteral("event"))},
                    {QStringLiteral("data"),
                     QJsonDocument::fromJson(f.value(QStringLiteral("data")).toString().toUtf8())
                         .object()}});
    }
    frames_.clear();
    return found;
  }

 private:
  QWebSocket socket_;
  QStringList frames_;
};

TEST_F(StandinOrdersTest, ChangesReachTheCompanyChannel) {
  CompanyChannel channel(server);
  struct Expected {
    QString event;
    QString reason;  // for .order.updated; else the waiter call's action
    QString orderId;
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<Expected> expected;
  };
  const QString id101 = seedId(101);
  const QString noId;  // a new order's id is not known beforehand
  const Case cases[] = {
      {"lines added",
       [&] {
         call("POST", QStringLiteral("order-items/save-batch/") + id101,
              {{QStringLiteral("items"),
                QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Água")},
                                       {QStringLiteral("value"), 5},
                                       {QStringLiteral("amount"), 1}}}}});
       },
       {{QStringLiteral(".order.updated"), QStringLiteral("items_added"), id101}}},
      // Changes of the order's own fields name their reason, so that nothing
      // that prints on new lines takes them for an addition.
      {"a receipt marked printed",
       [&] { call("POST", QStringLiteral("orders/%1/mark-printed").arg(seedId(103))); },
       {{QStringLiteral(".order.updated"), QStringLiteral("edited"), seedId(103)}}},
      {"a printed order unlocked",
       [&] { call("POST", QStringLiteral("orders/%1/unlock").arg(seedId(130))); },
       {{QStringLiteral(".order.updated"), QStringLiteral("edited"), seedId(130)}}},
      {"a table's QR reference made",
       [&] { call("POST", QStringLiteral("orders/%1/generate-table-ref").arg(seedId(109))); },
       {{QStringLiteral(".order.updated"), QStringLiteral("edited"), seedId(109)}}},
      {"a line sent to the kitchen",
       [&] {
         call("POST", QStringLiteral("kds/orders/%1/fire").arg(seedId(109)),
              {{QStringLiteral("item_ids"), QJsonArray{1008}}});
       },
       {{QStringLiteral(".order.updated"), QStringLiteral("items_edited"), seedId(109)}}},
      {"a table opened",
       [&] { call("POST", QStringLiteral("orders/%1/open").arg(seedId(107))); },
       {{QStringLiteral(".order.updated"), QStringLiteral("table_service_started"), seedId(107)}}},
      {"an order deleted",
       [&] { call("DELETE", QStringLiteral("orders/") + seedId(102)); },
       {{QStringLiteral(".order.updated"), QStringLiteral("deleted"), seedId(102)}}},
      {"lines moved: one event per order",
       [&] {
         call("POST", QStringLiteral("orders/%1/transfer-items").arg(id101),
              {{QStringLiteral("target_order_id"), seedId(113)},
               {QStringLiteral("item_ids"), QJsonArray{1002}}});
       },
       {{QStringLiteral(".order.updated"), QStringLiteral("items_transferred_out"), id101},
        {QStringLiteral(".order.updated"), QStringLiteral("items_transferred_in"), seedId(113)}}},
      {"a table closed and freed again",
       [&] {
         call("POST", QStringLiteral("orders/close"),
              {{QStringLiteral("order_id"), seedId(113)},
               {QStringLiteral("value"), QStringLiteral("0.00")}});
       },
       {{QStringLiteral(".order.updated"), QStringLiteral("closed"), seedId(113)},
        {QStringLiteral(".order.created"), {}, noId}}},
      {"a customer calls the waiter",
       [&] { server.orders().simulate(1, QStringLiteral("waiter_call")); },
       // Mesa 1 was opened above and comes first in the store.
       {{QStringLiteral(".waiter-call.changed"), QStringLiteral("created"), seedId(107)}}},
      {"an online order arrives over the control call",
       [&] {
         ordersCall(server, "POST", QStringLiteral("_test/orders/simulate"), {},
                    QJsonObject{{QStringLiteral("company_id"), 1},
                                {QStringLiteral("what"), QStringLiteral("online_order")}});
       },
       {{QStringLiteral(".order.created"), {}, noId}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    const QList<QJsonObject> events = channel.events(int(c.expected.size()));
    ASSERT_EQ(events.size(), qsizetype(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const Expected& want = c.expected[i];
      const QJsonObject data = events[qsizetype(i)].value(QStringLiteral("data")).toObject();
      EXPECT_EQ(events[qsizetype(i)].value(QStringLiteral("event")).toString(), want.event);
      if (want.event == u".order.updated") {
        EXPECT_EQ(data.value(QStringLiteral("reason")).toString(), want.reason);
      } else if (want.event == u".waiter-call.changed") {
        EXPECT_EQ(data.value(QStringLiteral("action")).toString(), want.reason);
        EXPECT_EQ(data.value(QStringLiteral("waiter_call_pending")), QJsonValue(true));
      }
      const QString orderId = want.event == u".waiter-call.changed"
                                  ? data.value(QStringLiteral("order_id")).toString()
                                  : data.value(QStringLiteral("order"))
                                        .toObject()
                                        .value(QStringLiteral("id"))
                                        .toString();
      if (!want.orderId.isEmpty()) {
        EXPECT_EQ(orderId, want.orderId);
      }
      if (want.reason == u"items_added") {
        EXPECT_EQ(data.value(QStringLiteral("new_items")).toArray().size(), 1);
      }
    }
  }
}

TEST_F(StandinOrdersTest, APageOfAFiveThousandOrderStoreIsQuick) {
  server.orders().generate(1, 5000);
  QJsonObject body = openTabBody();
  body.insert(QStringLiteral("page"), 2);
  QElapsedTimer timer;
  qint64 best = std::numeric_limits<qint64>::max();
  int rows = 0;
  for (int round = 0; round < 5; ++round) {
    timer.start();
    const QJsonObject page = server.orders().list(1, body);
    const QByteArray text = QJsonDocument(page).toJson(QJsonDocument::Compact);
    best = std::min(best, timer.nsecsElapsed());
    rows = int(page.value(QStringLiteral("data")).toArray().size());
    EXPECT_FALSE(text.isEmpty());
  }
  EXPECT_EQ(rows, 45);
  // The bound is loose for unoptimised builds on a shared machine; an
  // optimised build answers in a few milliseconds.
  EXPECT_LT(best / 1000000, 50) << best / 1000 << " µs";
}

}  // namespace
}  // namespace api_test
