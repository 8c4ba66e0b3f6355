#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include "widgets/kit/kit_choice_dropdown.h"
#include "widgets/kit/kit_floating_button.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/print_transports.h"
#include "provider/auto_print_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/update_provider.h"
#include "pages/dashboard/dashboard_screen.h"
#include "provider/dashboard_screen_provider.h"
#include "pages/dashboard/mandatory_country_modal.h"
#include "widgets/kit/dialog_service.h"
#include "pages/dashboard/side_menu_widget.h"
#include "pages/order/online_order_widget.h"
#include "pages/order/tables_order_widget.h"
#include "provider/dashboard_streams.h"
#include "provider/online_order_widget_provider.h"
#include "provider/opened_orders_widget_provider.h"
#include "provider/tables_order_widget_provider.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "shell_fixture.h"
#include "standin_pusher.h"
#include "support/fake_plugins.h"
#include "support/pusher_wait.h"
#include "widgets/auto_print/auto_print_modal_widget.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/button_app.h"
#include <QLineEdit>

#include "widgets/kit/input_app.h"
#include "widgets/kit/my_tab_widget.h"
#include "widgets/kit/search_box.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"

namespace shell_test {
namespace {

// Wraps the order under an "order" key, the same shape that the channel test publishes through the
// pusher.
zunaro::Json orderEvent(const char* id, const char* origin, const char* status) {
  zunaro::JsonObject order;
  order["id"] = id;
  order["origin"] = origin;
  order["status"] = status;
  zunaro::JsonObject event;
  event["order"] = order;
  return event;
}

// A signed-in owner with the fake audio output registered before the scope
// builds the dispatcher, and the dashboard in a window.
class DashboardFixture : public testing_support::StandinScopeFixture {
 protected:
  // Options are changed in the constructor because GoogleTest runs it before SetUp, where the base
  // class does its preparation.
  DashboardFixture() { options.timeout = std::nullopt; }

  void addToScope() override {
    registrar.registerPlugin(zunaro::AudioPlayerPlugin::kRegistrationName,
                             std::make_unique<testing_support::FakeAudioPlayer>());
  }
  // A fatal failure in the base SetUp only returns from that function. The wrapper stops this one
  // as well, so that signIn() does not run on a half-made fixture.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinScopeFixture::SetUp());
    signIn();
    ASSERT_EQ(auth->user().company.id, 1);
    // After the sign-in, so that its start page (and the dashboard it
    // opens) stay out of the way: the tests open their own dashboard.
    scope.get<zunaro::NavigationService>().setNavigator(&stack);
  }
  // The dashboard goes first, while the scope it was built with still exists. The navigator is
  // then cleared because the stack is a member of this class and is destroyed before the inherited
  // scope, which would otherwise keep a dangling pointer.
  void TearDown() override {
    delete screen;
    scope.get<zunaro::NavigationService>().setNavigator(nullptr);
  }

  zunaro::OrderWebSocketHandler& handler() { return scope.get<zunaro::OrderWebSocketHandler>(); }

  // Works on a copy of the user, so nothing changes until setUser() hands it back. A dashboard
  // that is already open follows the change, which the tab visibility test relies on. Automatic
  // acceptance is off for both values of the argument.
  void setOnlineOrders(bool on) {
    zunaro::User user = auth->user();
    zunaro::Configuration& config = user.company.configuration;
    config.showOnlineMenu = on;
    config.acceptOnlineOrders = on;
    config.autoAcceptDeliveryOrders = false;
    auth->setUser(user);
  }

  // The fixture owns the screen through a raw pointer and TearDown deletes it. Delete the earlier
  // screen before a second call, or it leaks and stays open. The width picks the layout: the tests
  // see the narrow page at 650 and the wide one at 900 and above.
  zunaro::DashboardScreen& open(int width = 1200) {
    screen = new zunaro::DashboardScreen(scope);
    screen->resize(width, 800);
    screen->show();
    return *screen;
  }

  QStackedWidget stack;
  // Null whenever no dashboard exists, so that the delete in TearDown does nothing then.
  zunaro::DashboardScreen* screen{};
};

TEST_F(DashboardFixture, PendingOnlineOrdersCountOffTheOnlinePageAndAlwaysSound) {
  // The sound depends on the order alone, while the counter depends on the page too: a pending
  // online order on page 2 sounds but counts 0.
  struct Case {
    const char* name;
    int page;
    const char* origin;
    const char* status;
    int counter;
    bool sounds;
  } cases[] = {
      {"pending on open orders", 0, "online_menu", "pending", 1, true},
      {"pending on free tables", 1, "online_menu", "pending", 1, true},
      {"pending on the online page", 2, "online_menu", "pending", 0, true},
      {"accepted online order", 0, "online_menu", "accepted", 0, false},
      {"counter order", 0, "local", "pending", 0, false},
  };
  setOnlineOrders(true);
  auto& dashboard = open();
  auto& provider = dashboard.provider();
  // The cast holds because addToScope() registered a FakeAudioPlayer under this plugin type. The
  // registrar keeps ownership.
  auto* fake =
      static_cast<testing_support::FakeAudioPlayer*>(registrar.find<zunaro::AudioPlayerPlugin>());
  QStringList published;
  QObject::connect(&scope.get<zunaro::DashboardStreams>(), &zunaro::DashboardStreams::newOrder,
                   [&published](const zunaro::Order& order) { published << order.id; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    provider.setPage(c.page);
    EXPECT_FALSE(handler().isPlaying());  // every page change stops the sound
    // The fake keeps the sounds of earlier cases, so only the growth during this case is compared.
    const int soundsBefore = fake->sounds.size();
    handler().handleOrderCreated(orderEvent(c.name, c.origin, c.status));
    QApplication::processEvents();
    EXPECT_EQ(provider.onlineCounter(), c.counter);
    EXPECT_EQ(fake->sounds.size() - soundsBefore, c.sounds ? 1 : 0);
    if (c.page != 2) {
      EXPECT_EQ(dashboard.tab(2)->options().counter, c.counter);
    }
    // Clearing here lets each case expect a plain 0 or 1 instead of a running total.
    provider.setPage(2);  // the online page clears the counter
    EXPECT_EQ(provider.onlineCounter(), 0);
  }
  // All five orders are published, including the accepted one and the local one that neither count
  // nor sound.
  ASSERT_TRUE(QTest::qWaitFor([&] { return published.size() == 5; }, 2000));
  EXPECT_EQ(published.first(), "pending on open orders");
}

TEST_F(DashboardFixture, TheOnlineTabAndBellNeedOnlineOrdersTheLegendOnlyTheFirstPage) {
  setOnlineOrders(false);
  auto& dashboard = open();
  EXPECT_TRUE(dashboard.tab(2)->isHidden());
  EXPECT_TRUE(dashboard.notificationsAction()->isHidden());
  EXPECT_FALSE(dashboard.legendAction()->isHidden());
  EXPECT_FALSE(dashboard.autoPrintAction()->isHidden());
  // Hidden, the online page still counts.
  handler().handleOrderCreated(orderEvent("1", "online_menu", "pending"));
  EXPECT_EQ(dashboard.provider().onlineCounter(), 1);

  // Switched while the dashboard is open, so the tab and the bell must appear without rebuilding
  // the screen.
  setOnlineOrders(true);
  EXPECT_FALSE(dashboard.tab(2)->isHidden());
  EXPECT_FALSE(dashboard.notificationsAction()->isHidden());

  // Tapping a tab shows its page; the legend goes away off the first page.
  QTest::mouseClick(dashboard.tab(1), Qt::LeftButton);
  EXPECT_EQ(dashboard.provider().page(), 1);
  EXPECT_EQ(dashboard.currentPage()->objectName(), "TablesOrderWidget");
  EXPECT_TRUE(dashboard.legendAction()->isHidden());
  QTest::mouseClick(dashboard.tab(2), Qt::LeftButton);
  EXPECT_EQ(dashboard.currentPage()->objectName(), "OnlineOrderWidget");
  // The order that arrived while the tab was hidden had left the counter at 1; opening the page by
  // a click clears it just as setPage(2) does.
  EXPECT_EQ(dashboard.provider().onlineCounter(), 0);
}

TEST_F(DashboardFixture, EachOrderPageListensOnlyWhileItShows) {
  setOnlineOrders(true);
  auto& dashboard = open();
  auto& streams = scope.get<zunaro::DashboardStreams>();
  // A QPointer turns null when its object is destroyed. The checks after each page change
  // therefore prove that the old page's provider is gone, not merely hidden, and with it its
  // subscriptions.
  QPointer<zunaro::OpenedOrdersWidgetProvider> first = dashboard.openedOrdersProvider();
  ASSERT_TRUE(first);
  EXPECT_TRUE(streams.hasNewOrderListener());

  dashboard.provider().setPage(1);
  EXPECT_FALSE(first);
  EXPECT_EQ(dashboard.openedOrdersProvider(), nullptr);
  QPointer<zunaro::TablesOrderWidgetProvider> tables = dashboard.tablesProvider();
  ASSERT_TRUE(tables);
  EXPECT_TRUE(streams.hasOrderUpdatedListener());
  EXPECT_FALSE(streams.hasWaiterCallChangedListener());  // the tables tab ignores calls

  dashboard.provider().setPage(2);
  EXPECT_FALSE(tables);
  QPointer<zunaro::OnlineOrderWidgetProvider> online = dashboard.onlineProvider();
  ASSERT_TRUE(online);
  EXPECT_TRUE(streams.hasWaiterCallChangedListener());

  // Back on the first tab: a new holder listens again.
  dashboard.provider().setPage(0);
  EXPECT_FALSE(online);
  ASSERT_NE(dashboard.openedOrdersProvider(), nullptr);
  EXPECT_TRUE(streams.hasNewOrderListener());

  // Nothing listens once the dashboard is gone.
  delete screen;
  // Without this, TearDown would delete the same screen a second time.
  screen = nullptr;
  EXPECT_FALSE(streams.hasNewOrderListener());
  EXPECT_FALSE(streams.hasOrderUpdatedListener());
}

TEST_F(DashboardFixture, RefreshRebuildsTheOrderAreaOncePerSecond) {
  auto& dashboard = open();
  auto& provider = dashboard.provider();
  // A fixed time keeps the test independent of the clock. It starts at 100 ms into the second, so
  // adding 800 ms gives 10:00:00.900 and the same key, while adding a full second gives
  // 10:00:01.100 and a new one.
  const QDateTime at(QDate(2026, 12, 15), QTime(10, 0, 0, 100));
  provider.refresh(at);
  QPointer<QWidget> area = dashboard.orderArea();
  EXPECT_EQ(provider.refreshKey(), "15/12/2026 10:00:00");
  provider.refresh(at.addMSecs(800));  // the same second
  EXPECT_EQ(dashboard.orderArea(), area.data());
  provider.refresh(at.addSecs(1));
  // Once the old area is destroyed the guarded pointer reads null, so this asks for a new area to
  // be there. A raw pointer could fail by chance if the new widget landed at the same address.
  EXPECT_NE(dashboard.orderArea(), area.data());
}

TEST_F(DashboardFixture, NarrowWindowsShowTheNarrowPageAndWideningBuildsAFreshArea) {
  auto& dashboard = open(1200);
  ASSERT_NE(qobject_cast<zunaro::SideMenuWidget*>(dashboard.sideMenu()), nullptr);
  // Going narrow destroys the order area as well as the side menu, so state kept only in those
  // widgets does not survive the trip from 1200 to 650 and back to 900.
  QPointer<QWidget> area = dashboard.orderArea();
  dashboard.resize(650, 800);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard.showsNarrowPage(); }, 2000));
  EXPECT_EQ(dashboard.sideMenu(), nullptr);
  EXPECT_TRUE(area.isNull());
  dashboard.resize(900, 800);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dashboard.showsNarrowPage(); }, 2000));
  EXPECT_NE(dashboard.sideMenu(), nullptr);
  EXPECT_NE(dashboard.orderArea(), nullptr);
}

TEST_F(DashboardFixture, ItStartsTheChannelAfterTheFirstFrameAndALeftDashboardHearsNothing) {
  auto& pusher = server.pusher();
  auto& dashboard = open();
  // The subscription is awaited before the screen is deleted, so the second dashboard meets a
  // channel that is already running.
  ASSERT_TRUE(testing_support::waitForSubscribers(pusher, QStringLiteral("private-company.1"), 1));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return scope.get<zunaro::ReverbService>().isConnected(); }, 5000));

  // Leave and open again: one connection, and only the new one counts.
  QPointer<zunaro::DashboardScreenProvider> old = &dashboard.provider();
  delete screen;
  screen = nullptr;
  setOnlineOrders(true);
  auto& again = open();
  // Gives a mistaken second connection time to show up before the count is taken.
  QTest::qWait(50);
  EXPECT_EQ(pusher.connectionUrls().size(), 1);
  // This event travels the whole way through the server's channel instead of being handed to the
  // handler, so it also shows that the kept connection still delivers to the new dashboard.
  pusher.publish(
      1, QStringLiteral(".order.created"),
      QJsonObject{
          {"order", QJsonObject{{"id", "77"}, {"origin", "online_menu"}, {"status", "pending"}}}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return again.provider().onlineCounter() == 1; }, 5000));
  EXPECT_TRUE(old.isNull());
}

TEST_F(DashboardFixture, SigningOutClosesTheChannelForGood) {
  auto& pusher = server.pusher();
  open();
  auto& channel = scope.get<zunaro::ReverbService>();
  ASSERT_TRUE(testing_support::waitForSubscribers(pusher, QStringLiteral("private-company.1"), 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return channel.isConnected(); }, 5000));

  delete screen;
  screen = nullptr;
  testing_support::drive(auth->signOut(false));
  ASSERT_TRUE(auth->user().company.id == 0);
  EXPECT_EQ(channel.currentState(), zunaro::ReverbConnectionState::disconnected);
  EXPECT_TRUE(channel.isManuallyStopped());
  QTest::qWait(300);
  EXPECT_FALSE(channel.hasPendingReconnect());
  EXPECT_EQ(channel.currentState(), zunaro::ReverbConnectionState::disconnected);
  EXPECT_EQ(pusher.connectionUrls().size(), 1);
}

TEST_F(DashboardFixture, ACompanyWithoutACountryIsAskedForItBeforeTheConnectedElsewhereSheet) {
  zunaro::JsonObject body;
  body["email"] = "sempais@zunaro.test";
  body["password"] = "SemPais123";
  // Taken away during this second login for the reason given in SetUp: the start page would
  // otherwise open its own dashboard. The login replaces the owner of company 1 with a user of
  // company 2.
  scope.get<zunaro::NavigationService>().setNavigator(nullptr);
  testing_support::drive(auth->login(zunaro::Json(body)));
  scope.get<zunaro::NavigationService>().setNavigator(&stack);
  ASSERT_EQ(auth->user().company.id, 2);
  auth->setWasLogged(true);
  auto& dashboard = open();
  // The dashboard is named as main window for the dialogs and must be withdrawn at the end,
  // because TearDown deletes it while the service lives on.
  scope.get<zunaro::NavigationService>().setMainWindow(&dashboard);
  auto& dialogs = zunaro::DialogService::instance();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.openDialogs().isEmpty(); }, 3000));
  auto* modal = qobject_cast<zunaro::MandatoryCountryModal*>(dialogs.openDialogs().last());
  ASSERT_NE(modal, nullptr);
  // The channel starts while the prompt is open; the sheet waits for it.
  EXPECT_TRUE(auth->wasLogged());
  // Closes the prompt by its result code without choosing a country; that is enough for the
  // waiting sheet to go ahead and clear the flag.
  modal->done(QDialog::Accepted);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !auth->wasLogged(); }, 3000));
  scope.get<zunaro::NavigationService>().setMainWindow(nullptr);
}

TEST_F(DashboardFixture, TheConnectedElsewhereSheetShowsOncePerSignIn) {
  auth->setWasLogged(true);
  auto& dashboard = open();
  // The sheet is looked up by object name from the dashboard's top-level window, so renaming the
  // object breaks this test even if the sheet still appears.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return dashboard.window()->findChild<QWidget*>("WasLoggedModalWidget") != nullptr; },
      2000));
  // Showing the sheet clears the flag, which is what keeps a later dashboard in the same sign-in
  // from showing it again.
  EXPECT_FALSE(auth->wasLogged());
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

// Does nothing unless the environment variable names a folder. The pictures are for looking at:
// none is compared, and a failed save does not fail the test.
void keepBoardShot(QWidget* widget, const char* name) {
  const QString folder = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  widget->grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
}

// Reads the names from the grid's model in row order, so a comparison with a list also checks the
// sorting.
QStringList gridNames(const zunaro::OrderGridView& grid) {
  QStringList names;
  for (const zunaro::Order& order : grid.orders()->orders()) names << order.name;
  return names;
}

TEST_F(DashboardFixture, TheTablesPageShowsTheSeedsFreeTablesInNameOrder) {
  auto& dashboard = open(1280);
  // Sets a height other than the 800 from open(), and the later check expects exactly 760 once the
  // cards have loaded.
  dashboard.resize(1280, 760);
  dashboard.provider().setPage(1);
  auto* page = qobject_cast<zunaro::TablesOrderWidget*>(dashboard.currentPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->grid()->isVisible(); }, 5000));
  // Numbers inside names sort by value: plain text order would put "Mesa 10" right after "Mesa 1".
  EXPECT_EQ(gridNames(*page->grid()),
            QStringList({"Mesa 1", "Mesa 2", "Mesa 5", "Mesa 7", "Mesa 10"}));
  EXPECT_TRUE(page->filterCard()->isVisible());
  EXPECT_FALSE(page->emptyView()->isVisible());
  EXPECT_TRUE(page->addButton()->isVisible());
  // 4 pixels between the columns, none between the rows.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->grid()->cardLayout(1).rect.isValid(); }, 2000));
  const QRectF first = page->grid()->cardLayout(0).rect;
  const QRectF second = page->grid()->cardLayout(1).rect;
  EXPECT_NEAR(second.left() - first.right(), 4, 1.0);
  // A card is a tenth taller than wide, so one 200 pixels wide should be 220 high, give or take a
  // pixel for rounding.
  EXPECT_NEAR(first.height(), first.width() * 1.1, 1.0);
  // Loading did not make the window taller than it was made.
  EXPECT_EQ(dashboard.height(), 760);
  keepBoardShot(&dashboard, "tables_tab.png");

  // A search that finds nothing leaves only the empty view.
  QTest::keyClicks(page->searchBox()->input()->lineEdit(), QStringLiteral("Varanda"));
  QTest::mouseClick(page->searchButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->emptyView()->isVisible(); }, 5000));
  EXPECT_FALSE(page->filterCard()->isVisible());
  EXPECT_FALSE(page->grid()->isVisible());
  const auto sent = server.requests(QStringLiteral("orders/list"));
  // The empty view alone would not prove that the text was used, so the last list request must
  // carry the typed name. The match is on raw bytes and needs compact JSON without spaces.
  EXPECT_TRUE(sent.last().body.contains(R"("name":"Varanda")"));
  keepBoardShot(&dashboard, "tables_tab_empty.png");
}

TEST_F(DashboardFixture, TheOnlinePageShowsPendingOrdersAndMenusOnlyOffTables) {
  setOnlineOrders(true);
  auto& dashboard = open(1280);
  dashboard.resize(1280, 760);
  dashboard.provider().setPage(2);
  auto* page = qobject_cast<zunaro::OnlineOrderWidget*>(dashboard.currentPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->grid()->isVisible(); }, 5000));
  const QStringList names = gridNames(*page->grid());
  // Fatal on purpose, since the loop below reads rows 0 and 1 without checking that they exist.
  ASSERT_EQ(names.size(), 2);
  EXPECT_TRUE(names.contains(QStringLiteral("Online #1042")));
  EXPECT_TRUE(names.contains(QStringLiteral("Mesa 6")));
  EXPECT_TRUE(page->filterCard()->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->grid()->cardLayout(1).rect.isValid(); }, 2000));
  for (int row = 0; row < 2; ++row) {
    const zunaro::Order* order = page->grid()->orders()->orderAt(row);
    SCOPED_TRACE(order->name.toStdString());
    const bool table = order->orderType == zunaro::OrderTypeEnum::table;
    // Comparing the two conditions tests both directions: a table order must have no menu button,
    // and an order of another type must have one.
    EXPECT_EQ(page->grid()->cardLayout(row).find(zunaro::OrderCardPart::MenuButton) != nullptr,
              !table);
  }
  EXPECT_EQ(dashboard.height(), 760);
  keepBoardShot(&dashboard, "online_tab.png");

  QTest::keyClicks(page->searchBox()->input()->lineEdit(), QStringLiteral("Nada"));
  QTest::mouseClick(page->searchButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->emptyView()->isVisible(); }, 5000));
  EXPECT_FALSE(page->filterCard()->isVisible());
  keepBoardShot(&dashboard, "online_tab_empty.png");
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(DashboardFixture, TheAutoPrintActionOffersNetworkThenBluetoothThenLocalPrinters) {
  zunaro::User user = auth->user();
  zunaro::Printer network;
  network.id = 5;
  network.printerName = QStringLiteral("Rede");
  network.printerType = QStringLiteral("network");
  // Replaces the whole list, so printers from the seed cannot add names to the expected result.
  // The other two printers come from different places, the paired list and this machine's store.
  user.company.configuration.printers = {network};
  auth->setUser(user);
  zunaro::Printer paired;
  paired.printerName = QStringLiteral("MPT-II");
  paired.printerType = QStringLiteral("bluetooth");
  paired.printerAddress = QStringLiteral("00000000-0000-0000-0000-aabbccddeeff");
  auth->setPrintersIos({paired});
  // Saved on this machine after the holder was made: the action reads
  // the list again before it opens the sheet.
  scope.get<zunaro::LocalPrinterProvider>();
  scope.get<zunaro::ConfigurationsSingleton>().store().setString(
      QStringLiteral("local_printers"),
      QStringLiteral(R"([{"id":1,"printer_name":"Cozinha","printer_type":"local"}])"));

  auto& dashboard = open();
  QTest::mouseClick(dashboard.autoPrintAction(), Qt::LeftButton);
  zunaro::AutoPrintModalWidget* sheet = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The test does not assume which window holds the sheet, so it searches the visible
        // top-level windows on each poll until one contains it.
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (!top->isVisible()) continue;
          if (auto* found = top->findChild<zunaro::AutoPrintModalWidget*>()) sheet = found;
        }
        return sheet != nullptr;
      },
      5000));
  QStringList names;
  for (const zunaro::Printer& printer : sheet->printers()) names << printer.printerName;
  // Comparing whole lists checks the order of the three sources and also that no printer is listed
  // twice.
  EXPECT_EQ(names, (QStringList{"Rede", "MPT-II", "Cozinha"}));
  EXPECT_TRUE(sheet->printerDropdown()->isEnabled());
  // The sheet sits inside this window and is destroyed with it, so the pointer must not be used
  // afterwards.
  delete sheet->window();
}

}  // namespace
}  // namespace shell_test
