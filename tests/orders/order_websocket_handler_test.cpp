/*
 * Feeds JSON payloads straight into the order dispatcher and checks which callbacks run, in what
 * order, and which console lines come out. A payload becomes an event that goes to the callbacks
 * of its own kind one after another; an exception on that path ends the event and leaves an error
 * line. Further tests drive the notification sound through a fake player whose plays are ended by
 * hand, so that repeats need no waiting. The last test builds the application scope to check the
 * order in which its own parts register.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "main/app_scope.h"
#include "main/print_transports.h"
#include "provider/auto_print_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/update_provider.h"
#include "service/api/api.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "singleton/preferences_store.h"
#include "support/fake_feedback.h"
#include "support/fake_plugins.h"
#include "support/scope_setup.h"
#include "support/test_support.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"

namespace orders_test {
namespace {

using namespace std::chrono_literals;
using zunaro::Json;
using zunaro::OrderCreatedEvent;
using zunaro::OrderUpdatedEvent;
using zunaro::WaiterCallChangedEvent;

// Only for text that parses: the result is dereferenced with no check. Payloads that are wrong in
// shape but valid as JSON can still be made with it.
Json parsed(const char* text) {
  return *zunaro::parseJson(std::string_view(text));
}

// The dispatcher over an unconnected channel (no token: initialize fails at
// once, as it would with no session), its console lines captured.
class DispatcherFixture : public ::testing::Test {
 protected:
  // Built from the bottom up, since each object takes references to the earlier ones: the store,
  // then the API client, then the channel, then the dispatcher. The members are declared in that
  // order too, so the dispatcher is destroyed before the channel and the store it refers to.
  void SetUp() override {
    zunaro::PreferencesStore::Options options;
    options.filePath = dir.filePath(QStringLiteral("prefs.json"));
    store = std::make_unique<zunaro::PreferencesStore>(options);
    logger = std::make_unique<zunaro::ErrorLogger>(dir.filePath(QStringLiteral("logs")));
    api = std::make_unique<zunaro::Api>(*store, *logger);
    channel = std::make_unique<zunaro::ReverbService>(
        zunaro::ReverbConfig::fromOrigin(QStringLiteral("http://127.0.0.1:1"), "k"), *api, *store);
    // Far longer than a test runs, so the cut plays no part unless a test asks for a shorter one.
    makeHandler(59000ms);
  }

  // Puts a fresh dispatcher in place of the current one, on the same channel, store and line list.
  // Without audio it gets a null player, which is how a machine with no sound device is played
  // out.
  void makeHandler(std::chrono::milliseconds cut, bool withAudio = true) {
    zunaro::SoundTimings timings;
    timings.cut = cut;
    handler = std::make_unique<zunaro::OrderWebSocketHandler>(
        *channel, *store, withAudio ? &audio : nullptr,
        [this](const QString& line) { lines.append(line); }, timings);
  }

  // A case-sensitive substring match, so the part may come from anywhere in the line.
  QStringList linesWith(const QString& part) const { return lines.filter(part); }

  testing_support::TempDir dir;
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::ErrorLogger> logger;
  std::unique_ptr<zunaro::Api> api;
  std::unique_ptr<zunaro::ReverbService> channel;
  testing_support::FakeAudioPlayer audio;
  std::unique_ptr<zunaro::OrderWebSocketHandler> handler;
  QStringList lines;
};

TEST_F(DispatcherFixture, CallbacksRunInRegistrationOrderAndAThrowEndsOnlyThatEvent) {
  QStringList calls;
  bool printingFails = false;
  // Automatic printing registers first, with the first frame; the dashboard
  // after it.
  auto removePrinting = handler->onNewOrder([&](const OrderCreatedEvent& e) {
    // Recorded before the throw, so a failing print still shows in calls. That is why the second
    // order gives "print:2" with no "dashboard:2" after it, while the third reaches both again.
    calls << QStringLiteral("print:%1").arg(e.order.id);
    if (printingFails) throw std::runtime_error("impressora sem papel");
  });
  handler->addCallback(
      [&](const OrderCreatedEvent& e) { calls << QStringLiteral("dashboard:%1").arg(e.order.id); });

  handler->handleOrderCreated(parsed(R"({"order":{"id":1}})"));
  printingFails = true;
  handler->handleOrderCreated(parsed(R"({"order":{"id":2}})"));
  printingFails = false;
  handler->handleOrderCreated(parsed(R"({"order":{"id":3}})"));

  EXPECT_EQ(calls, (QStringList{"print:1", "dashboard:1", "print:2", "print:3", "dashboard:3"}));
  EXPECT_EQ(linesWith("onOrderCreated recebido").first(),
            "[OrderWebSocketHandler] onOrderCreated recebido — callbacks=2");
  const QStringList failures = linesWith("❌ Erro em order.created: ");
  ASSERT_EQ(failures.size(), 1);
  // Only the start is compared, up to the line break: more text may follow the message.
  EXPECT_TRUE(failures.first().startsWith(
      "[OrderWebSocketHandler] ❌ Erro em order.created: impressora sem papel\n"));

  removePrinting();
  removePrinting();  // twice: nothing more happens
  calls.clear();
  handler->handleOrderCreated(parsed(R"({"order":{"id":4}})"));
  EXPECT_EQ(calls, QStringList{"dashboard:4"});
}

TEST_F(DispatcherFixture, EachKindReachesOnlyItsOwnListAndQuickSalesAreQuickSales) {
  QStringList calls;
  handler->onNewOrder([&](const OrderCreatedEvent&) { calls << "new"; });
  handler->onOrderUpdated([&](const OrderUpdatedEvent& e) {
    // -1 stands for a payload without new_items, which keeps it apart from an empty list, 0.
    calls << QStringLiteral("updated:%1").arg(e.newItems ? int(e.newItems->size()) : -1);
  });
  handler->onOrderQuickSale([&](const OrderCreatedEvent& e) {
    // The payload sent below says "delivery", yet 1 is expected here: an event on the quick sale
    // stream is a quick sale whatever type it carries.
    calls << QStringLiteral("quick:%1").arg(e.order.orderType == zunaro::OrderTypeEnum::quickSale);
  });
  handler->addWaiterCallChangedCallback([&](const WaiterCallChangedEvent& e) {
    calls << QStringLiteral("waiter:%1:%2").arg(e.action, e.orderId);
  });

  handler->handleOrderQuickSale(parsed(R"({"order":{"id":9,"type":"delivery"}})"));
  handler->handleOrderUpdated(parsed(R"({"order":{"id":9},"new_items":[{"id":1},{"id":2}]})"));
  handler->handleWaiterCallChanged(parsed(R"({"action":"created","order_id":"9"})"));

  EXPECT_EQ(calls, (QStringList{"quick:1", "updated:2", "waiter:created:9"}));
  // One received line for each of the three events. The quick sale did not go through the new
  // order list as well, or calls would hold "new".
  EXPECT_EQ(linesWith("recebido").size(), 3);
}

TEST_F(DispatcherFixture, AMalformedEventOrAChangedListEndsTheEvent) {
  QStringList calls;
  // Declared ahead of both callbacks because the first one captures it by reference. Its real
  // value is there by the time an event runs.
  zunaro::OrderWebSocketHandler::Handle second = 0;
  handler->addOrderUpdatedCallback([&](const OrderUpdatedEvent&) {
    calls << "first";
    handler->removeOrderUpdatedCallback(second);  // changes the list mid-event
  });
  second = handler->addOrderUpdatedCallback([&](const OrderUpdatedEvent&) { calls << "second"; });

  // Valid JSON of the wrong shape: it fails while the event is being read, before a callback is
  // reached.
  handler->handleOrderUpdated(parsed(R"({"order":"not a map"})"));
  EXPECT_TRUE(calls.isEmpty());
  handler->handleOrderUpdated(parsed(R"({"order":{"id":1}})"));
  EXPECT_EQ(calls, QStringList{"first"});
  // One line for the malformed payload and one for the list that changed during the event. In the
  // latter case the first callback had already run and the removed one did not.
  EXPECT_EQ(linesWith("❌ Erro em order.updated: ").size(), 2);

  handler->removeCallback(12345);  // never added: nothing changes
  calls.clear();
  // The first callback removes the same handle again, which is as harmless as the unknown handle
  // above, and the event now runs to its end.
  handler->handleOrderUpdated(parsed(R"({"order":{"id":2}})"));
  EXPECT_EQ(calls, QStringList{"first"});
}

TEST_F(DispatcherFixture, InitializingTwiceKeepsOneSubscriptionPerStream) {
  int calls = 0;
  handler->addCallback([&](const OrderCreatedEvent&) { ++calls; });
  testing_support::drive(handler->initialize(QStringLiteral("1")));
  testing_support::drive(handler->initialize(QStringLiteral("1")));
  // Emitted on the channel itself, as a received frame would be. Had the second initialize
  // connected once more, calls would be 2.
  Q_EMIT channel->onOrderCreated(parsed(R"({"order":{"id":1}})"));
  EXPECT_EQ(calls, 1);
  // The channel's state and errors are printed (no token here).
  ASSERT_TRUE(QTest::qWaitFor([&] { return !linesWith("erro do Reverb").isEmpty(); }, 2000));
  EXPECT_EQ(linesWith("erro do Reverb").first(),
            "[OrderWebSocketHandler] ❌ erro do Reverb: Erro ao conectar: Exception: Token de "
            "autenticação não encontrado");
  EXPECT_FALSE(linesWith("estado do Reverb: ReverbConnectionState.error").isEmpty());
  EXPECT_FALSE(handler->isConnected());
}

TEST_F(DispatcherFixture, TheSoundPlaysTheChosenNumberOfTimes) {
  // The stored number is held between 1 and 20, and 10 is used when nothing is stored: 0 and -4
  // give 1, 25 gives 20.
  struct Case {
    std::optional<qint64> times;
    int plays;
  } cases[] = {{std::nullopt, 10}, {0, 1}, {1, 1}, {3, 3}, {20, 20}, {25, 20}, {-4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.times ? *c.times : -999);
    if (c.times) {
      store->setInt(QStringLiteral("notificationSoundTimes"), *c.times);
    } else {
      store->remove(QStringLiteral("notificationSoundTimes"));
    }
    testing_support::drive(handler->notifySong());
    std::shared_ptr<testing_support::FakeSound> player = audio.last();
    ASSERT_NE(player, nullptr);
    // Each complete() ends the current play, and the dispatcher either starts the next or goes
    // silent. The bound of 30 lies above the largest count, so a dispatcher that never stopped
    // would fail the check below instead of hanging the test.
    for (int i = 0; i < 30 && handler->isPlaying(); ++i) player->complete();
    EXPECT_FALSE(handler->isPlaying());
    EXPECT_EQ(player->plays.size(), c.plays);
    EXPECT_EQ(player->plays.first(), "songs/ring.mp3");
  }
  EXPECT_TRUE(lines.filter("Erro").isEmpty());
}

TEST_F(DispatcherFixture, TheSoundStopsAtTheCutAndRestartsFromTheFirstPlay) {
  makeHandler(40ms);
  store->setString(QStringLiteral("notificationSound"), QStringLiteral("arcade.wav"));
  testing_support::drive(handler->notifySong());
  std::shared_ptr<testing_support::FakeSound> first = audio.last();
  first->complete();
  // The count includes the play under way: one has ended and the second has begun.
  EXPECT_EQ(handler->playCount(), 2);

  // Again while it plays: the first player is stopped and let go.
  testing_support::drive(handler->notifySong());
  std::shared_ptr<testing_support::FakeSound> second = audio.last();
  EXPECT_NE(first, second);
  EXPECT_EQ(first->stops, 1);
  EXPECT_EQ(handler->playCount(), 1);
  // The release may come later than the stop, so it is waited for while the stop is checked at
  // once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return first->released; }, 2000));
  EXPECT_EQ(second->plays, QStringList{"songs/arcade.wav"});

  // The cut ends it although plays remain.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !handler->isPlaying(); }, 2000));
  EXPECT_EQ(second->stops, 1);
  // Nothing completed a play of this player, so the stop above can only come from the 40 ms cut.
  EXPECT_EQ(second->plays.size(), 1);

  testing_support::drive(handler->stopNotifySong());  // silent: nothing happens
  EXPECT_TRUE(lines.filter("som").isEmpty());
}

TEST_F(DispatcherFixture, AMissingSoundOrNoDeviceEndsInOneLineAndSilence) {
  audio.missing = QStringLiteral("songs/gone.mp3");
  store->setString(QStringLiteral("notificationSound"), QStringLiteral("gone.mp3"));
  testing_support::drive(handler->notifySong());
  EXPECT_FALSE(handler->isPlaying());
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.first().startsWith("Erro ao reproduzir som: "));

  lines.clear();
  makeHandler(59000ms, /*withAudio=*/false);
  testing_support::drive(handler->notifySong());
  EXPECT_FALSE(handler->isPlaying());
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.first().startsWith("Erro ao reproduzir som: "));
}

TEST_F(DispatcherFixture, APlayerFailingAfterTheStartIsReportedAndReleased) {
  testing_support::drive(handler->notifySong());
  std::shared_ptr<testing_support::FakeSound> player = audio.last();
  // An error in mid-play, unlike the failures at the start above: it arrives after notifySong has
  // finished, and the player must still be let go.
  player->fail(QStringLiteral("dispositivo ocupado"));
  EXPECT_FALSE(handler->isPlaying());
  EXPECT_EQ(lines, QStringList{"Erro ao reproduzir som: dispositivo ocupado"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return player->released; }, 2000));
}

TEST(AutomaticPrintingOrderTest, SeesANewOrderBeforeTheDashboardAndAloneSeesQuickSales) {
  zunaro::AppScope scope;
  testing_support::FakeFeedback feedback;
  testing_support::buildScope(scope, feedback);
  // Start-up made it at once, and with it the dispatcher it listens to.
  auto* printing = scope.find<zunaro::AutoPrintProvider>();
  ASSERT_NE(printing, nullptr);
  QStringList calls;
  QObject::connect(printing, &zunaro::AutoPrintProvider::orderEventSeen,
                   [&calls](const QString& kind, const QString& id) {
                     calls << QStringLiteral("print:%1:%2").arg(kind, id);
                   });
  auto& handler = scope.get<zunaro::OrderWebSocketHandler>();
  // Added after the scope was built, so it stands behind the printing callback in the same list.
  handler.addCallback([&calls](const OrderCreatedEvent& e) { calls << "dashboard:" + e.order.id; });
  handler.addOrderUpdatedCallback(
      [&calls](const OrderUpdatedEvent& e) { calls << "dashboard-updated:" + e.order.id; });

  handler.handleOrderCreated(parsed(R"({"order":{"id":"5"}})"));
  handler.handleOrderUpdated(parsed(R"({"order":{"id":"5"},"reason":"items_added"})"));
  // No quick sale callback was added here, so only printing reports this event; the new order
  // callback must stay quiet.
  handler.handleOrderQuickSale(parsed(R"({"order":{"id":"6"}})"));
  EXPECT_EQ(calls, (QStringList{"print:new:5", "dashboard:5", "print:updated:5",
                                "dashboard-updated:5", "print:quickSale:6"}));
}

}  // namespace
}  // namespace orders_test
