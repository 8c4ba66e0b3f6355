// The open orders board under load, as a user meets it: a page that lands
// while the user is deep in the list, a flood of live events, and the
// orders created while the live channel was down.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMutex>
#include <QScrollBar>
#include <QSet>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <thread>
#include <vector>

#include "open_orders_fixture.h"
#include "service/live/reverb_service.h"
#include "support/pusher_wait.h"

namespace shell_test {
namespace {

using zunaro::OrderGridView;

// The first card with a cell on screen (looked for down the first column).
int firstVisibleRow(OrderGridView* grid) {
  const int x = grid->visualRect(grid->orders()->index(0)).center().x();
  for (int y = 0; y < grid->viewport()->height(); ++y) {
    const QModelIndex index = grid->indexAt(QPoint(x, y));
    if (index.isValid()) return index.row();
  }
  return -1;
}

void wheelDown(OrderGridView* grid, int clicks) {
  const QPointF at(grid->viewport()->width() / 2.0, grid->viewport()->height() / 2.0);
  for (int i = 0; i < clicks; ++i) {
    QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
  }
}

QStringList idsOf(const std::vector<zunaro::Order>& orders) {
  QStringList ids;
  for (const zunaro::Order& order : orders) ids << order.id;
  return ids;
}

QStringList idsOf(const QList<zunaro::Order>& orders) {
  return idsOf(std::vector<zunaro::Order>(orders.begin(), orders.end()));
}

// Another device's acts at full speed, stored by the stand-in and announced
// on the company's channel: half of them open an order, a quarter change
// one of those, a quarter close one.
class Flood {
 public:
  explicit Flood(standin::StandinServer& server) : server_(server) {}

  void step(int n) {
    standin::StandinOrders& orders = server_.orders();
    if (n % 4 < 2 || open_.size() < 2) {
      orders.generate(1, 1);
      open_.append(orders.ids(1).constLast());
      publish(".order.created", orders.order(open_.constLast()), {});
      return;
    }
    const QString id = n % 4 == 2 ? open_.at(open_.size() / 2) : open_.takeFirst();
    QJsonObject order = orders.order(id);
    if (n % 4 == 2) {
      order.insert(QStringLiteral("name"), QStringLiteral("Alterado %1").arg(n));
    } else {
      order.insert(QStringLiteral("status"), QStringLiteral("closed"));
      order.insert(QStringLiteral("is_open"), false);
      order.insert(QStringLiteral("close_date"),
                   standin::standinDateText(QDateTime::currentDateTimeUtc()));
    }
    orders.replace(order);
    publish(".order.updated", orders.order(id), n % 4 == 2 ? "edited" : "closed");
  }

 private:
  void publish(const char* event, const QJsonObject& order, const char* reason) {
    QJsonObject data{{QStringLiteral("order"), order}};
    if (reason) data.insert(QStringLiteral("reason"), QString::fromLatin1(reason));
    server_.pusher().publish(1, QString::fromLatin1(event), data);
  }

  standin::StandinServer& server_;
  QStringList open_;
};

class BoardLiveFixture : public OpenOrdersTabFixture {
 protected:
  // The grid holds what the holder holds, every card laid out.
  bool gridCaughtUp() {
    OrderGridView* grid = view().grid();
    const int rows = int(holder().items().size());
    return !holder().isLoadingMore() && grid->orders()->rowCount() == rows &&
           grid->visualRect(grid->orders()->index(rows - 1)).isValid();
  }
  bool waitForPage(qsizetype loaded) {
    return QTest::qWaitFor([&] { return holder().items().size() > loaded && gridCaughtUp(); },
                           10000);
  }
  // The open orders the stand-in holds now, as the tab asks for them.
  QStringList standinOpenIds() {
    QJsonObject body = listRequests().constLast().json().toObject();
    body.insert(QStringLiteral("page"), 1);
    body.insert(QStringLiteral("per_page"), 100000);
    QStringList ids;
    for (const QJsonValue& row :
         server.orders().list(1, body).value(QStringLiteral("data")).toArray())
      ids << row.toObject().value(QStringLiteral("id")).toString();
    return ids;
  }
};

TEST_F(BoardLiveFixture, APageLandingWhileScrolledPastCard200KeepsTheCardsInView) {
  server.orders().generate(1, 1000);
  signIn();
  OpenedOrdersWidget& tab = open();
  OrderGridView* grid = tab.grid();
  QScrollBar* bar = grid->verticalScrollBar();

  // Wheeled down a page at a time until the user is past the 200th card.
  QElapsedTimer deadline;
  deadline.start();
  while (firstVisibleRow(grid) <= 200) {
    ASSERT_LT(deadline.elapsed(), 30000) << "stuck at card " << firstVisibleRow(grid);
    const qsizetype loaded = holder().items().size();
    wheelDown(grid, 5);
    if (bar->value() == bar->maximum()) {
      // Either the next page is asked for, or the range had not caught up
      // with the rows yet and the wheel goes on.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return holder().items().size() > loaded || bar->value() < bar->maximum(); },
          10000));
      if (holder().items().size() > loaded) {
        ASSERT_TRUE(waitForPage(loaded));
      }
    }
  }
  ASSERT_TRUE(gridCaughtUp());

  // The next page is asked for at the end of the list; the card the user
  // looks at stays where it is when it lands.
  const qsizetype asked = listRequests().size();
  const qsizetype loaded = holder().items().size();
  while (listRequests().size() == asked) {
    ASSERT_LT(deadline.elapsed(), 30000);
    wheelDown(grid, 1);
    QCoreApplication::processEvents();
  }
  const int shown = firstVisibleRow(grid);
  const int scrolled = bar->value();
  ASSERT_GT(shown, 200);
  ASSERT_TRUE(waitForPage(loaded));
  EXPECT_EQ(holder().items().size(), loaded + zunaro::OpenedOrdersWidgetProvider::kPerPage);
  EXPECT_EQ(firstVisibleRow(grid), shown);
  EXPECT_EQ(bar->value(), scrolled);
}

TEST_F(BoardLiveFixture, OrdersCreatedWhileTheChannelWasDownComeBackWithTheFirstPage) {
  signIn();
  open();
  auto& pusher = server.pusher();
  ASSERT_TRUE(testing_support::waitForSubscribers(pusher, QStringLiteral("private-company.1"), 1));
  const qsizetype before = listRequests().size();

  // Down for a moment: orders opened meanwhile send no event to anyone.
  // Then the channel is joined again (the side menu's reconnect).
  auto& channel = scope.get<zunaro::ReverbService>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return channel.isConnected(); }, 5000));
  testing_support::drive(channel.disconnect());
  server.orders().generate(1, 3);
  const QStringList missed = standinOpenIds();
  testing_support::drive(channel.reconnect());
  ASSERT_TRUE(testing_support::waitForSubscribers(pusher, QStringLiteral("private-company.1"), 1));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return holder().items().size() == missed.size() && gridCaughtUp(); }, 5000))
      << holder().items().size();
  ASSERT_EQ(listRequests().size(), before + 1);
  EXPECT_EQ(listRequests().constLast().json().toObject().value(QStringLiteral("page")).toInt(), 1);
  EXPECT_EQ(idsOf(holder().items()), missed);
}

TEST_F(BoardLiveFixture, AFloodOfLiveEventsLosesNothingAndInputIsAnsweredAtOnce) {
  signIn();
  OpenedOrdersWidget& tab = open();
  ASSERT_TRUE(
      testing_support::waitForSubscribers(server.pusher(), QStringLiteral("private-company.1"), 1));
  OrderGridView* grid = tab.grid();
  const qint64 copiedBefore = grid->orders()->copiedOrders();

  // 1,000 events a second for two seconds: orders opened, changed, closed.
  constexpr int kEvents = 2000;
  int sent = 0;
  Flood flood(server);
  QElapsedTimer since;
  since.start();
  QTimer pump;
  pump.setInterval(5);
  QObject::connect(&pump, &QTimer::timeout, [&] {
    const int due = int(std::min<qint64>(kEvents, since.elapsed()));
    while (sent < due) flood.step(sent++);
    if (sent == kEvents) pump.stop();
  });

  // Meanwhile a key press reaches the board every 20 ms from outside the UI
  // thread, as the window system's input does; each one's wait is measured.
  QMutex mutex;
  std::vector<qint64> posted;
  std::vector<qint64> delivered;
  QElapsedTimer clock;
  clock.start();
  struct Probe : QObject {
    std::function<void()> onKey;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress) onKey();
      return false;
    }
  } probe;
  probe.onKey = [&] {
    QMutexLocker lock(&mutex);
    delivered.push_back(clock.nsecsElapsed());
  };
  grid->viewport()->installEventFilter(&probe);
  std::atomic<bool> typing{true};
  QWidget* target = grid->viewport();
  std::thread keys([&] {
    while (typing) {
      {
        QMutexLocker lock(&mutex);
        posted.push_back(clock.nsecsElapsed());
        QCoreApplication::postEvent(target,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  pump.start();
  const bool flooded = QTest::qWaitFor([&] { return sent == kEvents; }, 20000);
  typing = false;
  keys.join();
  ASSERT_TRUE(flooded);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QMutexLocker lock(&mutex);
        return delivered.size() == posted.size();
      },
      20000));
  grid->viewport()->removeEventFilter(&probe);

  // Every event applied once: the board is what the stand-in holds open, no
  // order twice, and the grid shows exactly the holder's list.
  const QStringList open = standinOpenIds();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QStringList held = idsOf(holder().items());
        return QSet<QString>(held.begin(), held.end()) == QSet<QString>(open.begin(), open.end()) &&
               gridCaughtUp();
      },
      10000));
  const QStringList shown = idsOf(holder().items());
  EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), shown.size());
  EXPECT_EQ(idsOf(grid->orders()->orders()), shown);
  // One copy per order that arrived or changed, never the whole board.
  EXPECT_LE(grid->orders()->copiedOrders() - copiedBefore, kEvents);

  std::vector<double> waits;
  for (std::size_t i = 0; i < posted.size(); ++i)
    waits.push_back(double(delivered[i] - posted[i]) / 1e6);
  std::sort(waits.begin(), waits.end());
  const double p95 = waits[waits.size() * 95 / 100];
  std::cout << "[board] flood of " << kEvents << " events in " << since.elapsed()
            << " ms; input wait p95 " << p95 << " ms, max " << waits.back() << " ms over "
            << waits.size() << " keys\n";
  EXPECT_LT(p95, 100.0);
}

// Live events that leave the tab's size alone leave its floating buttons
// alone: not moved, not restacked (each restack repaints the cards under
// them and their shadows), and still on top of the cards.
TEST_F(BoardLiveFixture, LiveEventsLeaveTheFloatingButtonsWhereTheyAre) {
  signIn();
  OpenedOrdersWidget& tab = open();
  ASSERT_TRUE(
      testing_support::waitForSubscribers(server.pusher(), QStringLiteral("private-company.1"), 1));
  struct Counter : QObject {
    QList<QEvent::Type> seen;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::ZOrderChange || event->type() == QEvent::Move ||
          event->type() == QEvent::Resize)
        seen << event->type();
      return false;
    }
  } counter;
  const std::vector<QWidget*> buttons{tab.newOrderButton(), tab.quickSaleButton()};
  std::vector<QRect> placed;
  for (QWidget* button : buttons) {
    ASSERT_TRUE(button->isVisible());
    button->installEventFilter(&counter);
    placed.push_back(button->geometry());
  }
  const QList<QWidget*> shadows = tab.findChildren<QWidget*>(
      QStringLiteral("buttonElevationShadow"), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(shadows.size(), 2);
  for (QWidget* shadow : shadows) shadow->installEventFilter(&counter);

  // Orders opened, changed and closed by another device.
  Flood flood(server);
  for (int n = 0; n < 60; ++n) flood.step(n);
  const QStringList open = standinOpenIds();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QStringList held = idsOf(holder().items());
        return QSet<QString>(held.begin(), held.end()) == QSet<QString>(open.begin(), open.end()) &&
               gridCaughtUp();
      },
      10000))
      << holder().items().size() << " of " << open.size();

  EXPECT_EQ(counter.seen.size(), 0) << "first: " << (counter.seen.isEmpty() ? 0 : counter.seen[0]);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->geometry(), placed[i]);
    QWidget* on = tab.childAt(placed[i].center());
    EXPECT_TRUE(on == buttons[i] || buttons[i]->isAncestorOf(on))
        << buttons[i]->objectName().toStdString() << " under "
        << (on ? on->objectName().toStdString() : std::string("nothing"));
  }
}

}  // namespace
}  // namespace shell_test
