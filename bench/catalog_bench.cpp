// Option groups and stock movements: 1,000 movements decoded from a reply
// body, a history page of 45 movement cards built and shown in the list, and a
// 50-option group edited and synced (group update, 50 option updates, the
// group read again) against the in-process stand-in. Categories and add-ons:
// over 2,000 add-ons a search to its 45 rows painted and the list
// opened over all of them for a user who may reorder, 500 categories loaded
// page by page with the reorder body built, and the add-on picker opened
// with a category to its first rows painted. Run it under a display (Xvfb)
// or offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_client.h"
#include "bench_support.h"
#include "provider/product_option_group_register_provider.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/product_option_group_service.h"
#include "singleton/preferences_store.h"
#include "standin_catalog.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/logging/error_logger.h"
#include "widgets/catalog/movimentations_history_screeen.h"
#include "pages/additionals/additionals_list_screen.h"
#include "provider/additional_widget_select_provider.h"
#include "provider/additionals_list_screen_provider.h"
#include "provider/category_list_screen_provider.h"
#include "service/api/category_service.h"
#include "utils/debounce_timer.h"
#include "widgets/additionals/additional_widget_select.h"

namespace {

using namespace zunaro;

Api* g_api = nullptr;
qint64 g_bigGroup = 0;

// A list reply of `count` movements as the server sends it.
std::string movementsBody(int count) {
  std::string body = R"({"code":200,"message":"OK","data":{"data":[)";
  for (int i = 0; i < count; ++i) {
    if (i > 0) body += ',';
    body += R"({"id":)" + std::to_string(i + 1) +
            R"(,"product_id":101,"product_name":"Coca-Cola 350ml","type":")" +
            (i % 3 == 0 ? "exit" : "entry") + R"(","quantity":)" + std::to_string(1 + i % 5) +
            R"(.5,"previous_stock":10.0,"new_stock":12.5,"reason":"Compra do fornecedor )" +
            std::to_string(i) +
            R"(","created_at":"2026-03-10T14:25:00.000000Z","user":{"id":1,"name":"Dono Demo"}})";
  }
  body +=
      R"(],"pagination":{"current_page":1,"last_page":1,"total":)" + std::to_string(count) + "}}}";
  return body;
}

void BM_DecodeThousandMovements(benchmark::State& state) {
  const std::string text = movementsBody(1000);
  for (auto _ : state) {
    ApiResult result;
    result.outcome = ApiOutcome::Replied;
    result.httpStatus = 200;
    result.body = parseJson(text);
    ApiReply<ApiPage<StockMovimentation>> page = decodePage<StockMovimentation>(result);
    if (!page.ok() || page->rows.size() != 1000) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_DecodeThousandMovements)->Unit(benchmark::kMillisecond);

QList<StockMovimentation> decoded(int count) {
  ApiResult result;
  result.outcome = ApiOutcome::Replied;
  result.httpStatus = 200;
  result.body = parseJson(movementsBody(count));
  return decodePage<StockMovimentation>(result)->rows;
}

// A page of 45 movements reaching the history's list as the screen shows
// it (1100 x 800): the cards built and laid out in the scrolling list and
// the window's visible part painted.
void BM_HistoryPageOf45CardsPainted(benchmark::State& state) {
  const QList<StockMovimentation> movements = decoded(45);
  QScrollArea scroll;
  scroll.setWidgetResizable(true);
  scroll.resize(1100, 800);
  scroll.show();
  for (auto _ : state) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setSpacing(6);
    for (const StockMovimentation& movement : movements) {
      column->addWidget(new StockMovimentationCardList(movement, holder));
    }
    scroll.setWidget(holder);
    const QPixmap shown = scroll.grab();
    benchmark::DoNotOptimize(shown);
    state.PauseTiming();
    delete scroll.takeWidget();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistoryPageOf45CardsPainted)->Unit(benchmark::kMillisecond);

// One card drawn (the cost behind every card that scrolls into view).
void BM_OneCardDrawn(benchmark::State& state) {
  StockMovimentationCardList card(decoded(1).first());
  card.resize(1100, card.sizeHint().height());
  QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    card.paintCard(painter);
  }
}
BENCHMARK(BM_OneCardDrawn)->Unit(benchmark::kMicrosecond);

// Every option of a 50-option group renamed, then saved: PUT of the group,
// 50 PUTs of options one after another, GET of the group.
void BM_FiftyOptionGroupEditedAndSynced(benchmark::State& state) {
  bench::SilentFeedback feedback;
  const ProductOptionGroup group =
      bench::await(ProductOptionGroupService::getById(*g_api, g_bigGroup)).value();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<ProductOptionGroup> saved;
    ProductOptionGroupRegisterProvider form(
        g_api, &feedback, group,
        [&saved](const std::optional<ProductOptionGroup>& g) { saved = g; });
    ++round;
    for (const auto& option : form.options()) {
      option->name.setText(option->name.text() + QStringLiteral(" r%1").arg(round));
    }
    state.ResumeTiming();
    QCoro::Task<void> saving = form.save();
    bench::spinUntil([&] { return saved.has_value() || !form.isLoading(); });
    if (!saved || saved->options.size() != 50) state.SkipWithError("not saved");
  }
}
BENCHMARK(BM_FiftyOptionGroupEditedAndSynced)->Unit(benchmark::kMillisecond)->Iterations(10);

// A search wait the benchmark ends by hand, so only the request, the rows
// and the paint are timed.
class HandTimer : public DebounceTimer {
 public:
  explicit HandTimer(std::function<void()>* fire) : fire_(fire) {}
  void start(int, std::function<void()> fire) override { *fire_ = std::move(fire); }
  void cancel() override { *fire_ = nullptr; }
  bool isActive() const override { return bool(*fire_); }

 private:
  std::function<void()>* fire_;
};

// Over 2,000 add-ons, a name typed and its wait over: page 1 of 45 rows
// requested, built and painted in the list as the screen shows it.
void BM_AddOnSearchTo45PaintedRows(benchmark::State& state) {
  bench::SilentFeedback feedback;
  std::function<void()> fire;
  AdditionalsListDeps deps;
  deps.api = g_api;
  deps.feedback = &feedback;
  deps.can = [](const QString&) { return true; };
  deps.makeTimer = [&fire] { return std::make_unique<HandTimer>(&fire); };
  auto* holder = new AdditionalsListScreenProvider(deps);
  AdditionalsListScreen screen(holder, ToolbarDeps{});
  screen.resize(1100, 800);
  screen.show();
  if (!bench::spinUntil([&] { return holder->allPagesLoaded() && !holder->items().isEmpty(); })) {
    state.SkipWithError("the list did not load");
    return;
  }
  int round = 0;
  for (auto _ : state) {
    // "Adicional 00…" and "Adicional 01…" each match hundreds: 45 rows shown.
    const QString text = QStringLiteral("Adicional 0%1").arg(round++ % 2);
    holder->onSearchChanged(text);
    if (fire) fire();
    if (!bench::spinUntil([&] {
          return !holder->isLoading() && screen.rows().size() == 45 &&
                 screen.rows().first()->additional().name.startsWith(text);
        })) {
      state.SkipWithError("the search did not land");
      return;
    }
    QPixmap painted = screen.grab();
    benchmark::DoNotOptimize(painted);
  }
}
BENCHMARK(BM_AddOnSearchTo45PaintedRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// 2,000 add-ons, every page loaded as for a user who may reorder: the list
// screen made over them, shown and painted to its first frame (the rows
// with their drag handles). Target: under 100 ms.
void BM_TwoThousandReorderableAddOnsToFirstFrame(benchmark::State& state) {
  bench::SilentFeedback feedback;
  AdditionalsListDeps deps;
  deps.api = g_api;
  deps.feedback = &feedback;
  deps.can = [](const QString&) { return true; };
  for (auto _ : state) {
    auto* holder = new AdditionalsListScreenProvider(deps);
    if (!bench::spinUntil(
            [&] { return holder->allPagesLoaded() && holder->items().size() >= 2000; })) {
      state.SkipWithError("the pages did not load");
      delete holder;
      return;
    }
    QElapsedTimer clock;
    clock.start();
    AdditionalsListScreen screen(holder, ToolbarDeps{});
    screen.resize(1100, 800);
    screen.show();
    QPixmap painted = screen.grab();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    if (screen.rows().size() < 2000) state.SkipWithError("not every row is in the list");
    benchmark::DoNotOptimize(painted);
  }
}
BENCHMARK(BM_TwoThousandReorderableAddOnsToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// 500 categories: page 1, then the remaining pages loaded one after the
// other (as for a user who may reorder), and the reorder body of every row.
void BM_FiveHundredCategoriesLoadedAndReorderBodyBuilt(benchmark::State& state) {
  bench::SilentFeedback feedback;
  CategoryListDeps deps;
  deps.api = g_api;
  deps.feedback = &feedback;
  deps.can = [](const QString&) { return true; };
  for (auto _ : state) {
    CategoryListScreenProvider holder(deps, std::nullopt, std::nullopt, false);
    bench::await(holder.loadCategories());
    if (!bench::spinUntil(
            [&] { return holder.allPagesLoaded() && holder.items().size() == 500; })) {
      state.SkipWithError("the pages did not load");
      return;
    }
    Json body = CategoryService::orderBody(holder.items());
    benchmark::DoNotOptimize(body);
  }
}
BENCHMARK(BM_FiveHundredCategoriesLoadedAndReorderBodyBuilt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The add-on picker of a line whose product has a category: made, shown,
// its first page (and the category chips) loaded and painted.
void BM_AddOnPickerWithACategoryToFirstRowsPainted(benchmark::State& state) {
  bench::SilentFeedback feedback;
  Category pizzas;
  pizzas.id = 1;
  pizzas.name = QStringLiteral("Pizzas");
  for (auto _ : state) {
    auto* holder = new AdditionalWidgetSelectProvider(g_api, &feedback, pizzas, {});
    AdditionalWidgetSelect picker(holder, g_api, &feedback);
    picker.resize(700, 700);
    picker.show();
    if (!bench::spinUntil([&] { return !holder->isLoading() && !picker.rows().isEmpty(); })) {
      state.SkipWithError("the picker did not load");
      return;
    }
    QPixmap painted = picker.grab();
    benchmark::DoNotOptimize(painted);
  }
}
BENCHMARK(BM_AddOnPickerWithACategoryToFirstRowsPainted)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "catalog_bench: the stand-in cannot listen\n");
    return 1;
  }
  auto* catalog = server.findChild<standin::StandinCatalog*>();
  g_bigGroup = catalog->generateOptionGroups(1, 50);
  catalog->generateAdditionals(2000 - int(catalog->additionals().size()));
  catalog->generateCategories(500 - int(catalog->categories().size()));
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  g_api = &api;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
