// The product list over the 5,000-product catalogue on the stand-in: a name
// search to its 45 rows painted, a later page appended and painted on the UI
// thread from its reply reaching the loader, the reorder body over 5,000
// loaded rows, and 45 selector rows re-marked against 1,000 selections. Run
// it under a display (Xvfb) or offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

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
      [&] { return !screen->provider().isLoading() && screen->listBody()->rows().size() == 45; });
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
      return !screen->provider().isLoading() && screen->listBody()->rows().size() == 45 &&
             screen->rows().first()->product().name.contains(text, Qt::CaseInsensitive);
    });
    screen->listBody()->scrollArea()->viewport()->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_NameSearchTo45PaintedRows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Starts a clock when an armed page reply has passed the client's
// interceptor chain: the reply is read and parsed, and what follows (the
// service's decoding, the loader, the holder, the view) is the UI thread's
// work that the figure counts. Added last, so it runs after the client's
// own interceptors.
class PageReplyClock : public ApiInterceptor {
 public:
  QElapsedTimer clock;
  bool armed{false};

  QCoro::Task<InterceptorVerdict> onResponse(const ApiRequest& request, ApiResult&) override {
    if (armed && request.path == QLatin1String("products/list")) {
      armed = false;
      clock.start();
    }
    co_return InterceptorVerdict::Next;
  }
};
PageReplyClock* g_replyClock = nullptr;

// A later page on the UI thread: from its reply reaching the loader to the
// appended rows painted.
void BM_NextPageAppendedAndPainted(benchmark::State& state) {
  std::unique_ptr<ProductsListScreen> screen = openList();
  ProductsListScreenProvider& holder = screen->provider();
  for (auto _ : state) {
    state.PauseTiming();
    holder.setNameText(QString());
    holder.reload();
    bench::spinUntil(
        [&] { return !holder.isLoading() && screen->listBody()->rows().size() == 45; });
    g_replyClock->clock.invalidate();
    g_replyClock->armed = true;
    state.ResumeTiming();
    holder.loadMore();
    bench::spinUntil([&] { return screen->listBody()->rows().size() == 90; });
    screen->listBody()->scrollArea()->viewport()->repaint();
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
  auto replyClock = std::make_unique<PageReplyClock>();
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
