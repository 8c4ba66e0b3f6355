// The order view's line cards: a 200-line order made of the stand-in's
// every-shape lines built as real cards up to the first painted frame, and
// a busy-flag change repainted (only its own card). Run it under a display
// (Xvfb) or offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QJsonDocument>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "models/order.h"
#include "standin_orders.h"
#include "standin_server.h"
#include "utils/json.h"
#include "provider/order_line_session.h"
#include "widgets/order_editing/orders_card_item.h"

namespace {

using namespace zunaro;

std::vector<OrderItem> g_lines;

OrderLineSession benchSession() {
  OrderLineSession session;
  session.useKds = true;
  session.individualPrinting = true;
  session.editOrderItem = true;
  session.changeOrderItemPrice = true;
  session.deleteOrderItemAdditional = true;
  session.launchRetroactiveOrder = true;
  return session;
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  int paints{0};

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The order view's list: one card per line in a scroll area.
// `first`: how many cards are made before the list is shown (the rest
// with add()).
struct CardList {
  std::unique_ptr<QScrollArea> area{std::make_unique<QScrollArea>()};
  std::vector<OrdersCardItem*> cards;
  QWidget* list{new QWidget()};
  QVBoxLayout* column{new QVBoxLayout(list)};
  OrderLineSession session{benchSession()};

  explicit CardList(size_t first = g_lines.size()) {
    column->setSpacing(10);
    add(first);
    area->setWidget(list);
    area->setWidgetResizable(true);
    area->resize(700, 900);
  }

  void add(size_t count) {
    const size_t end = std::min(g_lines.size(), cards.size() + count);
    for (size_t i = cards.size(); i < end; ++i) {
      OrdersCardItem::Options options;
      options.item = g_lines[i];
      options.index = int(i);
      options.onCheck = [](int, bool) {};
      auto* card = new OrdersCardItem(std::move(options), session, list);
      column->addWidget(card);
      cards.push_back(card);
    }
  }
};

// Shows the list and runs the event loop until the list of cards has been
// painted: the first frame (a window paints once it is exposed; a repaint
// asked for before that draws nothing).
void showFirstFrame(CardList& list) {
  PaintCounter painted;
  list.list->installEventFilter(&painted);
  list.area->show();
  bench::spinUntil([&] { return painted.paints > 0; });
  list.list->removeEventFilter(&painted);
}

// From the order's lines to the list's first painted frame.
void BM_TwoHundredCardsFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    CardList list;
    showFirstFrame(list);
    benchmark::DoNotOptimize(list.cards.size());
    state.PauseTiming();
    list.area.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["cards"] = double(g_lines.size());
}
BENCHMARK(BM_TwoHundredCardsFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Phases(benchmark::State& state) {
  double build = 0, paint = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    CardList list;
    build += t.nsecsElapsed() / 1e6;
    t.restart();
    showFirstFrame(list);
    paint += t.nsecsElapsed() / 1e6;
    state.PauseTiming();
    list.area.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["build_ms"] = build / state.iterations();
  state.counters["show_paint_ms"] = paint / state.iterations();
}
BENCHMARK(BM_Phases)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same order when the list makes the cards of its first screen before
// the first frame and the rest right after it: the first frame, then the
// whole list in place ("all_cards_ms").
void BM_TwoHundredCardsScreenFirst(benchmark::State& state) {
  double all = 0;
  for (auto _ : state) {
    QElapsedTimer whole;
    whole.start();
    CardList list(8);
    showFirstFrame(list);
    state.PauseTiming();
    list.add(g_lines.size());
    QCoreApplication::processEvents();
    all += whole.nsecsElapsed() / 1e6;
    list.area.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["all_cards_ms"] = all / double(state.iterations());
}
BENCHMARK(BM_TwoHundredCardsScreenFirst)->Unit(benchmark::kMillisecond)->Iterations(10);

// A visible line's busy flag set and cleared, each followed by its frame;
// "other_cards_painted" counts the paints of every other card meanwhile.
void BM_BusyFlagRepaint(benchmark::State& state) {
  CardList list;
  list.area->show();
  list.area->viewport()->repaint();
  QCoreApplication::processEvents();
  OrdersCardItem* target = list.cards[1];
  PaintCounter others;
  for (OrdersCardItem* card : list.cards) {
    if (card != target) card->installEventFilter(&others);
  }
  bool busy = false;
  for (auto _ : state) {
    busy = !busy;
    target->setBusy(busy);
    QCoreApplication::processEvents();
  }
  state.counters["other_cards_painted"] = double(others.paints);
}
BENCHMARK(BM_BusyFlagRepaint)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  // The every-shape order of the stand-in, its lines repeated to 200.
  standin::StandinServer server;
  const QString id = server.orders().addLineShapes(1);
  const std::optional<Json> map =
      parseJson(QJsonDocument(server.orders().order(id)).toJson(QJsonDocument::Compact));
  if (id.isEmpty() || !map) {
    std::fprintf(stderr, "order_lines_bench: no every-shape order in the stand-in's seed\n");
    return 1;
  }
  const Order order = Order::fromMap(*map);
  for (int i = 0; i < 200; ++i) g_lines.push_back(order.items[size_t(i) % order.items.size()]);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
