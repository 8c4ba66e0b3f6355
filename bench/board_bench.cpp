// The open orders tab on screen: a live event published by the stand-in to
// its card painted, frame times while scrolling 5,000 orders, the first
// page painted after its reply, a flood of 10,000 events into a board of
// 1,000, the CPU share of 1,000 live events a second, and pages appended
// while scrolled deep. Run it under a display (Xvfb) or offscreen; the
// figures in the README come from Xvfb.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <vector>

#include "bench_client.h"
#include "bench_support.h"
#include "feedback/feedback.h"
#include "provider/dashboard_streams.h"
#include "provider/opened_orders_widget_provider.h"
#include "service/api/api.h"
#include "bench_channel.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "singleton/preferences_store.h"
#include "standin_orders.h"
#include "standin_pusher.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"
#include "pages/order/order_list_screen.h"
#include "pages/order/receipt_painters.h"
#include "widgets/orders/opened_orders_widget.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"

namespace {

using namespace zunaro;

struct Board {
  standin::StandinServer* server{};
  OpenedOrdersWidgetProvider* holder{};
  OpenedOrdersWidget* tab{};
  DashboardStreams* streams{};
};
Board g_board;

qint64 residentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
  }
  return 0;
}

// The CPU time of every thread of this process, user and system.
double processCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

QJsonObject counterOrder(int n) {
  return QJsonObject{{"id", QStringLiteral("bench-%1").arg(n)},
                     {"name", QStringLiteral("Balcão %1").arg(n)},
                     {"order_type", "local"},
                     {"origin", "system"},
                     {"status", "opened"},
                     {"is_open", true},
                     {"company_id", 1},
                     {"created_at", "2026-12-15T10:00:00.000000Z"}};
}

// Published by the stand-in, through the channel, the dispatcher and the
// dashboard's stream to the holder and its grid, painted.
void BM_LiveEventToPaintedCard(benchmark::State& state) {
  static int n = 0;
  OrderGridView* grid = g_board.tab->grid();
  for (auto _ : state) {
    const QString id = QStringLiteral("bench-%1").arg(++n);
    g_board.server->pusher().publish(1, QStringLiteral(".order.created"),
                                     QJsonObject{{"order", counterOrder(n)}});
    if (!bench::spinUntil([&] { return grid->orders()->rowOf(id) >= 0; })) {
      state.SkipWithError("the card did not arrive");
      break;
    }
    grid->viewport()->repaint();
  }
}
BENCHMARK(BM_LiveEventToPaintedCard)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 5,000 orders in the grid, scrolled from top to bottom a step at a time,
// each frame painted: the 95th percentile of the frame times and the memory
// before and after.
void BM_Scroll5000Orders(benchmark::State& state) {
  QList<Order> many;
  for (int i = 0; i < 5000; ++i) {
    const QByteArray text = QJsonDocument(counterOrder(100000 + i)).toJson(QJsonDocument::Compact);
    many.append(Order::fromMap(*parseJson(text)));
  }
  g_board.holder->setItems(many);
  OrderGridView* grid = g_board.tab->grid();
  bench::spinUntil([&] { return grid->verticalScrollBar()->maximum() > 10000; });
  std::vector<double> frames;
  qint64 before = 0;
  qint64 after = 0;
  for (auto _ : state) {
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(0);
    QCoreApplication::processEvents();
    before = residentKb();
    for (int value = 0; value < bar->maximum(); value += 90) {
      QElapsedTimer frame;
      frame.start();
      bar->setValue(value);
      grid->viewport()->repaint();
      frames.push_back(double(frame.nsecsElapsed()) / 1e6);
    }
    after = residentKb();
  }
  std::sort(frames.begin(), frames.end());
  state.counters["frames"] = double(frames.size());
  state.counters["p95_ms"] = frames.empty() ? 0 : frames[size_t(double(frames.size()) * 0.95)];
  state.counters["rss_growth_kB"] = double(after - before);
}
BENCHMARK(BM_Scroll5000Orders)->Unit(benchmark::kMillisecond)->Iterations(3);

// The closed orders screen's grid (7 columns at this width, cards 0.8 as
// wide as high) with 5,000 orders, scrolled the same way.
void BM_ClosedGridScroll5000(benchmark::State& state) {
  OrderGridView grid;
  OrderGridShape shape;
  shape.columns = &OrderListScreen::columnsFor;
  shape.aspectRatio = 0.8;
  shape.mainAxisSpacing = 2;
  shape.crossAxisSpacing = 6;
  grid.setShape(shape);
  std::vector<Order> many;
  many.reserve(5000);
  for (int i = 0; i < 5000; ++i) {
    QJsonObject row = counterOrder(200000 + i);
    row.insert("status", "closed");
    row.insert("close_date", "2026-12-15T12:00:00.000000Z");
    many.push_back(Order::fromMap(*parseJson(QJsonDocument(row).toJson(QJsonDocument::Compact))));
  }
  grid.orders()->setOrders(std::move(many));
  grid.resize(1400, 900);
  grid.show();
  bench::spinUntil([&] { return grid.verticalScrollBar()->maximum() > 10000; });
  std::vector<double> frames;
  qint64 before = 0;
  qint64 after = 0;
  for (auto _ : state) {
    QScrollBar* bar = grid.verticalScrollBar();
    bar->setValue(0);
    QCoreApplication::processEvents();
    before = residentKb();
    for (int value = 0; value < bar->maximum(); value += 90) {
      QElapsedTimer frame;
      frame.start();
      bar->setValue(value);
      grid.viewport()->repaint();
      frames.push_back(double(frame.nsecsElapsed()) / 1e6);
    }
    after = residentKb();
  }
  std::sort(frames.begin(), frames.end());
  state.counters["frames"] = double(frames.size());
  state.counters["p95_ms"] = frames.empty() ? 0 : frames[size_t(double(frames.size()) * 0.95)];
  state.counters["rss_growth_kB"] = double(after - before);
}
BENCHMARK(BM_ClosedGridScroll5000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A 560 × 2,000 receipt painted again with its kept path and shadow.
void BM_ReceiptPaint560x2000(benchmark::State& state) {
  ReceiptPainter receipt(Qt::white, ReceiptPainter::Narrow::paintNothing);
  QImage canvas(580, 2030, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(QColor(0xF2, 0xF3, 0xF5));
  QPainter painter(&canvas);
  painter.translate(10, 10);
  receipt.paint(painter, {560, 2000});  // the first one makes the path
  for (auto _ : state) receipt.paint(painter, {560, 2000});
  if (receipt.cacheBuilds() != 1) state.SkipWithError("the path was made again");
}
BENCHMARK(BM_ReceiptPaint560x2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The first page of 45 from the stand-in: from the reply applied to the
// grid painted, and the whole load with it.
void BM_FirstPagePainted(benchmark::State& state) {
  OrderGridView* grid = g_board.tab->grid();
  std::vector<double> afterReply;
  for (auto _ : state) {
    bool ended = false;
    QElapsedTimer sinceReply;
    auto connection = QObject::connect(g_board.holder, &OpenedOrdersWidgetProvider::loadEnded, [&] {
      sinceReply.start();
      ended = true;
    });
    auto loading = g_board.holder->loadItems(true);
    if (!bench::spinUntil([&] { return ended; })) {
      state.SkipWithError("the page did not load");
      break;
    }
    QCoreApplication::processEvents();
    grid->viewport()->repaint();
    afterReply.push_back(double(sinceReply.nsecsElapsed()) / 1e6);
    QObject::disconnect(connection);
  }
  std::sort(afterReply.begin(), afterReply.end());
  state.counters["reply_to_paint_median_ms"] =
      afterReply.empty() ? 0 : afterReply[afterReply.size() / 2];
}
BENCHMARK(BM_FirstPagePainted)->Unit(benchmark::kMillisecond)->Iterations(20);

Order benchOrder(int n) {
  return Order::fromMap(*parseJson(QJsonDocument(counterOrder(n)).toJson(QJsonDocument::Compact)));
}

QList<Order> benchOrders(int first, int count) {
  QList<Order> orders;
  for (int i = 0; i < count; ++i) orders.append(benchOrder(first + i));
  return orders;
}

double percentile(std::vector<double> values, double at) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(double(values.size()) * at))];
}

// 10,000 live events (a quarter new orders, a quarter closed, half changed)
// into a board of 1,000 orders, each applied to the holder and its grid;
// the grid repaints once a frame, and each frame is painted here. No event
// may copy the board: the grid's copies per event are counted.
// `count` live events as they come in a busy hour, made before the clock
// runs (decoding is not the board's work): every fourth a new order (ids
// from `firstId`), then a close of the oldest, then two changes. `board`
// follows them.
std::vector<Order> liveEventMix(QList<Order>& board, int count, int firstId) {
  std::vector<Order> arriving;
  for (int i = 0; i < count; ++i) {
    if (i % 4 == 0) {
      arriving.push_back(benchOrder(firstId + i));
      board.append(arriving.back());
    } else if (i % 4 == 1) {
      Order closed = board.takeFirst();
      closed.closeDate = QDateTime::currentDateTime();
      arriving.push_back(closed);
    } else {
      Order changed = board[(i * 7919) % board.size()];
      changed.name += QStringLiteral("*");
      arriving.push_back(changed);
    }
  }
  return arriving;
}

void BM_Flood10000EventsIntoA1000OrderBoard(benchmark::State& state) {
  OrderGridView* grid = g_board.tab->grid();
  DashboardStreams& streams = *g_board.streams;
  std::vector<double> events;
  std::vector<double> frames;
  double copiesPerEvent = 0;
  for (auto _ : state) {
    g_board.holder->setItems(benchOrders(300000, 1000));
    grid->flushFrame();
    // A copy of its own: sharing the holder's list would make the holder's
    // next change copy it.
    const QList<Order>& held = g_board.holder->items();
    QList<Order> board(held.begin(), held.end());
    const std::vector<Order> arriving = liveEventMix(board, 10000, 400000);
    const qint64 copiedBefore = grid->orders()->copiedOrders();
    QElapsedTimer frameClock;
    frameClock.start();
    for (int i = 0; i < 10000; ++i) {
      QElapsedTimer one;
      one.start();
      if (i % 4 == 0) {
        Q_EMIT streams.newOrder(arriving[std::size_t(i)]);
      } else {
        Q_EMIT streams.orderUpdated(arriving[std::size_t(i)]);
      }
      events.push_back(double(one.nsecsElapsed()) / 1e6);
      // A frame every 16 ms of the events' own time, painted.
      if (frameClock.elapsed() >= OrderGridView::kFrameMs || i == 9999) {
        QElapsedTimer frame;
        frame.start();
        grid->flushFrame();
        grid->viewport()->repaint();
        frames.push_back(double(frame.nsecsElapsed()) / 1e6);
        frameClock.restart();
      }
    }
    copiesPerEvent = double(grid->orders()->copiedOrders() - copiedBefore) / 10000.0;
    if (grid->orders()->rowCount() != int(g_board.holder->items().size()))
      state.SkipWithError("the grid does not hold the board");
  }
  state.counters["event_median_ms"] = percentile(events, 0.5);
  state.counters["event_p95_ms"] = percentile(events, 0.95);
  state.counters["frames"] = double(frames.size());
  state.counters["frame_p95_ms"] = percentile(frames, 0.95);
  state.counters["copies_per_event"] = copiesPerEvent;
  if (copiesPerEvent > 1.0) state.SkipWithError("an event copied more than its order");
}
BENCHMARK(BM_Flood10000EventsIntoA1000OrderBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

// Live events at 1,000 a second for three seconds into a board of 200 on
// screen, each handed to the dashboard's stream when due and the event loop
// left to paint as the app does: the process's CPU time over the wall time
// (100 % is a whole core). Decoding is not counted: the events are made
// before the clock runs.
void BM_LiveEventsAt1000ASecondCpuShare(benchmark::State& state) {
  constexpr int kEvents = 3000;
  OrderGridView* grid = g_board.tab->grid();
  DashboardStreams& streams = *g_board.streams;
  double share = 0;
  for (auto _ : state) {
    g_board.holder->setItems(benchOrders(700000, 200));
    grid->flushFrame();
    const QList<Order>& held = g_board.holder->items();
    QList<Order> board(held.begin(), held.end());
    const std::vector<Order> arriving = liveEventMix(board, kEvents, 800000);
    QCoreApplication::processEvents();
    int sent = 0;
    QEventLoop loop;
    QTimer pump;
    pump.setTimerType(Qt::PreciseTimer);
    pump.setInterval(1);
    QElapsedTimer wall;
    QObject::connect(&pump, &QTimer::timeout, [&] {
      const int due = int(std::min<qint64>(kEvents, wall.elapsed()));
      for (; sent < due; ++sent) {
        const Order& order = arriving[std::size_t(sent)];
        if (sent % 4 == 0) {
          Q_EMIT streams.newOrder(order);
        } else {
          Q_EMIT streams.orderUpdated(order);
        }
      }
      if (sent == kEvents) loop.quit();
    });
    const double cpuBefore = processCpuMs();
    wall.start();
    pump.start();
    loop.exec();
    share = 100.0 * (processCpuMs() - cpuBefore) / double(wall.elapsed());
    if (grid->orders()->rowCount() != int(g_board.holder->items().size()))
      state.SkipWithError("the grid does not hold the board");
  }
  state.counters["cpu_share_pct"] = share;
}
BENCHMARK(BM_LiveEventsAt1000ASecondCpuShare)->Unit(benchmark::kMillisecond)->Iterations(1);

// Scrolled past the 200th card, pages of 45 appended one after another:
// each page taken by the grid and painted, and the first visible card the
// same after every page.
void BM_PagesAppendedWhileScrolledDeep(benchmark::State& state) {
  OrderGridView* grid = g_board.tab->grid();
  std::vector<double> appends;
  int moved = 0;
  for (auto _ : state) {
    g_board.holder->setItems(benchOrders(500000, 270));
    grid->flushFrame();
    grid->scrollTo(grid->orders()->index(240), QAbstractItemView::PositionAtTop);
    const int shown = grid->firstVisibleRow();
    if (shown <= 200) state.SkipWithError("not past the 200th card");
    for (int page = 0; page < 20; ++page) {
      const QList<Order> rows = benchOrders(600000 + page * 45, 45);
      QElapsedTimer append;
      append.start();
      g_board.holder->addItems(rows);
      grid->flushFrame();
      grid->viewport()->repaint();
      appends.push_back(double(append.nsecsElapsed()) / 1e6);
      if (grid->firstVisibleRow() != shown) ++moved;
    }
  }
  state.counters["append_repaint_median_ms"] = percentile(appends, 0.5);
  state.counters["append_repaint_p95_ms"] = percentile(appends, 0.95);
  state.counters["pages_that_moved_the_view"] = moved;
  if (moved > 0) state.SkipWithError("a page moved the cards in view");
}
BENCHMARK(BM_PagesAppendedWhileScrolledDeep)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "board_bench: the stand-in cannot listen\n");
    return 1;
  }
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  PreferencesStore& store = client.store();
  store.setString(QStringLiteral("user"), QStringLiteral(R"({"id":1,"company":{"id":1}})"));
  ReverbService channel(
      ReverbConfig::fromOrigin(server.origin(), standin::StandinPusher::defaultAppKey()), api,
      store);
  OrderWebSocketHandler handler(channel, store, nullptr, [](const QString&) {});
  DashboardStreams streams;
  // What the dashboard does: every new order re-published on its stream.
  handler.addCallback([&streams](const OrderCreatedEvent& e) { streams.publishNewOrder(e.order); });
  bench::SilentFeedback feedback;
  auto* holder = new OpenedOrdersWidgetProvider(
      OpenedOrdersDeps{api, store, streams, feedback, {}, {}, nullptr});
  OrderBoardDeps board;
  board.api = &api;
  board.feedback = &feedback;
  OpenedOrdersWidget tab(holder, board);
  tab.resize(1400, 900);
  tab.show();
  g_board = Board{&server, holder, &tab, &streams};

  auto starting = bench::startChannel(channel, handler);
  if (!starting) {
    std::fprintf(stderr, "board_bench: the channel did not connect\n");
    return 1;
  }
  bench::spinUntil([&] { return !holder->items().isEmpty(); });
  QElapsedTimer settle;
  settle.start();
  bench::spinUntil([&] { return settle.elapsed() > 300; });

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
