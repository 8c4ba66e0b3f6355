// The product picker over a 5,000-product catalogue on the stand-in: a name
// search to its 45 rows painted, a later page appended and painted, and the
// selection carried onto a page against 500 chosen products. Run it under a
// display (Xvfb) or offscreen.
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
#include "provider/product_select_widget_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_catalog.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/logging/error_logger.h"
#include "widgets/products/product_select_widget.h"

namespace {

using namespace zunaro;

// Drives the product picker and its provider through searching, paging and marking chosen
// products. main() starts the server, signs a client in and fills g_picker before it runs the
// benchmarks, which read the client and feedback from there. makePicker() builds only the provider
// and show() puts a widget on it, so a benchmark can connect to the provider before the view does,
// or work with no view. The two painting benchmarks report their own clock as manual time.
struct PickerBench {
  Api* api{};
  bench::SilentFeedback* feedback{};
};
// Points at locals of main(), which outlive the run. Both pointers are null until main() assigns
// them, so benchDeps() must not be called earlier.
PickerBench g_picker;

ProductPickerDeps benchDeps() {
  ProductPickerDeps deps;
  deps.api = g_picker.api;
  deps.feedback = g_picker.feedback;
  deps.configuration = [] {
    Configuration config;
    config.useStock = true;
    config.selectMultipleProducts = true;
    return std::optional<Configuration>(config);
  };
  return deps;
}

// The holder is a plain pointer that Picker itself never deletes; the benchmark that makes no
// widget deletes it by hand.
struct Picker {
  ProductSelectWidgetProvider* holder{};
  std::unique_ptr<ProductSelectWidget> widget;
};

Picker makePicker() {
  Picker made;
  ProductSelectWidgetProvider::Options options;
  // The benchmarks ask for their loads themselves with reload().
  options.startAtOnce = false;
  options.quickSaleMode = true;
  made.holder = new ProductSelectWidgetProvider(benchDeps(), {}, QString(), options);
  return made;
}

void show(Picker& picker) {
  picker.widget =
      std::make_unique<ProductSelectWidget>(picker.holder, g_picker.api, g_picker.feedback);
  picker.widget->resize(1100, 800);
  picker.widget->show();
}

// From the search asked for to its 45 rows painted.
void BM_NameSearchTo45PaintedRows(benchmark::State& state) {
  Picker picker = makePicker();
  show(picker);
  int round = 0;
  for (auto _ : state) {
    // Cycles through "produto 01" to "produto 04", so two searches in a row never ask for the same
    // text.
    const QString text = QStringLiteral("produto 0%1").arg(1 + (round++ % 4));
    QElapsedTimer clock;
    clock.start();
    picker.holder->setNameText(text);
    picker.holder->reload();
    // The previous search also left 45 rows, so the count alone could pass too early. The name of
    // the first row shows that the new rows are in.
    bench::spinUntil([&] {
      return !picker.holder->isLoading() && picker.widget->rows().size() == 45 &&
             picker.widget->rows().first()->product().name.contains(text, Qt::CaseInsensitive);
    });
    picker.widget->list()->viewport()->repaint();
    // Manual time is given in seconds: 25,000,000 ns becomes 0.025.
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_NameSearchTo45PaintedRows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A later page on the UI thread: from the holder taking the reply's rows to
// the appended rows painted.
void BM_NextPageAppendedAndPainted(benchmark::State& state) {
  Picker picker = makePicker();
  QElapsedTimer clock;
  qsizetype before = 0;
  // Connected before the view: runs first on each change.
  QObject::connect(picker.holder, &NotifierDefault::changed, [&] {
    // Starts on the first change that brings more products than before; the validity check keeps
    // later changes from restarting it.
    if (picker.holder->products().size() > before && !clock.isValid()) clock.start();
  });
  show(picker);
  for (auto _ : state) {
    state.PauseTiming();
    picker.holder->setNameText(QString());
    picker.holder->reload();
    bench::spinUntil(
        [&] { return !picker.holder->isLoading() && picker.widget->rows().size() == 45; });
    // Both resets wait until the first page is in. With before at 45, only the growth from
    // loadMore() starts the clock, so the wait for the reply is not counted.
    before = picker.holder->products().size();
    clock.invalidate();
    state.ResumeTiming();
    picker.holder->loadMore();
    bench::spinUntil([&] { return picker.widget->rows().size() == 90; });
    picker.widget->list()->viewport()->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_NextPageAppendedAndPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A page of 45 products against a selection of 500.
void BM_ApplySelectionsPageAgainst500(benchmark::State& state) {
  Picker picker = makePicker();
  for (qint64 id = 1; id <= 500; ++id) {
    auto chosen = std::make_shared<Product>();
    // Chosen ids are the multiples of 7 up to 3500 and the page below holds the multiples of 3 up
    // to 135. They meet at multiples of 21, from 21 to 126, so 6 of the 45 products are matches
    // and 39 are misses.
    chosen->id = id * 7;
    chosen->isSelected = true;
    chosen->selectedOptions.append(OrderItemOption{});
    picker.holder->_syncSelection(chosen);
  }
  QList<ProductSelectWidgetProvider::ProductRef> page;
  for (qint64 id = 1; id <= 45; ++id) {
    auto product = std::make_shared<Product>();
    product->id = id * 3;
    page.append(product);
  }
  for (auto _ : state) {
    picker.holder->_applySelections(page);
    benchmark::DoNotOptimize(page);
  }
  // No widget was put on this holder, so it is deleted here.
  delete picker.holder;
}
BENCHMARK(BM_ApplySelectionsPageAgainst500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before any date code reads the zone. With TZ unset, glibc may look at /etc/localtime again
  // on each conversion, which would add to the timings; a TZ already given is kept.
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  // Declared before the client, so it is still there when the client is destroyed.
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "product_picker_bench: the stand-in cannot listen\n");
    return 1;
  }
  server.findChild<standin::StandinCatalog*>()->generate(5000);
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  bench::SilentFeedback feedback;
  g_picker = PickerBench{&api, &feedback};

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
