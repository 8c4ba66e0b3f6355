// The product list over the 5,000-product catalogue on the stand-in: a name
// search to its 45 rows painted, a later page appended and painted on the UI
// thread from its reply reaching the loader (after 45 rows and after 2,000),
// 2,000 rows scrolled frame by frame, the reorder body over 5,000 loaded
// rows, and 45 selector rows re-marked against 1,000 selections. Run
// it under a display (Xvfb) or offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_client.h"
#include "bench_support.h"
#include "pages/products/products_list_screen.h"
#include "provider/product_multi_select_widget_provider.h"
#include "provider/products_list_screen_provider.h"
#include "service/api/api.h"
#include "service/api/api_interceptor.h"
#include "singleton/preferences_store.h"
#include "standin_catalog.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/products/product_cards.h"

namespace {

using namespace zunaro;

ProductsListScreenDeps g_deps;

std::unique_ptr<ProductsListScreen> openList() {
  auto screen = std::make_unique<ProductsListScreen>(g_deps);
  screen->resize(1280, 800);
  screen->show();
  bench::spinUntil(
      [&] { return !screen->provider().isLoading() && screen->body()->rows().size() == 45; });
  return screen;
}

// From the search asked for to its 45 rows painted.
void BM_NameSearchTo45PaintedRows(benchmark::State& state) {
  std::unique_ptr<ProductsListScreen> screen = openList();
  int round = 0;
  for (auto _ : state) {
    const QString text = QStringLiteral("produto 0%1").arg(1 + (round++ % 4));
    QElapsedTimer clock;
    clock.start();
    screen->provider().setNameText(text);
    screen->provider().reload();
    bench::spinUntil([&] {
      return !screen->provider().isLoading() && screen->body()->rows().size() == 45 &&
             screen->rows().first()->product().name.contains(text, Qt::CaseInsensitive);
    });
    screen->body()->scrollArea()->viewport()->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_NameSearchTo45PaintedRows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

bench::ReplyClock* g_replyClock = nullptr;

// A later page on the UI thread: from its reply reaching the loader to the
// appended rows painted.
void BM_NextPageAppendedAndPainted(benchmark::State& state) {
  std::unique_ptr<ProductsListScreen> screen = openList();
  ProductsListScreenProvider& holder = screen->provider();
  for (auto _ : state) {
    state.PauseTiming();
    holder.setNameText(QString());
    holder.reload();
    bench::spinUntil([&] { return !holder.isLoading() && screen->body()->rows().size() == 45; });
    g_replyClock->clock.invalidate();
    g_replyClock->armed = true;
    state.ResumeTiming();
    holder.loadMore();
    bench::spinUntil([&] { return screen->body()->rows().size() == 90; });
    screen->body()->scrollArea()->viewport()->repaint();
    if (!g_replyClock->clock.isValid()) {
      state.SkipWithError("the page's reply did not pass the client");
      break;
    }
    state.SetIterationTime(double(g_replyClock->clock.nsecsElapsed()) / 1e9);
  }
}
// A fixed count: each round also waits for two stand-in replies that the
// manual time leaves out, so letting the library grow the count to fill its
// minimum time would run for minutes.
BENCHMARK(BM_NextPageAppendedAndPainted)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Loads pages until the list holds `rows` rows; false when they did not come.
bool loadUntil(ProductsListScreen& screen, int rows) {
  while (screen.body()->rows().size() < rows) {
    const qsizetype before = screen.body()->rows().size();
    screen.provider().loadMore();
    if (!bench::spinUntil([&] { return screen.body()->rows().size() > before; })) return false;
  }
  return true;
}

// As above, with 2,000 rows already shown: a page costs what it does at
// the top (target 16 ms both).
void BM_NextPageAppendedAfter2000Rows(benchmark::State& state) {
  std::unique_ptr<ProductsListScreen> screen = openList();
  if (!loadUntil(*screen, 2000)) {
    state.SkipWithError("the pages did not load");
    return;
  }
  for (auto _ : state) {
    const qsizetype before = screen->body()->rows().size();
    g_replyClock->clock.invalidate();
    g_replyClock->armed = true;
    screen->provider().loadMore();
    bench::spinUntil([&] { return screen->body()->rows().size() == before + 45; });
    screen->body()->scrollArea()->viewport()->repaint();
    if (!g_replyClock->clock.isValid()) {
      state.SkipWithError("the page's reply did not pass the client");
      break;
    }
    state.SetIterationTime(double(g_replyClock->clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_NextPageAppendedAfter2000Rows)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// 2,000 rows loaded page by page, then scrolled from the top to the
// 2,000th row 90 px a frame, as a wheel would: each frame's scroll, its
// events and its repaint timed; the figure is the mean frame, the counters
// its 95th percentile and its worst (target: p95 under 16 ms).
void BM_ScrollFramesOver2000Rows(benchmark::State& state) {
  std::unique_ptr<ProductsListScreen> screen = openList();
  if (!loadUntil(*screen, 2000)) {
    state.SkipWithError("the pages did not load");
    return;
  }
  QScrollBar* bar = screen->body()->scrollArea()->verticalScrollBar();
  QWidget* view = screen->body()->scrollArea()->viewport();
  const int end = screen->body()->rows().at(1999)->y();
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    bar->setValue(0);
    QCoreApplication::processEvents();
    view->repaint();
    while (bar->value() < end && bar->value() < bar->maximum()) {
      QElapsedTimer clock;
      clock.start();
      bar->setValue(bar->value() + 90);
      QCoreApplication::processEvents();
      view->repaint();
      frames.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    if (frames.empty()) {
      state.SkipWithError("nothing to scroll");
      return;
    }
    double total = 0;
    for (double frame : frames) total += frame;
    state.SetIterationTime(total / double(frames.size()) / 1e3);
  }
  std::sort(frames.begin(), frames.end());
  state.counters["frames"] = double(frames.size());
  state.counters["p95_ms"] = frames.at(std::min(frames.size() - 1, frames.size() * 95 / 100));
  state.counters["worst_ms"] = frames.back();
}
BENCHMARK(BM_ScrollFramesOver2000Rows)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ReorderBodyOf5000Rows(benchmark::State& state) {
  QList<Product> rows;
  for (int i = 0; i < 5000; ++i) {
    Product product;
    product.id = 1000 + i;
    rows.append(product);
  }
  for (auto _ : state) {
    Json body = ProductsListScreenProvider::reorderBody(rows);
    std::string text = writeJson(body);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ReorderBodyOf5000Rows)->Unit(benchmark::kMillisecond);

void BM_RemarkRowsAgainst1000Selections(benchmark::State& state) {
  QList<Product> picked;
  for (int i = 0; i < 1000; ++i) {
    Product product;
    product.id = 1000 + 3 * i;
    picked.append(product);
  }
  ProductMultiSelectWidgetProvider holder(nullptr, nullptr, {}, picked, false);
  QList<Product> rows;
  for (int i = 0; i < 45; ++i) {
    Product product;
    product.id = 1000 + i;
    rows.append(product);
  }
  for (auto _ : state) {
    holder.markRows(rows);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_RemarkRowsAgainst1000Selections)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "products_list_bench: the stand-in cannot listen\n");
    return 1;
  }
  server.findChild<standin::StandinCatalog*>()->generate(5000);
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  auto replyClock = std::make_unique<bench::ReplyClock>(QStringLiteral("products/list"));
  g_replyClock = replyClock.get();
  api.appendInterceptor(std::move(replyClock));
  bench::SilentFeedback feedback;
  g_deps.list.api = &api;
  g_deps.list.feedback = &feedback;
  g_deps.list.can = [](const QString&) { return true; };
  g_deps.look.useStock = true;
  g_deps.look.showOnlineMenu = true;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
