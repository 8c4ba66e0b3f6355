// The paged record screens, over the neighbourhood price list with 1,000
// entries on the in-process stand-in: each later page of 45, from its reply
// reaching the loader to the appended rows painted, scrolled to the end; and
// an optimistic delete, from the confirmation to the list repainted without
// the row. Run it under a display (Xvfb) or offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonArray>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench_client.h"
#include "bench_support.h"
#include "pages/settings/neighborhood_price_list_screen.h"
#include "provider/neighborhood_price_list_screen_provider.h"
#include "service/api/api.h"
#include "service/api/api_interceptor.h"
#include "singleton/preferences_store.h"
#include "standin_fault.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/record_list_body.h"

namespace {

using namespace zunaro;

// Confirms every question (the delete's), shows nothing.
class ConfirmingFeedback : public bench::SilentFeedback {
 public:
  QCoro::Task<AlertAnswer> alert(QString, AlertOptions) override {
    co_return AlertAnswer::Confirmed;
  }
};

Api* g_api = nullptr;
ConfirmingFeedback* g_feedback = nullptr;
bench::ReplyClock* g_replyClock = nullptr;
standin::StandinServer* g_server = nullptr;

std::unique_ptr<NeighborhoodPriceListScreen> openList() {
  auto* provider = new NeighborhoodPriceListScreenProvider(g_api, g_feedback);
  auto screen =
      std::make_unique<NeighborhoodPriceListScreen>(provider, g_api, g_feedback, ToolbarDeps{});
  screen->resize(1280, 800);
  screen->show();
  bench::spinUntil([&] { return !provider->isLoading() && provider->count() == 45; });
  return screen;
}

// Each later page of 45 down to the 1,000th entry, appended and painted.
void BM_PageOf45AppendedAndPainted(benchmark::State& state) {
  std::unique_ptr<NeighborhoodPriceListScreen> screen = openList();
  NeighborhoodPriceListScreenProvider& holder = screen->provider();
  QScrollArea* scroll = screen->body()->scrollArea();
  double worst = 0;
  for (auto _ : state) {
    if (holder.count() >= 1000) {
      state.PauseTiming();
      holder.reload();
      bench::spinUntil([&] { return !holder.isLoading() && holder.count() == 45; });
      state.ResumeTiming();
    }
    const int before = holder.count();
    g_replyClock->clock.invalidate();
    g_replyClock->armed = true;
    // Scrolled to the end as a user does: the list asks for the next page
    // itself, and the new rows come into view under the last ones.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    holder.loadMore();
    bench::spinUntil([&] { return holder.count() > before && !holder.isLoadingMore(); });
    scroll->viewport()->repaint();
    if (!g_replyClock->clock.isValid()) {
      state.SkipWithError("the page's reply did not pass the client");
      break;
    }
    const double seconds = double(g_replyClock->clock.nsecsElapsed()) / 1e9;
    worst = std::max(worst, seconds * 1000);
    state.SetIterationTime(seconds);
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_PageOf45AppendedAndPainted)
    ->UseManualTime()
    ->Iterations(66)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A delete over 1,000 loaded rows: the row leaves and the list is
// repainted before the server answers.
void BM_OptimisticDeleteRepainted(benchmark::State& state) {
  // The deletes of an earlier repetition reached the server when it let
  // them go: the entries are made up to 1,000 again first, or the list
  // below would wait for pages that no longer exist.
  const int stored =
      int(g_server->store().value(QStringLiteral("delivery-neighborhood-prices")).toArray().size());
  if (stored < 1000) {
    JsonObject generate;
    generate["count"] = 1000 - stored;
    bench::await(g_api->post(QStringLiteral("_test/delivery-neighborhood-prices/generate"),
                             Json(std::move(generate))));
  }
  std::unique_ptr<NeighborhoodPriceListScreen> screen = openList();
  NeighborhoodPriceListScreenProvider& holder = screen->provider();
  while (holder.count() < 1000) {
    const int before = holder.count();
    holder.loadMore();
    bench::spinUntil([&] { return !holder.isLoadingMore(); });
    if (holder.count() == before) break;
  }
  if (holder.count() < 501) {
    state.SkipWithError("fewer than 501 entries to delete from");
    return;
  }
  // The server holds every delete: only the client's side is measured.
  g_server->setFault(QStringLiteral("DELETE delivery-neighborhood-prices/{uuid}"),
                     standin::StandinFault::hang());
  QScrollArea* scroll = screen->body()->scrollArea();
  scroll->viewport()->repaint();
  for (auto _ : state) {
    const int before = int(screen->body()->rows().size());
    QElapsedTimer clock;
    clock.start();
    fireAndForget(holder.alertDelete(500));
    bench::spinUntil([&] { return int(screen->body()->rows().size()) == before - 1; });
    scroll->viewport()->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
  g_server->clearFaults();
  g_server->releaseHung();
}
BENCHMARK(BM_OptimisticDeleteRepainted)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  standin::StandinServer server;
  g_server = &server;
  if (!server.listen()) {
    std::fprintf(stderr, "catalogue_bench: the stand-in cannot listen\n");
    return 1;
  }
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  g_api = &api;
  auto replyClock =
      std::make_unique<bench::ReplyClock>(QStringLiteral("delivery-neighborhood-prices/list"));
  g_replyClock = replyClock.get();
  api.appendInterceptor(std::move(replyClock));
  ConfirmingFeedback feedback;
  g_feedback = &feedback;
  // 1,000 entries with the six of the seed.
  JsonObject generate;
  generate["count"] = 994;
  bench::await(api.post(QStringLiteral("_test/delivery-neighborhood-prices/generate"),
                        Json(std::move(generate))));

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
