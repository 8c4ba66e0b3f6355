#include "opened_orders_fixture.h"

namespace orders_test {
namespace {

using standin::StandinFault;
using testing_support::drive;

// The number at the end is the company id. The fixture's user belongs to company 1, and other
// companies have keys of their own.
const QString kCacheKey = QStringLiteral("openedOrdersCache_1");

// A copy as an earlier run left it.
void storeCache(zunaro::PreferencesStore& store, const QStringList& ids,
                const QString& cachedAt = QStringLiteral("2024-05-09T20:15:30.250")) {
  // Goes straight to the store, so a holder made afterwards finds the copy at its start, with no
  // earlier load needed.
  QJsonArray orders;
  for (const QString& id : ids) orders.append(orderRow(id));
  // The time carries no zone and is read back as local time, which is why the offline test
  // compares it with a QDateTime built without one.
  const QJsonObject entry{{QStringLiteral("cachedAt"), cachedAt},
                          {QStringLiteral("orders"), orders}};
  store.setString(kCacheKey, QString::fromUtf8(QJsonDocument(entry).toJson()));
}

// Body of a refused request. The code inside stays 500 whatever HTTP status the fault is given;
// the delete test sends it with 403. The message is what the user should see in the toast.
QJsonObject refusal(const char* message) {
  return {{QStringLiteral("code"), 500}, {QStringLiteral("message"), QString::fromUtf8(message)}};
}

// ---- request -------------------------------------------------------------------

TEST_F(OpenedOrdersFixture, TheListRequestCarriesTheTabsKeysInOrder) {
  // Must be stored before make(), since the first request already has to carry this sort order.
  store->setString(QStringLiteral("orderSortType"), QStringLiteral("tablesFirst"));
  auto& holder = make();
  // Only sets the search text. The request goes out with loadItems(), hence two requests in total:
  // the one from make() and this reload.
  holder.onchangeDescription(QStringLiteral("Mesa"));
  drive(holder.loadItems(true));

  const auto sent = server.requests(QStringLiteral("orders/list"));
  ASSERT_EQ(sent.size(), 2);
  // Without a search the name key is left out altogether, not sent empty. With one it stands just
  // before sort_by.
  const char* plain = R"({"class":"opened_order","page":1,"per_page":45,"status":"opened",)"
                      R"("order_types":["withdrawal","delivery","local","table"],"is_open":true,)"
                      R"("show_needs_cleaning":true,"sort_by":"tablesFirst"})";
  const char* searched =
      R"({"class":"opened_order","page":1,"per_page":45,"status":"opened",)"
      R"("order_types":["withdrawal","delivery","local","table"],"is_open":true,)"
      R"("show_needs_cleaning":true,"name":"Mesa","sort_by":"tablesFirst"})";
  // Parsing and writing again evens out the spacing, so the comparison is about keys, values and
  // their order.
  EXPECT_EQ(zunaro::writeJson(*zunaro::parseJson(sent[0].body)), plain);
  EXPECT_EQ(zunaro::writeJson(*zunaro::parseJson(sent[1].body)), searched);
  // One stop for each of the two loads.
  EXPECT_EQ(songStops, 2);
}

// ---- pages ---------------------------------------------------------------------

TEST_F(OpenedOrdersFixture, PagesAppendAndTheCopyKeepsTheFirstHundred) {
  // At 45 orders a page, 130 rows make pages of 45, 45 and 40.
  setServerOrders(130);
  auto& holder = make();
  EXPECT_EQ(holder.items().size(), 45);
  // page is the page to ask for next, while currentPage below is the last one received. After one
  // load page is 2, and after three loads currentPage is 3.
  EXPECT_EQ(holder.pagination().page, 2);
  // Without the true argument a load continues with the next page and appends it.
  drive(holder.loadItems());
  drive(holder.loadItems());
  ASSERT_EQ(holder.items().size(), 130);
  EXPECT_EQ(holder.items().last().id, "o130");
  EXPECT_EQ(holder.pagination().currentPage, 3);

  // The list holds 130 orders, but the copy stops at o100. The third page adds o91 to o130, so the
  // cut falls in the middle of it.
  QStringList first100;
  for (int i = 1; i <= 100; ++i) first100 << QStringLiteral("o%1").arg(i);
  EXPECT_EQ(cachedIds(), first100);
  EXPECT_EQ(zunaro::Convert::toStringOrEmpty(zunaro::Convert::valueAt(*cacheEntry(), "cachedAt")),
            "2024-05-10T12:00:00.000");

  // Pull to refresh starts over with the first page only.
  drive(holder.loadItems(true));
  EXPECT_EQ(holder.items().size(), 45);
}

// A refused later page must leave everything as it was: the 45 orders, the next page number and
// the online state. The user gets one warning, with the server's message if there is one and a
// fixed text otherwise.
TEST_F(OpenedOrdersFixture, AFailedLaterPageKeepsListAndPagingAndWarns) {
  struct Case {
    const char* name;
    StandinFault fault;
    QString toast;
  } cases[] = {
      {"refusal with a message", StandinFault::error(500, refusal("Tente mais tarde")),
       QStringLiteral("Tente mais tarde")},
      {"refusal without one", StandinFault::error(500, QJsonObject{{"code", 500}}),
       QStringLiteral("Não foi possível carregr mais, tente novamente")},
  };
  // Fifty rows leave five for the second page, so a later page does exist to be refused.
  setServerOrders(50);
  auto& holder = make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    // once() limits the fault to a single request, so the load after the loop gets its page.
    server.setFault(QStringLiteral("POST orders/list"), c.fault.once());
    drive(holder.loadItems());
    EXPECT_EQ(holder.items().size(), 45);
    EXPECT_EQ(holder.pagination().page, 2);
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(feedback.toasts[0].message, c.toast);
    EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::warn);
    EXPECT_FALSE(holder.isLoadingMore());
    // A refusal is still an answer from the server, so the list does not count as offline data.
    EXPECT_FALSE(holder.isOfflineData());
  }
  // Scrolling to the end again asks for the same page.
  drive(holder.loadItems());
  // 45 plus the 5 of page two. If the failed tries had moved the page on, these five would be
  // missing.
  EXPECT_EQ(holder.items().size(), 50);
}

// ---- offline -------------------------------------------------------------------

TEST_F(OpenedOrdersFixture, NoServerAtTheFirstLoad) {
  struct Case {
    const char* name;
    QStringList cached;
    bool error;
    bool offline;
  } cases[] = {
      {"no copy: error page", {}, true, false},
      {"a copy of three: shown as offline data", {"a", "b", "c"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is shared by the cases, so the copy of an earlier case has to go first.
    store->remove(kCacheKey);
    if (!c.cached.isEmpty()) storeCache(*store, c.cached);
    serverDown();
    // Loads are counted across the whole test. Starting from zero lets make() wait for this
    // holder's first load instead of being satisfied by an earlier one.
    loadsEnded = 0;
    auto& holder = make();
    EXPECT_EQ(idsOf(holder.items()), c.cached);
    EXPECT_EQ(holder.hasError(), c.error);
    EXPECT_EQ(holder.isOfflineData(), c.offline);
    EXPECT_FALSE(holder.isLoading());
    if (c.offline) {
      // The milliseconds survive too: .250 in the stored text comes back as 250.
      EXPECT_EQ(holder.cachedAt(), QDateTime(QDate(2024, 5, 9), QTime(20, 15, 30, 250)));
    }
    // Being offline is shown through the flags, not through a toast.
    EXPECT_TRUE(feedback.toasts.empty());
    // Ends this holder's subscriptions before the next case makes another on the same streams.
    holder.dispose();
  }
}

TEST_F(OpenedOrdersFixture, TheCopyShowsAtOnceAndTheServerReplacesIt) {
  storeCache(*store, {QStringLiteral("a"), QStringLiteral("b")});
  setServerOrders(2);
  // false returns without waiting for the first load, so the state before the reply can be looked
  // at.
  auto& holder = make(false);
  // Shown before the reply, without a loading placeholder.
  EXPECT_EQ(idsOf(holder.items()), QStringList({"a", "b"}));
  EXPECT_FALSE(holder.isLoading());
  waitForLoads(1);
  EXPECT_EQ(idsOf(holder.items()), QStringList({"o1", "o2"}));
  EXPECT_EQ(cachedIds(), QStringList({"o1", "o2"}));
  // The time moves with the content: it is now the clock of this load and no longer the stored
  // time of the old copy.
  EXPECT_EQ(holder.cachedAt(), now);
}

// A successful reload clears the offline state and the dismissal together, so neither is left over
// from the offline start.
TEST_F(OpenedOrdersFixture, AReloadAfterAnOfflineStartClearsTheBanner) {
  storeCache(*store, {QStringLiteral("a")});
  setServerOrders(1);
  serverDown();
  auto& holder = make();
  ASSERT_TRUE(holder.isOfflineData());
  // Hides the banner only. The list remains offline data until a load succeeds.
  holder.dismissOfflineBanner();
  EXPECT_TRUE(holder.bannerDismissed());
  serverUp();
  drive(holder.loadItems(true));
  EXPECT_FALSE(holder.isOfflineData());
  EXPECT_FALSE(holder.bannerDismissed());
  EXPECT_EQ(idsOf(holder.items()), QStringList({"o1"}));
}

// A server that refuses is not a server that is absent. Even with the copy still on screen the
// offline flag stays off, and the server's message appears as a toast instead. With an empty
// screen the error page takes the place of the toast.
TEST_F(OpenedOrdersFixture, ARefusedFirstPageIsNoOfflineData) {
  struct Case {
    const char* name;
    QStringList shown;
    bool error;
    QStringList toasts;
  } cases[] = {
      {"orders on screen: the server's message", {"a", "b"}, false, {"Manutenção do banco"}},
      {"nothing on screen: error page", {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->remove(kCacheKey);
    // Orders get on screen through the copy here, because the only request is refused.
    if (!c.shown.isEmpty()) storeCache(*store, c.shown);
    feedback.toasts.clear();
    server.setFault(QStringLiteral("POST orders/list"),
                    StandinFault::error(500, refusal("Manutenção do banco")).once());
    loadsEnded = 0;
    auto& holder = make();
    EXPECT_EQ(idsOf(holder.items()), c.shown);
    EXPECT_FALSE(holder.isOfflineData());
    EXPECT_EQ(holder.hasError(), c.error);
    EXPECT_EQ(toastTexts(), c.toasts);
    // Runs through no toast at all in the second case; the comparison above has already checked
    // that there is none.
    for (const auto& toast : feedback.toasts)
      EXPECT_EQ(toast.options.type, zunaro::ToastOverlayTypeEnum::warn);
    holder.dispose();
  }
}

// Two loads overlap and the older one answers first. Its four unfiltered orders must not appear,
// and its end must not switch off the loading state that now belongs to the search.
TEST_F(OpenedOrdersFixture, ASupersededReplyIsDropped) {
  setServerOrders(3);
  serverRows.append(orderRow(QStringLiteral("x1")));
  auto& holder = make();
  ASSERT_EQ(holder.items().size(), 4);

  // The slow unfiltered reload answers after a search has started; the
  // search answers last.
  server.setFault(QStringLiteral("POST orders/list"), StandinFault::delay(100).once());
  QCoro::Task<void> reload = holder.loadItems(true);
  // Waits until the reload has reached the server and used up its one-time delay. Setting the next
  // fault earlier could give the reload the 600 ms meant for the search.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return server.requestCount(QStringLiteral("orders/list")) == 2; }));
  server.setFault(QStringLiteral("POST orders/list"), StandinFault::delay(600).once());
  holder.onchangeDescription(QStringLiteral("x1"));
  QCoro::Task<void> search = holder.loadItems(true);
  // The reload ends after about 100 ms, while the search still has most of its 600 ms to go.
  drive(std::move(reload));
  EXPECT_TRUE(holder.isLoading()) << "the dropped reply ended the search's loading";
  drive(std::move(search));
  EXPECT_EQ(idsOf(holder.items()), QStringList({"x1"}));
  EXPECT_FALSE(holder.isLoading());
}

// ---- the copy ------------------------------------------------------------------

TEST_F(OpenedOrdersFixture, WithASearchInForceNothingIsWritten) {
  setServerOrders(2);
  auto& holder = make();
  // Drops the copy written by the first load. Any write under the search would bring the key back.
  store->remove(kCacheKey);
  holder.onchangeDescription(QStringLiteral("o1"));
  drive(holder.loadItems(true));
  EXPECT_EQ(idsOf(holder.items()), QStringList({"o1"}));
  // A live order is appended although it does not match the search.
  const zunaro::Order order = orderOf(orderRow(QStringLiteral("z9")));
  deliver(&zunaro::DashboardStreams::newOrder, [&] { streams.publishNewOrder(order); });
  EXPECT_EQ(idsOf(holder.items()), QStringList({"o1", "z9"}));
  EXPECT_FALSE(store->containsKey(kCacheKey));
}

TEST_F(OpenedOrdersFixture, WithoutACompanyThereIsNoCopy) {
  struct Case {
    const char* name;
    // An empty optional stands for no stored user at all, which differs from a text that cannot be
    // parsed.
    std::optional<QString> user;
  } cases[] = {
      {"company 0", QStringLiteral(R"({"id":7,"company":{"id":0}})")},
      {"no user", std::nullopt},
      {"unreadable user", QStringLiteral("{not json")},
  };
  setServerOrders(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.user) {
      store->setString(QStringLiteral("user"), *c.user);
    } else {
      store->remove(QStringLiteral("user"));
    }
    // A key for company 0 is never read, written or cleared.
    store->setString(QStringLiteral("openedOrdersCache_0"), QStringLiteral("kept"));
    // Compared at the end with the keys then present, which catches a copy stored under any name.
    const QStringList keysBefore = store->getKeys();
    // First a load without a server, where a copy would show as orders; then, below, a successful
    // one, which would write a copy if there were a company.
    serverDown();
    loadsEnded = 0;
    auto& holder = make();
    EXPECT_TRUE(holder.items().isEmpty());
    EXPECT_TRUE(holder.hasError());
    serverUp();
    drive(holder.loadItems(true));
    EXPECT_EQ(holder.items().size(), 2);
    // Finds the company through the stored user. With none to be found it must leave the store
    // alone.
    zunaro::OpenedOrdersWidgetProvider::clearPersistedCache(*store);
    EXPECT_EQ(store->getKeys(), keysBefore);
    EXPECT_EQ(store->getString(QStringLiteral("openedOrdersCache_0")), QStringLiteral("kept"));
    holder.dispose();
  }
}

// All four texts lead to the error page, but only a broken structure is removed. A valid object
// whose list holds no order, such as [1,"a",null], shows nothing and stays stored.
TEST_F(OpenedOrdersFixture, AnUnreadableCopyIsRemoved) {
  struct Case {
    const char* name;
    QString stored;
    // Whether the key is gone after the load.
    bool removed;
  } cases[] = {
      {"not JSON", QStringLiteral("{\"orders\": [tr"), true},
      {"not an object", QStringLiteral("[1, 2]"), true},
      {"orders not a list", QStringLiteral(R"({"cachedAt":"x","orders":{"id":"a"}})"), true},
      {"no order in the list", QStringLiteral(R"({"cachedAt":"x","orders":[1,"a",null]})"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->setString(kCacheKey, c.stored);
    serverDown();
    loadsEnded = 0;
    auto& holder = make();
    EXPECT_TRUE(holder.items().isEmpty());
    EXPECT_TRUE(holder.hasError());
    EXPECT_EQ(!store->containsKey(kCacheKey), c.removed);
    holder.dispose();
  }
}

// One bad entry does not spoil the copy: 7 and "b" are passed over and "a" is shown. Without
// cachedAt the orders still count as offline data, only with no time to show.
TEST_F(OpenedOrdersFixture, EntriesThatAreNoOrdersAreSkippedAndTheTimeMayBeMissing) {
  store->setString(kCacheKey,
                   QStringLiteral(R"({"orders":[7,{"id":"a","order_type":"local"},"b"]})"));
  serverDown();
  auto& holder = make();
  EXPECT_EQ(idsOf(holder.items()), QStringList({"a"}));
  EXPECT_TRUE(holder.isOfflineData());
  EXPECT_FALSE(holder.cachedAt().has_value());
}

// Sends an order through the server reply, the copy and back. A field missed in either direction
// would come back as its default.
TEST_F(OpenedOrdersFixture, TheCopyKeepsTheOrdersMoneyFlags) {
  QJsonObject full = orderRow(QStringLiteral("m1"), "delivery",
                              QJsonObject{{"coupon_id", 12},
                                          {"coupon_code", "PROMO"},
                                          {"is_online_paid", true},
                                          {"delivery_value", 7.5},
                                          {"discount", 2.25}});
  serverRows = {full};
  make();
  // holder is the fixture's own handle to the one just made, whose return value was not kept.
  holder->dispose();
  // With no server the second holder can take the order only from the copy.
  serverDown();
  loadsEnded = 0;
  auto& again = make();
  ASSERT_EQ(again.items().size(), 1);
  const zunaro::Order& order = again.items()[0];
  EXPECT_EQ(order.couponId, 12);
  EXPECT_EQ(order.couponCode, "PROMO");
  EXPECT_TRUE(order.isOnlinePaid);
  // 7.5 and 2.25 have exact binary forms, so comparing with == is sound here.
  EXPECT_EQ(order.deliveryValue, 7.5);
  EXPECT_EQ(order.discount, 2.25);
  EXPECT_EQ(order.orderType, zunaro::OrderTypeEnum::delivery);
}

TEST_F(OpenedOrdersFixture, ClearingTheCopyTakesOnlyThisCompanys) {
  // The content does not matter, only which keys are left afterwards.
  store->setString(kCacheKey, QStringLiteral("{}"));
  store->setString(QStringLiteral("openedOrdersCache_2"), QStringLiteral("{}"));
  zunaro::OpenedOrdersWidgetProvider::clearPersistedCache(*store);
  EXPECT_FALSE(store->containsKey(kCacheKey));
  EXPECT_TRUE(store->containsKey(QStringLiteral("openedOrdersCache_2")));
  // Sign-out empties the user first and names the company it captured.
  setCompany(0);
  // The stored user no longer leads to a company, so the id has to be passed in. With 2 given,
  // that key is removed.
  zunaro::OpenedOrdersWidgetProvider::clearPersistedCache(*store, 2);
  EXPECT_FALSE(store->containsKey(QStringLiteral("openedOrdersCache_2")));
}

// ---- writing the copy -------------------------------------------------------------

// The copy is built and written off the UI thread: writes in quick
// succession end with the latest list on the disk, a list changed after a
// write started is not touched by it, and the next holder (another tab and
// back) starts from the latest copy.
TEST_F(OpenedOrdersFixture, QuickWritesOfTheCopyEndWithTheLatestList) {
  setServerOrders(3);
  auto& holder = make();
  QList<zunaro::Order> orders;
  // 120 orders go past the limit of 100, so the disk check also covers the cut.
  for (int i = 1; i <= 120; ++i) orders << orderOf(orderRow(QStringLiteral("q%1").arg(i)));
  // The list set, and a change that writes the copy.
  auto change = [&](const QList<zunaro::Order>& list) {
    holder.setItems(list);
    // Hands back the first order unchanged. The list stays the same, but the call leads to a
    // write, which setItems() is not relied on to do.
    holder.replaceItem(list[0]);
  };
  change(orders.mid(0, 2));
  // Starts writing q1 and q2. The second change follows without waiting, so the larger list has to
  // win whichever way the two writes overlap.
  holder.flushCache();
  change(orders);
  holder.flushCache();
  // Changed at once after the write started: only the next write sees it.
  holder.setItems(orders.mid(5, 3));
  // The file may be read only once the background writes have ended.
  store->waitForBackgroundWork();

  QStringList first100;
  for (int i = 1; i <= 100; ++i) first100 << QStringLiteral("q%1").arg(i);
  {
    // A second store opened on the same file reads what was really written, not what the first
    // store still holds in memory.
    zunaro::PreferencesStore::Options options;
    options.filePath = store->filePath();
    zunaro::PreferencesStore onDisk(options);
    const zunaro::Json* copy = onDisk.getJson(kCacheKey);
    ASSERT_NE(copy, nullptr);
    QStringList ids;
    for (const zunaro::Json& row : zunaro::Convert::valueAt(*copy, "orders").as_array())
      ids << zunaro::Convert::toStringOrEmpty(zunaro::Convert::valueAt(row, "id"));
    EXPECT_EQ(ids, first100);
  }

  change(orders.mid(0, 4));
  // No flushCache() this time: the change made just before dispose() must reach the next holder
  // all the same.
  holder.dispose();
  serverDown();
  // Returns before the load ends, so these four orders come from the copy, and the server that is
  // down cannot replace them.
  auto& next = make(false);
  EXPECT_EQ(idsOf(next.items()), QStringList({"q1", "q2", "q3", "q4"}));
}

// ---- delete ----------------------------------------------------------------------

TEST_F(OpenedOrdersFixture, AFailedDeleteBringsTheOrderBack) {
  struct Case {
    const char* name;
    StandinFault fault;
    // Left empty where the wording is not fixed; the check then asks only for some text.
    QString toast;
  } cases[] = {
      {"refusal with a message", StandinFault::error(403, refusal("Sem permissão")),
       QStringLiteral("Sem permissão")},
      {"refusal without one", StandinFault::error(403, QJsonObject{{"code", 403}}),
       QStringLiteral("Não foi possível excluir o pedido")},
      {"connection dropped", StandinFault::drop(), QString()},  // the transport's own text
  };
  setServerOrders(3);
  auto& holder = make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    // Enough for the network client's own retries of a dropped request.
    server.setFault(QStringLiteral("DELETE orders/{id}"), c.fault.repeat(3));
    // A QCoro task starts running when it is called and goes on to its first wait. The order is
    // therefore gone before the reply, although nothing has driven the task yet.
    QCoro::Task<void> removal = holder._deleteOrder(holder.items()[1]);
    // Gone at once, and from the copy too.
    EXPECT_EQ(idsOf(holder.items()), QStringList({"o1", "o3"}));
    EXPECT_EQ(cachedIds(), QStringList({"o1", "o3"}));
    drive(std::move(removal));
    // o2 is back between its neighbours, not at the end, so the next case can again delete index
    // 1.
    EXPECT_EQ(idsOf(holder.items()), QStringList({"o1", "o2", "o3"}));
    EXPECT_EQ(cachedIds(), QStringList({"o1", "o2", "o3"}));
    ASSERT_EQ(feedback.toasts.size(), 1u);
    if (c.toast.isEmpty()) {
      EXPECT_FALSE(feedback.toasts[0].message.isEmpty());
    } else {
      EXPECT_EQ(feedback.toasts[0].message, c.toast);
    }
    // Unlike the warnings of a failed load, this toast is given no type.
    EXPECT_FALSE(feedback.toasts[0].options.type.has_value());
  }
}

// o3 is taken from index 2, and then o2 closes, which leaves only o1. Putting o3 back at 2 would
// lie past the end, so the position is cut to the list size, 1, and the result is o1, o3.
TEST_F(OpenedOrdersFixture, ADeleteThatNeverGotAnAnswerBringsTheOrderBackClamped) {
  setServerOrders(3);
  auto& holder = make();
  server.setFault(QStringLiteral("DELETE orders/{id}"), StandinFault::hang().once());
  QCoro::Task<void> removal = holder._deleteOrder(holder.items()[2]);
  // Makes sure the delete is under way and unanswered before the list changes.
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.hungCount() == 1; }));
  // Meanwhile the list got shorter than the old position.
  const zunaro::Order closed =
      orderOf(orderRow(QStringLiteral("o2"), "local", {{"close_date", "2024-05-10 12:00:00"}}));
  deliver(&zunaro::DashboardStreams::orderUpdated, [&] { streams.publishOrderUpdated(closed); });
  ASSERT_EQ(idsOf(holder.items()), QStringList({"o1"}));
  // Lets the held request end without a proper reply, which counts as a failed delete.
  server.releaseHung();
  drive(std::move(removal));
  EXPECT_EQ(idsOf(holder.items()), QStringList({"o1", "o3"}));
  EXPECT_EQ(cachedIds(), QStringList({"o1", "o3"}));
  EXPECT_EQ(feedback.toasts.size(), 1u);
}

TEST_F(OpenedOrdersFixture, ASuccessfulDeleteStaysDone) {
  setServerOrders(2);
  auto& holder = make();
  // Deletes o1, the first of two.
  drive(holder._deleteOrder(holder.items()[0]));
  EXPECT_EQ(idsOf(holder.items()), QStringList({"o2"}));
  EXPECT_EQ(cachedIds(), QStringList({"o2"}));
  EXPECT_TRUE(feedback.toasts.empty());
  // The order's id is part of the path. A single request also shows that a delete that worked is
  // not sent again.
  const auto sent = server.requests(QStringLiteral("orders/o1"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].method, "DELETE");
}

}  // namespace
}  // namespace orders_test
