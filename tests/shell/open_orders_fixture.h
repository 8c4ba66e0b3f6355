/*
 * Drives a real dashboard window with simulated mouse input and waits on visible results instead
 * of fixed delays. A test calls signIn() and then open(), which builds the screen and returns once
 * the first card is laid out. The reading and gesture helpers all go through that screen's current
 * page, so they need open() to have run and the orders tab to be showing. Dialog handlers are to
 * be registered with onDialog() before the action that opens the dialog.
 */
#pragma once

// The dashboard on its open orders tab for a signed-in user, against the
// stand-in, with a recording feedback: toasts, alerts and opened routes can be
// read back, and the grid's cards found by row.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "pages/dashboard/dashboard_screen.h"
#include "provider/opened_orders_widget_provider.h"
#include "shell_fixture.h"
#include "standin_orders.h"
#include "standin_pusher.h"
#include "support/fake_feedback.h"
#include "support/fake_plugins.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/orders/opened_orders_widget.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"

namespace shell_test {

using zunaro::OpenedOrdersWidget;

// The number is not padded, so it needs three digits to fill the last group of twelve: 101 ends
// the id in 000000000101.
inline QString seedId(int nnn) {
  return QStringLiteral("9b1c0d3e-0000-4000-8000-000000000%1").arg(nnn);
}

class OpenOrdersTabFixture : public testing_support::StandinScopeFixture {
 protected:
  OpenOrdersTabFixture() {
    options.timeout = std::nullopt;
    options.fakeFeedback = true;
  }

  void addToScope() override {
    // Registered under the plugin's own name, so a lookup of the audio player yields the fake. The
    // registrar takes ownership.
    registrar.registerPlugin(zunaro::AudioPlayerPlugin::kRegistrationName,
                             std::make_unique<testing_support::FakeAudioPlayer>());
  }
  void TearDown() override {
    // The screen was built from the scope, so it goes before the base class tears that down.
    // Deleting null is harmless when a test never opened it.
    delete screen;
    // The stack is a member of this fixture, so the service must not keep a pointer to it.
    navigation().setNavigator(nullptr);
    StandinScopeFixture::TearDown();
  }

  void signIn(const char* email = "dono@zunaro.test", const char* password = "Dono123") {
    StandinScopeFixture::signIn(email, password);
    // open() clears the cache of company 1, so the user must belong to it. A failure here returns
    // from this helper only, not from the test.
    ASSERT_EQ(auth->user().company.id, 1);
    scope.get<zunaro::NavigationService>().setNavigator(&stack);
    stack.show();
  }

  // The dashboard on the open orders tab, its first page on screen.
  OpenedOrdersWidget& open() {
    // Each showing waits for its own first page, not an earlier one's copy.
    zunaro::OpenedOrdersWidgetProvider::clearPersistedCache(
        scope.get<zunaro::ConfigurationsSingleton>().store(), 1);
    screen = new zunaro::DashboardScreen(scope);
    // A fixed size gives the grid room to pass the width checks in waitForGrid().
    screen->resize(1400, 900);
    screen->show();
    QApplication::setActiveWindow(screen);
    return waitForGrid();
  }
  OpenedOrdersWidget& view() const {
    // Valid only while the orders tab is current; on another page the cast gives null.
    return *qobject_cast<OpenedOrdersWidget*>(screen->currentPage());
  }
  zunaro::OpenedOrdersWidgetProvider& holder() const { return *view().holder(); }
  OpenedOrdersWidget& waitForGrid() {
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. The list
    // needs at least one order, because a missing first row has an empty rectangle and never
    // passes the width check.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          // Looked up again on each poll, since the page may not be current yet.
          auto* tab = qobject_cast<OpenedOrdersWidget*>(screen->currentPage());
          // Shown and laid out: the first card has its place.
          return tab && tab->body() == zunaro::ListPage::content &&
                 tab->grid()->viewport()->width() > 300 &&
                 tab->grid()->visualRect(tab->grid()->orders()->index(0)).width() > 100;
        },
        5000));
    return view();
  }

  QStringList shownNames() const {
    QStringList names;
    for (const zunaro::Order& order : view().grid()->orders()->orders()) names << order.name;
    return names;
  }
  QList<standin::StandinRequest> listRequests() const {
    return server.requests(QStringLiteral("orders/list"));
  }
  bool waitForListRequests(qsizetype count) {
    // Compares with the total recorded so far, so to wait for one more request pass the present
    // size plus one.
    return QTest::qWaitFor([&] { return listRequests().size() >= count; }, 5000);
  }

  QPoint cardCentre(int row) const {
    // In viewport coordinates, which is why the mouse events go to the viewport and not to the
    // grid. The row is not scrolled into view.
    return view().grid()->visualRect(view().grid()->orders()->index(row)).center();
  }
  // A press held until the grid's long-press timer has fired, then released.
  void longPress(int row) {
    zunaro::OrderGridView* grid = view().grid();
    // The unusual interval doubles as a mark: the timer is found below by its value of 7.
    grid->setLongPressInterval(7);
    QTimer* timer = nullptr;
    for (QTimer* candidate : grid->findChildren<QTimer*>())
      if (candidate->interval() == 7) timer = candidate;
    ASSERT_NE(timer, nullptr);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cardCentre(row));
    // An open modal dialog would keep the press from the grid, so the failure text names it along
    // with the position pressed.
    ASSERT_TRUE(timer->isActive())
        << (QApplication::activeModalWidget()
                ? QApplication::activeModalWidget()->objectName().toStdString()
                : std::string("no modal"))
        << " " << cardCentre(row).x() << "," << cardCentre(row).y() << " "
        << grid->viewport()->width();
    // The button stays down until the timer has run out; an earlier release would end the press as
    // a tap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 2000));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cardCentre(row));
  }
  void tap(int row) {
    QTest::mouseClick(view().grid()->viewport(), Qt::LeftButton, {}, cardCentre(row));
  }
  void click(QWidget* parent, const char* name) {
    auto* button = parent->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    // A disabled button would ignore the click, and the test would fail later with a less obvious
    // cause.
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  // Runs `act` on each dialog of the kind named that opens.
  template <class Act>
  void onDialog(const char* objectName, Act act) {
    // Tied to the stack, so the handler stays active for the rest of the test and runs for each
    // matching dialog.
    QObject::connect(&zunaro::DialogService::instance(), &zunaro::DialogService::dialogOpened,
                     &stack, [objectName, act](QDialog* dialog) {
                       if (dialog->objectName() != QLatin1String(objectName)) return;
                       QPointer<QDialog> guard(dialog);
                       // Deferred to the event loop so that the code opening the dialog can finish
                       // first. The guard covers a dialog destroyed in the meantime.
                       QTimer::singleShot(0, dialog, [guard, act] {
                         if (guard) act(guard.data());
                       });
                     });
  }

  QStackedWidget stack;
  // Owned by the fixture: set in open(), deleted in TearDown(), null until then.
  zunaro::DashboardScreen* screen{};
};

}  // namespace shell_test
