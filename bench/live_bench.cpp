// The live-event path: a frame published by the stand-in, through the
// WebSocket, the channel client and the dispatcher, to the typed event at the
// last of three callbacks.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "service/api/api.h"
#include "bench_channel.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "singleton/preferences_store.h"
#include "standin_pusher.h"
#include "standin_server.h"
#include "utils/logging/error_logger.h"

namespace {

standin::StandinServer* g_server = nullptr;
int g_received = 0;
std::vector<qint64> g_ids;  // order ids in the order the last callback saw them

// An order with five lines, as the server sends it.
QJsonObject orderEvent(qint64 id) {
  QJsonArray items;
  for (int i = 1; i <= 5; ++i) {
    items.append(QJsonObject{{"id", id * 10 + i},
                             {"product_id", i},
                             {"name", QStringLiteral("Item %1").arg(i)},
                             {"quantity", 2},
                             {"price", 12.5 * i},
                             {"observation", "sem cebola"}});
  }
  QJsonObject order{{"id", QString::number(id)},
                    {"type", "delivery"},
                    {"status", "pending"},
                    {"total", 187.5},
                    {"client", QJsonObject{{"id", 7}, {"name", "Cliente"}}},
                    {"items", items}};
  return QJsonObject{{"order", order}};
}

// Runs the event loop until `count` more events reached the last callback.
bool waitForEvents(int count) {
  // The target counts from the moment of the call, so an event received earlier does not count
  // towards it. Publish first, then wait, with no event loop run in between.
  const int target = g_received + count;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (g_received >= target) loop.quit();
  });
  // Quitting returns 0 and this timeout returns 1, which is how the caller learns that events are
  // missing after ten seconds. With the loop as its context, the timer's call is dropped once the
  // loop is destroyed, so the captured reference cannot outlive it.
  QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
  poll.start();
  return loop.exec() == 0;
}

void BM_FrameToLastCallback(benchmark::State& state) {
  qint64 id = 0;
  for (auto _ : state) {
    g_server->pusher().publish(1, QStringLiteral(".order.created"), orderEvent(++id));
    if (!waitForEvents(1)) state.SkipWithError("an event did not arrive");
  }
}
BENCHMARK(BM_FrameToLastCallback)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ThousandEventsInOrder(benchmark::State& state) {
  qint64 id = 1000000;
  for (auto _ : state) {
    g_ids.clear();
    // The whole batch is published before the wait. Ids keep rising across iterations and g_ids
    // starts empty, so sorted ids mean arrival in publishing order.
    for (int i = 0; i < 1000; ++i)
      g_server->pusher().publish(1, QStringLiteral(".order.created"), orderEvent(++id));
    if (!waitForEvents(1000)) state.SkipWithError("events were lost");
    if (!std::is_sorted(g_ids.begin(), g_ids.end()) || g_ids.size() != 1000)
      state.SkipWithError("events came out of order");
  }
}
BENCHMARK(BM_ThousandEventsInOrder)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  // Declared before the store and the logger, so the folder is removed only after both are
  // destroyed.
  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "live_bench: the stand-in cannot listen\n");
    return 1;
  }
  server.auth().reset();
  g_server = &server;
  zunaro::PreferencesStore::Options options;
  options.filePath = dir.filePath(QStringLiteral("prefs.json"));
  zunaro::PreferencesStore store(options);
  store.setString(QStringLiteral("jwt"), server.auth().accessToken());
  zunaro::ErrorLogger logger(dir.filePath(QStringLiteral("logs")));
  zunaro::Api api(store, logger);
  zunaro::ReverbService channel(
      zunaro::ReverbConfig::fromOrigin(server.origin(), standin::StandinPusher::defaultAppKey()),
      api, store);
  zunaro::OrderWebSocketHandler handler(channel, store, nullptr, [](const QString&) {});

  // Automatic printing, the dashboard and a page: three callbacks.
  handler.addCallback([](const zunaro::OrderCreatedEvent& e) { benchmark::DoNotOptimize(e); });
  handler.addCallback([](const zunaro::OrderCreatedEvent& e) { benchmark::DoNotOptimize(e); });
  handler.addCallback([](const zunaro::OrderCreatedEvent& e) {
    // The id is recorded before the count goes up, so when waitForEvents reaches its target, g_ids
    // already holds the ids counted.
    g_ids.push_back(e.order.id.toLongLong());
    ++g_received;
  });

  // Connecting is finished before the benchmarks run, so its cost is in none of their times.
  auto starting = bench::startChannel(channel, handler);
  if (!starting) {
    std::fprintf(stderr, "live_bench: the channel did not connect\n");
    return 1;
  }

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
