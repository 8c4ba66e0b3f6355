/*
 * Drives an opened-orders holder through live events and direct calls, then compares its list with
 * the stored copy. Each test fills serverRows first and then calls make(), because the first load
 * runs inside it and takes those rows. Dashboard events go through deliver(), which is given the
 * signal and the call that publishes on it; hand-backs and batch marks call the holder directly.
 * Results are read twice, from holder.items() and from the cache entry, since a rule that changes
 * the list has to change the copy as well. Batch marks are the exception and stay out of the copy.
 */
#include "opened_orders_fixture.h"

namespace orders_test {
namespace {

using zunaro::DashboardStreams;
using zunaro::Order;

// Builds the extra fields laid over an order row. A key given twice keeps its last value, because
// QJsonObject::insert replaces.
QJsonObject with(std::initializer_list<QPair<QString, QJsonValue>> fields) {
  QJsonObject object;
  for (const auto& field : fields) object.insert(field.first, field.second);
  return object;
}

// Picks both the publishing call and the signal that a case goes through, since the rules for new
// and updated orders differ.
enum class Stream { created, updated };

// The list starts as c1 (counter), t1 (table in use), t2 (table to clean).
struct LiveCase {
  // Becomes the last part of the GoogleTest test name, so it may hold only letters, digits and
  // underscores and must be unique within the suite.
  const char* name;
  Stream stream;
  // Kept as JSON and turned into an Order by orderOf() inside the test body.
  QJsonObject order;
  // Ids in list order, not a set. An order that is appended must come last, and one that is
  // ignored leaves c1, t1, t2.
  QStringList expectedIds;
};

// Adds the case parameter to the shared fixture, so each case gets a fixture and a holder of its
// own and no case sees the list left by another.
class OpenedOrdersLive : public OpenedOrdersFixture,
                         public ::testing::WithParamInterface<LiveCase> {};

TEST_P(OpenedOrdersLive, AppliesTheRuleAndKeepsTheCopy) {
  const LiveCase& c = GetParam();
  // t1 is an open table by default, while t2 is closed but still needs cleaning. That gives one
  // table of each listed kind for the update cases to change.
  serverRows = {orderRow(QStringLiteral("c1")), orderRow(QStringLiteral("t1"), "table"),
                orderRow(QStringLiteral("t2"), "table",
                         with({{"is_open", false}, {"needs_cleaning", true}}))};
  auto& holder = make();
  // Stops the case here if the start differs, because the expected ids below are worked out from
  // these three.
  ASSERT_EQ(idsOf(holder.items()), QStringList({"c1", "t1", "t2"}));
  const Order order = orderOf(c.order);
  if (c.stream == Stream::created) {
    deliver(&DashboardStreams::newOrder, [&] { streams.publishNewOrder(order); });
  } else {
    deliver(&DashboardStreams::orderUpdated, [&] { streams.publishOrderUpdated(order); });
  }
  EXPECT_EQ(idsOf(holder.items()), c.expectedIds);
  // Cases that change nothing are compared too: their copy must still hold what the first load
  // wrote.
  EXPECT_EQ(cachedIds(), c.expectedIds);
}

// Changes the name and nothing else, so a replaced order keeps its id and can still be told from
// the original "Pedido ..." row.
const QJsonObject kRenamed = with({{"name", "Renomeado"}});

// New orders: an online one is listed once accepted but not while pending, a table when it is open
// or needs cleaning, and a listed id is not added twice. Updates: the online_menu origin is
// checked ahead of the leaving rules, so c1 stays although that update carries a close_date.
// Deleted, closed, canceled and archived orders leave, and so does t2 once it is neither open nor
// in need of cleaning. An unlisted open table is appended, for example t9 after t2, while an
// unlisted counter order such as c9 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Rules, OpenedOrdersLive,
    ::testing::Values(
        LiveCase{"new_counter_order_appended",
                 Stream::created,
                 orderRow("c9"),
                 {"c1", "t1", "t2", "c9"}},
        LiveCase{
            "new_pending_online_order_ignored",
            Stream::created,
            orderRow("w1", "delivery", with({{"origin", "online_menu"}, {"status", "pending"}})),
            {"c1", "t1", "t2"}},
        LiveCase{
            "new_accepted_online_order_appended",
            Stream::created,
            orderRow("w2", "delivery", with({{"origin", "online_menu"}, {"status", "accepted"}})),
            {"c1", "t1", "t2", "w2"}},
        LiveCase{"new_table_to_clean_appended",
                 Stream::created,
                 orderRow("t9", "table", with({{"is_open", false}, {"needs_cleaning", true}})),
                 {"c1", "t1", "t2", "t9"}},
        LiveCase{"new_free_table_ignored",
                 Stream::created,
                 orderRow("t9", "table", with({{"is_open", false}, {"needs_cleaning", false}})),
                 {"c1", "t1", "t2"}},
        LiveCase{"new_order_already_listed_not_doubled",
                 Stream::created,
                 orderRow("c1"),
                 {"c1", "t1", "t2"}},
        LiveCase{"updated_online_order_ignored_even_when_listed",
                 Stream::updated,
                 orderRow("c1", "local",
                          with({{"origin", "online_menu"}, {"close_date", "2024-05-10 12:00:00"}})),
                 {"c1", "t1", "t2"}},
        LiveCase{"updated_deleted_removed",
                 Stream::updated,
                 orderRow("c1", "local", with({{"deleted_at", "2024-05-10 12:00:00"}})),
                 {"t1", "t2"}},
        LiveCase{"updated_closed_removed",
                 Stream::updated,
                 orderRow("t1", "table", with({{"close_date", "2024-05-10 12:00:00"}})),
                 {"c1", "t2"}},
        LiveCase{"updated_canceled_removed",
                 Stream::updated,
                 orderRow("c1", "local", with({{"status", "canceled"}})),
                 {"t1", "t2"}},
        LiveCase{"updated_archived_removed",
                 Stream::updated,
                 orderRow("c1", "local", with({{"archived", true}})),
                 {"t1", "t2"}},
        LiveCase{"updated_table_now_free_removed",
                 Stream::updated,
                 orderRow("t2", "table", with({{"is_open", false}, {"needs_cleaning", false}})),
                 {"c1", "t1"}},
        LiveCase{"updated_open_table_not_listed_appended",
                 Stream::updated,
                 orderRow("t9", "table"),
                 {"c1", "t1", "t2", "t9"}},
        LiveCase{"updated_counter_order_not_listed_ignored",
                 Stream::updated,
                 orderRow("c9"),
                 {"c1", "t1", "t2"}},
        LiveCase{"updated_listed_order_replaced_in_place",
                 Stream::updated,
                 orderRow("t1", "table", kRenamed),
                 {"c1", "t1", "t2"}}),
    [](const ::testing::TestParamInfo<LiveCase>& info) { return std::string(info.param.name); });

// The table of cases compares ids only, which an update that was silently dropped would also
// satisfy. Here the new name proves that the entry itself was exchanged.
TEST_F(OpenedOrdersFixture, AnUpdatedOrderTakesTheListEntrysPlace) {
  serverRows = {orderRow(QStringLiteral("c1")), orderRow(QStringLiteral("c2"))};
  auto& holder = make();
  const Order renamed = orderOf(orderRow(QStringLiteral("c2"), "local", kRenamed));
  deliver(&DashboardStreams::orderUpdated, [&] { streams.publishOrderUpdated(renamed); });
  // Guards the index below: items()[1] needs two entries.
  ASSERT_EQ(holder.items().size(), 2);
  EXPECT_EQ(holder.items()[1].name, "Renomeado");
  // Taken by value, so the row outlives the temporary cache entry it is read from. Index 1 is the
  // same position as in the list.
  const zunaro::Json stored = zunaro::Convert::valueAt(*cacheEntry(), "orders").as_array()[1];
  EXPECT_EQ(zunaro::Convert::toStringOrEmpty(zunaro::Convert::valueAt(stored, "name")),
            "Renomeado");
}

// The event names its order by id, so of two tables only t2 may change. Pending flag, call id and
// time all move to the order, and the flag reaches the copy too.
TEST_F(OpenedOrdersFixture, AWaiterCallMarksItsOrder) {
  serverRows = {orderRow(QStringLiteral("t1"), "table"), orderRow(QStringLiteral("t2"), "table")};
  auto& holder = make();
  zunaro::WaiterCallChangedEvent call;
  call.orderId = QStringLiteral("t2");
  call.pending = true;
  call.callId = 44;
  call.waiterCallCreatedAt = QDateTime(QDate(2024, 5, 10), QTime(11, 58), Qt::UTC);
  deliver(&DashboardStreams::waiterCallChanged, [&] { streams.publishWaiterCallChanged(call); });
  // t1 comes first in the list, so marking by position instead of id would show here.
  EXPECT_FALSE(holder.items()[0].waiterCallPending);
  EXPECT_TRUE(holder.items()[1].waiterCallPending);
  EXPECT_EQ(holder.items()[1].waiterCallId, 44);
  EXPECT_EQ(holder.items()[1].waiterCallCreatedAt, call.waiterCallCreatedAt);
  const zunaro::Json stored = zunaro::Convert::valueAt(*cacheEntry(), "orders").as_array()[1];
  EXPECT_TRUE(zunaro::Convert::toBool(zunaro::Convert::valueAt(stored, "waiter_call_pending")));

  // A call for an order not on this tab changes nothing.
  call.orderId = QStringLiteral("zz");
  // A new call id makes a wrong match visible: t2 would then show 45 instead of 44.
  call.callId = 45;
  deliver(&DashboardStreams::waiterCallChanged, [&] { streams.publishWaiterCallChanged(call); });
  EXPECT_EQ(holder.items()[1].waiterCallId, 44);
}

// dispose() must give up all three subscriptions. The streams belong to the fixture and outlive
// the holder's use, so a listener left behind would still be called for later events.
TEST_F(OpenedOrdersFixture, ADisposedHolderNoLongerListens) {
  serverRows = {orderRow(QStringLiteral("c1"))};
  auto& holder = make();
  holder.dispose();
  EXPECT_FALSE(streams.hasNewOrderListener());
  EXPECT_FALSE(streams.hasOrderUpdatedListener());
  EXPECT_FALSE(streams.hasWaiterCallChangedListener());
}

// replaceItem() follows the leaving rules of the update stream, with one difference in what it
// adds: an order that is not listed is never appended and causes no write.
TEST_F(OpenedOrdersFixture, TheOrderViewsHandBackReplacesOrRemoves) {
  struct Case {
    const char* name;
    QJsonObject order;
    QStringList expectedIds;
    // Says whether the call is expected to write the copy. When false, the copy removed before the
    // call must still be absent afterwards.
    bool written{true};
  } cases[] = {
      {"still open: replaced", orderRow("c2", "local", kRenamed), {"c1", "c2", "c3"}},
      {"closed: removed",
       orderRow("c2", "local", with({{"close_date", "2024-05-10 12:00:00"}})),
       {"c1", "c3"}},
      {"archived: removed", orderRow("c2", "local", with({{"archived", true}})), {"c1", "c3"}},
      {"canceled: removed", orderRow("c2", "local", with({{"status", "canceled"}})), {"c1", "c3"}},
      {"not listed: nothing", orderRow("c9"), {"c1", "c2", "c3"}, false},
  };
  serverRows = {orderRow(QStringLiteral("c1")), orderRow(QStringLiteral("c2")),
                orderRow(QStringLiteral("c3"))};
  auto& holder = make();
  // Snapshot of the loaded list. Every case starts from it, so a removal in one case does not
  // carry over to the next.
  const QList<Order> loaded = holder.items();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holder.setItems(loaded);
    // With the key gone, whatever cachedIds() finds was written by the replaceItem() call that
    // follows.
    store->remove(QStringLiteral("openedOrdersCache_1"));
    holder.replaceItem(orderOf(c.order));
    EXPECT_EQ(idsOf(holder.items()), c.expectedIds);
    EXPECT_EQ(cachedIds(), c.written ? c.expectedIds : QStringList());
  }
  // The last case was the unlisted c9, run on the restored list, so c2 still has its first name.
  // The next call then shows that replacing changes the content and not just the id.
  EXPECT_EQ(holder.items()[1].name, "Pedido c2");
  holder.replaceItem(orderOf(orderRow(QStringLiteral("c2"), "local", kRenamed)));
  EXPECT_EQ(holder.items()[1].name, "Renomeado");
}

// Holding an order starts batch mode with that order marked, and tapping through selectOrder()
// toggles marks. Holding again, or cancelSelection(), leaves the mode and drops the marks.
TEST_F(OpenedOrdersFixture, BatchModeMarksAndClears) {
  serverRows = {orderRow(QStringLiteral("c1")), orderRow(QStringLiteral("c2")),
                orderRow(QStringLiteral("c3"))};
  auto& holder = make();
  // Taken before the first mark, to be compared as a whole with the entry after marking.
  const std::optional<zunaro::Json> before = cacheEntry();
  ASSERT_TRUE(before.has_value());

  holder.onHoldOrder(holder.items()[1]);
  EXPECT_TRUE(holder.isSelecting());
  EXPECT_EQ(idsOf(holder.selectedOrders()), QStringList({"c2"}));
  holder.selectOrder(holder.items()[2]);
  holder.selectOrder(holder.items()[0]);
  // Marked in the order c2, c3, c1 but handed back as c1, c2, c3: the result follows the list, not
  // the taps.
  EXPECT_EQ(idsOf(holder.selectedOrders()), QStringList({"c1", "c2", "c3"}));
  // A second tap takes the mark off again, so three marks become two and the mode stays on.
  holder.selectOrder(holder.items()[1]);
  EXPECT_EQ(holder.selectedCount(), 2);
  // Marks are never part of the copy.
  EXPECT_EQ(cacheEntry(), before);

  // c1 and c3 are still marked at this point. Holding any order while selecting ends the mode
  // instead of adding a mark.
  holder.onHoldOrder(holder.items()[0]);
  EXPECT_FALSE(holder.isSelecting());
  EXPECT_EQ(holder.selectedCount(), 0);

  // Starts over with two marks, so cancelSelection() has something to clear.
  holder.onHoldOrder(holder.items()[2]);
  holder.selectOrder(holder.items()[0]);
  holder.cancelSelection();
  EXPECT_FALSE(holder.isSelecting());
  EXPECT_EQ(holder.selectedCount(), 0);
}

}  // namespace
}  // namespace orders_test
