// The order view's holder against the stand-in in this process: what the
// route's arguments load, the deleted, offline and error states, the waiter
// calls of the dashboard's stream, tabs and check marks.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimeZone>
#include <QVariantMap>

#include <chrono>
#include <memory>

#include "models/order.h"
#include "models/order_events.h"
#include "provider/dashboard_streams.h"
#include "provider/order_view_screen_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_fault.h"
#include "order_view_fixture.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"

namespace order_view_test {
namespace {

using namespace std::chrono_literals;
using standin::StandinFault;
using testing_support::drive;
using zunaro::Order;
using zunaro::OrderViewScreenProvider;

// The pattern holds nine zeros before the placeholder and the number is not padded, so n must have
// three digits to give the last group its twelve: 101 becomes 000000000101.
QString seedId(int n) {
  return QStringLiteral("9b1c0d3e-0000-4000-8000-000000000%1").arg(n);
}

const QString kCounter1 = seedId(101);  // "Balcão 1", two lines
const QString kTable4 = seedId(110);    // "Mesa 4", waiter call 701 pending
const QString kDeleted = seedId(128);   // "Balcão excluído"

// Goes through JSON text, so the copy is built by Order::fromMap from parsed data. The parse
// result is dereferenced unchecked, which holds because a QJsonObject written by QJsonDocument is
// valid JSON.
Order orderFrom(const QJsonObject& map) {
  return Order::fromMap(*zunaro::parseJson(QJsonDocument(map).toJson()));
}

// The copy a card hands over: the same id as the server's, another name, so
// the test sees which one is showing.
Order handedOver(const QString& id, int lines = 0) {
  // With `lines` at 0 the array stays empty. With 3 the item ids are 101, 102 and 103, and no line
  // carries a mark.
  QJsonArray items;
  for (int i = 1; i <= lines; ++i)
    items.append(QJsonObject{{"id", 100 + i}, {"order_id", id}, {"quantity", 1}});
  return orderFrom(
      QJsonObject{{"id", id}, {"name", "Cópia do quadro"}, {"status", "opened"}, {"items", items}});
}

class OrderViewStateFixture : public order_view_support::StandinClientFixture {
 protected:
  void SetUp() override { StandinClientFixture::SetUp(); }

  void TearDown() override {
    // The holder is disposed and destroyed before the base fixture tears down, because it was
    // built on the api that comes from there.
    if (holder) holder->dispose();
    holder.reset();
    StandinClientFixture::TearDown();
  }

  zunaro::OrderViewDeps deps() {
    // The last member is a callback that only counts, so a test can compare how often the song was
    // stopped with the number of loads.
    return zunaro::OrderViewDeps{*api, streams, feedback, [this] { ++songStops; }};
  }

  // A holder from the route's arguments; `settle` waits for a load it starts.
  OrderViewScreenProvider& open(const QVariant& arguments, bool settle = true) {
    // In a loop over cases the previous holder is still here. It is disposed before it is
    // replaced, and a reference returned by an earlier open() is invalid after that.
    if (holder) holder->dispose();
    // Counting restarts per holder, so waitForLoads(1) means the first load of the new one and is
    // not satisfied by a load of the holder before it.
    loadsEnded = 0;
    holder = OrderViewScreenProvider::fromRouteArguments(arguments, deps());
    // Connected only after construction has already started the load, so the count relies on the
    // load ending later, from the event loop.
    QObject::connect(holder.get(), &OrderViewScreenProvider::loadEnded, [this] { ++loadsEnded; });
    // A read-only holder starts no load. Waiting for one regardless would run into the eight
    // second limit and fail.
    if (settle && holder->isLoading()) waitForLoads(1);
    return *holder;
  }

  // `total` counts from the last open(), not from this call. A failed ASSERT leaves only this
  // function, and the calling test goes on to its own checks.
  void waitForLoads(int total) {
    ASSERT_TRUE(testing_support::waitUntil([&] { return loadsEnded >= total; }, 8000))
        << "loads ended: " << loadsEnded;
  }

  // Counts what the server has logged since the last clearRequests(), so loops clear the log
  // before each case.
  int fetches(const QString& id) const {
    return server.requestCount(QStringLiteral("orders/") + id);
  }

  // The connection of GET orders/{id} closes unanswered.
  void serverDown() { server.setFault(QStringLiteral("GET orders/{id}"), StandinFault::drop()); }
  // Clears by route, whatever fault was set there, so the tests also use it to remove a 410 or a
  // 500.
  void serverUp() { server.clearFault(QStringLiteral("GET orders/{id}")); }

  void deliver(const zunaro::WaiterCallChangedEvent& event) {
    // The spy exists before the event is published. QSignalSpy::wait() counts only emissions that
    // arrive while it waits, so this also requires the delivery to come through the event loop and
    // not inside the publish call.
    QSignalSpy delivered(&streams, &zunaro::DashboardStreams::waiterCallChanged);
    streams.publishWaiterCallChanged(event);
    ASSERT_TRUE(delivered.wait(2000));
  }

  // Declared before the holder, so these are still alive when the holder is destroyed, even
  // without the reset in TearDown().
  zunaro::DashboardStreams streams;
  testing_support::FakeFeedback feedback;
  int songStops{0};
  int loadsEnded{0};
  std::unique_ptr<OrderViewScreenProvider> holder;
};

// ---- construction ------------------------------------------------------------

TEST_F(OrderViewStateFixture, TheRoutesArgumentsDecideWhatIsShownAndFetched) {
  // The copy has the id of the seeded order but another name: "Cópia do quadro" means the copy is
  // showing, "Balcão 1" means the server's answer has replaced it.
  const Order copy = handedOver(kCounter1);
  struct Case {
    const char* name;
    QVariant arguments;
    QString firstName;  // the order's name right after construction
    bool loadingAtOnce;
    int requests;  // GET orders/{id} of kCounter1
    QString finalName;
    bool hasError;
    bool loaded;
  } cases[] = {
      {"handed over, fetched again",
       QVariantMap{{"id", kCounter1}, {"order", QVariant::fromValue(copy)}}, "Cópia do quadro",
       true, 1, "Balcão 1", false, true},
      {"handed over, read-only: nothing fetched",
       QVariantMap{{"order", QVariant::fromValue(copy)}, {"readOnly", true}}, "Cópia do quadro",
       false, 0, "Cópia do quadro", false, true},
      {"id only: loads", QVariantMap{{"id", kCounter1}}, "", true, 1, "Balcão 1", false, true},
      {"readOnly given as text is not read-only",
       QVariantMap{{"order", QVariant::fromValue(copy)}, {"readOnly", "true"}}, "Cópia do quadro",
       true, 1, "Balcão 1", false, true},
      {"order of the wrong type counts as absent",
       QVariantMap{{"id", kCounter1}, {"order", "Balcão"}}, "", true, 1, "Balcão 1", false, true},
      {"arguments as a hash", QVariantHash{{"id", kCounter1}}, "", true, 1, "Balcão 1", false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    songStops = 0;
    // Opened without settling, because the name and the loading flag must be read before the event
    // loop runs and the answer can replace them.
    auto& view = open(c.arguments, false);
    EXPECT_EQ(view.order().name, c.firstName);
    EXPECT_EQ(view.isLoading(), c.loadingAtOnce);
    if (view.isLoading()) waitForLoads(1);
    EXPECT_EQ(fetches(kCounter1), c.requests);
    // Each load stops the song once, so the request count serves as the expected value here too.
    // The read-only case leaves it at 0.
    EXPECT_EQ(songStops, c.requests);
    // Two cases pass no "id" argument at all. The id then has to come from the order that was
    // handed over.
    EXPECT_EQ(view.order().id, kCounter1);
    EXPECT_EQ(view.order().name, c.finalName);
    EXPECT_EQ(view.hasError(), c.hasError);
    EXPECT_EQ(view.loaded(), c.loaded);
    EXPECT_FALSE(view.isOfflineData());
    EXPECT_FALSE(view.isLoading());
    EXPECT_EQ(view.error(), std::nullopt);
  }
}

// hasError() and error() are separate: the first selects the error state, the second holds a text
// only if there is one to show. Here the state is set and the text stays empty.
TEST_F(OrderViewStateFixture, NothingToLoadEndsInTheErrorStateWithoutAText) {
  struct Case {
    const char* name;
    QVariant arguments;
    // A number such as 101 is not turned into a text id, and an id of blanks counts as none, so
    // only the unknown id reaches the server.
    int requests;  // without an id nothing is asked for
  } cases[] = {
      {"unknown id", QVariantMap{{"id", "nao-existe"}}, 1},
      {"id of the wrong type", QVariantMap{{"id", 101}, {"readOnly", 1}}, 0},
      {"blank id", QVariantMap{{"id", "  "}}, 0},
      {"no map at all", QVariant(QStringLiteral("/order")), 0},
      {"nothing", QVariant(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    auto& view = open(c.arguments);
    // Counts requests to any route, not just to orders/{id}, so a holder without an id must stay
    // entirely silent.
    EXPECT_EQ(server.requests().size(), c.requests);
    EXPECT_TRUE(view.hasError());
    EXPECT_FALSE(view.loaded());
    EXPECT_FALSE(view.isOfflineData());
    EXPECT_EQ(view.error(), std::nullopt);
    EXPECT_FALSE(view.isLoading());
  }
}

// ---- deleted orders ----------------------------------------------------------

TEST_F(OrderViewStateFixture, ADeletedOrderShowsTheServersMessageOrTheFixedText) {
  struct Case {
    const char* name;
    QString id;
    std::optional<StandinFault> fault;
    QString error;
  } cases[] = {
      {"server's message", kDeleted, std::nullopt, QStringLiteral("Este pedido foi excluído")},
      {"no message", kCounter1, StandinFault::error(410, QJsonObject{{"code", 410}}),
       QStringLiteral("Pedido excluido, não é possível abrir. Recarregue a tela inicial para "
                      "atualizar a listagem")},
      {"empty message", kCounter1,
       StandinFault::error(410, QJsonObject{{"code", 410}, {"message", ""}}),
       QStringLiteral("Pedido excluido, não é possível abrir. Recarregue a tela inicial para "
                      "atualizar a listagem")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    // Set before the holder opens, yet it only takes effect at the refresh below, since opening
    // read-only fetches nothing.
    if (c.fault) server.setFault(QStringLiteral("GET orders/{id}"), *c.fault);
    // The board opens a deleted order read-only with its own copy.
    auto& view =
        open(QVariantMap{{"order", QVariant::fromValue(handedOver(c.id))}, {"readOnly", true}});
    EXPECT_EQ(fetches(c.id), 0);

    // The refresh action.
    QSignalSpy notified(&view, &OrderViewScreenProvider::changed);
    // Read-only suppresses the load on opening, not an explicit one: this call does send a
    // request.
    drive(view.loadOrder());
    EXPECT_EQ(fetches(c.id), 1);
    EXPECT_TRUE(view.hasError());
    EXPECT_EQ(view.error(), c.error);
    // The 410 does not remove the copy. It stays as the current order beside the error, and the
    // state is not counted as offline.
    EXPECT_EQ(view.order().name, "Cópia do quadro");
    EXPECT_FALSE(view.isOfflineData());
    EXPECT_FALSE(view.isLoading());
    // A lower bound, which leaves room for further notifications during the load without failing
    // the test.
    EXPECT_GE(notified.size(), 2);
    serverUp();
  }
}

TEST_F(OrderViewStateFixture, ALaterSuccessfulLoadLeavesTheDeletedState) {
  // The fault is used up by the load that open() starts, so the second load gets the normal
  // answer.
  server.setFault(QStringLiteral("GET orders/{id}"),
                  StandinFault::error(410, QJsonObject{{"code", 410}}).once());
  auto& view = open(QVariantMap{{"id", kCounter1}});
  ASSERT_TRUE(view.hasError());
  ASSERT_TRUE(view.error().has_value());

  drive(view.loadOrder());
  EXPECT_FALSE(view.hasError());
  EXPECT_EQ(view.error(), std::nullopt);
  EXPECT_EQ(view.order().name, "Balcão 1");
}

// ---- failed loads ------------------------------------------------------------

TEST_F(OrderViewStateFixture, AFailedLoadWithAnOrderOnHandShowsItOfflineUntilALoadSucceeds) {
  // Taken down before opening, so that it is the automatic first load that fails.
  serverDown();
  auto& view =
      open(QVariantMap{{"id", kCounter1}, {"order", QVariant::fromValue(handedOver(kCounter1))}});
  // The handed over copy decides between the two states: with an order to show, a failed load
  // means offline data, without one it means the error state.
  EXPECT_TRUE(view.isOfflineData());
  EXPECT_FALSE(view.hasError());
  EXPECT_EQ(view.order().name, "Cópia do quadro");
  EXPECT_FALSE(view.offlineBannerDismissed());

  view.dismissOfflineBanner();
  EXPECT_TRUE(view.offlineBannerDismissed());
  // Still unreachable: the banner stays closed and the order stays.
  drive(view.loadOrder());
  EXPECT_TRUE(view.isOfflineData());
  // A failed load keeps the dismissal. Only the successful one further down resets it, so the
  // banner can appear again at the next outage.
  EXPECT_TRUE(view.offlineBannerDismissed());

  serverUp();
  drive(view.loadOrder());
  EXPECT_FALSE(view.isOfflineData());
  EXPECT_FALSE(view.offlineBannerDismissed());
  EXPECT_FALSE(view.hasError());
  EXPECT_EQ(view.order().name, "Balcão 1");
  // Three loads were started: the one on opening, the failed retry and the successful one. The
  // song is stopped for the failed ones as well.
  EXPECT_EQ(songStops, 3);
}

TEST_F(OrderViewStateFixture, AFailedFirstLoadWithoutAnOrderShowsTheErrorState) {
  struct Case {
    const char* name;
    StandinFault fault;
  } cases[] = {
      {"unreachable", StandinFault::drop()},
      {"server error", StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Falha"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.setFault(QStringLiteral("GET orders/{id}"), c.fault);
    auto& view = open(QVariantMap{{"id", kCounter1}});
    EXPECT_TRUE(view.hasError());
    EXPECT_FALSE(view.isOfflineData());
    // The 500 answer carries the message "Falha", but it is not passed on. Unlike a 410, a server
    // error gives the error state without a text.
    EXPECT_EQ(view.error(), std::nullopt);
    EXPECT_FALSE(view.loaded());

    // The error view's retry.
    serverUp();
    drive(view.loadOrder());
    EXPECT_FALSE(view.hasError());
    EXPECT_TRUE(view.loaded());
    EXPECT_EQ(view.order().name, "Balcão 1");
  }
}

TEST_F(OrderViewStateFixture, AnAnswerToASupersededLoadIsDropped) {
  auto& view = open(QVariantMap{{"id", kCounter1}});
  // Only one request hangs, so the order of the two calls below matters: the first takes the fault
  // and the second is answered.
  server.setFault(QStringLiteral("GET orders/{id}"), StandinFault::hang().once());
  auto first = view.loadOrder();
  auto second = view.loadOrder();
  drive(std::move(second));
  // The first request is still open at this point, but the loading flag follows the newest load
  // only.
  EXPECT_FALSE(view.isLoading());
  EXPECT_EQ(view.order().name, "Balcão 1");
  // The hung first request now fails; the later success stands.
  server.releaseHung();
  drive(std::move(first));
  // An order is on hand, so if the late failure were applied it would switch the holder to offline
  // data.
  EXPECT_FALSE(view.isOfflineData());
  EXPECT_FALSE(view.hasError());
}

// ---- waiter calls ------------------------------------------------------------

TEST_F(OrderViewStateFixture, WaiterCallsOfThisOrderAreAppliedWithoutARequest) {
  auto& view = open(QVariantMap{{"id", kTable4}});
  // The cases below start from this seeded call. If it were missing, "another order's call" could
  // not show that 701 is left alone.
  ASSERT_TRUE(view.order().waiterCallPending);
  ASSERT_EQ(view.order().waiterCallId, 701);
  const QDateTime calledAt(QDate(2024, 5, 10), QTime(12, 30), Qt::UTC);

  // The cases run in sequence on one holder and each builds on the state left before it: call 701,
  // still 701, none, still none, then 702.
  struct Case {
    const char* name;
    QString orderId;
    bool pending;
    std::optional<qint64> callId;
    std::optional<QDateTime> createdAt;
    bool notifies;
    bool expectPending;
    std::optional<qint64> expectCallId;
  } cases[] = {
      {"another order's call", seedId(109), true, 900, calledAt, false, true, 701},
      {"this order's call answered", kTable4, false, std::nullopt, std::nullopt, true, false,
       std::nullopt},
      {"another order's answer", seedId(109), false, std::nullopt, std::nullopt, false, false,
       std::nullopt},
      {"this order called again", kTable4, true, 702, calledAt, true, true, 702},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::WaiterCallChangedEvent event;
    event.action = QStringLiteral("changed");
    event.orderId = c.orderId;
    event.pending = c.pending;
    event.callId = c.callId;
    event.waiterCallCreatedAt = c.createdAt;
    // A new spy for each case, so the expected count is 0 or 1 and not a running total.
    QSignalSpy notified(&view, &OrderViewScreenProvider::changed);
    deliver(event);
    EXPECT_EQ(notified.size(), c.notifies ? 1 : 0);
    EXPECT_EQ(view.order().waiterCallPending, c.expectPending);
    EXPECT_EQ(view.order().waiterCallId, c.expectCallId);
  }
  EXPECT_EQ(view.order().waiterCallCreatedAt, calledAt);
  // The single fetch is the load from open(). The four events added none.
  EXPECT_EQ(fetches(kTable4), 1);
}

TEST_F(OrderViewStateFixture, ADisposedHolderNoLongerListens) {
  auto& view = open(QVariantMap{{"id", kTable4}});
  // The object itself still exists after this, and TearDown() disposes it again, so dispose() has
  // to tolerate a second call.
  view.dispose();
  EXPECT_FALSE(streams.hasWaiterCallChangedListener());
}

// ---- tabs ----------------------------------------------------------------------

TEST_F(OrderViewStateFixture, TabsNotifyOnlyOnAChangeAndOnlyTheTabBarAnimates) {
  // Read-only, so no load runs and the notifications counted below come from the tab calls alone.
  auto& view =
      open(QVariantMap{{"order", QVariant::fromValue(handedOver(kCounter1))}, {"readOnly", true}});
  QSignalSpy notified(&view, &OrderViewScreenProvider::changed);
  QSignalSpy animate(&view, &OrderViewScreenProvider::tabAnimationRequested);
  // The spies live outside the loop, so `notifies` and `animations` are running totals. A swipe
  // raises the first but not the second, because the pager is already on that page, while a tap
  // has to ask for the move.
  struct Step {
    const char* name;
    bool fromTabBar;  // setTab; otherwise the pager came to rest
    int index;
    int expectIndex;
    int notifies;  // in total so far
    QList<int> animations;
  } steps[] = {
      {"the tab already showing", true, 0, 0, 0, {}},
      {"a tab from the bar", true, 2, 2, 1, {2}},
      {"the pager rests on that page", false, 2, 2, 1, {2}},
      {"swiped to another page", false, 1, 1, 2, {2}},
      {"back from the bar", true, 0, 0, 3, {2, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.fromTabBar) {
      view.setTab(s.index);
    } else {
      view.onTabPageChanged(s.index);
    }
    EXPECT_EQ(view.tabIndex(), s.expectIndex);
    EXPECT_EQ(notified.size(), s.notifies);
    QList<int> seen;
    // Each spy entry is the argument list of one emission, and its first argument is the requested
    // tab.
    for (const auto& args : animate) seen << args.at(0).toInt();
    EXPECT_EQ(seen, s.animations);
  }
}

// ---- check marks ----------------------------------------------------------------

TEST_F(OrderViewStateFixture, CheckMarksKeepTheMarkedLinesFlag) {
  auto& view = open(
      QVariantMap{{"order", QVariant::fromValue(handedOver(kCounter1, 3))}, {"readOnly", true}});
  // The steps build on each other. Unmarking the first line keeps the flag true because the last
  // is still marked, and it falls only when no mark is left.
  struct Step {
    const char* name;
    int index;
    bool value;
    bool expectFlag;
    QList<bool> expectMarks;
  } steps[] = {
      {"mark the first", 0, true, true, {true, false, false}},
      {"mark the last", 2, true, true, {true, false, true}},
      {"unmark the first", 0, false, true, {false, false, true}},
      {"unmark the last", 2, false, false, {false, false, false}},
      {"mark the middle", 1, true, true, {false, true, false}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    QSignalSpy notified(&view, &OrderViewScreenProvider::changed);
    view.checkItem(s.index, s.value);
    EXPECT_EQ(notified.size(), 1);
    EXPECT_EQ(view.hasMarkedItems(), s.expectFlag);
    QList<bool> marks;
    for (const auto& item : view.order().items) marks << item.isSelected;
    EXPECT_EQ(marks, s.expectMarks);
  }
  EXPECT_TRUE(feedback.toasts.empty());
}

TEST_F(OrderViewStateFixture, APositionOutsideTheLinesIsReportedAndChangesNothing) {
  auto& view = open(
      QVariantMap{{"order", QVariant::fromValue(handedOver(kCounter1, 2))}, {"readOnly", true}});
  view.checkItem(1, true);
  // With two lines the valid positions are 0 and 1, so 2 is the first one past the end.
  for (int index : {2, -1, 99}) {
    SCOPED_TRACE(index);
    feedback.toasts.clear();
    view.checkItem(index, false);
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_FALSE(feedback.toasts[0].message.isEmpty());
    // The toast sets no type of its own. Its wording is not pinned, only that there is one.
    EXPECT_EQ(feedback.toasts[0].options.type, std::nullopt);
    EXPECT_TRUE(view.hasMarkedItems());
    EXPECT_TRUE(view.order().items[1].isSelected);
  }
}

TEST_F(OrderViewStateFixture, AReloadOrANewOrderClearsEveryCheckMark) {
  auto& view = open(QVariantMap{{"id", kCounter1}});
  // Guards the positions 0 and 1 used below: with fewer lines checkItem() would report them
  // instead of marking.
  ASSERT_EQ(view.order().items.size(), 2u);
  view.checkItem(0, true);
  view.checkItem(1, true);
  ASSERT_TRUE(view.hasMarkedItems());

  drive(view.loadOrder());
  EXPECT_FALSE(view.hasMarkedItems());
  for (const auto& item : view.order().items) EXPECT_FALSE(item.isSelected);

  view.checkItem(1, true);
  // The new order has the same id as the one showing, so the marks are cleared by the replacement
  // itself and not by a change of id.
  view.setOrder(handedOver(kCounter1, 2));
  EXPECT_FALSE(view.hasMarkedItems());
}

}  // namespace
}  // namespace order_view_test
