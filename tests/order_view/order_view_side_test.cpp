// The order view's side column on screen against the stand-in: the details
// in the totals card, the accept-or-decline panels by order type and right,
// and accepting from the panel. Pictures of the column go to the temporary
// folder (order_view_side_*.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <set>

#include "models/order.h"
#include "order_view_fixture.h"
#include "pages/order/order_view_screen.h"
#include "provider/dashboard_streams.h"
#include "provider/notifier_default.h"
#include "provider/order_view_screen_provider.h"
#include "standin_orders.h"
#include "standin_server.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "utils/json.h"
#include "widgets/kit/button_app.h"
#include "widgets/order_view/accept_or_decline_online_order_widget.h"
#include "widgets/order_view/order_summary_receipt_card.h"
#include "widgets/order_view/order_view_details.h"
#include "widgets/order_view/total_order_widget.h"

namespace order_view_side_test {
namespace {

using zunaro::Order;
using zunaro::OrderViewScreen;
using zunaro::OrderViewScreenProvider;

// The number fills the last three places of the id, after nine zeros: 114 gives a final group of
// 000000000114. It has to have three digits, or that group is no longer the twelve characters a
// UUID needs.
QString sideSeedId(int n) {
  return QStringLiteral("9b1c0d3e-0000-4000-8000-000000000%1").arg(n);
}

class OrderViewSideFixture : public order_view_support::StandinClientFixture {
 protected:
  // The screen works with the fixture's api, streams, feedback and notifier, so it goes before the
  // base class takes its own parts down.
  void TearDown() override {
    screen.reset();
    StandinClientFixture::TearDown();
  }

  // Replaces the current screen with one for seed n and returns once its details are built.
  // Pointers got from an earlier screen are dead after this call, so tests look their widgets up
  // again.
  OrderViewScreen& openSeed(int n) {
    screen.reset();
    zunaro::OrderViewDeps deps{*api, streams, feedback, {}};
    QVariantMap arguments{{QStringLiteral("id"), sideSeedId(n)}};
    auto holder = OrderViewScreenProvider::fromRouteArguments(arguments, std::move(deps));
    zunaro::OrderViewSession session;
    // An empty alias asks for ownership; a named one is looked up in permissions alone, so owner =
    // true grants no named right. Both members are read at the time of the call, not copied when
    // the session is made.
    session.can = [this](const QString& alias) {
      return alias.isEmpty() ? owner : permissions.count(alias) > 0;
    };
    session.useKds = [] { return false; };
    session.notifier = &sessionNotifier;
    session.api = api.get();
    session.feedback = &feedback;
    // release() gives up the holder's ownership, so the provider outlives this function along with
    // the screen that uses it.
    screen = std::make_unique<OrderViewScreen>(holder.release(), session);
    screen->resize(1280, 860);
    screen->show();
    // EXPECT rather than ASSERT, because gtest's fatal checks can't be used in a function that
    // returns a value. After a timeout the failure is recorded and the test carries on with the
    // unfinished screen.
    EXPECT_TRUE(testing_support::waitUntil(
        [&] {
          return !screen->provider().isLoading() &&
                 screen->body() == OrderViewScreen::Body::normal &&
                 screen->findChild<zunaro::OrderViewDetails*>() != nullptr;
        },
        8000));
    // Runs the event loop a little longer, so that pending layout and paint events are handled
    // before a picture or a click.
    QTest::qWait(30);
    return *screen;
  }

  void savePicture(QWidget* widget, const QString& name) {
    if (widget) widget->grab().save(QDir::temp().filePath(name));
  }

  // Searches the side column only and gives null when no such widget is there, which the tests use
  // to prove a panel's absence.
  template <class T>
  T* find() const {
    return screen->sidePanel()->findChild<T*>();
  }

  zunaro::DashboardStreams streams;
  testing_support::FakeFeedback feedback;
  zunaro::NotifierDefault sessionNotifier;
  std::set<QString> permissions;
  bool owner{true};
  // Declared last, so it is destroyed before the members above that it refers to, even without
  // TearDown.
  std::unique_ptr<OrderViewScreen> screen;
};

TEST_F(OrderViewSideFixture, PanelsByOrderTypeAndRight) {
  struct Case {
    const char* name;
    int seed;
    std::set<QString> permissions;
    const char* panel;  // object name, or nullptr for none
  } cases[] = {
      {"waiter without the right, pending delivery: no panel", 114, {}, nullptr},
      {"with the right, pending delivery: the online panel",
       114,
       {"access_online_orders"},
       "acceptOrDeclineOnlineOrder"},
      {"waiter without the right, pending table: the table panel",
       115,
       {},
       "acceptOrDeclineOnlineTableOrder"},
      {"accepted online order: no panel", 116, {"access_online_orders"}, nullptr},
  };
  for (const Case& c : cases) {
    // Rights are set before the screen opens, as the panels are chosen while it builds. With owner
    // false, the empty alias is refused too.
    permissions = c.permissions;
    owner = false;
    openSeed(c.seed);
    auto* online = find<zunaro::AcceptOrDeclineOnlineOrderWidget>();
    auto* table = find<zunaro::AcceptOrDeclineOnlineTableOrderWidget>();
    if (!c.panel) {
      EXPECT_EQ(online, nullptr) << c.name;
      EXPECT_EQ(table, nullptr) << c.name;
      continue;
    }
    // The cast gives both branches a common type. If both panels were present, the online one
    // would be taken, and the name check would then fail the table case.
    QWidget* shown = online ? static_cast<QWidget*>(online) : table;
    ASSERT_NE(shown, nullptr) << c.name;
    EXPECT_EQ(shown->objectName(), QString::fromUtf8(c.panel)) << c.name;
  }
}

// Follows one acceptance through the click, the order's new status, the panel's removal and the
// request the server received. The fixture is new for each test, so owner is still true here.
TEST_F(OrderViewSideFixture, AcceptFromThePanelRedrawsWithoutIt) {
  permissions = {"access_online_orders", "close_order_payment", "archive_order"};
  openSeed(114);
  savePicture(screen->sidePanel(), QStringLiteral("order_view_side_pending.png"));
  auto* panel = find<zunaro::AcceptOrDeclineOnlineOrderWidget>();
  ASSERT_NE(panel, nullptr);
  QTest::mouseClick(panel->acceptButton(), Qt::LeftButton, {},
                    panel->acceptButton()->rect().center());
  // The status and the panel are awaited separately, so a failure tells whether the acceptance or
  // the redraw didn't happen.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] {
        return screen->provider().order().status.value_or(QString()) == QStringLiteral("opened");
      },
      5000));
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return find<zunaro::AcceptOrDeclineOnlineOrderWidget>() == nullptr; }, 3000));
  // Exactly one request: a click that sent the acceptance twice would fail here, though the screen
  // would look right.
  EXPECT_EQ(server.requests(QStringLiteral("orders/") + sideSeedId(114) + "/accept").size(), 1);
}

TEST_F(OrderViewSideFixture, DetailsSitInTheTotalsCardWithTheAttendantLinkForOwners) {
  permissions = {"close_order_payment", "archive_order", "apply_discount"};
  owner = true;
  openSeed(105);
  auto* totals = find<zunaro::TotalOrderWidget>();
  ASSERT_NE(totals, nullptr);
  // The cast gives null for a widget of another class, so the next check covers both presence and
  // type.
  auto* details = qobject_cast<zunaro::OrderViewDetails*>(totals->details());
  ASSERT_NE(details, nullptr);
  EXPECT_NE(details->row(QStringLiteral("client")), nullptr);
  EXPECT_NE(details->row(QStringLiteral("address")), nullptr);
  EXPECT_NE(details->row(QStringLiteral("attendantLink")), nullptr);
  savePicture(screen->sidePanel(), QStringLiteral("order_view_side_delivery.png"));

  // The new online orders: a two-line address and a client without name.
  server.orders().addOnlineMenuOrders(1);
  // Added to the three rights set above, and in place before the next screen is built.
  permissions.insert(QStringLiteral("access_online_orders"));
  openSeed(152);
  details = find<zunaro::OrderViewDetails>();
  ASSERT_NE(details, nullptr);
  ASSERT_NE(details->row(QStringLiteral("address")), nullptr);
  // The line break in the row's text is what shows that the address takes two lines.
  EXPECT_TRUE(details->row(QStringLiteral("address"))->text().contains('\n'));
  EXPECT_EQ(details->row(QStringLiteral("chat")), nullptr);
  savePicture(screen->sidePanel(), QStringLiteral("order_view_side_online.png"));
  openSeed(151);
  ASSERT_NE(find<zunaro::OrderViewDetails>()->row(QStringLiteral("coupon")), nullptr);
  savePicture(screen->sidePanel(), QStringLiteral("order_view_side_coupon.png"));
  if (auto* card = screen->summaryCard()) {
    // The height is asked for at the same 560 pixels, so the picture shows the card at the height
    // its content needs at that width.
    card->resize(560, card->heightForWidth(560));
    savePicture(card, QStringLiteral("order_view_summary_card.png"));
  }
}

}  // namespace
}  // namespace order_view_side_test
