// Pictures and the emoji panel on screen: a cached 200 × 200 thumbnail shown
// in a tile's first frame (budget 16 ms), 45 photo tiles whose thumbnails
// are 5,600 × 5,600 PNGs loaded and painted (peak RSS under 300 MB), an
// upload's preparation of a 4,000 × 3,000 photo off the UI thread (300 ms),
// and the emoji panel opening (100 ms) and filtering a keystroke (5 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "main/app_scope.h"
#include "singleton/preferences_store.h"
#include "standin_images.h"
#include "standin_server.h"
#include "utils/emoji/emoji_catalog.h"
#include "utils/files/file_utils.h"
#include "utils/image_cache_manager.h"
#include "widgets/emoji/emoji_widget.h"
#include "widgets/kit/list_photos.h"

namespace {

using namespace zunaro;

QTemporaryDir* gDir = nullptr;
standin::StandinServer* gServer = nullptr;

// Runs the event loop until the task ends.
template <class T>
T run(QCoro::Task<T> task) {
  bool done = false;
  std::optional<T> value;
  auto wrapper = [&]() -> QCoro::Task<void> {
    // The value is stored before done is set, so it holds a result whenever the waiting loop ends.
    value = co_await std::move(task);
    done = true;
  };
  // A QCoro task starts running at once, so it may be finished here already, and then no events
  // are processed. The lambda has to be a named local: the coroutine reaches its captures through
  // the lambda object until it ends.
  auto running = wrapper();
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return *value;
}

void BM_CachedThumbnailFirstFrame(benchmark::State& state) {
  AppScope scope;
  ImageCacheManager::Options options;
  options.folder = gDir->filePath(QStringLiteral("cache"));
  auto& cache = scope.set<ImageCacheManager>(std::make_unique<ImageCacheManager>(options));
  const QString url = gServer->origin() + QStringLiteral("/images/products/5_thumb.png");
  // Loading the thumbnail once up front puts it in the cache, so the iterations measure showing it
  // and not fetching it.
  if (!run(cache.getImage(url)).ok()) {
    state.SkipWithError("thumbnail not loaded");
    return;
  }
  QImage frame(200, 200, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    ListPhotos::Options tile;
    tile.url = url;
    tile.size = 200;
    tile.fit = Qt::KeepAspectRatioByExpanding;
    ListPhotos photo(tile);
    // The image is reused between iterations and render draws over what is there, so the last
    // tile's pixels are cleared first.
    frame.fill(Qt::transparent);
    photo.render(&frame);
    // No event loop runs between building the tile and this check, so the tile passes only if it
    // got its picture synchronously.
    if (photo.state() != ListPhotos::State::loaded) state.SkipWithError("not in the first frame");
  }
}
BENCHMARK(BM_CachedThumbnailFirstFrame)->Unit(benchmark::kMillisecond);

// The process's peak resident memory in MB since the last reset (VmHWM).
double peakRssMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  }
  return -1;
}

// Starts the peak over from the current resident memory (Linux 4.0 on).
void resetPeakRss() {
  // Writing 5 here resets the peak counter. If the file cannot be opened, the peak still includes
  // whatever the process used earlier.
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

void BM_FortyFiveHugePhotoTiles(benchmark::State& state) {
  constexpr int kTiles = 45;
  constexpr int kSide = 120;
  constexpr double kBudgetMb = 300;
  // The stand-in makes its picture once; that is not the client's memory.
  standin::standinHugePicture();
  double peak = 0;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AppScope scope;
    ImageCacheManager::Options options;
    // A new folder for each round means that no tile finds its picture already on disk.
    options.folder = gDir->filePath(QStringLiteral("huge-cache-%1").arg(round++));
    scope.set<ImageCacheManager>(std::make_unique<ImageCacheManager>(options));
    // Reset after the setup and just before the tiles are made, so earlier benchmarks do not
    // count. One 5,600 × 5,600 picture fully decoded at 4 bytes a pixel takes about 120 MB, so
    // three held at once would already break the budget.
    resetPeakRss();
    state.ResumeTiming();
    // Declared after the scope, so the page and the tiles it owns are destroyed before the image
    // cache. The vector below only borrows the tiles.
    QWidget page;
    auto* grid = new QGridLayout(&page);
    std::vector<ListPhotos*> tiles;
    for (int i = 0; i < kTiles; ++i) {
      ListPhotos::Options tile;
      tile.url = gServer->origin() + QStringLiteral("/images/huge/%1.png").arg(i);
      tile.size = kSide;
      tile.fit = Qt::KeepAspectRatioByExpanding;
      tiles.push_back(new ListPhotos(tile, &page));
      // Nine tiles to a row: tile 44, the last, lands in row 4, column 8.
      grid->addWidget(tiles.back(), i / 9, i % 9);
    }
    page.show();
    const auto loading = [&tiles] {
      return std::any_of(tiles.begin(), tiles.end(), [](const ListPhotos* t) {
        // A tile that fails also leaves the loading state, so the wait ends for failures too and
        // the check after rendering tells them apart.
        return t->state() == ListPhotos::State::loading;
      });
    };
    while (loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QImage frame(page.size(), QImage::Format_ARGB32_Premultiplied);
    page.render(&frame);
    for (const ListPhotos* t : tiles) {
      if (t->state() != ListPhotos::State::loaded) state.SkipWithError("a tile failed");
    }
    // Read after the render, so the peak covers painting as well as loading. A reading of -1 never
    // raises it.
    peak = std::max(peak, peakRssMb());
  }
  state.counters["peak_rss_mb"] = peak;
  if (peak > kBudgetMb) state.SkipWithError("peak RSS over 300 MB");
}
BENCHMARK(BM_FortyFiveHugePhotoTiles)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrepareUploadOf4000x3000(benchmark::State& state) {
  QImage photo(4000, 3000, QImage::Format_RGB32);
  QPainter painter(&photo);
  QLinearGradient gradient(0, 0, 4000, 3000);
  gradient.setColorAt(0, QColor(30, 90, 160));
  gradient.setColorAt(1, QColor(220, 180, 40));
  painter.fillRect(photo.rect(), gradient);
  // The painter must let go of the image before it is encoded. Drawing and encoding both happen
  // before the loop, so only prepareImage is timed.
  painter.end();
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  photo.save(&buffer, "JPG", 85);
  for (auto _ : state) {
    const std::optional<QByteArray> out = run(FileUtils::prepareImage(jpeg));
    if (!out) state.SkipWithError("not prepared");
  }
}
BENCHMARK(BM_PrepareUploadOf4000x3000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EmojiPanelOpen(benchmark::State& state) {
  PreferencesStore::Options options;
  options.filePath = gDir->filePath(QStringLiteral("prefs.json"));
  PreferencesStore store(options);
  // Asking for the shared catalogue here keeps the cost of its first use out of the timed
  // openings.
  EmojiCatalog::shared();
  QImage frame(420, EmojiWidget::kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    EmojiWidget::Options panelOptions;
    panelOptions.store = &store;
    // The panel is built anew in each iteration, so the time covers construction, the category
    // switch, one frame and destruction.
    EmojiWidget panel(panelOptions);
    panel.resize(420, EmojiWidget::kHeight);
    panel.showCategory(1);
    panel.render(&frame);
  }
}
BENCHMARK(BM_EmojiPanelOpen)->Unit(benchmark::kMillisecond);

void BM_EmojiFilterKeystroke(benchmark::State& state) {
  PreferencesStore::Options options;
  options.filePath = gDir->filePath(QStringLiteral("prefs2.json"));
  PreferencesStore store(options);
  EmojiWidget::Options panelOptions;
  panelOptions.store = &store;
  EmojiWidget panel(panelOptions);
  panel.resize(420, EmojiWidget::kHeight);
  panel.setSearching(true);
  // Neighbouring entries differ, also when the list wraps from the last back to the first, so each
  // setText is a real change of text. The word occurs both with and without its cedilla.
  const QStringList typed{QStringLiteral("c"),      QStringLiteral("co"),
                          QStringLiteral("cor"),    QStringLiteral("cora"),
                          QStringLiteral("coraç"),  QStringLiteral("coraca"),
                          QStringLiteral("coracao")};
  int i = 0;
  for (auto _ : state) {
    panel.searchField()->setText(typed[i++ % typed.size()]);
    // The result is read straight after setText with no event loop pass between, so only filtering
    // done synchronously is timed.
    benchmark::DoNotOptimize(panel.grid()->emojis().size());
  }
}
BENCHMARK(BM_EmojiFilterKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "media_bench: the stand-in cannot listen\n");
    return 1;
  }
  gDir = &dir;
  gServer = &server;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
