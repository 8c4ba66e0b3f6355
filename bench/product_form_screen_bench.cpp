// The product form's screens: a flavour list of 300 rows with one row moved
// by its handle and the list repainted (target 16 ms), and the form opened
// on a combo of 100 items with 50 linked option groups up to its first
// painted frame (target 100 ms). The flavours come from the stand-in on
// 127.0.0.1.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

#include <QTemporaryDir>

#include <chrono>

#include "bench_client.h"
#include "bench_support.h"
#include "standin_catalog.h"
#include "standin_server.h"
#include "pages/products/product_register_page.h"
#include "provider/product_register_page_provider.h"
#include "provider/product_variations_list_widget_provider.h"
#include "widgets/products/combo_items_manager_widget.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/products/product_variations_list_widget.h"

namespace {

using namespace zunaro;

// Times two screens as the user would see them, each drawn to a finished frame inside the timed
// loop. The form works from a product built in memory by comboProduct(), while the flavour list
// loads its rows through a signed-in client before its timing starts. Both deliver the posted
// events first and then call repaint(), so queued layout work is part of the measured frame. Row
// counts are checked as well, so that a short screen is reported as an error and not as a fast
// result.
Product comboProduct() {
  Product product;
  product.id = 9001;
  product.name = QStringLiteral("Combo Festa Família");
  product.isCombo = true;
  product.value = 1249.9;
  for (int i = 0; i < 100; ++i) {
    ComboItem item;
    item.productId = 1000 + i;
    item.quantity = 1 + (i % 4) * 0.5;
    // Each item gets its own component, under the same id as the item's productId, so the two
    // always agree.
    auto component = std::make_shared<Product>();
    component->id = item.productId;
    component->name = QStringLiteral("Componente %1").arg(i + 1);
    item.product = component;
    product.comboItems.append(item);
  }
  for (int i = 0; i < 50; ++i) {
    ProductOptionGroup group;
    group.id = 500 + i;
    group.name = QStringLiteral("Grupo %1").arg(i + 1);
    // True for i = 0, 3, ... 48, which makes 17 of the 50 groups required.
    group.isRequired = i % 3 == 0;
    for (int o = 0; o < 4; ++o) group.options.append(ProductOption{});
    product.optionGroups.append(group);
  }
  return product;
}

void BM_FormFirstFrameComboOf100With50Groups(benchmark::State& state) {
  // Built once, outside the loop; the provider and page made from it are new in each iteration and
  // are timed.
  const Product product = comboProduct();
  int cards = 0;
  for (auto _ : state) {
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* holder = new ProductRegisterPageProvider(ProductFormDeps{}, nullptr, product);
    ProductRegisterPageOptions options;
    auto* page = new ProductRegisterPage(holder, std::move(options), window.get());
    layout->addWidget(page);
    window->resize(750, 900);
    window->show();
    // Showing a widget leaves layout requests in the queue. They must be delivered before the
    // repaint, or the frame could be drawn with an unfinished layout.
    QApplication::sendPostedEvents();
    window->repaint();
    cards = int(page->comboEditor()->cards().size());
    // Tearing down the window is left out of the figure.
    state.PauseTiming();
    window.reset();
    // No event loop runs between iterations, so objects released with deleteLater() would pile up.
    // A null receiver covers every object of this thread.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  if (cards != 100) state.SkipWithError("not every combo item on the form");
}
BENCHMARK(BM_FormFirstFrameComboOf100With50Groups)->Unit(benchmark::kMillisecond);

void BM_FlavorList300MoveAndRepaint(benchmark::State& state) {
  using namespace std::chrono_literals;
  // Locals are destroyed in reverse order, so the widget goes first, then the feedback and client
  // it was given, and the server last. Keep the declarations in this order.
  standin::StandinServer server;
  if (!server.listen()) {
    state.SkipWithError("no stand-in");
    return;
  }
  // The id 107 must match parent.id below, as these 300 flavours belong to that product.
  server.findChild<standin::StandinCatalog*>()->generateFlavors(107, 300);
  QTemporaryDir dir;
  bench::SignedInClient client(server, dir.path());
  client.api().setTimeouts({3000ms, 3000ms, 3000ms});
  bench::SilentFeedback feedback;
  FlavorListDeps deps;
  deps.api = &client.api();
  deps.feedback = &feedback;
  Product parent;
  parent.id = 107;
  parent.halfAndHalfProduct = true;
  auto* holder = new ProductVariationsListWidgetProvider(deps, {}, parent);
  // Waits for the load to end, so the network is no part of the timed loop.
  bench::spinUntil([holder] { return !holder->isLoading(); });
  ProductVariationsListWidget::Options options;
  options.canManage = true;
  ProductVariationsListWidget widget(holder, options);
  widget.resize(750, 700);
  widget.show();
  QApplication::sendPostedEvents();
  widget.repaint();
  RecordRowsColumn* rows = widget.body()->rowsColumn();
  // An error set before the loop also keeps the loop body from running.
  if (rows->rows().size() != 300) state.SkipWithError("not every flavour listed");
  bool down = true;
  for (auto _ : state) {
    // The first row dropped below the fifth, then back.
    if (down) {
      rows->moveRow(0, 5);
    } else {
      // The 5 above is a gap counted with the row still in place, so the row ended up at index 4.
      // Moving it from there to 0 restores the order, and the list does not drift over the
      // iterations.
      rows->moveRow(4, 0);
    }
    down = !down;
    QApplication::sendPostedEvents();
    widget.repaint();
  }
  if (holder->flavors().size() != 300) state.SkipWithError("the list lost rows");
}
BENCHMARK(BM_FlavorList300MoveAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform on construction. A value already set,
  // such as xcb, is kept.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
