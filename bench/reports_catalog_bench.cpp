// The best-seller and stock reports against the in-process stand-in:
// 100 pages of 45 best sellers, each from its reply at the holder to the
// appended and painted rows (target under 16 ms); "imprimir" after the
// first page: the 99 other pages fetched and the printout built (target
// under 3 s); a current-stock page over 5,000 catalogue products answered
// and painted (target under 30 ms). Run it under a display (Xvfb) or
// offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_client.h"
#include "bench_support.h"
#include "pages/reports/best_seller/report_best_seller_screens.h"
#include "pages/reports/report_painted_list.h"
#include "pages/reports/stock/report_current_stock_screen.h"
#include "provider/notifier_default.h"
#include "provider/reports/report_best_seller_screen_providers.h"
#include "provider/reports/report_current_stock_screen_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_catalog.h"
#include "standin_report_routes.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/logging/error_logger.h"

namespace {

using namespace zunaro;

// Times long report lists, a printout and a stock page through their real screens and holders.
// main fills the server with best sellers and products, signs a client in and sets these two
// pointers, which the benchmarks use to build what they measure. Two benchmarks drive a visible
// screen and hand in their own times, while the print one works on a bare holder and pauses the
// library's clock around its setup. The pointers refer to locals of main and are valid only during
// the run.
Api* g_catalogApi = nullptr;
bench::SilentFeedback* g_catalogFeedback = nullptr;

// Reads the globals when called, so it may be used only once main has set them. Fields not set
// here keep their defaults.
ReportBestSellerDeps catalogBenchDeps() {
  ReportBestSellerDeps deps;
  deps.api = g_catalogApi;
  deps.feedback = g_catalogFeedback;
  return deps;
}

// Takes the times in seconds, sorts its own copy and sets the counters in milliseconds. The median
// is the element at half the size: index 49 of 99 times, and for 30 times index 15, the upper of
// the two middle ones. An empty list gives zeros.
void reportTimes(benchmark::State& state, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2] * 1000;
  state.counters["max_ms"] = times.empty() ? 0.0 : times.back() * 1000;
}

void BM_BestSellerPageAppendedAndPainted(benchmark::State& state) {
  ReportBestSellerScreen screen(catalogBenchDeps());
  screen.resize(1100, 800);
  screen.show();
  ReportBestSellerScreenProvider& holder = screen.provider();
  bench::await(holder.searchAndWait());
  bench::spinUntil([&] { return screen.rowList()->rowCount() == 45; });
  QElapsedTimer landed;
  // Baseline for both the clock's start and the wait for the list, taken after page 1 so that only
  // later pages count.
  qsizetype seen = holder.rows().size();
  QObject::connect(&holder, &NotifierDefault::changed, &screen, [&] {
    if (holder.rows().size() > seen && !landed.isValid()) landed.start();
  });
  std::vector<double> times;
  for (auto _ : state) {
    // Without this the clock would still be valid from the page before, and the handler would not
    // start it again.
    landed.invalidate();
    holder.loadMore();
    bench::spinUntil([&] { return screen.rowList()->rowCount() > seen; });
    screen.repaint();
    const double seconds = double(landed.nsecsElapsed()) / 1e9;
    times.push_back(seconds);
    state.SetIterationTime(seconds);
    // Moves on only after the page is painted. After the first pass it goes from 45 to 90, and
    // after the 99th it stands at 4,500.
    seen = holder.rows().size();
  }
  state.counters["rows"] = double(holder.rows().size());
  reportTimes(state, std::move(times));
}
// Pages 2 to 100 of the 4,500 rows.
BENCHMARK(BM_BestSellerPageAppendedAndPainted)
    ->UseManualTime()
    ->Iterations(99)
    ->Unit(benchmark::kMillisecond);

void BM_PrintAfterFirstPage(benchmark::State& state) {
  // Passed only to the builder, which returns the document as bytes. Nothing here sends it to a
  // device.
  Printer printer;
  printer.printerType = QStringLiteral("network");
  printer.printerSize = QStringLiteral("80mm");
  qsizetype bytes = 0;
  for (auto _ : state) {
    // A new holder with just its first page is made for every pass, off the clock, so no pass
    // profits from rows an earlier one fetched.
    state.PauseTiming();
    auto holder =
        std::make_unique<ReportBestSellerScreenProvider>(*g_catalogApi, g_catalogFeedback);
    bench::await(holder->searchAndWait());
    state.ResumeTiming();
    // The optional is empty when there is nothing to print. The benchmark is then marked as failed
    // and left, since calling an empty builder would be undefined.
    std::optional<PrintBuilder> builder = bench::await(holder->preparePrint());
    if (!builder) {
      state.SkipWithError("nothing to print");
      return;
    }
    // The builder is itself a coroutine, so the document exists only once its task has been
    // awaited. Both this and the preparation are timed.
    const QByteArray document = bench::await((*builder)(printer));
    bytes = document.size();
    // Reading the row count and taking the holder down are kept out of the time. The count has to
    // be read before the holder is reset.
    state.PauseTiming();
    state.counters["rows"] = double(holder->rows().size());
    holder->dispose();
    holder.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PrintAfterFirstPage)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_CurrentStockPageOver5000Products(benchmark::State& state) {
  ReportCurrentStockScreen screen(*g_catalogApi, g_catalogFeedback, {}, {});
  screen.resize(1100, 800);
  screen.show();
  std::vector<double> times;
  for (auto _ : state) {
    QElapsedTimer clock;
    // Starts before the request, so unlike the best-seller pages this time includes the server's
    // answer as well as the painting.
    clock.start();
    bench::await(screen.provider().filterReportAndWait());
    screen.repaint();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    times.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  // Counts the rows held after the last pass, to show how much each painted page was working with.
  state.counters["rows"] = double(screen.provider().rows().size());
  reportTimes(state, std::move(times));
}
BENCHMARK(BM_CurrentStockPageOver5000Products)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "reports_catalog_bench: the stand-in cannot listen\n");
    return 1;
  }
  // 4,500 rows at 45 a page make 100 pages: the first search and the 99 timed passes.
  server.findChild<standin::StandinReports*>()->generateBestSellerRows(4500);
  auto* catalog = server.findChild<standin::StandinCatalog*>();
  // The remainders spread the values evenly and identically on every run. Product 83 gets id
  // 10083, stock 83 % 40 = 3, value 5 + 15 = 20, cost 2 + 6 = 8 and category 1 + 3 = 4. Every
  // fortieth product has a stock of zero.
  for (int i = 0; i < 5000; ++i) {
    catalog->products().append(QJsonObject{{"id", 10000 + i},
                                           {"name", QStringLiteral("Produto %1").arg(i)},
                                           {"stock", double(i % 40)},
                                           {"value", 5.0 + i % 17},
                                           {"cost", 2.0 + i % 7},
                                           {"considers_stock", true},
                                           {"category_id", 1 + i % 4}});
  }
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  bench::SilentFeedback feedback;
  // Has to come before the run, because the benchmarks dereference both pointers without a check.
  g_catalogApi = &api;
  g_catalogFeedback = &feedback;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
