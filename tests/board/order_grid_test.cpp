// The grid of order cards driven as a user would: geometry, tap, long
// press, the options menu, the pulsing badge and the cost of a big grid.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QScrollBar>
#include <QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "board_fixture.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "widgets/orders/order_card_painter.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"

namespace board_test {
namespace grid_cases {

using testing_support::waitUntil;
using zunaro::OrderCardPart;
using zunaro::OrderGridView;

// Drives a real OrderGridView with synthetic mouse and key events, then reads back its card
// rectangles, popup menu, pixels and callbacks. Tests first load orders into the grid's own model,
// and install callbacks where they need them; show() then waits until the first card has a
// rectangle, because clicks are aimed at rectangles taken from the layout. The grid is given a
// pointer to the shared fake feedback, which records the routes it opens and holds the result a
// route hands back. Where no tap callback is set, activating a card ends in a recorded route.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit.window();
    grid = new OrderGridView(&feedback);
    // The menu tests expect "Excluir" before "Alterar" from a grid set up with this environment.
    grid->setEnvironment(environment({QStringLiteral("delete_order")}));
    // The column count is the viewport width divided by 150 and rounded down, so 932 gives 6
    // columns and still does if a scroll bar takes up to 32 pixels.
    grid->resize(932, 700);
  }
  // The grid has no parent to delete it. It goes here, before the members are destroyed, because
  // it was given a pointer to feedback.
  void TearDown() override { delete grid; }

  // Names count from 1 while rows count from 0, so row 2 holds "Pedido 3"; the expected names
  // below rest on that shift. Rows 0, 3, 6 and so on also get a delivered line of 12.5, which
  // gives the grid a mix of cards.
  void fill(int count) {
    std::vector<Order> orders;
    for (int i = 0; i < count; ++i) {
      Order order = baseOrder(QStringLiteral("Pedido %1").arg(i + 1));
      if (i % 3 == 0) addLine(order, Line::delivered, 12.5);
      orders.push_back(order);
    }
    grid->orders()->setOrders(std::move(orders));
  }

  // An exposed window does not yet mean that the cards are laid out, hence the second wait for a
  // valid rectangle. The assertions need a function returning void, and a failing one leaves this
  // helper only, not the test that called it.
  void show() {
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    ASSERT_TRUE(waitUntil([this] { return grid->visualRect(grid->orders()->index(0)).isValid(); }));
  }

  // The point is in viewport coordinates, so the mouse events must be sent to grid->viewport() and
  // not to the grid. It is of use only once the row has been laid out.
  QPoint centreOf(int row) { return grid->visualRect(grid->orders()->index(row)).center(); }

  kit2::KitScope kit;
  testing_support::FakeFeedback feedback;
  OrderGridView* grid{};
};

TEST_F(GridTest, ColumnsGapsAndHeightFollowTheWidth) {
  fill(40);
  show();
  const int width = grid->viewport()->width();
  EXPECT_EQ(grid->columnCount(), width / 150);
  const QRect first = grid->visualRect(grid->orders()->index(0));
  const QRect second = grid->visualRect(grid->orders()->index(1));
  // The index equal to the column count is the first card of the second row: with 6 columns, row 6
  // sits under row 0.
  const QRect below = grid->visualRect(grid->orders()->index(grid->columnCount()));
  // QRect::right() is left + width - 1, hence the extra 1: a card from 0 with width 150 has right
  // 149, and a neighbour at 156 gives 156 - 149 - 1 = 6.
  EXPECT_EQ(second.left() - first.right() - 1, 6);
  EXPECT_EQ(below.top() - first.bottom() - 1, 6);
  EXPECT_EQ(below.left(), first.left());
  // Rectangles hold whole pixels, so the height may differ from the exact product by up to one.
  EXPECT_NEAR(first.height(), first.width() * 1.1, 1.0);
  // The last column ends inside the viewport.
  const QRect last = grid->visualRect(grid->orders()->index(grid->columnCount() - 1));
  EXPECT_LE(last.right(), width);
}

TEST_F(GridTest, TapRunsTheGridsTapInsteadOfOpeningTheOrder) {
  fill(10);
  QStringList tapped;
  zunaro::OrderCardCallbacks callbacks;
  callbacks.onCardTap = [&](const Order& order) { tapped << order.name; };
  grid->setCallbacks(callbacks);
  show();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(2));
  EXPECT_EQ(tapped, QStringList{QStringLiteral("Pedido 3")});
  // A tap callback replaces the route altogether; the next test leaves it unset and gets the
  // route.
  EXPECT_TRUE(feedback.routes.empty());
}

TEST_F(GridTest, TapOpensTheOrderViewAndHandsBackTheReturnedOrder) {
  fill(10);
  std::vector<Order> returned;
  zunaro::OrderCardCallbacks callbacks;
  callbacks.onOrderReturned = [&](const Order& order) { returned.push_back(order); };
  grid->setCallbacks(callbacks);
  Order changed = baseOrder(QStringLiteral("Pedido 2"));
  changed.name = QStringLiteral("Pedido 2 alterado");
  // Set before the click, since the route takes its result from here. The changed name tells the
  // returned order from the tapped one, so handing back the tapped order would fail the last
  // check.
  feedback.routeResult = QVariant::fromValue(changed);
  show();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(1));
  ASSERT_TRUE(waitUntil([&] { return !returned.empty(); }));
  ASSERT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(feedback.routes[0].name, QStringLiteral("/order"));
  const QVariantMap arguments = feedback.routes[0].arguments.toMap();
  EXPECT_EQ(arguments.value(QStringLiteral("id")).toString(), QStringLiteral("o-Pedido 2"));
  EXPECT_EQ(returned[0].name, QStringLiteral("Pedido 2 alterado"));
}

TEST_F(GridTest, LongPressRunsItsCallbackAndNoTap) {
  fill(10);
  QStringList pressed;
  QStringList tapped;
  zunaro::OrderCardCallbacks callbacks;
  callbacks.onCardLongPress = [&](const Order& order) { pressed << order.name; };
  callbacks.onCardTap = [&](const Order& order) { tapped << order.name; };
  grid->setCallbacks(callbacks);
  // With no interval to sit out, the press can count as long while the wait below runs the event
  // loop.
  grid->setLongPressInterval(0);
  show();
  // Press and release are sent apart because mouseClick() would send both at once, leaving no time
  // for the long press. The release comes after the callback to show that it does not count as a
  // tap as well.
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centreOf(4));
  ASSERT_TRUE(waitUntil([&] { return !pressed.isEmpty(); }));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centreOf(4));
  EXPECT_EQ(pressed, QStringList{QStringLiteral("Pedido 5")});
  EXPECT_TRUE(tapped.isEmpty());
}

TEST_F(GridTest, OptionsButtonOpensTheMenuAndReportsTheChoice) {
  fill(10);
  std::vector<std::pair<QString, QString>> chosen;
  bool tapped = false;
  zunaro::OrderCardCallbacks callbacks;
  callbacks.onMenuSelected = [&](const Order& order, const QString& value) {
    chosen.emplace_back(order.name, value);
  };
  callbacks.onCardTap = [&](const Order&) { tapped = true; };
  grid->setCallbacks(callbacks);
  show();
  const auto card = grid->cardLayout(0);
  const auto* button = card.find(OrderCardPart::MenuButton);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button->rect.center().toPoint());
  // The popup is looked up right after the click, so the grid has to open its menu without
  // blocking; a menu run with exec() would hold the click until it closed.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QStringList labels;
  for (QAction* action : menu->actions()) labels << action->text();
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Excluir"), QStringLiteral("Alterar")}));
  // trigger() runs the action without a click in the menu and does not close it, hence the
  // explicit close().
  menu->actions().at(0)->trigger();
  menu->close();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].first, QStringLiteral("Pedido 1"));
  EXPECT_EQ(chosen[0].second, QStringLiteral("delete"));
  // The button lies on the card, so its click must not reach the card's tap too.
  EXPECT_FALSE(tapped);
}

// A cashier on the keyboard: Tab into the grid rings its first card, the
// arrows move the ring, Enter opens the ringed order and the menu key its
// options.
TEST_F(GridTest, TheKeyboardMovesOnTheCardsOpensOneAndItsMenu) {
  // The walk below ends in the second row, so that row must be filled: with 6 columns it ends on
  // row 8 of 0 to 19.
  fill(20);
  std::vector<std::pair<QString, QString>> chosen;
  zunaro::OrderCardCallbacks callbacks;
  callbacks.onMenuSelected = [&](const Order& order, const QString& value) {
    chosen.emplace_back(order.name, value);
  };
  grid->setCallbacks(callbacks);
  show();
  grid->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(grid));
  const QRect first = grid->visualRect(grid->orders()->index(0));
  // Focus is dropped first so that the reference image shows the card without its ring.
  grid->clearFocus();
  const QImage plain = grid->viewport()->grab(first).toImage();
  // The focus reason matters: Tab starts the ring on the first card, while the mouse focus at the
  // end of this test leaves Enter without effect.
  grid->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(grid->hasFocus());
  ASSERT_EQ(grid->currentIndex().row(), 0);
  ASSERT_TRUE(waitUntil([&] { return grid->viewport()->grab(first).toImage() != plain; }));

  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Down);
  // Two steps right reach row 2 and one step down adds a full row of columns: with 6 columns that
  // is row 8, "Pedido 9".
  const int row = 2 + grid->columnCount();
  ASSERT_EQ(grid->currentIndex().row(), row);
  const QString name = QStringLiteral("Pedido %1").arg(row + 1);
  // The ring left the first card.
  EXPECT_TRUE(waitUntil([&] { return grid->viewport()->grab(first).toImage() == plain; }));

  QTest::keyClick(grid, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return !feedback.routes.empty(); }));
  EXPECT_EQ(feedback.routes[0].name, QStringLiteral("/order"));
  EXPECT_EQ(feedback.routes[0].arguments.toMap().value(QStringLiteral("id")).toString(),
            QStringLiteral("o-") + name);

  // The menu key acts on the same card after its order was opened, so the current index has to
  // survive the route.
  QTest::keyClick(grid, Qt::Key_Menu);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  menu->actions().at(1)->trigger();
  menu->close();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], std::make_pair(name, QStringLiteral("update")));

  // Focus left here by a click: a scanner's code and its Enter open nothing.
  grid->clearFocus();
  grid->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(grid, QStringLiteral("7891000"));
  QTest::keyClick(grid, Qt::Key_Return);
  // Gives a route that was merely queued the chance to show up before the count is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(grid->currentIndex().row(), row);
}

TEST_F(GridTest, AMenuNearTheRightEdgeOpensInsideTheWindow) {
  fill(10);
  zunaro::OrderCardCallbacks callbacks;
  callbacks.onMenuSelected = [](const Order&, const QString&) {};
  grid->setCallbacks(callbacks);
  // A window well inside the screen, so only our placement keeps the menu in.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The subtraction of 320 leaves at least 310 pixels of screen to the right of the window, so
  // fitting a popup to the screen cannot by itself pull the menu back: on a screen 800 wide the
  // window runs from 10 to 490.
  grid->setGeometry(screen.left() + 10, screen.top() + 10, std::min(600, screen.width() - 320),
                    std::min(500, screen.height() - 20));
  show();
  const int lastColumn = grid->columnCount() - 1;
  const auto card = grid->cardLayout(lastColumn);
  const auto* button = card.find(OrderCardPart::MenuButton);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button->rect.center().toPoint());
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  const QRect window(grid->mapToGlobal(QPoint(0, 0)), grid->size());
  EXPECT_TRUE(window.contains(menu->geometry()))
      << "menu " << menu->geometry().x() << "," << menu->geometry().y() << " "
      << menu->geometry().width() << "x" << menu->geometry().height() << " window " << window.x()
      << "," << window.y() << " " << window.width() << "x" << window.height();
  menu->close();
}

TEST_F(GridTest, PendingBadgePulsesOnlyWhileOnScreen) {
  fill(400);
  show();
  EXPECT_FALSE(grid->isPulsing());
  // A pending online order far below the fold does not animate.
  std::vector<Order> orders = grid->orders()->orders();
  // The test sets both fields, on the last of 400 orders. With 6 columns that card is in the 67th
  // row, far below a viewport 700 high.
  orders[399].origin = QStringLiteral("online_menu");
  orders[399].status = QStringLiteral("pending");
  grid->orders()->setOrders(orders);
  EXPECT_FALSE(grid->isPulsing());
  // Scrolled to it (again while the batched layout grows), it pulses;
  // scrolled away, it stops.
  const QModelIndex last = grid->orders()->index(399);
  ASSERT_TRUE(waitUntil([&] {
    grid->scrollTo(last);
    return grid->isPulsing();
  }));
  grid->scrollToTop();
  EXPECT_FALSE(grid->isPulsing());
  grid->scrollTo(last);
  ASSERT_TRUE(grid->isPulsing());
  // The badge is still at its scrolled position here, so it is the hiding alone that has to stop
  // the pulse.
  grid->hide();
  EXPECT_FALSE(grid->isPulsing());
}

TEST_F(GridTest, AGridOfFiveThousandPaintsOnlyItsVisibleCards) {
  fill(5000);
  show();
  QImage image(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QElapsedTimer timer;
  timer.start();
  grid->viewport()->render(&image);
  const qint64 frame = timer.elapsed();
  // One card painted alone, averaged.
  const auto env = environment();
  const Order order = baseOrder();
  // 180 by 198 keeps the grid's proportion of 1.1 between height and width.
  QImage one(180, 198, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&one);
  timer.restart();
  for (int i = 0; i < 200; ++i) {
    zunaro::OrderCardPainter::paint(
        painter, zunaro::OrderCardListDashboard::layout(order, env, {0, 0, 180, 198}, true));
  }
  // Nanoseconds over 200 rounds, then to milliseconds: 40,000,000 ns would be 0.2 ms a card. Each
  // round includes the layout as well as the painting.
  const double perCard = timer.nsecsElapsed() / 200.0 / 1e6;
  std::cout << "[board] 5000-order grid frame: " << frame << " ms; one card: " << perCard
            << " ms\n";
  // Only the frame is held to a limit; the time per card is printed for comparison. At 0.2 ms a
  // card, painting all 5000 would already take 1000 ms.
  EXPECT_LT(frame, 1000);
}

// A board left open while the company's colour changes (as the company
// settings change it): its cards take the new tones at the next paint and
// look exactly as cards of a board opened afterwards.
TEST_F(GridTest, CardsFollowAChangeOfTheBrandWithoutBeingBuiltAgain) {
  const auto brand = [this](const char* primary) {
    kit.signIn(QStringLiteral("Ana"), QStringLiteral("Loja"), QString::fromLatin1(primary));
    kit.theme().initColors();
  };
  const auto onSession = [this] {
    zunaro::OrderCardEnvironment env = zunaro::OrderCardEnvironment::fromSession(&kit.auth());
    // Both grids get the same fixed time, so that no text depending on the clock can make their
    // pixels differ.
    env.clock = [] { return boardNow(); };
    return env;
  };
  const auto orders = [] {
    Order order = baseOrder(QStringLiteral("Mesa 4"));
    addLine(order, Line::delivered, 12.5);
    return std::vector<Order>{order};
  };
  const auto firstCard = [](OrderGridView* view) {
    const QRect card = view->visualRect(view->orders()->index(0));
    // One format without alpha for every image, so that comparing them compares size and colours
    // only.
    return view->viewport()->grab(card).toImage().convertToFormat(QImage::Format_RGB32);
  };
  brand("FF8E24AA");
  grid->setEnvironment(onSession());
  grid->orders()->setOrders(orders());
  show();
  const QImage before = firstCard(grid);

  // The grid gets no new environment or orders after this; the new tones must reach it through the
  // theme and session alone.
  brand("FF2E7D32");
  QCoreApplication::processEvents();
  const QImage after = firstCard(grid);

  OrderGridView opened(&feedback);
  opened.setEnvironment(onSession());
  // The same size gives the same card width, without which the images could not match.
  opened.resize(grid->size());
  opened.orders()->setOrders(orders());
  opened.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened));
  ASSERT_TRUE(waitUntil([&] { return opened.visualRect(opened.orders()->index(0)).isValid(); }));
  // Without this check the equality below would also hold if the brand had no effect on a card at
  // all.
  EXPECT_NE(after, before) << "the card keeps the old brand";
  EXPECT_EQ(after, firstCard(&opened));
}

}  // namespace grid_cases
}  // namespace board_test
