// The order board's three tabs pulled down as a user drags them, on the
// dashboard that the sign-in opens: each starts its paging over from page
// 1 with the search in force, shows its loading body until the page has
// landed, pulls the same way on its empty page, and the open and online
// orders tabs' loads stop the new-order sound.
#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "pages/dashboard/dashboard_screen.h"
#include "pages/order/online_order_widget.h"
#include "pages/order/tables_order_widget.h"
#include "provider/dashboard_screen_provider.h"
#include "provider/online_order_widget_provider.h"
#include "provider/opened_orders_widget_provider.h"
#include "provider/tables_order_widget_provider.h"
#include "routes/route_page.h"
#include "service/live/order_websocket_handler.h"
#include "standin_orders.h"
#include "support/fake_plugins.h"
#include "support/standin_scope_fixture.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/my_tab_widget.h"
#include "widgets/kit/search_box.h"
#include "widgets/orders/opened_orders_widget.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"

namespace board_pull_test {
namespace {

using standin::StandinFault;
using zunaro::DashboardScreen;
using zunaro::NotifierDefault;
using zunaro::OnlineOrderWidget;
using zunaro::OpenedOrdersWidget;
using zunaro::OrderGridView;
using zunaro::TablesOrderWidget;

constexpr int kPageSize = 45;

// A user's drag down from near the top of `area`: pressed there, moved
// down in steps and let go `distance` lower, each event sent to the widget
// under the pointer as the window sends it.
void dragDown(QWidget* area, int distance = 120) {
  const QPoint start(area->width() / 2, 24);
  QWidget* target = area->childAt(start);
  if (target == nullptr) target = area;
  const QPoint at = target->mapFrom(area, start);
  QTest::mousePress(target, Qt::LeftButton, {}, at);
  for (int step = 20; step < distance; step += 20) QTest::mouseMove(target, at + QPoint(0, step));
  QTest::mouseRelease(target, Qt::LeftButton, {}, at + QPoint(0, distance));
}

// Types `text` key by key over what the field holds.
void typeOver(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, text);
}

// One tab as the test drives it.
struct Tab {
  QWidget* page{};
  OrderGridView* grid{};
  NotifierDefault* holder{};
  QLineEdit* search{};
  std::function<void()> runSearch;  // "buscar" (or Enter)
  std::function<bool()> loadingShown;
  std::function<QWidget*()> emptyShown;  // null while the empty page is not shown
  std::function<int()> rows;
  zunaro::ListPages* pages{};
  QWidget* filter{};  // the search's bar or card
};

// The page shown while it is the error page, else null.
QWidget* errorShown(const Tab& tab) {
  return tab.pages->shownPage() == zunaro::ListPage::error ? tab.pages->currentWidget() : nullptr;
}

class BoardPullFixture : public testing_support::StandinWindowFixture {
 protected:
  BoardPullFixture() : StandinWindowFixture(QSize(1280, 800)) { options.timeout = std::nullopt; }

  void addToScope() override {
    registrar.registerPlugin(zunaro::AudioPlayerPlugin::kRegistrationName,
                             std::make_unique<testing_support::FakeAudioPlayer>());
  }

  // The owner signed in, on the dashboard the start sequence opens, with
  // the online orders tab offered.
  DashboardScreen* openDashboard() {
    signIn();
    zunaro::User user = auth->user();
    user.company.configuration.showOnlineMenu = true;
    user.company.configuration.acceptOnlineOrders = true;
    user.company.configuration.autoAcceptDeliveryOrders = false;
    auth->setUser(user);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return navigation().currentRouteName() == QStringLiteral("/dashboard"); }, 8000));
    if (navigation().currentPage() == nullptr) return nullptr;
    return qobject_cast<DashboardScreen*>(navigation().currentPage()->screen());
  }

  // `count` more orders of the company, each named "Puxar <n>" and shaped
  // for the tab under test.
  void addOrders(int count, const std::function<void(QJsonObject&)>& shape) {
    standin::StandinOrders& orders = server.orders();
    const qsizetype before = orders.ids(1).size();
    orders.generate(1, count);
    const QStringList ids = orders.ids(1).mid(before);
    for (qsizetype i = 0; i < ids.size(); ++i) {
      QJsonObject order = orders.order(ids.at(i));
      order.insert(QStringLiteral("name"), QStringLiteral("Puxar %1").arg(i + 1));
      shape(order);
      orders.replace(order);
    }
  }

  Tab tabOn(DashboardScreen& dashboard, int page) {
    Tab tab;
    tab.page = dashboard.currentPage();
    if (auto* opened = qobject_cast<OpenedOrdersWidget*>(tab.page)) {
      tab.grid = opened->grid();
      tab.holder = opened->holder();
      tab.search = opened->searchField()->lineEdit();
      tab.runSearch = [field = tab.search] { QTest::keyClick(field, Qt::Key_Return); };
      tab.loadingShown = [opened] { return opened->body() == zunaro::ListPage::loading; };
      tab.emptyShown = [opened]() -> QWidget* {
        if (opened->body() != zunaro::ListPage::empty) return nullptr;
        return opened->findChild<QWidget*>(QStringLiteral("emptyPage"));
      };
      tab.rows = [opened] { return int(opened->holder()->items().size()); };
      tab.pages = opened->pages();
      tab.filter = opened->findChild<QWidget*>(QStringLiteral("openedOrdersFilterBar"));
    } else if (auto* tables = qobject_cast<TablesOrderWidget*>(tab.page)) {
      tab.grid = tables->grid();
      tab.holder = dashboard.tablesProvider();
      tab.search = tables->searchBox()->input()->lineEdit();
      tab.runSearch = [tables] { QTest::mouseClick(tables->searchButton(), Qt::LeftButton); };
      tab.loadingShown = [tables] { return tables->skeleton()->isVisible(); };
      tab.emptyShown = [tables]() -> QWidget* {
        return tables->emptyView()->isVisible() ? tables->emptyView() : nullptr;
      };
      tab.rows = [holder = dashboard.tablesProvider()] { return int(holder->tables().size()); };
      tab.pages = tables->pages();
      tab.filter = tables->filterCard();
    } else if (auto* online = qobject_cast<OnlineOrderWidget*>(tab.page)) {
      tab.grid = online->grid();
      tab.holder = dashboard.onlineProvider();
      tab.search = online->searchBox()->input()->lineEdit();
      tab.runSearch = [online] { QTest::mouseClick(online->searchButton(), Qt::LeftButton); };
      tab.loadingShown = [online] {
        return online->skeleton() != nullptr && online->skeleton()->isVisible();
      };
      tab.emptyShown = [online]() -> QWidget* {
        return online->emptyView()->isVisible() ? online->emptyView() : nullptr;
      };
      tab.rows = [holder = dashboard.onlineProvider()] { return int(holder->orders().size()); };
      tab.pages = online->pages();
      tab.filter = online->filterCard();
    }
    EXPECT_NE(tab.grid, nullptr) << "page " << page;
    return tab;
  }

  QList<standin::StandinRequest> listRequests() const {
    return server.requests(QStringLiteral("orders/list"));
  }
  bool waitForRequests(qsizetype count) {
    return QTest::qWaitFor([&] { return listRequests().size() >= count; }, 5000);
  }
  zunaro::OrderWebSocketHandler& handler() { return scope.get<zunaro::OrderWebSocketHandler>(); }

  // Waits for the load under way to end, checking at every turn that the
  // tab shows its loading body for as long as its holder loads. False when
  // it did not end, or the loading body went first.
  bool loadingShownUntilTheLoadEnds(const Tab& tab) {
    bool shownThroughout = true;
    const bool ended = QTest::qWaitFor(
        [&] {
          if (tab.holder->isLoading() && !tab.loadingShown()) shownThroughout = false;
          return !tab.holder->isLoading();
        },
        5000);
    return ended && shownThroughout;
  }
};

TEST_F(BoardPullFixture,
       EachTabPulledDownLoadsPageOneAgainWithItsSearchAndShowsTheLoadUntilItEnds) {
  struct Case {
    const char* name;
    int page;
    std::function<void(QJsonObject&)> shape;
    bool stopsSound;
  };
  const Case cases[] = {
      {"open orders", 0, [](QJsonObject&) {}, true},
      {"free tables", 1,
       [](QJsonObject& order) {
         order.insert(QStringLiteral("order_type"), QStringLiteral("table"));
         order.insert(QStringLiteral("origin"), QStringLiteral("system"));
         order.insert(QStringLiteral("is_open"), false);
       },
       false},
      {"online orders", 2,
       [](QJsonObject& order) {
         order.insert(QStringLiteral("order_type"), QStringLiteral("delivery"));
         order.insert(QStringLiteral("origin"), QStringLiteral("online_menu"));
         order.insert(QStringLiteral("status"), QStringLiteral("pending"));
       },
       true},
  };
  for (const Case& c : cases) addOrders(60, c.shape);
  DashboardScreen* dashboard = openDashboard();
  ASSERT_NE(dashboard, nullptr);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.page != 0) QTest::mouseClick(dashboard->tab(c.page), Qt::LeftButton);
    ASSERT_EQ(dashboard->provider().page(), c.page);
    Tab tab = tabOn(*dashboard, c.page);
    ASSERT_NE(tab.grid, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.grid->isVisible() && tab.rows() > 0; }, 5000));

    // The search in force: "Puxar", searched from page 1.
    qsizetype sent = listRequests().size();
    typeOver(tab.search, QStringLiteral("Puxar"));
    tab.runSearch();
    ASSERT_TRUE(waitForRequests(sent + 1));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !tab.holder->isLoading() && tab.rows() == kPageSize; }, 5000));

    // Page 2, at the grid's end.
    QScrollBar* bar = tab.grid->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 5000));
    sent = listRequests().size();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitForRequests(sent + 1));
    EXPECT_EQ(listRequests().constLast().field(QStringLiteral("page")).toInt(), 2);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !tab.holder->isLoadingMore() && tab.rows() > kPageSize; }, 5000));

    // A pending online order sounds; every load of the open and the online
    // orders tab stops it, the tables tab leaves it.
    zunaro::JsonObject arriving;
    arriving["id"] = c.name;
    arriving["origin"] = "online_menu";
    arriving["status"] = "pending";
    arriving["order_type"] = "delivery";
    zunaro::JsonObject event;
    event["order"] = arriving;
    handler().handleOrderCreated(zunaro::Json(event));
    ASSERT_TRUE(handler().isPlaying());

    // Back at the top, dragged down: page 1 again, the search kept, the
    // loading body shown until the slow reply has landed.
    bar->setValue(0);
    server.setFault(QStringLiteral("POST orders/list"), StandinFault::delay(300).once());
    sent = listRequests().size();
    dragDown(tab.grid->viewport());
    // The drag began on a card: it neither opens nor holds it.
    for (QTimer* timer : tab.grid->findChildren<QTimer*>())
      EXPECT_FALSE(timer->isActive() && timer->interval() == 500) << "a long press under way";
    ASSERT_TRUE(waitForRequests(sent + 1));
    const standin::StandinRequest pulled = listRequests().constLast();
    EXPECT_EQ(pulled.field(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(pulled.field(QStringLiteral("name")).toString(), "Puxar");
    EXPECT_TRUE(tab.loadingShown());
    EXPECT_TRUE(loadingShownUntilTheLoadEnds(tab));
    EXPECT_FALSE(tab.loadingShown());
    EXPECT_TRUE(tab.grid->isVisible());
    EXPECT_EQ(tab.rows(), kPageSize);
    EXPECT_EQ(listRequests().size(), sent + 1);
    EXPECT_EQ(handler().isPlaying(), !c.stopsSound);
    EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("/dashboard"));

    // A search that finds nothing leaves the empty page, shorter than the
    // screen; it pulls the same way, with that search.
    sent = listRequests().size();
    typeOver(tab.search, QStringLiteral("Nenhum"));
    tab.runSearch();
    ASSERT_TRUE(waitForRequests(sent + 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.emptyShown() != nullptr; }, 5000));
    sent = listRequests().size();
    dragDown(tab.emptyShown());
    ASSERT_TRUE(waitForRequests(sent + 1));
    EXPECT_EQ(listRequests().constLast().field(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(listRequests().constLast().field(QStringLiteral("name")).toString(), "Nenhum");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !tab.holder->isLoading() && tab.emptyShown() != nullptr; }, 5000));
    EXPECT_EQ(listRequests().size(), sent + 1);
  }
}

TEST_F(BoardPullFixture, EachTabsErrorPageShowsUnderItsSearchAndPullsPageOneAgain) {
  DashboardScreen* dashboard = openDashboard();
  ASSERT_NE(dashboard, nullptr);
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    if (page != 0) QTest::mouseClick(dashboard->tab(page), Qt::LeftButton);
    ASSERT_EQ(dashboard->provider().page(), page);
    Tab tab = tabOn(*dashboard, page);
    ASSERT_NE(tab.pages, nullptr);
    ASSERT_NE(tab.filter, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab.holder->isLoading(); }, 5000));

    // A search that finds nothing, then a pull that fails: the error page,
    // with the search above it to change and run again.
    qsizetype sent = listRequests().size();
    typeOver(tab.search, QStringLiteral("Nenhum"));
    tab.runSearch();
    ASSERT_TRUE(waitForRequests(sent + 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.emptyShown() != nullptr; }, 5000));
    server.setFault(QStringLiteral("POST orders/list"),
                    StandinFault::error(400, QJsonObject{{"message", "Falhou"}}).once());
    dragDown(tab.emptyShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorShown(tab) != nullptr; }, 5000));
    EXPECT_TRUE(errorShown(tab)->isVisible());
    EXPECT_TRUE(tab.filter->isVisible());
    EXPECT_FALSE(tab.grid->isVisible());

    // Dragged down, the error page loads page 1 again with that search.
    sent = listRequests().size();
    dragDown(errorShown(tab));
    ASSERT_TRUE(waitForRequests(sent + 1));
    EXPECT_EQ(listRequests().constLast().field(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(listRequests().constLast().field(QStringLiteral("name")).toString(), "Nenhum");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !tab.holder->isLoading() && tab.emptyShown() != nullptr; }, 5000));
    EXPECT_EQ(errorShown(tab), nullptr);
    EXPECT_EQ(listRequests().size(), sent + 1);
  }
}

}  // namespace
}  // namespace board_pull_test
