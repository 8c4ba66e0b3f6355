// The payment and payment-method calls against the stand-in: verbs, paths
// and bodies as received, the replies as read, the server's rules.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

#include "payment_api_fixture.h"
#include "service/api/order_service.h"
#include "service/api/payment_method_service.h"
#include "service/api/payment_service.h"
#include "utils/json.h"

namespace payments_test {
namespace {

using zunaro::ApiErrorKind;
using zunaro::ApiReply;
using zunaro::Json;
using zunaro::JsonArray;
using zunaro::JsonObject;
using zunaro::PaymentMethodService;
using zunaro::PaymentResult;
using zunaro::PaymentService;

class PaymentServiceTest : public PaymentApiFixture {};

// Adds the keys in the order in which the save test compares them as text, so moving a line here
// changes that test's result.
Json paymentBody(const QString& orderId, double value, const char* localId,
                 std::optional<qint64> method = 1) {
  JsonObject body;
  body["order_id"] = orderId.toStdString();
  body["value"] = value;
  body["tax_value"] = 0;
  // No method is sent as an explicit null; the key is still there. The default is method 1.
  if (method) {
    body["payment_method_id"] = *method;
  } else {
    body["payment_method_id"] = nullptr;
  }
  body["observations"] = "";
  body["local_id"] = localId;
  return Json(std::move(body));
}

TEST_F(PaymentServiceTest, EveryCallSendsItsVerbPathAndBody) {
  struct Row {
    const char* name;
    // Takes the Api instead of holding a started task, so the request begins inside the loop,
    // after the old ones were cleared.
    std::function<QCoro::Task<void>(zunaro::Api&)> call;
    const char* method;
    const char* path;
    // Tells whether the request must carry a body; the refund and remove calls send none.
    bool hasBody;
  };
  const QString order = openOrderId();
  // The captured order id lives in the lambda object, not in the coroutine it starts. The array
  // keeps that object alive until run() has finished, where a temporary lambda would leave the
  // coroutine reading a dead capture.
  const Row rows[] = {
      {"payment save",
       [order](zunaro::Api& a) -> QCoro::Task<void> {
         co_await PaymentService::save(
             a, paymentBody(order, 5, "3f1e6a52-0000-4000-8000-00000000aa01"));
       },
       "POST", "payments/", true},
      {"payment refund",
       [](zunaro::Api& a) -> QCoro::Task<void> { co_await PaymentService::refund(a, 9001); },
       "POST", "payments/9001/refund", false},
      {"payment remove",
       [](zunaro::Api& a) -> QCoro::Task<void> { co_await PaymentService::remove(a, 9002); },
       "DELETE", "payments/9002", false},
      {"method list",
       [](zunaro::Api& a) -> QCoro::Task<void> {
         JsonObject body;
         body["page"] = 1;
         body["per_page"] = 45;
         body["query"] = "";
         co_await PaymentMethodService::list(a, Json(std::move(body)));
       },
       "POST", "payment-method/list", true},
      {"method save",
       [](zunaro::Api& a) -> QCoro::Task<void> {
         JsonObject body;
         body["name"] = "Vale";
         body["type"] = "other";
         co_await PaymentMethodService::save(a, Json(std::move(body)));
       },
       "POST", "payment-method/", true},
      {"method update",
       [](zunaro::Api& a) -> QCoro::Task<void> {
         JsonObject body;
         body["name"] = "Vale 2";
         co_await PaymentMethodService::update(a, Json(std::move(body)), 12);
       },
       "PUT", "payment-method/12", true},
      {"method remove",
       [](zunaro::Api& a) -> QCoro::Task<void> { co_await PaymentMethodService::remove(a, 12); },
       "DELETE", "payment-method/12", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Leaves this row's request as the only one, so the count of 1 below also catches a call that
    // sends twice. The replies are dropped; what was sent is all that counts here.
    server.clearRequests();
    run(row.call(*api));
    ASSERT_EQ(server.requests().size(), 1);
    const standin::StandinRequest sent = server.lastRequest();
    EXPECT_EQ(sent.method, QByteArray(row.method));
    // The table holds the path without its prefix: "payments/" is expected as "/api/v1/payments/".
    EXPECT_EQ(sent.fullPath, QStringLiteral("/api/v1/") + QLatin1String(row.path));
    EXPECT_EQ(!sent.body.isEmpty(), row.hasBody) << sent.body.constData();
  }
}

TEST_F(PaymentServiceTest, SaveSendsTheBodyAsGivenAndReadsTheOrder) {
  const auto reply = run(PaymentService::save(
      *api, paymentBody(openOrderId(), 12.5, "3f1e6a52-0000-4000-8000-00000000aa02", 2)));
  ASSERT_TRUE(reply.ok()) << reply.message().toStdString();
  // A text comparison, so the body must go out with no key added, dropped or moved, and 12.5 must
  // keep its form.
  EXPECT_EQ(
      server.lastRequest().body,
      R"({"order_id":"9b1c0d3e-0000-4000-8000-000000000101","value":12.5,"tax_value":0,)"
      R"("payment_method_id":2,"observations":"","local_id":"3f1e6a52-0000-4000-8000-00000000aa02"})");
  ASSERT_TRUE(reply->order.has_value());
  // A save reply carries either the whole order or a bare payment; here it is the order, so the
  // payment stays empty.
  EXPECT_FALSE(reply->payment.has_value());
  EXPECT_FALSE(reply->duplicated);
  ASSERT_EQ(reply->order->payments.size(), 1u);
  EXPECT_DOUBLE_EQ(reply->order->payments.front().value, 12.5);
  ASSERT_TRUE(reply->order->payments.front().paymentMethod.has_value());
  EXPECT_EQ(reply->order->payments.front().paymentMethod->id, 2);
}

TEST_F(PaymentServiceTest, ARepeatedLocalIdGetsTheFirstReplyAndStoresNothing) {
  const char* localId = "3f1e6a52-0000-4000-8000-00000000aa03";
  const auto first = run(PaymentService::save(*api, paymentBody(openOrderId(), 10, localId)));
  ASSERT_TRUE(first.ok());
  // The same local id marks this as a resend of the first save, as after a lost reply. It succeeds
  // with the duplicated flag set and the id of the payment already stored.
  const auto again = run(PaymentService::save(*api, paymentBody(openOrderId(), 10, localId)));
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again->duplicated);
  ASSERT_TRUE(again->order.has_value());
  EXPECT_EQ(again->order->payments.size(), 1u);
  EXPECT_EQ(again->order->payments.front().id, first->order->payments.front().id);
  // Looks into the server's own store, since the reply alone could not prove that no second
  // payment was kept.
  EXPECT_EQ(server.orders().order(openOrderId()).value("payments").toArray().size(), 1);
}

TEST_F(PaymentServiceTest, TheBarePaymentReplyIsReadToo) {
  server.orders();
  {
    JsonObject shape;
    shape["shape"] = "payment";
    const auto switched = run(api->post(QStringLiteral("_test/payments/reply-shape"), Json(shape)));
    ASSERT_TRUE(switched.isSuccess());
  }
  const auto reply = run(PaymentService::save(
      *api, paymentBody(openOrderId(), 7.25, "3f1e6a52-0000-4000-8000-00000000aa04")));
  ASSERT_TRUE(reply.ok()) << reply.message().toStdString();
  // The mirror of the usual case: the order is empty and the payment is filled, so callers have to
  // check which of the two they got.
  EXPECT_FALSE(reply->order.has_value());
  ASSERT_TRUE(reply->payment.has_value());
  EXPECT_DOUBLE_EQ(reply->payment->value, 7.25);
  EXPECT_GT(reply->payment->id, 0);
}

TEST_F(PaymentServiceTest, PayByItemSharesRaiseTheLinesPaidQuantities) {
  // Takes the common body as an object so that the items list can be added to it.
  JsonObject body =
      paymentBody(openOrderId(), 28.5, "3f1e6a52-0000-4000-8000-00000000aa05").as_object();
  JsonArray items;
  JsonObject share;
  share["order_item_id"] = 1001;
  share["amount_paid"] = 1.0;
  share["name"] = "X-Burguer";
  share["quantity"] = 1.0;
  share["value"] = 32.5;
  items.push_back(share);
  body["items"] = items;
  const auto reply = run(PaymentService::save(*api, Json(body)));
  ASSERT_TRUE(reply.ok()) << reply.message().toStdString();
  ASSERT_TRUE(reply->order.has_value());
  for (const zunaro::OrderItem& line : reply->order->items) {
    EXPECT_DOUBLE_EQ(line.amountPaid, line.id == 1001 ? 1.0 : 0.0) << line.id;
  }
  // More than what is left of the line is refused.
  JsonObject tooMuch = body;
  // A new local id is needed: with the old one the server would take this for a repeat and hand
  // back the first reply instead of checking the amount.
  tooMuch["local_id"] = "3f1e6a52-0000-4000-8000-00000000aa06";
  // Changes the copy only. The line has 0 left after the first payment, so 1.5 is too much.
  tooMuch["items"].as_array()[0].as_object()["amount_paid"] = 1.5;
  const auto refused = run(PaymentService::save(*api, Json(tooMuch)));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().httpStatus, 422);
}

TEST_F(PaymentServiceTest, TheServerRefusesWhatItCannotTake) {
  struct Case {
    const char* name;
    Json body;
    int status;
  };
  JsonObject noOrder = paymentBody("", 10, "a1").as_object();
  JsonObject closedOrder =
      paymentBody("9b1c0d3e-0000-4000-8000-000000000118", 10, "a2").as_object();
  // Each row departs from a valid body in one point, so the status can be traced to that point.
  // Bad values, methods and orders that cannot be paid give 422; an order id that is not found
  // gives 404.
  const Case cases[] = {
      {"zero value", paymentBody(openOrderId(), 0, "a3"), 422},
      {"negative value", paymentBody(openOrderId(), -5, "a4"), 422},
      {"unknown method", paymentBody(openOrderId(), 5, "a5", 999), 422},
      {"another company's method", paymentBody(openOrderId(), 5, "a6", 61), 422},
      {"no order", Json(noOrder), 422},
      {"closed order", Json(closedOrder), 422},
      {"unknown order", paymentBody("nao-existe", 5, "a7"), 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto reply = run(PaymentService::save(*api, c.body));
    ASSERT_FALSE(reply.ok());
    // Both statuses are read as the same error kind, so code that must tell them apart has to look
    // at httpStatus.
    EXPECT_EQ(reply.error().kind, ApiErrorKind::Refused);
    EXPECT_EQ(reply.error().httpStatus, c.status);
    EXPECT_FALSE(reply.message().isEmpty());
  }
  // A method left null is taken.
  const auto noMethod =
      run(PaymentService::save(*api, paymentBody(openOrderId(), 5, "a8", std::nullopt)));
  ASSERT_TRUE(noMethod.ok()) << noMethod.message().toStdString();
  EXPECT_FALSE(noMethod->order->payments.front().paymentMethod.has_value());
}

TEST_F(PaymentServiceTest, RefundOnlyOnlineAndDeleteNeverOnlineNorClosed) {
  // Payment 9002 belongs to a closed order; 9001 was paid online.
  const auto closed = run(PaymentService::remove(*api, 9002));
  ASSERT_FALSE(closed.ok());
  EXPECT_EQ(closed.error().httpStatus, 422);
  // This refusal must leave payment 9001 in place, because the refund further down still needs it.
  const auto online = run(PaymentService::remove(*api, 9001));
  ASSERT_FALSE(online.ok());
  EXPECT_EQ(online.error().httpStatus, 422);

  const auto saved = run(PaymentService::save(*api, paymentBody(openOrderId(), 5, "b1")));
  ASSERT_TRUE(saved.ok());
  // The open order had no payment before this save, so the front one is the payment just made; the
  // empty list after the removal confirms it.
  const qint64 offline = saved->order->payments.front().id;
  const auto notOnline = run(PaymentService::refund(*api, offline));
  ASSERT_FALSE(notOnline.ok());
  EXPECT_EQ(notOnline.error().httpStatus, 422);

  const auto removed = run(PaymentService::remove(*api, offline));
  ASSERT_TRUE(removed.ok()) << removed.message().toStdString();
  ASSERT_TRUE(removed->order.has_value());
  EXPECT_TRUE(removed->order->payments.empty());

  // A refund takes the payment off the order and clears its paid-online mark in the same reply.
  const auto refunded = run(PaymentService::refund(*api, 9001));
  ASSERT_TRUE(refunded.ok()) << refunded.message().toStdString();
  ASSERT_TRUE(refunded->order.has_value());
  EXPECT_TRUE(refunded->order->payments.empty());
  EXPECT_FALSE(refunded->order->isOnlinePaid);

  // The payment no longer exists, so a second refund is a 404 and not the 422 given for a payment
  // of the wrong kind.
  const auto gone = run(PaymentService::refund(*api, 9001));
  ASSERT_FALSE(gone.ok());
  EXPECT_EQ(gone.error().httpStatus, 404);
}

TEST_F(PaymentServiceTest, MethodsArePagedAndWritesNeedTheRegistrationsRight) {
  JsonObject page2;
  page2["page"] = 2;
  page2["per_page"] = 45;
  page2["query"] = "";
  const auto second = run(PaymentMethodService::list(*api, Json(page2)));
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second->rows.size(), 15);  // 60 of the company, 45 a page
  // The paging block is kept as raw JSON, so its fields are read by key: 60 methods at 45 a page
  // make 2 pages.
  EXPECT_EQ(second->pagination.as_object().at("last_page").as_int64(), 2);

  JsonObject created;
  // The server trims the name: two spaces in front and one behind are gone from the saved method.
  created["name"] = "  Vale cultura ";
  created["type"] = "other";
  created["increase"] = 2.5;
  const auto saved = run(PaymentMethodService::save(*api, Json(created)));
  ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
  EXPECT_EQ(saved->name, QStringLiteral("Vale cultura"));
  EXPECT_DOUBLE_EQ(saved->increase, 2.5);

  // Sends the name alone. The type stays "other", so an update changes the fields it is given and
  // leaves the rest.
  JsonObject renamed;
  renamed["name"] = "Vale cultura 2";
  const auto updated = run(PaymentMethodService::update(*api, Json(renamed), saved->id));
  ASSERT_TRUE(updated.ok());
  EXPECT_EQ(updated->name, QStringLiteral("Vale cultura 2"));
  EXPECT_EQ(updated->type, zunaro::PaymentMethodTypeEnum::other);

  JsonObject wrongType;
  wrongType["name"] = "X";
  wrongType["type"] = "bitcoin";
  EXPECT_EQ(run(PaymentMethodService::save(*api, Json(wrongType))).error().httpStatus, 422);

  // A waiter without the right: every write 403, the list still open.
  signInAs(3);
  EXPECT_EQ(run(PaymentMethodService::save(*api, Json(created))).error().httpStatus, 403);
  EXPECT_EQ(run(PaymentMethodService::update(*api, Json(renamed), saved->id)).error().httpStatus,
            403);
  EXPECT_EQ(run(PaymentMethodService::remove(*api, saved->id)).error().httpStatus, 403);
  EXPECT_TRUE(run(PaymentMethodService::list(*api, Json(page2))).ok());

  // Back to the first user, who may write. That this removal succeeds also shows that the refused
  // one left the method in place.
  signInAs(1);
  ASSERT_TRUE(run(PaymentMethodService::remove(*api, saved->id)).ok());
  EXPECT_EQ(run(PaymentMethodService::remove(*api, saved->id)).error().httpStatus, 404);
}

TEST_F(PaymentServiceTest, ARefusedSaveKeepsTheCallersOwnCancelToken) {
  // The server takes the request but holds back its reply, which keeps the save pending long
  // enough to be cancelled.
  server.setFault(QStringLiteral("POST payments/"), standin::StandinFault::hang().once());
  zunaro::ApiCallOptions options;
  zunaro::CancelToken token;
  // The copy in the options and the local token share one state, so cancelling the local one
  // reaches the running call.
  options.cancelToken = token;
  // A QCoro task starts running when it is created, so the request goes out before anything awaits
  // it.
  QCoro::Task<ApiReply<PaymentResult>> pending =
      PaymentService::save(*api, paymentBody(openOrderId(), 5, "c1"), options);
  // Cancelling waits until the server holds the request; otherwise the test could cancel a call
  // that was never sent.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() == 1; }));
  token.cancel();
  const auto reply = run(std::move(pending));
  EXPECT_TRUE(reply.cancelled());
  server.releaseHung();
  // The shared token was not touched: the next call goes through.
  EXPECT_TRUE(run(PaymentService::save(*api, paymentBody(openOrderId(), 5, "c2"))).ok());
}

TEST_F(PaymentServiceTest, TheClosedListKeepsOrdersPaidByTheChosenMethods) {
  // Lists the closed orders for the given method ids and returns their names sorted, so the checks
  // do not depend on the server's order.
  const auto listWith = [this](std::vector<std::int64_t> ids) {
    JsonObject body;
    body["page"] = 1;
    body["per_page"] = 45;
    body["status"] = "closed";
    body["payment_ids"] = JsonArray(ids.begin(), ids.end());
    QStringList names;
    const auto reply = run(zunaro::OrderService::list(*api, Json(std::move(body))));
    // EXPECT is used because the lambda returns a value; the test after it keeps a failed reply
    // from being read.
    EXPECT_TRUE(reply.ok());
    if (reply.ok()) {
      for (const zunaro::Order& order : reply->rows) names << order.name;
    }
    names.sort();
    return names;
  };
  EXPECT_EQ(listWith({2}), QStringList{QStringLiteral("Delivery Carla")});
  // An order needs just one of the listed methods to be kept: adding 4 brings in a second order
  // and does not narrow the result.
  EXPECT_EQ(listWith({2, 4}),
            (QStringList{QStringLiteral("Delivery Carla"), QStringLiteral("Mesa 7")}));
  // An empty id list means no filter at all, not an empty result.
  EXPECT_GT(listWith({}).size(), 3);
}

TEST(PaymentResultReading, DataThatIsNoMapFailsASaveOnly) {
  // The parsed value is dereferenced without a check, so the texts passed in have to be valid
  // JSON.
  const auto body = [](const char* text) { return *zunaro::parseJson(std::string_view(text)); };
  // The second argument is true for a save, which must bring a map: a list or a plain string
  // throws.
  EXPECT_THROW(PaymentService::resultOf(body(R"({"code":200,"data":[1,2]})"), true),
               std::exception);
  EXPECT_THROW(PaymentService::resultOf(body(R"({"code":200,"data":"ok"})"), true), std::exception);
  // With false, as for a refund, missing data is fine and gives a result with neither order nor
  // payment.
  const PaymentResult refund = PaymentService::resultOf(body(R"({"code":200,"data":null})"), false);
  EXPECT_FALSE(refund.order.has_value());
  EXPECT_FALSE(refund.payment.has_value());
  // The lenient form still reads an order when one is there, even one that has nothing but its id.
  const PaymentResult withOrder =
      PaymentService::resultOf(body(R"({"code":200,"data":{"order":{"id":"o-1"}}})"), false);
  ASSERT_TRUE(withOrder.order.has_value());
  EXPECT_EQ(withOrder.order->id, QStringLiteral("o-1"));
}

}  // namespace
}  // namespace payments_test
