// Each payment change reaches the company's live channel as an order update.
#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>

#include "models/order_events.h"
#include "payment_api_fixture.h"
#include "service/api/payment_service.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "standin_pusher.h"

namespace payments_test {
namespace {

using zunaro::Json;
using zunaro::JsonObject;
using zunaro::PaymentService;

class PaymentLiveTest : public PaymentApiFixture {
 protected:
  void SetUp() override {
    // The base goes first: it sets up the server, `api` and `store` that the channel and the
    // handler are built on.
    PaymentApiFixture::SetUp();
    channel = std::make_unique<zunaro::ReverbService>(
        zunaro::ReverbConfig::fromOrigin(server.origin(), standin::StandinPusher::defaultAppKey()),
        *api, *store);
    handler = std::make_unique<zunaro::OrderWebSocketHandler>(*channel, *store, nullptr,
                                                              [](const QString&) {});
    // Registered before the handler is initialized, so no update can arrive without a listener. An
    // order ending in 101 with one payment just added becomes "101:payment_added:1".
    handler->onOrderUpdated([this](const zunaro::OrderUpdatedEvent& e) {
      events << QStringLiteral("%1:%2:%3")
                    .arg(e.order.id.right(3), zunaro::toWire(e.reason))
                    .arg(e.order.payments.size());
    });
    testing_support::drive(handler->initialize(QStringLiteral("1")));
    ASSERT_TRUE(testing_support::waitUntil([this] {
      return server.pusher().subscriberCount(standin::StandinPusher::companyChannel(1)) == 1;
    }));
  }
  void TearDown() override {
    // The handler holds a reference to the channel, so it goes first.
    handler.reset();
    channel.reset();
  }

  // Gives the first event that arrives after the call, or an empty text after 3 seconds, which
  // then fails the comparison.
  QString eventAfter(const std::function<void()>& call) {
    const qsizetype before = events.size();
    call();
    if (!testing_support::waitUntil([&] { return events.size() > before; }, 3000)) return {};
    return events.at(before);
  }

  std::unique_ptr<zunaro::ReverbService> channel;
  std::unique_ptr<zunaro::OrderWebSocketHandler> handler;
  QStringList events;
};

TEST_F(PaymentLiveTest, SaveDeleteAndRefundAreAnnounced) {
  // Filled by the first call with the new payment's id, which the removal needs.
  qint64 saved = 0;
  EXPECT_EQ(eventAfter([&] {
              JsonObject body;
              body["order_id"] = openOrderId().toStdString();
              body["value"] = 10.0;
              body["tax_value"] = 0;
              body["payment_method_id"] = 1;
              body["observations"] = "";
              body["local_id"] = "5b2d7c1e-0000-4000-8000-00000000bb01";
              const auto reply = run(PaymentService::save(*api, Json(body)));
              ASSERT_TRUE(reply.ok());
              saved = reply->order->payments.front().id;
            }),
            QStringLiteral("101:payment_added:1"));
  // The number at the end counts the payments left on the order: the only one is gone. An ASSERT
  // here leaves just the lambda, not the test.
  EXPECT_EQ(eventAfter([&] { ASSERT_TRUE(run(PaymentService::remove(*api, saved)).ok()); }),
            QStringLiteral("101:edited:0"));
  EXPECT_EQ(eventAfter([&] { ASSERT_TRUE(run(PaymentService::refund(*api, 9001)).ok()); }),
            QStringLiteral("116:edited:0"));
  // A refusal changes nothing and announces nothing.
  const qsizetype before = events.size();
  EXPECT_FALSE(run(PaymentService::remove(*api, 9002)).ok());
  // An absence can only be shown by waiting: 300 ms pass in which no event may come.
  EXPECT_FALSE(testing_support::waitUntil([&] { return events.size() > before; }, 300));
}

}  // namespace
}  // namespace payments_test
