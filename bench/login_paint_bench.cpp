// The signed-out login screen's painting, offscreen: built, shown and
// painted to the end of its first frame (1100 × 700), the frame the event
// loop paints after a key typed in the e-mail field, and the card's shadow
// painted alone. With
// ZUNARO_LOGIN_SHOTS=<folder> it also saves the screen at 1100 × 700 and at
// a narrow 720 × 600 as PNG, to look at.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench_scope.h"
#include "bench_support.h"
#include "interface/process_control.h"
#include "main/app_scope.h"
#include "main/app_services.h"
#include "pages/login/login_screen.h"
#include "provider/theme_provider.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "translations/localization_scope.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/app_fonts.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_painting.h"

namespace {

using namespace zunaro;

// Times each frame the event loop paints: a window's update request or
// expose, from its delivery to the end of the flush.
class FrameTimingApp : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    // Widgets post their update requests to the top-level widget, the
    // platform sends the expose to its window.
    const bool frame = (event->type() == QEvent::UpdateRequest && receiver->isWidgetType() &&
                        static_cast<QWidget*>(receiver)->isWindow()) ||
                       (event->type() == QEvent::Expose && receiver->isWindowType());
    if (!frame) return QApplication::notify(receiver, event);
    QElapsedTimer clock;
    clock.start();
    const bool result = QApplication::notify(receiver, event);
    lastFrameNs = clock.nsecsElapsed();
    ++frames;
    return result;
  }
  qint64 lastFrameNs{0};
  int frames{0};
};

FrameTimingApp* g_app = nullptr;

struct LoginBench {
  LoginBench() {
    bench::keepScopeFilesIn(scope, dir.path());
    Feedback& feedback = scope.set<Feedback>(std::make_unique<bench::SilentFeedback>());
    buildSession(scope, feedback);
    buildGlobalHolders(scope, feedback, ProcessControl::instance());
    AppFonts::install();
    scope.get<LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    if (auto* theme = scope.find<ThemeProvider>()) theme->initColors();
  }

  // The screen alone in a window of the given size, shown.
  std::unique_ptr<QWidget> window(QSize size, LoginScreen** screen) {
    auto result = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(result.get());
    layout->setContentsMargins(0, 0, 0, 0);
    *screen = new LoginScreen(scope, result.get());
    layout->addWidget(*screen);
    result->resize(size);
    result->show();
    return result;
  }

  QTemporaryDir dir;
  AppScope scope;
};

LoginBench* g_login = nullptr;

// Notes that a widget has been painted.
class PaintSeen : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) seen = true;
    return false;
  }
  bool seen{false};
};

// From the screen's construction to the end of the first frame that painted
// it (the platform's expose, delivered by the event loop).
void BM_LoginScreenFirstPaintedFrame(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    LoginScreen* screen = nullptr;
    auto window = g_login->window(QSize(1100, 700), &screen);
    PaintSeen painted;
    screen->installEventFilter(&painted);
    int frames = g_app->frames;
    // The frame that painted the screen ends when its notify returns.
    while (!painted.seen || g_app->frames == frames) {
      if (!painted.seen) frames = g_app->frames;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      if (clock.elapsed() > 10000) break;
    }
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    if (!painted.seen) {
      state.SkipWithError("the screen was not painted");
      break;
    }
    screen->removeEventFilter(&painted);
    window.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_LoginScreenFirstPaintedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame after each key: one letter typed, then taken away again, so the
// field's text stays short.
void BM_LoginKeystrokeRepaint(benchmark::State& state) {
  LoginScreen* screen = nullptr;
  auto window = g_login->window(QSize(1100, 700), &screen);
  QLineEdit* line = screen->emailInput()->lineEdit();
  line->setFocus();
  bench::spinUntil([&] { return g_app->frames > 0; });
  QTest::qWait(50);
  bool typing = true;
  for (auto _ : state) {
    const int before = g_app->frames;
    QTest::keyClick(line, typing ? Qt::Key_A : Qt::Key_Backspace);
    typing = !typing;
    if (!bench::spinUntil([&] { return g_app->frames > before; })) {
      state.SkipWithError("no frame after the key");
      break;
    }
    state.SetIterationTime(double(g_app->lastFrameNs) / 1e9);
  }
}
BENCHMARK(BM_LoginKeystrokeRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The card's shadow alone on a 1100 × 700 frame: with its nine-patch made
// first (what the first frame of a process pays; a new colour each time so
// none is found made), and from the nine-patch already made.
void paintCardShadow(benchmark::State& state, bool fresh) {
  QImage frame(1100, 700, QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::white);
  int alpha = 1;
  for (auto _ : state) {
    if (fresh) alpha = alpha % 250 + 1;
    QPainter painter(&frame);
    KitPainting::paintDropShadow(painter, QRectF(350, 33, 400, 590),
                                 {28, 36, QPointF(0, 9), QColor(0, 0, 0, fresh ? alpha : 80)});
  }
}
void BM_CardShadowWithItsNinePatchMade(benchmark::State& state) {
  paintCardShadow(state, true);
}
BENCHMARK(BM_CardShadowWithItsNinePatchMade)->Unit(benchmark::kMicrosecond);
void BM_CardShadowPainted(benchmark::State& state) {
  paintCardShadow(state, false);
}
BENCHMARK(BM_CardShadowPainted)->Unit(benchmark::kMicrosecond);

void saveShots(const QString& folder) {
  QDir().mkpath(folder);
  const struct {
    QSize size;
    const char* name;
  } shots[] = {{QSize(1100, 700), "login_1100x700.png"}, {QSize(720, 600), "login_720x600.png"}};
  for (const auto& shot : shots) {
    LoginScreen* screen = nullptr;
    auto window = g_login->window(shot.size, &screen);
    QTest::qWait(100);
    if (!window->grab().save(QDir(folder).filePath(QString::fromLatin1(shot.name))))
      std::fprintf(stderr, "login_paint_bench: cannot save %s\n", shot.name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  FrameTimingApp app(argc, argv);
  g_app = &app;
  // No caret blinking: only the typed keys make frames.
  QApplication::setCursorFlashTime(0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  LoginBench login;
  g_login = &login;
  const QString shots = qEnvironmentVariable("ZUNARO_LOGIN_SHOTS");
  if (!shots.isEmpty()) saveShots(shots);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
