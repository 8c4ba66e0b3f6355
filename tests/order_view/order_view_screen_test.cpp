// The order view screen driven as a user would, against the stand-in: which
// body each order gets, the top bar, the side panel's actions by
// permissions, the keys, the tabs and the check marks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <memory>
#include <set>

#include "models/order.h"
#include "main/app_scope.h"
#include "pages/order/order_items_list.h"
#include "pages/order/order_view_dialogs.h"
#include "pages/order/order_view_pager.h"
#include "pages/order/order_view_screen.h"
#include "provider/dashboard_streams.h"
#include "provider/notifier_default.h"
#include "provider/order_view_screen_provider.h"
#include "service/api/api.h"
#include "service/api/order_service.h"
#include "singleton/preferences_store.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "order_view_fixture.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/fake_feedback.h"
#include "support/scope_setup.h"
#include "support/test_support.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"
#include "widgets/additionals/additional_widget_select.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/offline_data_banner.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/order_editing/orders_card_item.h"
#include "widgets/order_view/modern_button.h"
#include "widgets/order_view/no_items_tutorial_widget.h"
#include "widgets/order_view/order_summary_receipt_card.h"
#include "widgets/order_view/order_view_tab_bar.h"

namespace order_view_screen_test {
namespace {

using namespace std::chrono_literals;
using Body = zunaro::OrderViewScreen::Body;
using GridAction = zunaro::OrderViewScreen::GridAction;
using TopAction = zunaro::OrderViewScreen::TopAction;
using zunaro::ButtonColorScheme;
using zunaro::Order;
using zunaro::OrderViewDialog;
using zunaro::OrderViewScreen;
using zunaro::OrderViewScreenProvider;

// Fills the last three digits of the id, so 101 ends in 000000000101. The fixed part holds nine of
// the last group's twelve digits, which means n has to have exactly three digits to give an id of
// the right length.
QString screenSeedId(int n) {
  return QStringLiteral("9b1c0d3e-0000-4000-8000-000000000%1").arg(n);
}

// Goes through JSON text so that the order is built by the same parser and Order::fromMap that the
// app's own types use. The parse result is dereferenced without a check, which holds because
// QJsonDocument wrote the text from an object.
Order screenOrder(const QJsonObject& map) {
  return Order::fromMap(*zunaro::parseJson(QJsonDocument(map).toJson()));
}

// An open order with `lines` lines, as a card hands it over.
Order openOrder(int lines, QJsonObject extra = {}) {
  QJsonArray items;
  for (int i = 1; i <= lines; ++i) {
    items.append(QJsonObject{{"id", 500 + i},
                             {"name", QStringLiteral("Produto %1").arg(i)},
                             {"value", 10.0},
                             {"amount", 1}});
  }
  QJsonObject map{{"id", "local-1"},       {"name", "Balcão teste"}, {"status", "opened"},
                  {"order_type", "local"}, {"is_open", true},        {"items", items}};
  // Runs after the defaults are in place, and insert() replaces the value of a key that is already
  // there. Passing {"is_open", false} therefore turns the default true into false, while a new key
  // such as "is_locked" is simply added.
  for (auto it = extra.begin(); it != extra.end(); ++it) map.insert(it.key(), it.value());
  return screenOrder(map);
}

// Puts a real screen over the fixture's api and replaces what surrounds it: dialogs are recorded
// instead of shown, and permissions and the kitchen display flag are plain fields that the screen
// reads through callbacks. A test sets those fields, calls open(), drives widgets with press() and
// then compares body(), the provider's state, `dialogs` or the server's request log.
class OrderViewScreenFixture : public order_view_support::StandinClientFixture {
 protected:
  void SetUp() override { StandinClientFixture::SetUp(); }

  void TearDown() override {
    // The screen was given a reference and a raw pointer to the api, which comes from the base
    // fixture, so the screen goes before the base is torn down.
    screen.reset();
    StandinClientFixture::TearDown();
  }

  // The screen of the route with these arguments, `width` wide.
  OrderViewScreen& open(const QVariantMap& arguments, int width = 1280, bool settle = true) {
    // Lets one test open several screens in turn, as the old one is gone before the new one is
    // wired to the same streams, feedback and notifier. `permissions`, `kds` and `dialogs` keep
    // their values between calls.
    screen.reset();
    zunaro::OrderViewDeps deps{*api, streams, feedback, {}};
    // Records which dialog was asked for and answers with no order. A test can thus check that a
    // button reaches its operation without a modal window having to be closed.
    deps.dialogs =
        [this](zunaro::OrderViewDialogRequest request) -> QCoro::Task<std::optional<Order>> {
      dialogs.push_back(request.which);
      co_return std::nullopt;
    };
    // Comes after the recorder is assigned so that it can replace it. It has to be set before
    // open(), because the dependencies are moved into the holder a few lines below.
    if (realDialogs) deps.dialogs = realDialogs;
    // The print sheet counts as the print dialog here.
    deps.printing.sheet = [this](zunaro::PrintSheetRequest) -> QCoro::Task<void> {
      dialogs.push_back(zunaro::OrderViewDialog::print);
      co_return;
    };
    // From here `deps` has been moved from and must not be read again. The route arguments decide
    // how the order arrives: by "id" from the server, by "order" as a handed-over copy, or both,
    // and "readOnly" leaves out the first fetch.
    auto holder = OrderViewScreenProvider::fromRouteArguments(arguments, std::move(deps));
    zunaro::OrderViewSession session;
    // Looks into `permissions` at the time of the question instead of keeping a copy. A changed
    // set counts from the next call on, but the screen needs a notification to ask again.
    session.can = [this](const QString& alias) { return permissions.count(alias) > 0; };
    session.useKds = [this] { return kds; };
    session.notifier = &sessionNotifier;
    session.api = api.get();
    session.feedback = &feedback;
    // release() hands the holder over as a raw pointer, and the fixture reaches it afterwards
    // through screen->provider().
    screen = std::make_unique<OrderViewScreen>(holder.release(), session);
    // Sized before it is shown, so the first layout already has the width under test. The width
    // matters for the choice of body and for the split between the two sides.
    screen->resize(width, 800);
    screen->show();
    // Tests that look at the loading view or at a half-built list pass false, since those states
    // would be gone after the wait.
    if (settle) settleLoad();
    return *screen;
  }

  // Waits for two things, the holder to finish and the body to leave the loading view, because the
  // view follows the holder's state. An error body satisfies it too. A timeout after 8 seconds
  // marks the test as failed, but ASSERT only leaves this helper and the caller runs on.
  void settleLoad() {
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return !screen->provider().isLoading() && screen->body() != Body::loading; }, 8000));
    QCoreApplication::processEvents();
  }

  // Changes of the session reach the screen like AuthProvider's do.
  void setPermissions(std::set<QString> granted) {
    // The new set is stored before listeners are told, because they come back through session.can
    // to read it. It replaces the old set as a whole, so rights that are not listed again are
    // lost.
    permissions = std::move(granted);
    sessionNotifier.notifyListeners();
    QCoreApplication::processEvents();
  }

  // Gives null when no descendant has this object name, which the tests use to show that a button
  // was not made at all. Look a widget up again after a change of permissions instead of keeping
  // an old pointer.
  template <class T>
  T* find(const QString& name) const {
    return screen->findChild<T*>(name);
  }

  // The buttons come in child order, which the tests compare with the expected order of the grid.
  // Without a grid the list is empty, so check its size before calling front().
  QList<zunaro::ModernButton*> gridButtons() const {
    QWidget* grid = find<QWidget>(QStringLiteral("orderViewActionGrid"));
    return grid ? grid->findChildren<zunaro::ModernButton*>() : QList<zunaro::ModernButton*>{};
  }

  // The object name ends in the number of the enum value, so the lookup depends on neither the
  // position nor the text of the action.
  QWidget* topAction(TopAction action) const {
    return find<QWidget>(QStringLiteral("topAction_%1").arg(int(action)));
  }

  // Empty when the body has no ErrorPage. The closed-table and waiter-call views are built on an
  // ErrorPage too, so a text here does not by itself mean that the body is Body::error.
  QString errorText() const {
    auto* page = screen->bodyWidget()->findChild<zunaro::ErrorPage*>();
    return page ? page->messageLabel()->text() : QString();
  }

  // Clicks the middle of the widget and then runs the pending events, so that queued updates are
  // done when it returns; answers from the server still need a wait. A null widget fails the test,
  // but the ASSERT returns from this helper only.
  void press(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    QCoreApplication::processEvents();
  }

  // Handed to the holder and the session by reference or address, like the fields below it. They
  // are declared before `screen`, and members are destroyed in reverse order, so they outlive it.
  zunaro::DashboardStreams streams;
  testing_support::FakeFeedback feedback;
  zunaro::NotifierDefault sessionNotifier;
  // Changing this directly is enough before open(). With a screen already up, go through
  // setPermissions() so that the screen hears of it.
  std::set<QString> permissions;
  // Read live by the screen but announced by nobody: set it before open() or before a call to
  // setPermissions().
  bool kds{false};
  // Holds the requests in the order they came and grows until a test clears it, also across
  // several open() calls.
  std::vector<OrderViewDialog> dialogs;
  // Set: the app's own dialogs instead of the recorder.
  zunaro::OrderViewDialogs realDialogs;
  std::unique_ptr<OrderViewScreen> screen;
};

// ---- the rules, as tables ----------------------------------------------------

TEST(OrderViewScreenRules, TheBodyFollowsTheOrdersStateFirstMatchWinning) {
  // The orders are made to satisfy several conditions at once, so that each row shows which one
  // wins: loading, then error, then a waiter call, then a closed table, and the width last.
  // callOnClosedTable meets both the call and the closed-table condition and gives waiterCall;
  // closedTable at 400 stays closedTable although 400 alone would be narrow.
  const Order plain = openOrder(2);
  const Order call = openOrder(1, {{"waiter_call_pending", true}, {"order_type", "table"}});
  const Order closedTable = openOrder(3, {{"order_type", "table"}, {"is_open", false}});
  const Order closedLocal = openOrder(1, {{"is_open", false}});
  const Order callOnClosedTable =
      openOrder(0, {{"order_type", "table"}, {"is_open", false}, {"waiter_call_pending", true}});
  // The rows keep references to the orders above, so these have to be named locals that live as
  // long as the table. A temporary openOrder(...) in a row would not do with a reference passed on
  // from a function's result.
  struct Case {
    const char* name;
    bool loading;
    bool error;
    const Order& order;
    int width;
    Body body;
  } cases[] = {
      {"loading wins over everything", true, true, call, 300, Body::loading},
      {"an error", false, true, call, 1200, Body::error},
      {"a waiter call", false, false, call, 1200, Body::waiterCall},
      {"a waiter call even on a closed table", false, false, callOnClosedTable, 1200,
       Body::waiterCall},
      {"a closed table, lines or not", false, false, closedTable, 1200, Body::closedTable},
      {"the closed-table view ignores the width", false, false, closedTable, 400,
       Body::closedTable},
      {"a closed counter order is not a closed table", false, false, closedLocal, 1200,
       Body::normal},
      {"699 is narrow", false, false, plain, 699, Body::narrow},
      {"700 is wide enough", false, false, plain, 700, Body::normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OrderViewScreen::chooseBody(c.loading, c.error, c.order, c.width), c.body);
  }
}

// The expected labels are translation keys in display order, and `disabled` runs parallel to them
// with 1 for a greyed entry. The closed case shows that closing greys entries but does not remove
// them: the same eight labels stay, and just the third and the last remain usable.
TEST(OrderViewScreenRules, TheActionGridOrderAndColoursFollowThePermissions) {
  const Order open = openOrder(1);
  const Order archived = openOrder(1, {{"archived", true}});
  const Order closed = openOrder(1, {{"close_date", "2026-12-01T10:00:00.000000Z"}});
  const std::set<QString> all{"archive_order", "apply_discount", "change_service_percentage_order",
                              "change_artistic_couvert_order"};
  struct Case {
    const char* name;
    const Order& order;
    std::set<QString> granted;
    std::vector<QString> labels;
    std::vector<bool> disabled;
  } cases[] = {
      {"no rights", open, {}, {"entrega", "imprimir", "dividir", "opcoes"}, {0, 0, 0, 0}},
      {"archive moves delivery to the right",
       open,
       {"archive_order"},
       {"arquivar", "entrega", "imprimir", "dividir", "opcoes"},
       {0, 0, 0, 0, 0}},
      {"an archived order offers to unarchive",
       archived,
       {"archive_order"},
       {"desarquivar", "entrega", "imprimir", "dividir", "opcoes"},
       {0, 0, 0, 0, 0}},
      {"every right",
       open,
       all,
       {"arquivar", "entrega", "imprimir", "descontos", "porcentagem_servico_abreviado", "dividir",
        "couvert", "opcoes"},
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {"a closed order keeps only print and options",
       closed,
       all,
       {"arquivar", "entrega", "imprimir", "descontos", "porcentagem_servico_abreviado", "dividir",
        "couvert", "opcoes"},
       {1, 1, 0, 1, 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entries = OrderViewScreen::gridEntries(
        c.order, [&](const QString& alias) { return c.granted.count(alias) > 0; });
    // Has to be an ASSERT, since the loop below uses the index of an entry to read `labels`;
    // `labels` and `disabled` must also be of equal length in each row.
    ASSERT_EQ(entries.size(), qsizetype(c.labels.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].labelKey, c.labels[size_t(i)]) << i;
      EXPECT_EQ(entries[i].disabled, bool(c.disabled[size_t(i)])) << i;
      // The colour belongs to the position and not to the action. Without rights "entrega" sits at
      // 0 and is primary; with archive_order it moves to 1 and becomes tertiary.
      EXPECT_EQ(entries[i].scheme,
                i % 2 == 0 ? ButtonColorScheme::primary : ButtonColorScheme::tertiary)
          << i;
    }
  }
}

// Each row changes one condition against its neighbours, because the optional actions depend on
// several at a time. Decline needs an online origin, an order that is not a table's, no canceled
// status and no close date; closing a table needs a table without lines. Unlock and locked share
// the first place, and the right decides which of them appears.
TEST(OrderViewScreenRules, TheTopBarActionsFollowTheOrder) {
  // Sets no order_type, so the order keeps the "local" that openOrder() gives it. The row for
  // tables adds "table" to show that the same origin then offers no decline.
  const QJsonObject online{{"origin", "online_menu"}, {"status", "opened"}};
  struct Case {
    const char* name;
    Order order;
    bool mayUnlock;
    std::vector<TopAction> actions;
    bool firstEnabled;
  } cases[] = {
      {"a plain order", openOrder(1), false, {TopAction::refresh, TopAction::shortcuts}, true},
      {"locked, may unlock",
       openOrder(1, {{"is_locked", true}}),
       true,
       {TopAction::unlock, TopAction::refresh, TopAction::shortcuts},
       true},
      {"locked, may not unlock",
       openOrder(1, {{"is_locked", true}}),
       false,
       {TopAction::locked, TopAction::refresh, TopAction::shortcuts},
       false},
      {"online delivery can be declined",
       openOrder(1, online),
       false,
       {TopAction::refresh, TopAction::shortcuts, TopAction::decline},
       true},
      {"online table orders are not declined here",
       openOrder(1, {{"origin", "online_menu"}, {"order_type", "table"}}),
       false,
       {TopAction::refresh, TopAction::shortcuts},
       true},
      {"a canceled online order is not declined",
       openOrder(1, {{"origin", "online_menu"}, {"status", "canceled"}}),
       false,
       {TopAction::refresh, TopAction::shortcuts},
       true},
      {"a closed online order is not declined",
       openOrder(1, {{"origin", "online_menu"}, {"close_date", "2026-12-01T10:00:00.000000Z"}}),
       false,
       {TopAction::refresh, TopAction::shortcuts},
       true},
      {"an open empty table can be closed",
       openOrder(0, {{"order_type", "table"}}),
       false,
       {TopAction::refresh, TopAction::shortcuts, TopAction::closeTable},
       true},
      {"a table with lines cannot",
       openOrder(1, {{"order_type", "table"}}),
       false,
       {TopAction::refresh, TopAction::shortcuts},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Says yes to one alias alone, so an entry that asked for a different right would not appear
    // and the row would fail.
    const auto entries = OrderViewScreen::topBarEntries(c.order, [&](const QString& alias) {
      return c.mayUnlock && alias == "unlock_printed_order";
    });
    ASSERT_EQ(entries.size(), qsizetype(c.actions.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
      EXPECT_EQ(entries[i].action, c.actions[size_t(i)]);
    // front() is valid because the size was just matched and each row expects at least two
    // actions. A disabled first entry is expected in one case, the lock that the user may not
    // open.
    EXPECT_EQ(entries.front().enabled, c.firstEnabled);
  }
}

// Two separate barriers are covered. A locked order refuses deletion even with the right. On an
// open order a line is refused when the display is on, the line is being prepared and the right is
// missing: the "cooking" line gives false with (true, false), and turning the display off or
// granting the right makes it true.
TEST(OrderViewScreenRules, ALineMayBeDeletedUnlessTheKitchenHasIt) {
  const Order open = openOrder(1);
  const Order locked = openOrder(1, {{"is_locked", true}});
  const auto line = [](QJsonObject map) {
    return zunaro::OrderItem::fromMap(*zunaro::parseJson(QJsonDocument(map).toJson()));
  };
  const zunaro::OrderItem fresh = line({{"id", 1}});
  const zunaro::OrderItem cooking =
      line({{"id", 2}, {"ticket_id", 9}, {"kds_status", "preparing"}});
  // Has a ticket like the line above but is still pending, which shows that the kitchen status
  // blocks a deletion and the ticket alone does not.
  const zunaro::OrderItem queued = line({{"id", 3}, {"ticket_id", 9}, {"kds_status", "pending"}});
  struct Case {
    const char* name;
    const Order& order;
    const zunaro::OrderItem& item;
    bool kds;
    bool mayDeleteLocked;
    bool expected;
  } cases[] = {
      {"an open order's line", open, fresh, true, false, true},
      {"an order that cannot change", locked, fresh, false, true, false},
      {"in the kitchen, with the display on", open, cooking, true, false, false},
      {"in the kitchen, with the right", open, cooking, true, true, true},
      {"in the kitchen, display off", open, cooking, false, false, true},
      {"only queued in the kitchen", open, queued, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OrderViewScreen::mayDelete(c.order, c.item, c.kds,
                                         [&](const QString& alias) {
                                           return c.mayDeleteLocked &&
                                                  alias == "delete_order_item_locked_kds";
                                         }),
              c.expected);
  }
}

// ---- the screen against the stand-in -----------------------------------------

TEST_F(OrderViewScreenFixture, EachSeededStateGetsItsBody) {
  // These orders come from the server by id, with nothing handed over. Both the body and the title
  // are checked, so a screen that showed the right kind of view for the wrong order would fail.
  struct Case {
    int seed;
    Body body;
    QString title;
  } cases[] = {
      {101, Body::normal, "Balcão 1"},     {107, Body::closedTable, "Mesa 1"},
      {110, Body::waiterCall, "Mesa 4"},   {111, Body::closedTable, "Mesa 5"},
      {114, Body::normal, "Online #1042"}, {118, Body::normal, "Balcão 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    open({{"id", screenSeedId(c.seed)}});
    EXPECT_EQ(screen->body(), c.body);
    EXPECT_EQ(screen->toolbar()->title(), c.title);
  }
  // A deleted order: its message, and the refresh action stays.
  open({{"id", screenSeedId(128)}});
  // The settled state here is the error body, which settleLoad() accepts because it waits just for
  // the loading view to go away.
  EXPECT_EQ(screen->body(), Body::error);
  EXPECT_EQ(errorText(), "Este pedido foi excluído");
  EXPECT_TRUE(topAction(TopAction::refresh)->isVisible());
}

TEST_F(OrderViewScreenFixture, AHandedOverOrderShowsAtOnceAndTheRefreshShowsTheLoadingView) {
  // Shares its id with the server's order but differs in name and in the number of lines, three
  // against two. The title and the count thus tell which of the two is on display.
  const Order copy = openOrder(3, {{"id", screenSeedId(101)}, {"name", "Cópia"}});
  open({{"id", screenSeedId(101)}, {"order", QVariant::fromValue(copy)}}, 1280, false);
  // The holder is loading the fresh copy: the loading view, with the title of
  // the copy already up.
  EXPECT_EQ(screen->body(), Body::loading);
  EXPECT_EQ(screen->toolbar()->title(), "Cópia");
  settleLoad();
  EXPECT_EQ(screen->body(), Body::normal);
  EXPECT_EQ(screen->toolbar()->title(), "Balcão 1");
  // Cards are made in batches, so the remaining ones are finished first; otherwise builtCount()
  // could still be below the number of lines.
  screen->itemsList()->finishBuilding();
  EXPECT_EQ(screen->itemsList()->builtCount(), 2);

  // Read-only: nothing fetched, the copy stays.
  server.clearRequests();
  open({{"order", QVariant::fromValue(copy)}, {"readOnly", true}});
  EXPECT_EQ(server.requests().size(), 0);
  EXPECT_EQ(screen->body(), Body::normal);
  EXPECT_EQ(screen->itemsList()->count(), 3);

  // The refresh action: the loading view until the answer.
  press(topAction(TopAction::refresh));
  // press() has run the pending events, but the answer from the server is still to come. The
  // read-only flag held back the first fetch; an explicit refresh does fetch, and the count drops
  // from the copy's three lines to the server's two.
  EXPECT_EQ(screen->body(), Body::loading);
  settleLoad();
  EXPECT_EQ(screen->body(), Body::normal);
  EXPECT_EQ(screen->itemsList()->count(), 2);
}

TEST_F(OrderViewScreenFixture, AFailedReloadKeepsTheOrderUnderTheOfflineBanner) {
  // The first load has to succeed, because the banner is for the case where an order is already on
  // hand. With the same fault and no order, the second half of the test gets the error view
  // instead.
  open({{"id", screenSeedId(101)}});
  ASSERT_EQ(screen->body(), Body::normal);
  // The fault stays until it is cleared, so it also hits the opening of order 109 further down.
  server.setFault(QStringLiteral("GET orders/{id}"), standin::StandinFault::drop());
  press(topAction(TopAction::refresh));
  settleLoad();
  EXPECT_EQ(screen->body(), Body::normal);
  EXPECT_TRUE(screen->offlineBanner()->isVisible());
  EXPECT_EQ(screen->toolbar()->title(), "Balcão 1");

  press(screen->offlineBanner()->closeButton());
  EXPECT_FALSE(screen->offlineBanner()->isVisible());

  // Nothing on hand: the error view with a retry that loads again.
  open({{"id", screenSeedId(109)}});
  EXPECT_EQ(screen->body(), Body::error);
  EXPECT_EQ(errorText(), zunaro::Translations::tr("erro_nao_foi_possivel_carregar"));
  // Cleared before the retry is pressed, so that the second request of the same screen gets
  // through and brings up the order.
  server.clearFault(QStringLiteral("GET orders/{id}"));
  auto* retry = screen->bodyWidget()->findChild<zunaro::ErrorPage*>()->button();
  press(retry);
  settleLoad();
  EXPECT_EQ(screen->body(), Body::normal);
  EXPECT_EQ(screen->toolbar()->title(), "Mesa 3");
}

// After a table is paid and closed its order shows the closed-table view;
// starting service from there serves the table's place again, never refused.
TEST_F(OrderViewScreenFixture, AClosedTablesStartServiceOpensItsPlaceAgain) {
  // The table is served and closed through the api before a screen exists, which leaves an order
  // that really went through a closing instead of one seeded as closed.
  const QString table = screenSeedId(107);
  ASSERT_TRUE(testing_support::drive(zunaro::OrderService::startService(*api, table)).ok());
  zunaro::JsonObject body;
  body["order_id"] = table.toStdString();
  body["value"] = "0.00";
  body["observations"] = "";
  body["tax_value"] = 0;
  body["payment_method_id"] = nullptr;
  // With cleaning pending, the closed-table view would offer to confirm the cleaning instead of
  // starting service, and the button check below would fail.
  body["needs_cleaning"] = false;
  ASSERT_TRUE(testing_support::drive(zunaro::OrderService::close(*api, zunaro::Json(body))).ok());

  open({{"id", table}});
  ASSERT_EQ(screen->body(), Body::closedTable);
  auto* start = screen->bodyWidget()->findChild<zunaro::ErrorPage*>()->button();
  // The closed-table view uses one button for two jobs, so its text is checked before the press.
  ASSERT_EQ(start->text(), zunaro::Translations::tr("iniciar_atendimento"));
  press(start);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen->body() == Body::normal; }, 5000));
  EXPECT_TRUE(feedback.alerts.empty());
  const Order& served = screen->provider().order();
  // The place is served under a new order: the id differs while the name "Mesa 1" stays. The
  // holder must therefore switch to the order it was answered with and not reload the old id.
  EXPECT_NE(served.id, table);
  EXPECT_EQ(served.name, QStringLiteral("Mesa 1"));
  EXPECT_TRUE(served.isOpen);
  EXPECT_FALSE(served.closeDate.has_value());
  // Asks the server's own record as well, so the test does not rest on the screen's idea of the
  // order.
  EXPECT_TRUE(server.orders().order(served.id).value(QStringLiteral("is_open")).toBool());
  // The closed order stays closed.
  EXPECT_FALSE(server.orders().order(table).value(QStringLiteral("close_date")).isNull());
}

TEST_F(OrderViewScreenFixture, TheTableViewsServeTheTable) {
  // A closed table: start serving it.
  open({{"id", screenSeedId(107)}});
  ASSERT_EQ(screen->body(), Body::closedTable);
  auto* start = screen->bodyWidget()->findChild<zunaro::ErrorPage*>()->button();
  EXPECT_EQ(start->text(), zunaro::Translations::tr("iniciar_atendimento"));
  press(start);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen->body() == Body::normal; }, 5000));
  // Exactly one request: a press that sent the opening twice would still show the right body but
  // fail here.
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/") + screenSeedId(107) + "/open"), 1);
  // The open empty table offers to close it again.
  EXPECT_TRUE(topAction(TopAction::closeTable)->isVisible());

  // A table that needs cleaning.
  open({{"id", screenSeedId(111)}});
  auto* clean = screen->bodyWidget()->findChild<zunaro::ErrorPage*>()->button();
  EXPECT_EQ(clean->text(), zunaro::Translations::tr("confirmar_limpeza"));
  press(clean);
  // Waits for the flag to fall and for the holder to be idle, so that no load is still running
  // when the next open() destroys this screen.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return !screen->provider().order().needsCleaning && !screen->provider().isLoading(); },
      5000));
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/") + screenSeedId(111) + "/finish-clean"),
            1);

  // A waiter call: confirming claims and closes it, and the order shows.
  open({{"id", screenSeedId(110)}});
  ASSERT_EQ(screen->body(), Body::waiterCall);
  auto* confirm = screen->bodyWidget()->findChild<zunaro::ErrorPage*>()->button();
  press(confirm);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen->body() == Body::normal; }, 5000));
  // 701 is the id of the call on this order. A single confirmation has to send two requests, the
  // claim and then the closing of the call, and both are counted.
  EXPECT_EQ(server.requestCount(QStringLiteral("waiter-calls/701/claim")), 1);
  EXPECT_EQ(server.requestCount(QStringLiteral("waiter-calls/701/done")), 1);
}

TEST_F(OrderViewScreenFixture, TheSidePanelFollowsThePermissionsAsTheyChange) {
  open({{"order", QVariant::fromValue(openOrder(2))}, {"readOnly", true}});
  // Collects the buttons anew at each call, because a change of permissions changes which buttons
  // the grid has.
  auto labels = [&] {
    QStringList shown;
    for (auto* button : gridButtons()) shown.append(button->text());
    return shown;
  };
  using zunaro::Translations;
  EXPECT_EQ(labels(), (QStringList{Translations::tr("entrega"), Translations::tr("imprimir"),
                                   Translations::tr("dividir"), Translations::tr("opcoes")}));
  EXPECT_EQ(find<QWidget>(QStringLiteral("payOrder")), nullptr);
  // Two tabs without rights. After the grant below the tab bar and the pager both have to reach
  // three, since a tab without its page would leave the two out of step.
  EXPECT_EQ(screen->tabBar()->labels().size(), 2);

  setPermissions({"close_order_payment", "archive_order", "view_order_audit_logs"});
  // The four entries that need no right plus the one for archiving, which takes the first place.
  EXPECT_EQ(gridButtons().size(), 5);
  EXPECT_EQ(gridButtons().front()->text(), Translations::tr("arquivar"));
  // Looked up after the grant, as the same lookup gave null before it.
  auto* pay = find<zunaro::ModernButton>(QStringLiteral("payOrder"));
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(pay->text(), Translations::tr("pagar"));
  EXPECT_EQ(screen->tabBar()->labels().size(), 3);
  EXPECT_EQ(screen->pager()->count(), 3);

  // Each button reaches its operation.
  press(pay);
  press(gridButtons().front());
  press(find<QWidget>(QStringLiteral("addProduct")));
  // The list was not cleared between the presses, so it proves the order as well as the targets.
  // The presses can follow one another because the recorder answers at once.
  EXPECT_EQ(dialogs,
            (std::vector<OrderViewDialog>{OrderViewDialog::payment, OrderViewDialog::archive,
                                          OrderViewDialog::selectProduct}));

  // The kitchen button needs the display, the right and lines not yet sent.
  EXPECT_EQ(find<QWidget>(QStringLiteral("sendToKitchen")), nullptr);
  // The field on its own tells nobody. The notification sent by setPermissions() on the next line
  // makes the screen read the display flag and the new right together.
  kds = true;
  setPermissions({"kds_access"});
  dialogs.clear();
  press(find<QWidget>(QStringLiteral("sendToKitchen")));
  EXPECT_EQ(dialogs, std::vector<OrderViewDialog>{OrderViewDialog::sendToKitchen});
}

// Rights are set before open(), so no notification is needed. The rows cover six of the grid's
// eight entries; delivery and print are left out.
TEST_F(OrderViewScreenFixture, EachActionOfTheGridOpensItsOwnDialog) {
  permissions = {"archive_order", "apply_discount", "change_service_percentage_order",
                 "change_artistic_couvert_order"};
  open({{"order", QVariant::fromValue(openOrder(2))}, {"readOnly", true}});
  const struct {
    const char* name;
    GridAction action;
    OrderViewDialog dialog;
  } rows[] = {
      {"archive", GridAction::archive, OrderViewDialog::archive},
      {"discount", GridAction::discount, OrderViewDialog::discount},
      {"service percentage", GridAction::percentage, OrderViewDialog::servicePercentage},
      {"split", GridAction::split, OrderViewDialog::splitAccount},
      {"cover charge", GridAction::couvert, OrderViewDialog::couvert},
      {"options", GridAction::options, OrderViewDialog::menu},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, so the comparison with a one-element list also catches a button that
    // opens a second dialog.
    dialogs.clear();
    press(find<QWidget>(QStringLiteral("gridAction_%1").arg(int(row.action))));
    EXPECT_EQ(dialogs, std::vector<OrderViewDialog>{row.dialog});
  }
}

TEST_F(OrderViewScreenFixture, AClosedOrderShowsPaymentsAndDisablesAddingProducts) {
  permissions = {"close_order_payment"};
  open({{"id", screenSeedId(118)}});
  auto* pay = find<zunaro::ModernButton>(QStringLiteral("payOrder"));
  ASSERT_NE(pay, nullptr);
  // The button keeps its object name on a closed order and changes its text, from "pagar" to
  // "pagamentos", so find it by name and not by label.
  EXPECT_EQ(pay->text(), zunaro::Translations::tr("pagamentos"));
  auto* add = find<zunaro::ModernButton>(QStringLiteral("addProduct"));
  EXPECT_TRUE(add->isDisabled());
  // Clicked in spite of the flag: the empty list shows that the operation is really cut off, which
  // the disabled state alone would not prove.
  press(add);
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(OrderViewScreenFixture, TheKeysActByTheirGuards) {
  // Clears the record, sends the key to the items side and returns a copy of what was opened. An
  // empty result therefore means that the key did nothing.
  auto keys = [&](Qt::Key key) {
    dialogs.clear();
    QTest::keyClick(screen->itemsSide(), key);
    QCoreApplication::processEvents();
    return dialogs;
  };
  const Order locked = openOrder(1, {{"is_locked", true}});
  struct Case {
    const char* name;
    Order order;
    std::set<QString> granted;
    Qt::Key key;
    std::vector<OrderViewDialog> opened;
  } cases[] = {
      {"F1 always prints", locked, {}, Qt::Key_F1, {OrderViewDialog::print}},
      {"F2 needs the payment right", openOrder(1), {}, Qt::Key_F2, {}},
      {"F2 with it", openOrder(1), {"close_order_payment"}, Qt::Key_F2, {OrderViewDialog::payment}},
      {"F5 on an open order", openOrder(1), {}, Qt::Key_F5, {OrderViewDialog::selectProduct}},
      {"F5 on a locked order does nothing", locked, {}, Qt::Key_F5, {}},
      {"F5 on a closed order does nothing",
       openOrder(1, {{"close_date", "2026-12-01T10:00:00.000000Z"}}),
       {},
       Qt::Key_F5,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rights are in place before the screen is built, and each row gets a screen of its own,
    // so no state carries over from one key to the next.
    permissions = c.granted;
    open({{"order", QVariant::fromValue(c.order)}, {"readOnly", true}});
    // Qt can tie key handling to the active window, and each open() makes a new window, so it is
    // activated before the key is sent.
    QApplication::setActiveWindow(screen.get());
    EXPECT_EQ(keys(c.key), c.opened);
  }
}

TEST_F(OrderViewScreenFixture, TheShortcutsDialogListsTheThreeKeys) {
  open({{"order", QVariant::fromValue(openOrder(1))}, {"readOnly", true}});
  press(topAction(TopAction::shortcuts));
  QDialog* dialog = nullptr;
  // The dialog is a window of its own, so it is searched among the top-level widgets by object
  // name and not below the screen. The loop repeats until it is visible, because it may appear
  // after the press has returned.
  ASSERT_TRUE(testing_support::waitUntil([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == "orderViewShortcuts" && top->isVisible())
        dialog = qobject_cast<QDialog*>(top);
    }
    return dialog != nullptr;
  }));
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  for (const char* key : {"F1", "F2", "F5"}) EXPECT_TRUE(texts.contains(key)) << key;
  EXPECT_TRUE(texts.contains(zunaro::Translations::tr("adicionar_produto")));
  // The dialog may be deleted when it closes. The guarded pointer turns null in that case, so the
  // wait below accepts both a deleted and a hidden dialog.
  QPointer<QDialog> guard(dialog);
  press(dialog->findChild<QWidget*>(QStringLiteral("shortcutsClose")));
  ASSERT_TRUE(testing_support::waitUntil([&] { return !guard || !guard->isVisible(); }));
}

TEST_F(OrderViewScreenFixture, TheLineButtonsFollowLockAndUnlockAtOnce) {
  // The editing right is granted from the start, which leaves the lock as the one reason for the
  // inactive button. The second right is the one that unlocking asks for.
  permissions = {"edit_order_item", "unlock_printed_order"};
  open({{"id", screenSeedId(130)}});  // printed, so locked, with one line
  ASSERT_TRUE(screen->provider().order().isLocked);
  // Fetches the card again at each use, so the test holds no pointer to a card that an update
  // might replace. A card of another type gives null.
  auto plusOfFirstCard = [&]() -> zunaro::ButtonApp* {
    auto* card = qobject_cast<zunaro::OrdersCardItem*>(screen->itemsList()->card(0));
    return card ? card->plusButton() : nullptr;
  };
  ASSERT_NE(plusOfFirstCard(), nullptr);
  EXPECT_FALSE(plusOfFirstCard()->isActive());
  // Unlocked in place: no reload, the same lines, the buttons usable now.
  testing_support::drive(screen->provider().orderActions().unlockOrder());
  // Lets queued updates reach the cards before their buttons are read.
  QCoreApplication::processEvents();
  ASSERT_FALSE(screen->provider().order().isLocked);
  EXPECT_TRUE(plusOfFirstCard()->isActive());
}

TEST_F(OrderViewScreenFixture, AnAddOnPickedFromTheCatalogueLandsOnTheLine) {
  // The app's dialogs over a window of their own, with the catalogue's
  // picker talking to the stand-in.
  zunaro::AppScope scope;
  // The picker gets an Api of its own from the scope, built on the fixture's store and logger,
  // while the screen keeps using the fixture's api.
  auto& pickerApi = scope.set<zunaro::Api>(std::make_unique<zunaro::Api>(*store, *logger));
  pickerApi.initialize();
  auto& pickerFeedback =
      scope.set<zunaro::Feedback>(std::make_unique<testing_support::FakeFeedback>());
  scope.get<zunaro::NavigationService>();
  testing_support::buildScope(scope, pickerFeedback);
  // Declared after the scope and therefore destroyed before it. The dialogs hold it through a
  // QPointer, which turns null when it goes, so `realDialogs` keeps no dangling pointer once the
  // test body has ended.
  QWidget host;
  host.resize(1000, 800);
  host.show();
  // Must come before open(), which passes the dialogs on to the new screen.
  realDialogs = zunaro::orderViewDialogs(scope, QPointer<QWidget>(&host));
  permissions = {"edit_order_item"};
  open({{"id", screenSeedId(109)}});  // Mesa 3: lines 1008 (two add-ons) and 1009
  ASSERT_EQ(screen->provider().order().items.size(), 2u);
  // The second line starts without add-ons, so a count of one after the pick can come from this
  // pick alone.
  ASSERT_TRUE(screen->provider().order().items[1].additionals.empty());
  auto* card = qobject_cast<zunaro::OrdersCardItem*>(screen->itemsList()->card(1));
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->addAdditionalButton(), nullptr);
  ASSERT_TRUE(card->addAdditionalButton()->isActive());
  // Drops the requests of the load, so that the later lookups see what the picker and the pick
  // have sent.
  server.clearRequests();
  press(card->addAdditionalButton());

  zunaro::KitDialog* picker = nullptr;
  ASSERT_TRUE(testing_support::waitUntil([&] {
    // Searched below the host and not below the screen, because the app's dialogs were given the
    // host as their window.
    picker = host.findChild<zunaro::KitDialog*>(QStringLiteral("additionalPicker"));
    return picker != nullptr && picker->isVisible();
  }));
  auto* select = picker->findChild<zunaro::AdditionalWidgetSelect*>();
  ASSERT_NE(select, nullptr);
  // The rows arrive from the server after the picker is up, so their number is waited for before
  // one is chosen.
  ASSERT_TRUE(testing_support::waitUntil([select] { return select->rows().size() == 8; }));
  // The stand-in's lines carry no product: every add-on is offered.
  EXPECT_FALSE(server.requests(QStringLiteral("additionals/list"))
                   .last()
                   .json()
                   .toObject()
                   .contains(QStringLiteral("category_ids")));
  zunaro::AdditionalCardListSelect* border = nullptr;
  for (auto* row : select->rows()) {
    if (row->additional().name == QStringLiteral("Borda recheada")) border = row;
  }
  ASSERT_NE(border, nullptr);
  // Closing may delete the picker, so it is watched through a guarded pointer, and `picker`,
  // `select` and `border` are not used after the press.
  QPointer<zunaro::KitDialog> closing(picker);
  press(border);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !closing || !closing->isVisible(); }));

  // The picker can be gone before the server has answered. The line is therefore waited for
  // separately, and only then is the request examined.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return screen->provider().order().items[1].additionals.size() == 1; }));
  const auto sent = server.requests(QStringLiteral("order-items-additionals/"));
  ASSERT_EQ(sent.size(), 1);
  const QJsonObject body = sent.first().json().toObject();
  // 1009 is the second line's id, matching card(1) above. Together with the unchanged first line
  // below, this shows that the add-on went to the line whose button was pressed.
  EXPECT_EQ(body["order_items_id"].toInteger(), 1009);
  EXPECT_EQ(body["additional_id"].toInteger(), 5);
  EXPECT_EQ(body["name"].toString(), QStringLiteral("Borda recheada"));
  EXPECT_DOUBLE_EQ(body["value"].toDouble(), 8);
  EXPECT_EQ(screen->provider().order().items[1].additionals.front().additionalId, 5);
  // The other line keeps its own two.
  EXPECT_EQ(screen->provider().order().items[0].additionals.size(), 2u);
  screen.reset();  // before the scope its dialogs use
}

TEST_F(OrderViewScreenFixture, ChecksMarkLinesWithoutRemakingTheCards) {
  open({{"order", QVariant::fromValue(openOrder(30))}, {"readOnly", true}}, 1280, false);
  auto* list = screen->itemsList();
  EXPECT_LT(list->builtCount(), 30);  // the rest come a batch per turn
  ASSERT_TRUE(testing_support::waitUntil([&] { return list->builtCount() == 30; }, 2000));
  // The pointer is kept on purpose: comparing it with card(2) after the press shows that the same
  // widget is still in place. It is taken after the list is complete, so batches still being made
  // cannot interfere.
  QWidget* third = list->card(2);
  press(third);
  EXPECT_TRUE(screen->provider().hasMarkedItems());
  EXPECT_EQ(list->card(2), third);
  auto* card = qobject_cast<zunaro::OrdersCardItem*>(third);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->checkBox()->isChecked());
  // A second click on the same card takes the mark away again, which leaves the order with no
  // marked line.
  press(third);
  EXPECT_FALSE(screen->provider().hasMarkedItems());
}

TEST_F(OrderViewScreenFixture, TabsAndSwipesMoveThePagesTogether) {
  open({{"order", QVariant::fromValue(openOrder(2))}, {"readOnly", true}});
  auto* bar = screen->tabBar();
  // The segments are areas of one widget and not buttons of their own, so the click is aimed at
  // the middle of the second area.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->segmentRect(1).center());
  // The index changes with the click, while the page is still sliding. Code that needs the page in
  // place has to wait for isAnimating() to turn false, as the next lines do.
  EXPECT_EQ(screen->provider().tabIndex(), 1);
  EXPECT_TRUE(screen->pager()->isAnimating());
  ASSERT_TRUE(testing_support::waitUntil([&] { return !screen->pager()->isAnimating(); }, 2000));
  EXPECT_TRUE(screen->summaryCard()->isVisible());
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->selected(), 1);

  // A sideways swipe back to the lines.
  QWheelEvent swipe(QPointF(50, 50), screen->pager()->mapToGlobal(QPointF(50, 50)), QPoint(),
                    QPoint(360, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // The wheel event carries a sideways angle of 360, three steps of the usual 120, and no vertical
  // part. A positive value leads back to the previous page, here from 1 to 0, and the index is
  // expected to change without a wait.
  QApplication::sendEvent(screen->pager(), &swipe);
  EXPECT_EQ(screen->provider().tabIndex(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->selected(), 0);
}

TEST_F(OrderViewScreenFixture, TheWidthPicksTheLayout) {
  open({{"order", QVariant::fromValue(openOrder(2))}, {"readOnly", true}}, 1280);
  // The weights are the shares of the two sides: 7 to 4 at a width of 1280 and 6 to 4 at 1000.
  EXPECT_EQ(screen->sideWeights(), std::make_pair(7, 4));
  screen->resize(1000, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(screen->sideWeights(), std::make_pair(6, 4));
  // One screen is resized throughout, so the test covers the switch and not just the first choice:
  // 600 is below the limit of 700 and gives the narrow body, and 900 has to bring the normal one
  // back.
  screen->resize(600, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(screen->body(), Body::narrow);
  screen->resize(900, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(screen->body(), Body::normal);
}

TEST_F(OrderViewScreenFixture, AnOrderWithoutLinesShowsTheEmptyViewBesideTheSidePanel) {
  open({{"order", QVariant::fromValue(openOrder(0))}, {"readOnly", true}});
  // Without lines there is nothing to page through, so the tabs are hidden, but the body remains
  // normal and the side panel stays usable.
  EXPECT_FALSE(screen->tabBar()->isVisible());
  auto* empty = find<QWidget>(QStringLiteral("orderViewEmpty"));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisible());
  EXPECT_TRUE(screen->sidePanel()->isVisible());
  press(empty->findChild<zunaro::ErrorPage*>()->button());
  EXPECT_EQ(dialogs, std::vector<OrderViewDialog>{OrderViewDialog::selectProduct});

  // Nothing can be added to a closed one.
  open({{"order",
         QVariant::fromValue(openOrder(0, {{"close_date", "2026-12-01T10:00:00.000000Z"}}))},
        {"readOnly", true}});
  auto* closedEmpty = find<QWidget>(QStringLiteral("orderViewEmpty"));
  // The empty view is still there for a closed order; it just comes without its button, so
  // button() can be null and needs a check where the order may be closed.
  EXPECT_EQ(closedEmpty->findChild<zunaro::ErrorPage*>()->button(), nullptr);
}

// While the rest of a long order's cards are made, the first ones keep the
// height they ask for: the list grows before its cards are placed.
TEST_F(OrderViewScreenFixture, ALongOrdersFirstCardsKeepTheirHeightWhileTheRestAreMade) {
  // Does not wait for the load, and 200 lines are enough for the list to be still incomplete at
  // the next check, which the test depends on.
  open({{"order", QVariant::fromValue(openOrder(200))}, {"readOnly", true}}, 1280, false);
  zunaro::OrderItemsList* list = screen->itemsList();
  ASSERT_LT(list->builtCount(), 200);
  // The height the card asks for is taken once as the measure. A list that placed its cards before
  // growing would squeeze them below it.
  const int wanted = list->card(0)->sizeHint().height();
  int samples = 0;
  while (list->builtCount() < 200) {
    const int built = list->builtCount();
    // Waits for at least one more card than before, then lets the layout run before measuring. The
    // ASSERT also ends the test if building stalls, which would otherwise keep the loop going for
    // ever.
    ASSERT_TRUE(testing_support::waitUntil([&] { return list->builtCount() > built; }, 60000));
    QCoreApplication::processEvents();
    ++samples;
    EXPECT_EQ(list->card(0)->height(), wanted) << "with " << list->builtCount() << " cards made";
  }
  // Guards the test itself: if the rest came in a single batch, the loop would have seen no state
  // in between and the height checks would prove little.
  EXPECT_GT(samples, 1);
  EXPECT_EQ(list->card(0)->height(), wanted);
}

TEST_F(OrderViewScreenFixture, ALongOrderPaintsItsFirstFrameWithoutItsLastCards) {
  open({{"order", QVariant::fromValue(openOrder(1000))}, {"readOnly", true}}, 1280, false);
  EXPECT_EQ(screen->body(), Body::normal);
  // Checked right after the screen is shown: it may have made one batch at most, however long the
  // order is. The body is normal at once because a read-only copy needs no fetch.
  EXPECT_LE(screen->itemsList()->builtCount(), zunaro::OrderItemsList::kFirstBatch);
  // Renders the screen on the spot, so painting has to cope with a list whose later cards do not
  // exist yet.
  screen->grab();
  // The rest are built in later batches; a busy machine may take a while.
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return screen->itemsList()->builtCount() == 1000; }, 60000));
  // The receipt tab of a thousand lines paints too.
  screen->provider().setTab(1);
  // Changing the tab starts a slide, so the picture is taken once the receipt page has come to
  // rest.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !screen->pager()->isAnimating(); }, 2000));
  EXPECT_FALSE(screen->grab().isNull());
}

}  // namespace
}  // namespace order_view_screen_test

namespace order_view_tutorial_test {
namespace {

// Needs neither the server nor a screen: the widget gets a callback, and the texts are read from
// its labels, so wording is compared through the translation keys and not as literals.
TEST(NoItemsTutorial, ShowsTheThreeStepsAndClosesFromItsButton) {
  bool closed = false;
  zunaro::NoItemsTutorialWidget tutorial([&] { closed = true; });
  // Uses the height the widget asks for, so that the close button lies inside it when it is
  // clicked.
  tutorial.resize(480, tutorial.sizeHint().height());
  QStringList texts;
  for (QLabel* label : tutorial.findChildren<QLabel*>()) {
    // Labels without text are skipped, as they have nothing to compare.
    if (!label->text().isEmpty()) texts << label->text();
  }
  for (const char* key : {"nenhum_item_pendente_envio_preparo", "passo_acessar_cadastro_produtos",
                          "passo_clicar_editar", "passo_selecionar_local_impressao_preparo",
                          "apenas_itens_com_local_enviados_preparo"}) {
    EXPECT_TRUE(texts.contains(zunaro::Translations::tr(key))) << key;
  }
  EXPECT_LE(tutorial.maximumWidth(), 500);
  auto* close = tutorial.findChild<QWidget*>(QStringLiteral("tutorialClose"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
  // Checked without a wait, so the callback has to run within the click itself.
  EXPECT_TRUE(closed);
  // Writes a picture when the variable names a folder, and is skipped otherwise. The result of
  // save() has no influence on the test.
  if (qEnvironmentVariableIsSet("ZUNARO_SHOTS_DIR")) {
    tutorial.grab().save(qEnvironmentVariable("ZUNARO_SHOTS_DIR") + "/no_items_tutorial.png");
  }
}

}  // namespace
}  // namespace order_view_tutorial_test
