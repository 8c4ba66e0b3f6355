// Automatic printing end to end: a frame published by the stand-in, through
// the WebSocket, the dispatcher and the rules, to the last byte of the job at
// a fake network printer on loopback. Targets: one kitchen rule under 50 ms
// (median); 100 events under 3 rules, every one of the 300 jobs arriving
// exactly once, within 5 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "bench_channel.h"
#include "bench_scope.h"
#include "bench_support.h"
#include "main/app_scope.h"
#include "main/app_services.h"
#include "main/print_transports.h"
#include "interface/process_control.h"
#include "provider/auth_provider.h"
#include "provider/auto_print_provider.h"
#include "service/api/api.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "standin_pusher.h"
#include "standin_server.h"
#include "support/fake_esc_pos_printer.h"
#include "utils/logging/printer_logger.h"

namespace {

standin::StandinServer* g_server = nullptr;
testing_support::FakeEscPosPrinter* g_kitchen = nullptr;
testing_support::FakeEscPosPrinter* g_bar = nullptr;
zunaro::AutoPrintProvider* g_printing = nullptr;
zunaro::Printer g_kitchenPrinter;
zunaro::Printer g_barPrinter;
// Raised before each publish by both benchmarks, so the first order is 1 and no id comes twice in
// a run, repetitions included.
qint64 g_orderId = 0;

// A task without a value, for bench::await.
QCoro::Task<bool> done(QCoro::Task<void> task) {
  // bench::await keeps the result in a std::optional, which cannot hold void; the true only says
  // that the task ended.
  co_await std::move(task);
  co_return true;
}

// A delivery order of five lines, as the server sends it.
QJsonObject orderEvent(qint64 id) {
  QJsonArray items;
  for (int i = 1; i <= 5; ++i) {
    // Order 7 gets items 71 to 75; with i below 10, two orders never share an item id.
    items.append(QJsonObject{{"id", id * 10 + i},
                             {"name", QStringLiteral("Item %1").arg(i)},
                             {"amount", 2},
                             {"value", 12.5 * i},
                             {"observations", "sem cebola"}});
  }
  QJsonObject order{{"id", QString::number(id)}, {"name", QStringLiteral("Pedido %1").arg(id)},
                    {"order_type", "delivery"},  {"origin", "online_menu"},
                    {"status", "pending"},       {"items", items}};
  return QJsonObject{{"order", order}};
}

// Clears what the previous benchmark left before adding its own rules, one awaited call at a time.
// Callers run it ahead of their timed loop, so its cost is not measured.
void setRules(const QList<std::pair<zunaro::Printer, zunaro::AutoPrintLayoutEnum>>& rules) {
  for (const zunaro::AutoPrintRule& rule : g_printing->rules()) {
    bench::await(done(g_printing->removeRule(rule.id)));
  }
  for (const auto& [printer, layout] : rules) {
    bench::await(done(g_printing->addRule(printer, layout, zunaro::AutoPrintOrderFilterEnum::all,
                                          zunaro::AutoPrintOriginFilterEnum::all,
                                          zunaro::AutoPrintItemsScopeEnum::all)));
  }
}

}  // namespace

void BM_FrameToLastByteOneKitchenRule(benchmark::State& state) {
  setRules({{g_kitchenPrinter, zunaro::AutoPrintLayoutEnum::kitchen}});
  for (auto _ : state) {
    const size_t before = g_kitchen->jobs().size();
    g_server->pusher().publish(1, QStringLiteral(".order.created"), orderEvent(++g_orderId));
    // Waiting has to run the event loop, since the server, the printers and the session were all
    // created on this thread. It gives up after 10 s.
    if (!bench::spinUntil([&] { return g_kitchen->jobs().size() > before; })) {
      state.SkipWithError("the job did not arrive");
      // SkipWithError does not leave the loop by itself.
      break;
    }
  }
}
// Each repetition yields the mean of 40 frames, so the reported median is taken over five such
// means.
BENCHMARK(BM_FrameToLastByteOneKitchenRule)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_HundredEventsThreeRules(benchmark::State& state) {
  // The kitchen printer has two rules and the bar one, so 100 events make 200 jobs at the first
  // and 100 at the second.
  setRules({{g_kitchenPrinter, zunaro::AutoPrintLayoutEnum::kitchen},
            {g_barPrinter, zunaro::AutoPrintLayoutEnum::receipt},
            {g_kitchenPrinter, zunaro::AutoPrintLayoutEnum::receipt}});
  for (auto _ : state) {
    const size_t kitchenBefore = g_kitchen->jobs().size();
    const size_t barBefore = g_bar->jobs().size();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 100; ++i) {
      g_server->pusher().publish(1, QStringLiteral(".order.created"), orderEvent(++g_orderId));
    }
    // At least, not exactly: a surplus job must end the wait too, and the exact count is checked
    // further down.
    const bool arrived = bench::spinUntil([&] {
      return g_kitchen->jobs().size() >= kitchenBefore + 200 &&
             g_bar->jobs().size() >= barBefore + 100;
    });
    // Read before the settling wait, which would otherwise count towards the 5 s.
    const qint64 elapsed = clock.elapsed();
    // Anything late or doubled shows once the jobs have settled.
    bench::spinUntil([] { return g_printing->jobsRunning() == 0; });
    state.counters["jobs"] =
        double(g_kitchen->jobs().size() - kitchenBefore + g_bar->jobs().size() - barBefore);
    state.counters["all_in_ms"] = double(elapsed);
    if (!arrived) state.SkipWithError("jobs were lost");
    // Checked per printer, because 199 and 101 would also add up to 300.
    if (g_kitchen->jobs().size() != kitchenBefore + 200 || g_bar->jobs().size() != barBefore + 100)
      state.SkipWithError("not exactly 300 jobs");
    // The wait allows 10 s, so a run of 6 s delivers everything and still fails here.
    if (elapsed > 5000) state.SkipWithError("the 300 jobs took more than 5 s");
  }
}
BENCHMARK(BM_HundredEventsThreeRules)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  // Qt chooses its platform plugin while QApplication is constructed, so this must come first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  // The folder, server and printers are declared before the scope and so are destroyed after it.
  QTemporaryDir dir;
  standin::StandinServer server;
  testing_support::FakeEscPosPrinter kitchen;
  testing_support::FakeEscPosPrinter bar;
  if (!server.listen() || !kitchen.listen(0, 1024) || !bar.listen(0, 1024)) {
    std::fprintf(stderr, "auto_print_bench: cannot listen on loopback\n");
    return 1;
  }
  g_server = &server;
  g_kitchen = &kitchen;
  g_bar = &bar;
  // Needs a listening server, and must precede the API client, which reads its origin from the
  // environment.
  qputenv("ZUNARO_API_ORIGIN", server.origin().toUtf8());

  bench::SilentFeedback feedback;
  zunaro::AppScope scope;
  // The temporary log and preferences files are put in place before buildSession, so the session
  // is built on top of them.
  bench::keepScopeFilesIn(scope, dir.path());
  scope.set<zunaro::PrinterLogger>(std::make_unique<zunaro::PrinterLogger>(dir.path()));
  zunaro::buildSession(scope, feedback);
  zunaro::buildGlobalHolders(scope, feedback, zunaro::ProcessControl::instance());
  auto* auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
  scope.get<zunaro::Api>().initialize();
  zunaro::JsonObject body;
  body["email"] = "dono@zunaro.test";
  body["password"] = "Dono123";
  bench::await(done(auth->login(zunaro::Json(body))));
  // The awaited login gives no verdict of its own, so success is read from the user. Company 1 is
  // also the one the events are published to.
  if (auth->user().company.id != 1) {
    std::fprintf(stderr, "auto_print_bench: the sign-in failed\n");
    return 1;
  }
  const auto printerAt = [](qint64 id, const char* name, const auto& fake) {
    zunaro::Printer printer;
    printer.id = id;
    printer.printerName = QString::fromLatin1(name);
    printer.printerType = QStringLiteral("network");
    printer.printerAddress = fake.host();
    // Known only once the fake is listening.
    printer.printerPort = QString::number(fake.port());
    printer.printerSize = QStringLiteral("80mm");
    return printer;
  };
  g_kitchenPrinter = printerAt(1, "Cozinha", kitchen);
  g_barPrinter = printerAt(2, "Bar", bar);
  // A copy is changed and handed back, so the company's configuration lists both printers before
  // any rule names them.
  zunaro::User user = auth->user();
  user.company.configuration.printers = {g_kitchenPrinter, g_barPrinter};
  auth->setUser(user);
  g_printing = &scope.get<zunaro::AutoPrintProvider>();

  // Holds the channel's start task until main returns; benchmarks run only once the connection is
  // up.
  auto starting = bench::startChannel(scope.get<zunaro::ReverbService>(),
                                      scope.get<zunaro::OrderWebSocketHandler>());
  if (!starting) {
    std::fprintf(stderr, "auto_print_bench: the channel did not connect\n");
    return 1;
  }

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
