/*
 * Checks how four order lists react when a page load fails, using one table of cases over a shared
 * fixture. Each case opens a list with a good first page, sets a fault on the list route, then
 * reloads or asks for the next page. It then compares the error flag, the toasts, the row count
 * and the page number with the case's expectations. Loads are awaited through the loadsEnded
 * counter, which has to be zero before a list is opened. The lists are torn down after each case,
 * so one test body can go through all of them.
 */
#include "board_tabs_fixture.h"

#include "provider/order_list_screen_provider.h"
#include "utils/fire_and_forget.h"

namespace orders_test {
namespace {

using standin::StandinFault;
using testing_support::drive;

// The order lists of the board and of the closed orders screen, each against
// orders/list with its own failure rules, page 1 (over rows already listed)
// and page 2 of 50 orders.
enum class RulesList { Open, Tables, Online, Closed };

// The two refusals are both a 500 and differ only in whether the body carries a message; the third
// fault closes the connection without an answer.
enum class RulesFault { RefusedWithMessage, RefusedBare, Dropped };

StandinFault rulesFault(RulesFault fault) {
  switch (fault) {
    case RulesFault::RefusedWithMessage:
      return StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Tente mais tarde"}});
    case RulesFault::RefusedBare:
      return StandinFault::error(500, QJsonObject{{"code", 500}});
    case RulesFault::Dropped:
      break;
  }
  return StandinFault::drop();
}

// Compared letter for letter with the first line of a toast, so a change to the list's text has to
// be made here too.
const QString kRulesMoreFailed = QStringLiteral("Não foi possível carregr mais, tente novamente");
const QString kRulesNoServer = QStringLiteral("Erro de conexão com o servidor.");

class ListFailureRules : public BoardTabsFixture {
 protected:
  void TearDown() override { closeLists(); }
  // Runs after each case and again from TearDown, so it has to bear a second call: closed is null
  // by then and is skipped. The closed orders provider is disposed of before it is destroyed, and
  // both happen before the base fixture is taken down.
  void closeLists() {
    if (closed) closed->dispose();
    closed.reset();
    BoardTabsFixture::TearDown();
  }

  // Opens the list and returns once its first page has ended. The closed orders provider is built
  // here, while the other three come from the base fixture.
  zunaro::NotifierDefault& open(RulesList list) {
    switch (list) {
      case RulesList::Open:
        return make();
      case RulesList::Tables:
        return makeTables();
      case RulesList::Online:
        return makeOnline(true);
      case RulesList::Closed:
        break;
    }
    closed = std::make_unique<zunaro::ClosedOrdersScreenProvider>(
        zunaro::OrderListDeps{*api, *store, feedback, {}, logger.get()});
    // Connected before the wait below, so the end of the first load is counted in the same counter
    // as the other lists' loads.
    QObject::connect(closed.get(), &zunaro::OrderListScreenProvider::loadEnded,
                     [this] { ++loadsEnded; });
    waitForLoads(1);
    return *closed;
  }
  // Page 1 again (reset) or the next page, to its end.
  void loadAgain(RulesList list, bool firstPage) {
    // Read before the load starts, so the wait is for one more end than before, even if the load
    // finishes at once.
    const int before = loadsEnded;
    switch (list) {
      case RulesList::Open:
        fireAndForget(holder->loadItems(firstPage));
        break;
      case RulesList::Tables:
        fireAndForget(firstPage ? tables->reload() : tables->loadItems());
        break;
      case RulesList::Online:
        fireAndForget(firstPage ? online->reload() : online->loadItems());
        break;
      case RulesList::Closed:
        firstPage ? closed->reload() : closed->loadMore();
        break;
    }
    waitForLoads(before + 1);
  }
  int rowCount(RulesList list) const {
    switch (list) {
      case RulesList::Open:
        return int(holder->items().size());
      case RulesList::Tables:
        return int(tables->tables().size());
      case RulesList::Online:
        return int(online->orders().size());
      case RulesList::Closed:
        break;
    }
    return int(closed->items().size());
  }
  const zunaro::NotifierDefault& listed(RulesList list) const {
    switch (list) {
      case RulesList::Open:
        return *holder;
      case RulesList::Tables:
        return *tables;
      case RulesList::Online:
        return *online;
      case RulesList::Closed:
        break;
    }
    return *closed;
  }
  static void fireAndForget(QCoro::Task<void> task) { zunaro::fireAndForget(std::move(task)); }

  std::unique_ptr<zunaro::ClosedOrdersScreenProvider> closed;
};

TEST_F(ListFailureRules, EachListAnswersAFailedPageByItsOwnRule) {
  struct Case {
    const char* name;
    RulesList list;
    bool firstPage;
    RulesFault fault;
    bool hasError;
    QString toast;  // the first line of the one warning toast; empty: none
    // Compared for the open orders list only.
    bool offline;
  };
  const Case cases[] = {
      // The open orders keep what they show: a refusal warns, no server is
      // the offline banner; a later page warns with the list's own text.
      {"open, page 1 refused", RulesList::Open, true, RulesFault::RefusedWithMessage, false,
       "Tente mais tarde", false},
      {"open, page 1 no server", RulesList::Open, true, RulesFault::Dropped, false, {}, true},
      {"open, page 2 bare refusal", RulesList::Open, false, RulesFault::RefusedBare, false,
       kRulesMoreFailed, false},
      {"open, page 2 no server", RulesList::Open, false, RulesFault::Dropped, false, kRulesNoServer,
       false},
      // Tables and online orders: any failed page is the error view.
      {"tables, page 1 refused",
       RulesList::Tables,
       true,
       RulesFault::RefusedWithMessage,
       true,
       {},
       false},
      {"tables, page 2 refused",
       RulesList::Tables,
       false,
       RulesFault::RefusedWithMessage,
       true,
       {},
       false},
      {"tables, page 2 no server", RulesList::Tables, false, RulesFault::Dropped, true, {}, false},
      {"online, page 1 no server", RulesList::Online, true, RulesFault::Dropped, true, {}, false},
      {"online, page 2 bare refusal",
       RulesList::Online,
       false,
       RulesFault::RefusedBare,
       true,
       {},
       false},
      // Closed orders: page 1 is the error view, a later page warns.
      {"closed, page 1 refused",
       RulesList::Closed,
       true,
       RulesFault::RefusedWithMessage,
       true,
       {},
       false},
      {"closed, page 2 refused", RulesList::Closed, false, RulesFault::RefusedWithMessage, false,
       "Tente mais tarde", false},
      {"closed, page 2 bare refusal", RulesList::Closed, false, RulesFault::RefusedBare, false,
       kRulesMoreFailed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serverRows = {};
    if (c.list == RulesList::Tables) {
      for (int i = 1; i <= 50; ++i)
        serverRows.append(tableRow(QStringLiteral("t%1").arg(i), QStringLiteral("Mesa %1").arg(i)));
    } else if (c.list == RulesList::Online) {
      for (int i = 1; i <= 50; ++i) serverRows.append(onlineRow(QString::number(i), "delivery"));
    } else {
      setServerOrders(50);
    }
    loadsEnded = 0;
    open(c.list);
    // 45 of the 50 rows arrive with page 1, which leaves 5 for a second page to ask for.
    ASSERT_EQ(rowCount(c.list), 45);
    feedback.toasts.clear();
    // Set after the list has opened, so the first page succeeds and only the load under test meets
    // the fault.
    server.setFault(QStringLiteral("POST orders/list"), rulesFault(c.fault));
    loadAgain(c.list, c.firstPage);
    server.clearFaults();
    const zunaro::NotifierDefault& list = listed(c.list);
    EXPECT_EQ(list.hasError(), c.hasError);
    EXPECT_FALSE(list.isLoading());
    EXPECT_FALSE(list.isLoadingMore());
    // Rows already shown stay.
    EXPECT_EQ(rowCount(c.list), 45);
    // A failed later page is asked for again.
    EXPECT_EQ(list.pagination().page, c.firstPage ? 1 : 2);
    if (c.toast.isEmpty()) {
      EXPECT_TRUE(feedback.toasts.empty());
    } else {
      ASSERT_EQ(feedback.toasts.size(), 1u);
      // Only the text before the first line break is compared, so any further lines in the message
      // do not matter.
      EXPECT_EQ(feedback.toasts[0].message.section(QLatin1Char('\n'), 0, 0), c.toast);
      EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::warn);
    }
    if (c.list == RulesList::Open) {
      EXPECT_EQ(holder->isOfflineData(), c.offline);
    }
    // Takes down this case's lists so that the next one opens on a fresh fixture.
    closeLists();
  }
}

}  // namespace
}  // namespace orders_test
