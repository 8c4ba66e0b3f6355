// The password strength meter under typing: each keystroke of a
// 64-character password is scored, and the meter (bar, label, checklist) is
// read anew, laid out and painted. Target: under 1 ms per keystroke.
// The user preferences save: PUT to the in-process stand-in, the session's
// user stored and the open orders tab's quick sale button following.
// Target: under 30 ms median.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

#include "bench_support.h"
#include "provider/auth_provider.h"
#include "provider/dashboard_streams.h"
#include "provider/opened_orders_widget_provider.h"
#include "provider/user_preferences_screen_provider.h"
#include "service/api/api.h"
#include "service/api/token_refresher.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "utils/logging/error_logger.h"
#include "utils/password_strength_meter.h"
#include "widgets/kit/button_app.h"
#include "widgets/orders/opened_orders_widget.h"
#include "widgets/users/password_strenght_meter.h"

namespace {

// Mixed classes, accents and an emoji pair, as a long passphrase can be.
QString longPassword() {
  const QString piece = QStringLiteral(u"Açaí-na-Praia#2026 pão&café ");
  QString text;
  while (text.size() < 64) text += piece;
  return text.left(64);
}

void BM_Score64(benchmark::State& state) {
  const QString password = longPassword();
  for (auto _ : state) {
    benchmark::DoNotOptimize(zunaro::PasswordStrengthMeter().calculate(password));
  }
}
BENCHMARK(BM_Score64)->Unit(benchmark::kMicrosecond);

// One keystroke: the text grows (or, at 64, starts over) by one character,
// the meter is handed it, lays out and paints.
void BM_KeystrokeRelayoutAndPaint64(benchmark::State& state) {
  const QString password = longPassword();
  zunaro::PasswordStrenghtMeter meter;
  meter.resize(420, meter.heightForWidth(420));
  meter.show();
  QImage canvas(meter.size(), QImage::Format_ARGB32_Premultiplied);
  qsizetype typed = 48;
  for (auto _ : state) {
    typed = typed >= password.size() ? 1 : typed + 1;
    const QString text = password.left(typed);
    meter.setPassword(text, text);
    meter.finishAnimation();
    QApplication::sendPostedEvents();
    if (QLayout* layout = meter.layout()) layout->activate();
    canvas.fill(Qt::white);
    meter.render(&canvas);
  }
}
BENCHMARK(BM_KeystrokeRelayoutAndPaint64)->Unit(benchmark::kMicrosecond);

struct PreferencesBench {
  zunaro::Api* api{};
  zunaro::AuthProvider* auth{};
  zunaro::OpenedOrdersWidget* tab{};
  bench::SilentFeedback* feedback{};
};
PreferencesBench g_preferences;

QCoro::Task<bool> saveOnce(zunaro::UserPreferencesScreenProvider* holder) {
  co_await holder->save();
  co_return true;
}

// One save from the preferences screen's holder, the quick sale switch
// flipped each time, until the open orders tab shows the new state.
void BM_PreferencesSaveRoundTrip(benchmark::State& state) {
  if (g_preferences.auth == nullptr) {
    state.SkipWithError("no session");
    return;
  }
  for (auto _ : state) {
    zunaro::UserPreferencesScreenProvider holder(g_preferences.api, g_preferences.auth,
                                                 g_preferences.feedback);
    const bool hide = !g_preferences.auth->user().preferences.hideQuickSaleButton;
    holder.hideQuickSaleButton(hide);
    bench::await(saveOnce(&holder));
    if (g_preferences.tab->quickSaleButton()->isHidden() != hide) {
      state.SkipWithError("the quick sale button did not follow");
      break;
    }
  }
}
BENCHMARK(BM_PreferencesSaveRoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "users_bench: the stand-in cannot listen\n");
    return 1;
  }
  qputenv("ZUNARO_API_ORIGIN", server.origin().toUtf8());
  zunaro::PreferencesStore::Options options;
  options.filePath = dir.filePath(QStringLiteral("prefs.json"));
  zunaro::PreferencesStore store(options);
  zunaro::ErrorLogger logger(dir.filePath(QStringLiteral("logs")));
  zunaro::Api api(store, logger);
  api.initialize();
  bench::SilentFeedback feedback;
  zunaro::TokenRefresher refresher(api, store, feedback);
  zunaro::AuthProvider auth(api, store, logger, feedback, refresher);
  zunaro::JsonObject credentials;
  credentials["email"] = "dono@zunaro.test";
  credentials["password"] = "Dono123";
  bench::await([](zunaro::AuthProvider* session, zunaro::Json body) -> QCoro::Task<bool> {
    co_await session->login(std::move(body));
    co_return true;
  }(&auth, zunaro::Json(credentials)));
  zunaro::DashboardStreams streams;
  auto* holder = new zunaro::OpenedOrdersWidgetProvider(
      zunaro::OpenedOrdersDeps{api, store, streams, feedback, {}, {}, nullptr});
  zunaro::OrderBoardDeps board;
  board.api = &api;
  board.feedback = &feedback;
  board.session = &auth;
  zunaro::OpenedOrdersWidget tab(holder, board);
  tab.resize(1400, 900);
  tab.show();
  if (auth.isSignedIn()) g_preferences = {&api, &auth, &tab, &feedback};

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
