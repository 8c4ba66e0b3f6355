// The settings screen on its two hot paths: one save round trip with 20
// network printers (PUT to the in-process stand-in, the reply applied, the
// user stored; budget 25 ms median), and the printing page with 10 printers
// of each kind redrawn after a switch (budget 16 ms); the delivery fee
// field from the stand-in's reply to the field and the order sheet (budget
// 2 ms), and the delivery page with its seven cards redrawn after a switch
// (budget 16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench_client.h"
#include "bench_support.h"
#include "pages/my_printers/my_printers_screen.h"
#include "provider/auth_provider.h"
#include "provider/delivery_value_input_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/settings_screen_provider.h"
#include "service/api/api.h"
#include "service/api/token_refresher.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/switch_app.h"
#include "widgets/settings/settings_delivery_widget.h"
#include "widgets/settings/settings_printer_widget.h"

namespace {

using namespace zunaro;

Api* g_api{};
Feedback* g_feedback{};
AuthProvider* g_auth{};
LocalPrinterProvider* g_local{};
standin::StandinServer* g_server{};

// Runs a task without a value to its end.
QCoro::Task<bool> settingsDone(QCoro::Task<void> task) {
  co_await std::move(task);
  co_return true;
}
void awaitDone(QCoro::Task<void> task) {
  bench::await(settingsDone(std::move(task)));
}

Printer benchPrinter(const char* type, int i) {
  Printer printer;
  printer.id = 100 + i;
  printer.printerName = QStringLiteral("%1 %2").arg(QString::fromLatin1(type)).arg(i);
  printer.printerType = QString::fromLatin1(type);
  printer.printerAddress = QStringLiteral("10.0.0.%1").arg(i + 1);
  printer.printerPort = QStringLiteral("9100");
  printer.printerSize = QStringLiteral("80mm");
  return printer;
}

std::unique_ptr<SettingsScreenProvider> benchHolder() {
  SettingsDeps deps;
  deps.api = g_api;
  deps.feedback = g_feedback;
  deps.auth = g_auth;
  deps.localPrinters = g_local;
  return std::make_unique<SettingsScreenProvider>(deps);
}

// From Save to the session holding the saved copy and the user stored.
void BM_SaveRoundTripWith20NetworkPrinters(benchmark::State& state) {
  std::unique_ptr<SettingsScreenProvider> holder = benchHolder();
  holder->configuration().printers.clear();
  for (int i = 0; i < 20; ++i) holder->configuration().printers.append(benchPrinter("network", i));
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    holder->configuration().lockPrintedOrders = flip;
    awaitDone(holder->save());
    if (g_auth->user().company.configuration.lockPrintedOrders != flip) {
      state.SkipWithError("the session did not take the save");
      break;
    }
  }
}
BENCHMARK(BM_SaveRoundTripWith20NetworkPrinters)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same body to the stand-in's echo route: what the transport alone costs.
void BM_SameBodyToTheEchoRoute(benchmark::State& state) {
  std::unique_ptr<SettingsScreenProvider> holder = benchHolder();
  holder->configuration().printers.clear();
  for (int i = 0; i < 20; ++i) holder->configuration().printers.append(benchPrinter("network", i));
  const Json body = holder->configuration().toMap();
  for (auto _ : state) {
    Json sent = body;
    const ApiResult result =
        bench::await(g_api->put(QStringLiteral("_test/echo"), std::move(sent)));
    benchmark::DoNotOptimize(&result);
  }
}
BENCHMARK(BM_SameBodyToTheEchoRoute)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// From a switch's tap to the page (17 switches, 30 printer cards) redrawn:
// the holder's notification, the page's refresh and a window's worth painted.
void BM_PrintingPageRedrawAfterASwitch(benchmark::State& state) {
  std::unique_ptr<SettingsScreenProvider> holder = benchHolder();
  holder->configuration().printers.clear();
  for (int i = 0; i < 10; ++i) holder->configuration().printers.append(benchPrinter("network", i));
  awaitDone(holder->loadLocalPrinters());
  auto page = std::make_unique<SettingsPrinterWidget>(*holder);
  page->resize(1300, 2400);
  page->show();
  bench::spinUntil([&] { return page->grid()->cards().size() == 30; });
  SwitchApp* toggle = page->switchFor(&Configuration::lockPrintedOrders);
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    toggle->options().onChanged(!toggle->options().value);
    // A window's worth of the page, painted whatever the platform exposes.
    const QPixmap painted = page->grab(QRect(0, 0, 1300, 900));
    benchmark::DoNotOptimize(painted.cacheKey());
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
  if (page->grid()->cards().size() != 30) state.SkipWithError("printers went missing");
}
BENCHMARK(BM_PrintingPageRedrawAfterASwitch)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// From reload() to the fee in the field and told to the sheet, per km: the
// request to the in-process stand-in, its reply read and the field set.
void BM_DeliveryFeeReplyToFieldAndHost(benchmark::State& state) {
  DeliveryValueInputProvider::Deps deps;
  deps.api = g_api;
  deps.feedback = g_feedback;
  deps.session = [] {
    Configuration configuration = g_auth->user().company.configuration;
    configuration.useNeighborhoodDeliveryPrice = false;
    configuration.useDynamicDeliveryPrice = true;
    return std::optional<DeliveryFeeSession>(
        DeliveryFeeSession{g_auth->user().company.id, configuration});
  };
  double told = -1;
  ClientAddress address;
  address.neighborhood = QStringLiteral("Centro");
  address.city = QStringLiteral("São Paulo");
  address.uf = QStringLiteral("SP");
  address.country = QStringLiteral("BR");
  DeliveryValueInputProvider field(
      deps, std::nullopt, [&told](double value) { told = value; }, 0);
  field.setClientAddress(address);
  for (auto _ : state) {
    told = -1;
    field.valueController().setText(QString());
    awaitDone(field.reload());
    if (told != 6) {
      state.SkipWithError("the sheet was not told the fee");
      break;
    }
  }
}
BENCHMARK(BM_DeliveryFeeReplyToFieldAndHost)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// From a switch's tap to the delivery page (all seven cards) redrawn.
void BM_DeliveryPageRedrawAfterASwitch(benchmark::State& state) {
  std::unique_ptr<SettingsScreenProvider> holder = benchHolder();
  Configuration& configuration = holder->configuration();
  configuration.showOnlineMenu = true;
  configuration.acceptOnlineTableOrder = true;
  configuration.acceptOnlineOrders = true;
  configuration.useFixedDeliveryPrice = true;
  configuration.useNeighborhoodDeliveryPrice = true;
  configuration.useDynamicDeliveryPrice = true;
  holder->updateData();
  auto page = std::make_unique<SettingsDeliveryWidget>(*holder);
  page->resize(1300, 3200);
  page->show();
  bench::spinUntil([&] { return page->isVisible(); });
  for (const QString& name : SettingsDeliveryWidget::cardNames()) {
    if (!page->card(name)->isVisibleTo(page.get())) state.SkipWithError("a card is missing");
  }
  SwitchApp* toggle = page->switchFor(&Configuration::isDeliveryOpen);
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    toggle->options().onChanged(!toggle->options().value);
    const QPixmap painted = page->grab(QRect(0, 0, 1300, 900));
    benchmark::DoNotOptimize(painted.cacheKey());
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_DeliveryPageRedrawAfterASwitch)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "settings_bench: the stand-in cannot listen\n");
    return 1;
  }
  g_server = &server;
  {
    // Per km on the server: São Paulo is 2.71 km away, charged as 3 km.
    QJsonObject company = server.store().value(QStringLiteral("company")).toObject();
    QJsonObject configuration = company.value(QStringLiteral("configuration")).toObject();
    configuration.insert(QStringLiteral("use_dynamic_delivery_price"), true);
    configuration.insert(QStringLiteral("delivery_value_per_km"), 2.0);
    configuration.insert(QStringLiteral("delivery_min_price"), 0);
    company.insert(QStringLiteral("configuration"), configuration);
    server.store().set(QStringLiteral("company"), company);
  }
  bench::SignedInClient client(server, dir.path());
  PreferencesStore& store = client.store();
  Api& api = client.api();
  JsonArray local;
  for (int i = 0; i < 10; ++i) local.push_back(benchPrinter("local", i).toMap());
  store.setString(QStringLiteral("local_printers"), writeJsonString(Json(local)));
  bench::SilentFeedback feedback;
  TokenRefresher refresher(api, store, feedback);
  // The session holder the screens read: its user comes from the sign-in.
  AuthProvider auth(api, store, client.logger(), feedback, refresher);
  JsonObject credentials;
  credentials["email"] = "dono@zunaro.test";
  credentials["password"] = "Dono123";
  awaitDone(auth.login(Json(credentials)));
  if (!auth.isSignedIn()) {
    std::fprintf(stderr, "settings_bench: the owner could not sign in\n");
    return 1;
  }
  QList<Printer> bluetooth;
  for (int i = 0; i < 10; ++i) bluetooth.append(benchPrinter("bluetooth", i));
  auth.setPrintersIos(bluetooth);
  LocalPrinterProvider localPrinters(&store);
  g_api = &api;
  g_feedback = &feedback;
  g_auth = &auth;
  g_local = &localPrinters;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
