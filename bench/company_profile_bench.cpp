// The company profile: opening it for a company with 42 business-hour
// intervals and a logo (already in the picture cache) to its first painted
// frame (target under 120 ms offscreen), and an added interval's chip
// painted in the next frame while the server has not answered (target
// under 16 ms). Run offscreen or under a display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench_client.h"
#include "bench_scope.h"
#include "bench_support.h"
#include "interface/process_control.h"
#include "main/app_scope.h"
#include "main/app_services.h"
#include "models/user.h"
#include "pages/company/company_form_screen.h"
#include "provider/auth_provider.h"
#include "provider/company_business_hours_widget_provider.h"
#include "service/api/api.h"
#include "standin_fault.h"
#include "standin_server.h"
#include "utils/fire_and_forget.h"
#include "utils/image_cache_manager.h"
#include "widgets/company/company_business_hours_widget.h"

namespace {

using namespace zunaro;

// The constructor's order counts: the server listens before its origin is read, the origin is in
// the environment before the scope's services are built, and the user is set once the session
// exists. Members are destroyed in reverse, so the image cache and then the scope go while the
// server and the temporary folder still stand.
struct ProfileBench {
  ProfileBench() {
    listening = server.listen();
    QImage logo(512, 512, QImage::Format_RGB32);
    logo.fill(QColor(0x1E, 0x48, 0x7B));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "JPG");
    server.store().set(QStringLiteral("company_logos"),
                       QJsonObject{{QStringLiteral("1"), QString::fromLatin1(jpeg.toBase64())}});
    qputenv("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    bench::keepScopeFilesIn(scope, dir.path());
    Feedback& feedback = scope.set<Feedback>(std::make_unique<bench::SilentFeedback>());
    buildSession(scope, feedback);
    buildGlobalHolders(scope, feedback, ProcessControl::instance());
    bench::signInScope(scope, server);
    ImageCacheManager::Options cache;
    cache.folder = dir.filePath(QStringLiteral("images"));
    images = std::make_unique<ImageCacheManager>(cache);

    // The scope hands the session out as AuthSession, while setUser and the deps go through the
    // concrete AuthProvider. The pointer is borrowed: the scope stays the owner.
    auth = dynamic_cast<AuthProvider*>(&scope.get<AuthSession>());
    User user;
    user.id = 1;
    user.company.id = 1;
    user.company.name = QStringLiteral("Restaurante Demonstração");
    user.company.country = QStringLiteral("BR");
    user.company.phone = QStringLiteral("+5511987654321");
    user.company.document = QStringLiteral("11222333000181");
    user.company.street = QStringLiteral("Avenida Paulista");
    user.company.number = QStringLiteral("1000");
    user.company.city = QStringLiteral("São Paulo");
    user.company.uf = QStringLiteral("SP");
    user.company.latitude = -23.5651;
    user.company.longitude = -46.6516;
    user.company.timezone = QStringLiteral("-3:00:00.000000");
    user.company.logoThumb = server.origin() + QStringLiteral("/images/companies/1_thumb.jpg");
    // Six intervals for each of the seven days: i % 7 picks the day and i / 7 the slot, three
    // hours apart. i = 0 gives day 0 06:00 to 07:30, i = 41 gives day 6 21:00 to 22:30. Intervals
    // of a day do not overlap, and 23:00 onwards stays free for the interval the second benchmark
    // adds.
    for (int i = 0; i < 42; ++i) {
      CompanyBusinessHour hour;
      hour.id = i + 1;
      hour.companyId = 1;
      hour.dayOfWeek = i % 7;
      hour.openTime = QStringLiteral("%1:00").arg(6 + (i / 7) * 3, 2, 10, QLatin1Char('0'));
      hour.closeTime = QStringLiteral("%1:30").arg(7 + (i / 7) * 3, 2, 10, QLatin1Char('0'));
      user.company.hours.append(hour);
    }
    auth->setUser(user);
    // The logo is fetched once; every opening after that finds it in memory.
    bench::await(images->getImage(*user.company.logoThumb, QSize(120, 120)));
  }

  // The pointers are borrowed from the fixture and its scope, so a screen built on them has to be
  // gone before the fixture is.
  CompanyFormScreenDeps deps() {
    CompanyFormScreenDeps out;
    out.api = &scope.get<Api>();
    out.auth = auth;
    out.feedback = scope.find<Feedback>();
    out.images = images.get();
    return out;
  }

  QTemporaryDir dir;
  standin::StandinServer server;
  bool listening{false};
  AppScope scope;
  AuthProvider* auth{};
  std::unique_ptr<ImageCacheManager> images;
};

ProfileBench* g_profile = nullptr;

void BM_ProfileWith42HoursFirstPaintedFrame(benchmark::State& state) {
  int chips = 0;
  for (auto _ : state) {
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen =
        new CompanyFormScreen(CompanyFormScreen::Mode::profile, g_profile->deps(), window.get());
    layout->addWidget(screen);
    window->resize(1280, 720);
    window->show();
    // Delivers the queued layout work now, and repaint() then paints synchronously, so the
    // measured time ends with a finished frame and not with a scheduled one.
    QApplication::sendPostedEvents();
    window->repaint();
    state.PauseTiming();
    if (!screen->logoShown()) state.SkipWithError("the logo was not on the first frame");
    chips = 0;
    for (int day = 0; day <= 6; ++day)
      chips += int(screen->hoursWidget()->row(day)->chipTexts().size());
    // Deleting the window takes the screen with it. Objects left to deleteLater are flushed too,
    // while the clock is paused, so one opening's teardown is not charged to the next.
    window.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  // chips holds the last opening's total: seven rows of six.
  if (chips != 42) state.SkipWithError("not every interval on screen");
}
BENCHMARK(BM_ProfileWith42HoursFirstPaintedFrame)->Unit(benchmark::kMillisecond);

void BM_AddedIntervalPaintedBeforeTheReply(benchmark::State& state) {
  // The reply is withheld, so a chip seen on the next frame can only come from the holder's own
  // update. The fault stays set for the whole loop and is cleared after it, also when the loop
  // breaks early.
  g_profile->server.setFault(QStringLiteral("POST companies/hours"), standin::StandinFault::hang());
  CompanyBusinessHoursWidgetProvider::Deps deps;
  deps.api = &g_profile->scope.get<Api>();
  deps.auth = g_profile->auth;
  auto* holder =
      new CompanyBusinessHoursWidgetProvider(g_profile->auth->user().company.hours, deps);
  CompanyBusinessHoursWidget widget(holder);
  widget.resize(760, 700);
  widget.show();
  QApplication::sendPostedEvents();
  widget.repaint();
  bool shown = true;
  for (auto _ : state) {
    CompanyBusinessHour hour;
    hour.dayOfWeek = 3;
    hour.openTime = QStringLiteral("23:00");
    hour.closeTime = QStringLiteral("23:59");
    fireAndForget(holder->addBusinessHour(hour));
    QApplication::sendPostedEvents();
    widget.repaint();
    state.PauseTiming();
    // Day 3 starts with six chips, so the added one makes seven. One miss in any iteration keeps
    // shown false to the end.
    shown = shown && widget.row(3)->chipTexts().size() == 7;
    // The server refuses it now: the chip goes again. The request may still be
    // on its way, and a release before it is held would release nothing.
    bench::spinUntil([] { return g_profile->server.hungCount() > 0; });
    g_profile->server.releaseHung();
    // Back to six chips before the next iteration, or its count of seven would no longer prove
    // that the new chip was painted.
    if (!bench::spinUntil([&widget] { return widget.row(3)->chipTexts().size() == 6; })) {
      state.SkipWithError("the refused interval stayed on screen");
      break;
    }
    state.ResumeTiming();
  }
  g_profile->server.clearFaults();
  if (!shown) state.SkipWithError("the chip was not on the next frame");
}
BENCHMARK(BM_AddedIntervalPaintedBeforeTheReply)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  // Must precede QApplication, which picks its platform plugin on construction; a value the caller
  // has set is kept.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Built after the application, whose event loop the constructor's wait needs, and destroyed
  // before it.
  ProfileBench profile;
  if (!profile.listening) {
    std::fprintf(stderr, "company_profile_bench: the stand-in cannot listen\n");
    return 1;
  }
  g_profile = &profile;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
