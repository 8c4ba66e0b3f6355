// The map picker's map over the in-process stand-in's tiles: 200 drag steps
// over cached tiles (the 95th percentile of the frame times), a zoom step
// whose 24 new tiles are fetched and painted, and the memory held after
// 2,000 tiles went through the cache. Run it offscreen or under Xvfb.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "service/outside/map_tile_cache.h"
#include "standin_server.h"
#include "utils/map/web_mercator.h"
#include "widgets/map/slippy_map_widget.h"

namespace {

using namespace zunaro;

// A 1280 × 720 map: up to 6 × 4 tiles, 24 new ones after a zoom step.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

qint64 rssKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
  }
  return 0;
}

// One frame drawn into a picture of the widget's size (offscreen windows
// are not always exposed, so a repaint could draw nothing).
void frame(SlippyMapWidget& map) {
  static QImage target;
  if (target.size() != map.size()) target = QImage(map.size(), QImage::Format_ARGB32_Premultiplied);
  map.render(&target);
}

// Draws a frame and waits until every visible tile is in (or failed).
bool settle(SlippyMapWidget& map, MapTileCache& tiles) {
  return bench::spinUntil([&] {
    frame(map);
    return tiles.inFlight() == 0;
  });
}

void BM_DragOverCachedTiles(benchmark::State& state) {
  MapTileCache tiles;
  SlippyMapWidget map(&tiles);
  map.resize(kWidth, kHeight);
  map.moveTo(-23.55052, -46.633308, 17);
  map.show();
  // Warm the cache over the whole drag path.
  for (int step = 0; step < 40; ++step) {
    map.panBy(QPoint(-25, -10));
    settle(map, tiles);
  }
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    map.moveTo(-23.55052, -46.633308, 17);
    settle(map, tiles);
    for (int step = 0; step < 200; ++step) {
      QElapsedTimer clock;
      clock.start();
      map.panBy(step < 100 ? QPoint(-5, -2) : QPoint(5, 2));
      frame(map);
      frames.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
  }
  std::sort(frames.begin(), frames.end());
  state.counters["p95_ms"] = frames[size_t(double(frames.size()) * 0.95)];
  state.counters["max_ms"] = frames.back();
}
BENCHMARK(BM_DragOverCachedTiles)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ZoomStepFetchesAndPaints(benchmark::State& state) {
  MapTileCache tiles;
  SlippyMapWidget map(&tiles);
  map.resize(kWidth, kHeight);
  map.show();
  int zoom = 10;
  double lastMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    map.moveTo(-23.55052 + zoom * 0.01, -46.633308, zoom);
    settle(map, tiles);
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    map.setZoom(zoom + 1);
    settle(map, tiles);
    lastMs = double(clock.nsecsElapsed()) / 1e6;
    zoom = zoom >= 17 ? 10 : zoom + 1;
  }
  state.counters["tiles_cached"] = double(tiles.cachedCount());
  state.counters["last_ms"] = lastMs;
}
BENCHMARK(BM_ZoomStepFetchesAndPaints)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_MemoryAfter2000Tiles(benchmark::State& state) {
  for (auto _ : state) {
    const qint64 before = rssKb();
    MapTileCache tiles;
    int asked = 0;
    for (int x = 0; x < 50 && asked < 2000; ++x) {
      for (int y = 0; y < 40 && asked < 2000; ++y, ++asked)
        tiles.request(MapTileKey{15, 12000 + x, 18000 + y});
      bench::spinUntil([&] { return tiles.inFlight() == 0; });
    }
    bench::spinUntil([&] { return tiles.inFlight() == 0; });
    state.counters["rss_growth_MB"] = double(rssKb() - before) / 1024.0;
    state.counters["cache_MB"] = double(tiles.cachedBytes()) / (1024.0 * 1024.0);
    state.counters["tiles_kept"] = double(tiles.cachedCount());
  }
}
BENCHMARK(BM_MemoryAfter2000Tiles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "map_bench: the stand-in cannot listen\n");
    return 1;
  }
  qputenv("ZUNARO_MAP_TILE_URL",
          (server.origin() + QStringLiteral("/tiles/{z}/{x}/{y}.png")).toUtf8());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
