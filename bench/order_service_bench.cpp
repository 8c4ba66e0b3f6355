// The order calls end to end on loopback: a page of the open orders tab out
// of a store of 5,000 orders (filtered, sorted and written by the stand-in,
// read into Order records by the client), and a change made through the
// service to its typed live event at the dispatcher.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <optional>

#include "bench_client.h"
#include "service/api/api.h"
#include "service/api/order_service.h"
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

namespace {

zunaro::Api* g_api = nullptr;
int g_updates = 0;

// Runs the event loop until the task is done.
template <typename T>
std::optional<T> await(QCoro::Task<T> task) {
  std::optional<T> value;
  QEventLoop loop;
  auto runner = [&]() -> QCoro::Task<void> {
    value = co_await std::move(task);
    loop.quit();
  };
  auto running = runner();
  if (!value) {
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
    loop.exec();
  }
  return value;
}

bool waitForUpdates(int target) {
  if (g_updates >= target) return true;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (g_updates >= target) loop.quit();
  });
  QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
  poll.start();
  return loop.exec() == 0;
}

// The open orders tab's request for page `page`.
zunaro::Json openOrdersBody(int page) {
  zunaro::JsonObject body;
  body["class"] = "opened_order";
  body["page"] = page;
  body["per_page"] = 45;
  body["status"] = "opened";
  zunaro::JsonArray types;
  for (const char* type : {"withdrawal", "delivery", "local", "table"}) types.emplace_back(type);
  body["order_types"] = std::move(types);
  body["is_open"] = true;
  body["show_needs_cleaning"] = true;
  body["sort_by"] = "alphabetical";
  return zunaro::Json(std::move(body));
}

void BM_OpenOrdersPageOf5000(benchmark::State& state) {
  int page = 1;
  for (auto _ : state) {
    page = page % 20 + 1;
    auto reply = await(zunaro::OrderService::list(*g_api, openOrdersBody(page)));
    if (!reply || !reply->ok() || (*reply)->rows.size() != 45) {
      state.SkipWithError("the page did not arrive whole");
      break;
    }
    benchmark::DoNotOptimize((*reply)->rows.data());
  }
}
BENCHMARK(BM_OpenOrdersPageOf5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A table opened and closed again through the service: each call's live
// event reaching the dispatcher's callback.
void BM_ChangeToLiveEvent(benchmark::State& state) {
  const QString table = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000112");
  bool open = false;
  for (auto _ : state) {
    const int target = g_updates + 1;
    auto reply = open ? await(zunaro::OrderService::stopService(*g_api, table))
                      : await(zunaro::OrderService::startService(*g_api, table));
    open = !open;
    if (!reply || !reply->ok() || !waitForUpdates(target)) {
      state.SkipWithError("the change or its event went missing");
      break;
    }
  }
}
BENCHMARK(BM_ChangeToLiveEvent)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "order_service_bench: the stand-in cannot listen\n");
    return 1;
  }
  server.orders().generate(1, 5000 - server.orders().count());
  bench::SignedInClient client(server, dir.path());
  zunaro::Api& api = client.api();
  zunaro::PreferencesStore& store = client.store();
  g_api = &api;
  zunaro::ReverbService channel(
      zunaro::ReverbConfig::fromOrigin(server.origin(), standin::StandinPusher::defaultAppKey()),
      api, store);
  zunaro::OrderWebSocketHandler handler(channel, store, nullptr, [](const QString&) {});
  handler.onOrderUpdated([](const zunaro::OrderUpdatedEvent& e) {
    benchmark::DoNotOptimize(e);
    ++g_updates;
  });

  auto starting = bench::startChannel(channel, handler);
  if (!starting) {
    std::fprintf(stderr, "order_service_bench: the channel did not connect\n");
    return 1;
  }
  // The subscription is confirmed a moment after the connection.
  QEventLoop subscribed;
  QTimer::singleShot(300, &subscribed, &QEventLoop::quit);
  subscribed.exec();

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
