// The start-up costs a profile of the signed-in start named, each timed the
// way the start paid it before and the way it pays it now. Every sample is a
// fresh process (this program run with --cost=<case>), so each one pays its
// first-time costs (plug-in probes, font database, relocations) as a start
// does: the child makes its QApplication (offscreen), times only the one
// step, and prints the nanoseconds and the shared libraries mapped.
//   fonts:   the six Poppins files copied out of the resources and added,
//            against added in place from the uncompressed resources;
//   tables:  the three translation tables built at start, against only the
//            table of the language in force (the others on demand);
//   icon:    the window icon read from its PNG (the first image read probes
//            every image-format plug-in), against raw pixels;
//   audio:   Qt Multimedia (data/audio.so with PulseAudio and the codecs)
//            loaded at start, against nothing at start (the plug-in loads
//            when the first sound is due).
// The export trim of data/app.so and the TLS back-end moved off the UI
// thread are measured by startup_bench and the README.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLibrary>
#include <QPixmap>
#include <QProcess>
#include <QResource>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "translations/translation_catalog.h"

#ifndef ZUNARO_SOURCE_DIR
#define ZUNARO_SOURCE_DIR "."
#endif

namespace {

const char* const kPoppins[] = {
    "Poppins-Regular.ttf", "Poppins-Medium.ttf",    "Poppins-SemiBold.ttf",
    "Poppins-Bold.ttf",    "Poppins-ExtraBold.ttf", "Poppins-Black.ttf",
};

int MappedLibraries() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return -1;
  QSet<QByteArray> seen;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const int at = line.indexOf('/');
    if (at < 0) continue;
    const QByteArray path = line.mid(at);
    if (path.contains(".so")) seen.insert(path);
  }
  return int(seen.size());
}

// One step in a fresh process; false for an unknown case or a failed step.
bool RunCost(const std::string& cost) {
  QElapsedTimer clock;
  bool ok = true;
  clock.start();
  if (cost == "fonts_copied" || cost == "fonts_in_place") {
    const bool inPlace = cost == "fonts_in_place";
    for (const char* file : kPoppins) {
      const QString path = QStringLiteral(":/assets/fonts/poppins/") + QLatin1String(file);
      int id = -1;
      if (inPlace) {
        const QResource resource(path);
        id = QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                    static_cast<qsizetype>(resource.size())));
      } else {
        id = QFontDatabase::addApplicationFont(path);
      }
      ok = ok && id >= 0;
    }
  } else if (cost == "tables_all_three" || cost == "tables_in_force") {
    const zunaro::TranslationCatalog& catalog = zunaro::TranslationCatalog::builtIn();
    ok = catalog.table(QStringLiteral("pt_BR")) != nullptr;
    if (cost == "tables_all_three") {
      ok = ok && catalog.table(QStringLiteral("en")) != nullptr &&
           catalog.table(QStringLiteral("es")) != nullptr;
    }
  } else if (cost == "icon_png") {
    const QIcon icon(QPixmap(QStringLiteral(ZUNARO_SOURCE_DIR "/host/resources/app_icon.png")));
    ok = !icon.isNull();
  } else if (cost == "icon_raw") {
    constexpr int kSide = 64;
    QFile file(QStringLiteral(ZUNARO_SOURCE_DIR "/host/resources/app_icon_64.argb32"));
    ok = file.open(QIODevice::ReadOnly);
    const QByteArray pixels = file.readAll();
    ok = ok && pixels.size() == kSide * kSide * 4;
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), kSide, kSide,
                       QImage::Format_ARGB32);
    const QIcon icon(QPixmap::fromImage(image.copy()));
    ok = ok && !icon.isNull();
  } else if (cost == "audio_at_start") {
    QLibrary audio(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/audio.so")));
    audio.setLoadHints(QLibrary::PreventUnloadHint);
    ok = audio.load();
    if (!ok) std::fprintf(stderr, "%s\n", qPrintable(audio.errorString()));
  } else if (cost == "audio_deferred") {
    // Nothing at start: the plug-in loads with the first sound.
  } else {
    return false;
  }
  const qint64 ns = clock.nsecsElapsed();
  std::printf("%lld %d\n", static_cast<long long>(ns), MappedLibraries());
  return ok;
}

struct Sample {
  double ms{-1};
  int libraries{0};
};

Sample SpawnCost(const char* cost) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--cost=") + QLatin1String(cost)});
  if (!child.waitForFinished(30000) || child.exitCode() != 0) return {};
  const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
  if (fields.size() != 2) return {};
  return {fields[0].toDouble() / 1e6, fields[1].toInt()};
}

// The mean of the children's figures, their best ("min_ms": the figure
// least touched by a loaded machine) and the libraries mapped at the end.
void BM_StartupCost(benchmark::State& state, const char* cost) {
  Sample last;
  double best = -1;
  for (auto _ : state) {
    last = SpawnCost(cost);
    if (last.ms < 0) {
      state.SkipWithError("the child failed");
      return;
    }
    best = best < 0 ? last.ms : std::min(best, last.ms);
    state.SetIterationTime(last.ms / 1e3);
  }
  state.counters["min_ms"] = best;
  state.counters["libraries"] = last.libraries;
}

#define STARTUP_COST(name)                       \
  BENCHMARK_CAPTURE(BM_StartupCost, name, #name) \
      ->UseManualTime()                          \
      ->Unit(benchmark::kMillisecond)            \
      ->Iterations(15)

STARTUP_COST(fonts_copied);
STARTUP_COST(fonts_in_place);
STARTUP_COST(tables_all_three);
STARTUP_COST(tables_in_force);
STARTUP_COST(icon_png);
STARTUP_COST(icon_raw);
STARTUP_COST(audio_at_start);
STARTUP_COST(audio_deferred);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--cost=", 7) == 0) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      QApplication app(argc, argv);
      return RunCost(argv[i] + 7) ? 0 : 1;
    }
  }
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
