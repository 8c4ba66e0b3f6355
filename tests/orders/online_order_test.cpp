#include "board_tabs_fixture.h"

#include <QVariantMap>

namespace orders_test {
namespace {

using testing_support::drive;

using OnlineTab = BoardTabsFixture;

// ---- request ----------------------------------------------------------------------

TEST_F(OnlineTab, TheListRequestFollowsThePermissionAndTheFilter) {
  // The body is compared as exact text, so the order of the keys counts as well as their values:
  // name, when searched for, stands between order_types and sort_by.
  struct Case {
    const char* name;
    bool onlineAccess;
    const char* storedSort;  // nullptr: none stored
    QString search;
    const char* body;
  } cases[] = {
      {"with the permission",
       true,
       nullptr,
       {},
       R"({"class":"online_order","page":1,"per_page":45,"status":"PENDING",)"
       R"("origin":"ONLINE_MENU","order_types":["delivery","withdrawal","table"],)"
       R"("sort_by":"alphabetical"})"},
      {"without it: tables only",
       false,
       nullptr,
       {},
       R"({"class":"online_order","page":1,"per_page":45,"status":"PENDING",)"
       R"("origin":"ONLINE_MENU","order_types":["table"],"sort_by":"alphabetical"})"},
      {"the stored sort order is kept",
       false,
       "createdAtDesc",
       {},
       R"({"class":"online_order","page":1,"per_page":45,"status":"PENDING",)"
       R"("origin":"ONLINE_MENU","order_types":["table"],"sort_by":"createdAtDesc"})"},
      {"a search by name", true, nullptr, QStringLiteral("Ana"),
       R"({"class":"online_order","page":1,"per_page":45,"status":"PENDING",)"
       R"("origin":"ONLINE_MENU","order_types":["delivery","withdrawal","table"],)"
       R"("name":"Ana","sort_by":"alphabetical"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (online) online->dispose();
    online.reset();
    // waitForLoads compares a running count with a total, so a count left by the previous holder
    // would end the wait for the new one's first load at once.
    loadsEnded = 0;
    if (c.storedSort) {
      // Stored before the holder is made, because in this case the request checked is the one from
      // its first load.
      store->setString(QStringLiteral("orderSortType"), QString::fromUtf8(c.storedSort));
    } else {
      // The store outlives the case: without the removal, createdAtDesc from the third case would
      // show up in the fourth, which expects alphabetical.
      store->remove(QStringLiteral("orderSortType"));
    }
    auto& holder = makeOnline(c.onlineAccess);
    // Without a search text the last request is the holder's first load; with one, it is the
    // request that searchFilter sends.
    if (!c.search.isEmpty()) {
      zunaro::OrderFilter filter = holder.filter();
      filter.name = c.search;
      drive(holder.searchFilter(filter));
    }
    EXPECT_EQ(bodyOf(server.lastRequest()), QString::fromUtf8(c.body));
  }
}

TEST_F(OnlineTab, TheChosenClientsJoinTheRequest) {
  auto& holder = makeOnline(true);
  zunaro::Client ana;
  ana.uuid = QStringLiteral("c-1");
  ana.name = QStringLiteral("Ana");
  // The clients are set apart from the filter fields and go out with the next search. The request
  // carries the uuid "c-1" as client_ids, not the name.
  holder.setFilterClients(std::vector<zunaro::Client>{ana});
  drive(holder.searchFilter(holder.filter()));
  EXPECT_EQ(bodyOf(server.lastRequest()),
            R"({"class":"online_order","page":1,"per_page":45,"status":"PENDING",)"
            R"("origin":"ONLINE_MENU","order_types":["delivery","withdrawal","table"],)"
            R"("client_ids":["c-1"],"sort_by":"alphabetical"})");
}

TEST_F(OnlineTab, EveryLoadStopsTheNewOrderSound) {
  // 50 rows against a page size of 45: the first load lists 45 and leaves 5, so loadItems has a
  // second page to fetch and the list ends at 50.
  for (int i = 1; i <= 50; ++i)
    serverRows.append(onlineRow(QStringLiteral("o%1").arg(i), "delivery"));
  auto& holder = makeOnline(true);
  // The first load already counts as one stop; the next page, the reload and the search bring the
  // count to 2, 3 and 4.
  EXPECT_EQ(songStops, 1);
  drive(holder.loadItems());  // the next page
  EXPECT_EQ(holder.orders().size(), 50);
  EXPECT_EQ(songStops, 2);
  drive(holder.reload());  // pull to refresh
  EXPECT_EQ(songStops, 3);
  // The filter is unchanged, yet the search still loads and so stops the sound.
  drive(holder.searchFilter(holder.filter()));
  EXPECT_EQ(songStops, 4);
}

// ---- live events --------------------------------------------------------------------

TEST_F(OnlineTab, NewOnlineOrdersAreAnnouncedAndAppendedForThoseWhoMaySeeThem) {
  using Extra = QJsonObject;
  // shown covers the list and the toast together: an order gets both or neither. With the
  // permission, menu orders of type delivery, withdrawal and table count; without it, tables only.
  // orderRow gives the origin "app", which rules an order out whatever its type.
  struct Case {
    const char* name;
    bool onlineAccess;
    QJsonObject order;
    bool shown;
  } cases[] = {
      {"a delivery, with the permission", true, onlineRow("n1", "delivery"), true},
      {"a take-away, with the permission", true, onlineRow("n2", "withdrawal"), true},
      {"a table, with the permission", true, onlineRow("n3", "table"), true},
      {"a table, without it", false, onlineRow("n4", "table"), true},
      {"a delivery, without it", false, onlineRow("n5", "delivery"), false},
      {"a take-away, without it", false, onlineRow("n6", "withdrawal"), false},
      {"not pending any more: still announced", true,
       onlineRow("n7", "delivery", Extra{{"status", "accepted"}}), true},
      {"made in the system", true, orderRow("n8", "delivery"), false},
      {"a counter order from the menu", true, onlineRow("n9", "local"), false},
  };
  serverRows.append(onlineRow(QStringLiteral("o1"), "table"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (online) online->dispose();
    online.reset();
    loadsEnded = 0;
    // The recorded toasts and routes outlive the case, and the checks below read index 0 and
    // expect exactly one toast.
    feedback.toasts.clear();
    feedback.routes.clear();
    auto& holder = makeOnline(c.onlineAccess);
    const zunaro::Order order = orderOf(c.order);
    // deliver waits for a signal emitted after publishing returns, so the event has to arrive
    // through the event loop, not inside the publish call.
    deliver(&zunaro::DashboardStreams::newOrder, [&] { streams.publishNewOrder(order); });
    if (!c.shown) {
      EXPECT_TRUE(feedback.toasts.empty());
      EXPECT_EQ(idsOf(holder.orders()), QStringList{QStringLiteral("o1")});
      continue;
    }
    EXPECT_EQ(idsOf(holder.orders()), QStringList({QStringLiteral("o1"), order.id}));
    // Fatal, because the lines below read the first toast.
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(feedback.toasts[0].message, QStringLiteral("Novo pedido #Online ") + order.id);
    EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::ok);
    // A tap opens the order by its id.
    ASSERT_TRUE(feedback.toasts[0].options.action);
    feedback.toasts[0].options.action();
    // The route may be pushed after the action returns, so it is waited for.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.routes.empty(); }));
    EXPECT_EQ(feedback.routes[0].name, QStringLiteral("/order"));
    // The whole map is compared: the route gets the id and nothing else.
    EXPECT_EQ(feedback.routes[0].arguments.toMap(),
              (QVariantMap{{QStringLiteral("id"), order.id}}));
  }
}

// A new order announced twice (the event resent, or the order already loaded)
// is listed once, with its latest data, and announced once.
TEST_F(OnlineTab, AnOrderAnnouncedTwiceIsListedAndAnnouncedOnce) {
  using Extra = QJsonObject;
  serverRows.append(onlineRow(QStringLiteral("o1"), "delivery"));
  auto& holder = makeOnline(true);
  const zunaro::Order fresh = orderOf(onlineRow("n1", "delivery"));
  // Same id as the first event but a new status, so the check on the status tells a replaced entry
  // from an ignored one.
  const zunaro::Order again = orderOf(onlineRow("n1", "delivery", Extra{{"status", "accepted"}}));
  const zunaro::Order loaded = orderOf(onlineRow("o1", "delivery"));
  deliver(&zunaro::DashboardStreams::newOrder, [&] { streams.publishNewOrder(fresh); });
  deliver(&zunaro::DashboardStreams::newOrder, [&] { streams.publishNewOrder(again); });
  deliver(&zunaro::DashboardStreams::newOrder, [&] { streams.publishNewOrder(loaded); });
  EXPECT_EQ(idsOf(holder.orders()), QStringList({QStringLiteral("o1"), QStringLiteral("n1")}));
  EXPECT_EQ(holder.orders()[1].status.value_or(QString()), QStringLiteral("accepted"));
  // Three events, one toast: only the first n1 was new. The second n1 and o1, listed since the
  // first load, stay silent.
  EXPECT_EQ(feedback.toasts.size(), 1u);
}

TEST_F(OnlineTab, UpdatesReplaceListedOrdersAndDeletionsRemoveThem) {
  using Extra = QJsonObject;
  struct Case {
    const char* name;
    QJsonObject order;
    QStringList ids;
    // Empty when the case removes o2; index 1 would then be o3, so the status check is skipped.
    QString statusOfO2;
  } cases[] = {
      {"accepted elsewhere: stays with its new data",
       onlineRow("o2", "delivery", Extra{{"status", "accepted"}}),
       {"o1", "o2", "o3"},
       "accepted"},
      {"deleted elsewhere: gone at once",
       onlineRow("o2", "delivery", Extra{{"deleted_at", "2024-05-10 12:00:00"}}),
       {"o1", "o3"},
       {}},
      {"not listed: nothing", onlineRow("o9", "delivery"), {"o1", "o2", "o3"}, "pending"},
      {"not from the menu: ignored",
       orderRow("o2", "delivery", Extra{{"deleted_at", "2024-05-10 12:00:00"}}),
       {"o1", "o2", "o3"},
       "pending"},
  };
  for (const char* id : {"o1", "o2", "o3"}) serverRows.append(onlineRow(id, "delivery"));
  auto& holder = makeOnline(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // serverRows never changes here, so the reload brings back o2 as pending after a case that
    // altered or removed it.
    drive(holder.reload());
    const zunaro::Order order = orderOf(c.order);
    deliver(&zunaro::DashboardStreams::orderUpdated, [&] { streams.publishOrderUpdated(order); });
    EXPECT_EQ(idsOf(holder.orders()), c.ids);
    if (!c.statusOfO2.isEmpty()) {
      EXPECT_EQ(holder.orders()[1].status.value_or(QString()), c.statusOfO2);
    }
  }
}

TEST_F(OnlineTab, AWaiterCallReachesTheListedOrder) {
  serverRows.append(onlineRow(QStringLiteral("o1"), "table"));
  serverRows.append(onlineRow(QStringLiteral("o2"), "table"));
  auto& holder = makeOnline(false);
  zunaro::WaiterCallChangedEvent call;
  // The call names its order by id, so o1 must stay untouched while o2 takes the flag and the call
  // id.
  call.orderId = QStringLiteral("o2");
  call.pending = true;
  call.callId = 701;
  deliver(&zunaro::DashboardStreams::waiterCallChanged,
          [&] { streams.publishWaiterCallChanged(call); });
  EXPECT_FALSE(holder.orders()[0].waiterCallPending);
  EXPECT_TRUE(holder.orders()[1].waiterCallPending);
  EXPECT_EQ(holder.orders()[1].waiterCallId, 701);
  call.pending = false;
  // The end of a call carries no id, and the listed order must lose its old 701 along with the
  // flag.
  call.callId.reset();
  deliver(&zunaro::DashboardStreams::waiterCallChanged,
          [&] { streams.publishWaiterCallChanged(call); });
  EXPECT_FALSE(holder.orders()[1].waiterCallPending);
  EXPECT_FALSE(holder.orders()[1].waiterCallId.has_value());
}

// ---- hand-backs --------------------------------------------------------------------

TEST_F(OnlineTab, CheckAfterOpenKeepsOnlyWhatIsStillPending) {
  using Extra = QJsonObject;
  // Stricter than a live update: there an accepted order stays listed, while here any order that
  // has left the pending state is dropped. A close date or the archived flag is enough, even with
  // the status unchanged.
  struct Case {
    const char* name;
    QJsonObject order;
    QStringList ids;
  } cases[] = {
      {"still pending: replaced",
       onlineRow("o2", "delivery", Extra{{"name", "Online o2 (editado)"}}),
       {"o1", "o2"}},
      {"accepted: gone", onlineRow("o2", "delivery", Extra{{"status", "opened"}}), {"o1"}},
      {"declined: gone", onlineRow("o2", "delivery", Extra{{"status", "canceled"}}), {"o1"}},
      {"closed: gone",
       onlineRow("o2", "delivery", Extra{{"close_date", "2024-05-10 12:00:00"}}),
       {"o1"}},
      {"archived: gone", onlineRow("o2", "delivery", Extra{{"archived", true}}), {"o1"}},
      {"not listed: nothing",
       onlineRow("o7", "delivery", Extra{{"status", "opened"}}),
       {"o1", "o2"}},
  };
  serverRows.append(onlineRow(QStringLiteral("o1"), "delivery"));
  serverRows.append(onlineRow(QStringLiteral("o2"), "delivery"));
  auto& holder = makeOnline(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive(holder.reload());
    holder.checkAfterOpen(orderOf(c.order));
    EXPECT_EQ(idsOf(holder.orders()), c.ids);
  }
  // The ids are the same whether o2 was replaced or left alone, so the name is checked too.
  drive(holder.reload());
  holder.checkAfterOpen(orderOf(onlineRow("o2", "delivery", Extra{{"name", "Novo nome"}})));
  EXPECT_EQ(holder.orders()[1].name, QStringLiteral("Novo nome"));
}

TEST_F(OnlineTab, ADeclineAndAnEditChangeOnlyTheirOrder) {
  serverRows.append(onlineRow(QStringLiteral("o1"), "delivery"));
  serverRows.append(onlineRow(QStringLiteral("o2"), "withdrawal"));
  auto& holder = makeOnline(true);
  // The server rows still hold the old name, so the new one can only come from the order handed
  // back.
  holder.onRegisterSaved(orderOf(onlineRow("o2", "delivery", {{"name", "Retirada Ana"}})));
  EXPECT_EQ(namesOf(holder.orders()), QStringList({"Online o1", "Retirada Ana"}));
  // An edit of an order no longer listed is not added.
  holder.onRegisterSaved(orderOf(onlineRow("o9", "delivery")));
  EXPECT_EQ(holder.orders().size(), 2);
  holder.onDeclined(holder.orders()[0]);
  // Only o1 goes; o2 remains although both rows are still on the server.
  EXPECT_EQ(idsOf(holder.orders()), QStringList{QStringLiteral("o2")});
}

}  // namespace
}  // namespace orders_test
