#include "board_tabs_fixture.h"

namespace orders_test {
namespace {

using standin::StandinFault;
using testing_support::drive;

using TablesTab = BoardTabsFixture;

// Starts from an empty array and numbers ids by position, so {"Mesa 1", "Mesa 2"} become t1 and
// t2. The cases below address rows by these ids, so reordering the names changes which table a
// case hits.
void serveTables(QJsonArray& rows, const QStringList& names) {
  rows = {};
  int id = 1;
  for (const QString& name : names) rows.append(tableRow(QStringLiteral("t%1").arg(id++), name));
}

// ---- request ----------------------------------------------------------------------

TEST_F(TablesTab, TheListRequestIsTheFreeTablesInNameOrder) {
  struct Case {
    const char* name;
    QString search;
    // Compared as whole text, so an extra key or a different key order fails. Without a search the
    // "name" key is absent, not sent empty.
    const char* body;
  } cases[] = {
      {"no search",
       {},
       R"({"page":1,"per_page":45,"origin":"SYSTEM","order_types":["table"],"is_open":false,)"
       R"("sort_by":"alphabetical"})"},
      {"a search by name", QStringLiteral("Mesa 1"),
       R"({"page":1,"per_page":45,"origin":"SYSTEM","order_types":["table"],"is_open":false,)"
       R"("name":"Mesa 1","sort_by":"alphabetical"})"},
  };
  // The board's own sort order never reaches this tab.
  store->setString(QStringLiteral("orderSortType"), QStringLiteral("tablesFirst"));
  auto& holder = makeTables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::OrderFilter filter = holder.filter();
    filter.name = c.search;
    // The filter asks for another order as well as the stored preference; the body must still say
    // alphabetical, which shows the tab overrides both.
    filter.sortBy = zunaro::OrderSortType::tablesFirst;
    drive(holder.searchFilter(filter));
    EXPECT_EQ(bodyOf(server.lastRequest()), QString::fromUtf8(c.body));
  }
  // The earliest list request is the holder's own first load, made before the loop, and it must
  // match the body without a search.
  EXPECT_EQ(bodyOf(server.requests(QStringLiteral("orders/list")).first()),
            QString::fromUtf8(cases[0].body));
}

TEST_F(TablesTab, ASupersededSearchReplyIsDropped) {
  serveTables(serverRows,
              {QStringLiteral("Mesa 1"), QStringLiteral("Mesa 2"), QStringLiteral("Varanda 1")});
  auto& holder = makeTables();
  zunaro::OrderFilter slow = holder.filter();
  slow.name = QStringLiteral("Mesa");
  zunaro::OrderFilter fast = holder.filter();
  fast.name = QStringLiteral("Varanda");
  // Set after makeTables, since the fault works once and the first load would otherwise use it up.
  server.setFault(QStringLiteral("POST orders/list"), StandinFault::delay(400).once());
  // A QCoro task starts running when called, so the slow search goes out first and takes the
  // delay; the fast one is answered normally.
  QCoro::Task<void> first = holder.searchFilter(slow);
  QCoro::Task<void> second = holder.searchFilter(fast);
  drive(std::move(second));
  EXPECT_EQ(namesOf(holder.tables()), QStringList{QStringLiteral("Varanda 1")});
  // The newer search alone decides the loading state: it is already false while the older reply is
  // still held back.
  EXPECT_FALSE(holder.isLoading());
  // The older reply arrives afterwards and changes nothing.
  drive(std::move(first));
  EXPECT_EQ(namesOf(holder.tables()), QStringList{QStringLiteral("Varanda 1")});
  EXPECT_FALSE(holder.isLoading());
  EXPECT_FALSE(holder.hasError());
}

TEST_F(TablesTab, AFailedLoadShowsTheErrorAndARetryClearsIt) {
  serveTables(serverRows, {QStringLiteral("Mesa 1")});
  // Has to precede makeTables so that the first load is the one that fails. Being spent by then,
  // it lets the reload through.
  server.setFault(QStringLiteral("POST orders/list"),
                  StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  auto& holder = makeTables();
  EXPECT_TRUE(holder.hasError());
  EXPECT_FALSE(holder.isLoading());
  drive(holder.reload());
  EXPECT_FALSE(holder.hasError());
  EXPECT_EQ(namesOf(holder.tables()), QStringList{QStringLiteral("Mesa 1")});
}

// ---- live events --------------------------------------------------------------------

TEST_F(TablesTab, LiveEventsKeepTheFreeTablesInPlaceAndInNameOrder) {
  using Extra = QJsonObject;
  // Ids t1, t2 and t3 are the listed Mesa 1, Mesa 2 and Varanda; n ids are not listed. Plain
  // character order would put "Mesa 10" before "Mesa 2" and "mesa 15" after "Varanda". Position is
  // worked out on entry only: t1 renamed to "Zeta" stays first.
  struct Case {
    const char* name;
    bool updated;  // orderUpdated, else newOrder
    QJsonObject order;
    QStringList expected;
  } cases[] = {
      {"a freed table goes where people count it: Mesa 10 after Mesa 2",
       true,
       tableRow("n1", "Mesa 10"),
       {"Mesa 1", "Mesa 2", "Mesa 10", "Varanda"}},
      {"case folded before comparing",
       false,
       tableRow("n2", "mesa 15"),
       {"Mesa 1", "Mesa 2", "mesa 15", "Varanda"}},
      {"accents folded before comparing",
       false,
       tableRow("n7", "Mésa 1A"),
       {"Mesa 1", "Mésa 1A", "Mesa 2", "Varanda"}},
      {"a name greater than all goes last",
       false,
       tableRow("n3", "Zona 1"),
       {"Mesa 1", "Mesa 2", "Varanda", "Zona 1"}},
      {"a name smaller than all goes first",
       true,
       tableRow("n4", "Area 1"),
       {"Area 1", "Mesa 1", "Mesa 2", "Varanda"}},
      {"a listed table renamed stays where it is",
       true,
       tableRow("t1", "Zeta"),
       {"Zeta", "Mesa 2", "Varanda"}},
      {"a listed table opened leaves",
       true,
       tableRow("t2", "Mesa 2", Extra{{"is_open", true}}),
       {"Mesa 1", "Varanda"}},
      {"a listed table closed leaves",
       true,
       tableRow("t2", "Mesa 2", Extra{{"close_date", "2024-05-10 12:00:00"}}),
       {"Mesa 1", "Varanda"}},
      {"a listed table deleted leaves",
       true,
       tableRow("t2", "Mesa 2", Extra{{"deleted_at", "2024-05-10 12:00:00"}}),
       {"Mesa 1", "Varanda"}},
      {"a listed table archived leaves",
       true,
       tableRow("t2", "Mesa 2", Extra{{"archived", true}}),
       {"Mesa 1", "Varanda"}},
      {"a listed table canceled leaves",
       true,
       tableRow("t2", "Mesa 2", Extra{{"status", "canceled"}}),
       {"Mesa 1", "Varanda"}},
      {"a table opened elsewhere that was not listed changes nothing",
       false,
       tableRow("n5", "Mesa 3", Extra{{"is_open", true}}),
       {"Mesa 1", "Mesa 2", "Varanda"}},
      {"another type never enters",
       false,
       orderRow("n6", "delivery", Extra{{"is_open", false}}),
       {"Mesa 1", "Mesa 2", "Varanda"}},
      {"an online-menu table never enters",
       true,
       tableRow("n7", "Mesa 6", Extra{{"origin", "online_menu"}}),
       {"Mesa 1", "Mesa 2", "Varanda"}},
      {"an online-menu event never removes a listed table",
       true,
       tableRow("t1", "Mesa 1", Extra{{"origin", "online_menu"}, {"is_open", true}}),
       {"Mesa 1", "Mesa 2", "Varanda"}},
      {"a counter order with a listed id never removes it",
       true,
       orderRow("t1", "local", Extra{{"is_open", true}}),
       {"Mesa 1", "Mesa 2", "Varanda"}},
  };
  serveTables(serverRows,
              {QStringLiteral("Mesa 1"), QStringLiteral("Mesa 2"), QStringLiteral("Varanda")});
  auto& holder = makeTables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reads the three rows again, undoing what the previous case inserted, renamed or removed.
    drive(holder.reload());
    ASSERT_EQ(holder.tables().size(), 3);
    const zunaro::Order order = orderOf(c.order);
    // Both signals can insert a table: an update may be about one that was occupied, and so
    // unlisted, until now.
    if (c.updated) {
      deliver(&zunaro::DashboardStreams::orderUpdated, [&] { streams.publishOrderUpdated(order); });
    } else {
      deliver(&zunaro::DashboardStreams::newOrder, [&] { streams.publishNewOrder(order); });
    }
    EXPECT_EQ(namesOf(holder.tables()), c.expected);
  }
}

// Unlike a live event, an order handed back never enters the list: t9 is free yet is ignored
// because its id is not there. A listed id is replaced while free and removed otherwise.
TEST_F(TablesTab, TheOrderViewsHandBackReplacesOrRemoves) {
  using Extra = QJsonObject;
  struct Case {
    const char* name;
    QJsonObject order;
    QStringList expected;
  } cases[] = {
      {"still free: replaced in place",
       tableRow("t1", "Mesa 1 (janela)"),
       {"Mesa 1 (janela)", "Mesa 2"}},
      {"opened in the order view: gone",
       tableRow("t1", "Mesa 1", Extra{{"is_open", true}}),
       {"Mesa 2"}},
      {"closed: gone",
       tableRow("t2", "Mesa 2", Extra{{"close_date", "2024-05-10 12:00:00"}}),
       {"Mesa 1"}},
      {"canceled: gone", tableRow("t2", "Mesa 2", Extra{{"status", "canceled"}}), {"Mesa 1"}},
      {"not listed: nothing", tableRow("t9", "Mesa 9"), {"Mesa 1", "Mesa 2"}},
  };
  serveTables(serverRows, {QStringLiteral("Mesa 1"), QStringLiteral("Mesa 2")});
  auto& holder = makeTables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive(holder.reload());
    holder.updateOrder(orderOf(c.order));
    EXPECT_EQ(namesOf(holder.tables()), c.expected);
  }
}

// The flag tells a new table from an edit. "Mesa 0" would sort first by name but is appended last,
// and the second report with id n1 finds it listed and adds no duplicate.
TEST_F(TablesTab, TheSheetsReportReplacesAppendsOrReloads) {
  serveTables(serverRows, {QStringLiteral("Mesa 1"), QStringLiteral("Mesa 2")});
  auto& holder = makeTables();
  // An edit of a listed table.
  holder.onRegisterSaved(orderOf(tableRow("t2", "Mesa 2B")), false);
  EXPECT_EQ(namesOf(holder.tables()), QStringList({"Mesa 1", "Mesa 2B"}));
  // A new table goes last, once.
  holder.onRegisterSaved(orderOf(tableRow("n1", "Mesa 0")), true);
  holder.onRegisterSaved(orderOf(tableRow("n1", "Mesa 0")), true);
  EXPECT_EQ(namesOf(holder.tables()), QStringList({"Mesa 1", "Mesa 2B", "Mesa 0"}));
  // An edit of a table no longer listed adds nothing.
  holder.onRegisterSaved(orderOf(tableRow("n2", "Mesa 5")), false);
  EXPECT_EQ(holder.tables().size(), 3);
  // Saved without an answer: the list is read again from the first page.
  const int before = server.requestCount(QStringLiteral("orders/list"));
  holder.onRegisterSaved(std::nullopt, true);
  waitForLoads(2);
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/list")), before + 1);
  // The local edits are gone because the server rows never contained them, which shows the list
  // was replaced and not merged.
  EXPECT_EQ(namesOf(holder.tables()), QStringList({"Mesa 1", "Mesa 2"}));
}

// ---- delete ------------------------------------------------------------------------

TEST_F(TablesTab, AFailedDeleteBringsTheTableBackInItsPlace) {
  struct Case {
    const char* name;
    StandinFault fault;
    // Expected message; empty means the wording is not fixed and only its presence is checked.
    QString toast;
  } cases[] = {
      {"refusal with a message",
       StandinFault::error(403, QJsonObject{{"code", 403}, {"message", "Mesa com consumo"}}),
       QStringLiteral("Mesa com consumo")},
      {"refusal without one", StandinFault::error(403, QJsonObject{{"code", 403}}),
       QStringLiteral("Não foi possível excluir o pedido")},
      {"connection dropped", StandinFault::drop(), QString()},  // the transport's own text
  };
  serveTables(serverRows,
              {QStringLiteral("Mesa 1"), QStringLiteral("Mesa 2"), QStringLiteral("Mesa 3")});
  auto& holder = makeTables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    // Enough for the network client's own retries of a dropped request.
    server.setFault(QStringLiteral("DELETE orders/{id}"), c.fault.repeat(3));
    // Deletes the middle row, so putting it back at either end would fail the check below.
    QCoro::Task<void> removal = holder._deleteOrder(holder.tables()[1]);
    // The row leaves before the task is driven, without waiting for the server's answer.
    EXPECT_EQ(namesOf(holder.tables()), QStringList({"Mesa 1", "Mesa 3"}));
    drive(std::move(removal));
    // This also resets the list for the next case, as the loop never reloads.
    EXPECT_EQ(namesOf(holder.tables()), QStringList({"Mesa 1", "Mesa 2", "Mesa 3"}));
    // Stops the test here if there is no toast, since the lines below index the first one.
    ASSERT_EQ(feedback.toasts.size(), 1u);
    if (c.toast.isEmpty()) {
      EXPECT_FALSE(feedback.toasts[0].message.isEmpty());
    } else {
      EXPECT_EQ(feedback.toasts[0].message, c.toast);
    }
    EXPECT_FALSE(feedback.toasts[0].options.type.has_value());
  }
}

TEST_F(TablesTab, ASuccessfulDeleteStaysDone) {
  serveTables(serverRows, {QStringLiteral("Mesa 1"), QStringLiteral("Mesa 2")});
  auto& holder = makeTables();
  drive(holder._deleteOrder(holder.tables()[0]));
  EXPECT_EQ(namesOf(holder.tables()), QStringList{QStringLiteral("Mesa 2")});
  EXPECT_TRUE(feedback.toasts.empty());
  // t1 is the first served row; exactly one request for it means the delete was neither repeated
  // nor followed by a read of that order.
  EXPECT_EQ(server.requests(QStringLiteral("orders/t1")).size(), 1);
}

}  // namespace
}  // namespace orders_test
