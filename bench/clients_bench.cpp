// The client list over 5,000 clients on the stand-in: a name search to its
// 45 rows painted and a later page appended and painted; the client form
// opened on a stored client to its first frame, the first time with the
// phone library's one-time metadata load, then without it. The credit
// profile of a client with 300 unpaid orders of five lines: read, decoded
// and painted, and a tick to its repainted totals; a statement page of 45
// movements appended and painted. Run it under a display (Xvfb) or
// offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench_client.h"
#include "bench_support.h"
#include "provider/client_list_widget_provider.h"
#include "provider/client_register_widget_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_clients.h"
#include "standin_credit.h"
#include "provider/client_credit_profile_screen_provider.h"
#include "service/api/api_types.h"
#include "utils/convert.h"
#include "utils/json.h"
#include "provider/client_prepaid_statement_screen_provider.h"
#include "widgets/clients/client_credit_profile_screen.h"
#include "widgets/clients/client_prepaid_statement_screen.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/logging/error_logger.h"
#include "widgets/clients/client_list_widget.h"
#include "widgets/clients/client_register_widget.h"
#include "widgets/kit/record_list_body.h"

namespace {

using namespace zunaro;

ClientListDeps g_deps;
const QString kDebtor = QStringLiteral("9c3a6e42-5d7f-4b8c-8e1a-2f3b4c5d6e05");   // Elisa
const QString kPrepaid = QStringLiteral("8b2f5d31-4c6e-4a7b-9d0f-1e2a3b4c5d04");  // Diego

Client debtor() {
  Client client;
  client.uuid = kDebtor;
  client.name = QStringLiteral("Elisa Prado");
  client.phone = QStringLiteral("11955550005");
  return client;
}

ClientCreditProfileScreenProvider::Deps creditDeps() {
  ClientCreditProfileScreenProvider::Deps deps;
  deps.api = g_deps.api;
  deps.feedback = g_deps.feedback;
  deps.can = g_deps.can;
  return deps;
}

// The screen opened and waited for until its 300 cards are painted. With
// `landed`, the clock starts when the loaded profile reaches the holder's
// listeners (the screen listens after it).
std::unique_ptr<ClientCreditProfileScreen> openCreditProfile(QElapsedTimer* landed = nullptr) {
  auto* holder = new ClientCreditProfileScreenProvider(debtor(), creditDeps());
  if (landed) {
    QObject::connect(holder, &ClientCreditProfileScreenProvider::changed, [holder, landed] {
      if (!holder->isLoading() && holder->profile() && !landed->isValid()) landed->start();
    });
  }
  auto screen = std::make_unique<ClientCreditProfileScreen>(holder, ToolbarDeps{});
  screen->resize(1100, 900);
  screen->show();
  bench::spinUntil([&] { return screen->orderCards().size() == 300; });
  screen->repaint();
  return screen;
}

// The reply's body of 300 orders of five lines read into the profile.
void BM_CreditProfile300OrdersDecoded(benchmark::State& state) {
  QCoro::Task<ApiResult> sent =
      g_deps.api->get(QStringLiteral("clients/") + kDebtor + QStringLiteral("/credit-profile"));
  ApiResult result;
  bool done = false;
  [](QCoro::Task<ApiResult> task, ApiResult* out, bool* flag) -> QCoro::Task<void> {
    *out = co_await std::move(task);
    *flag = true;
  }(std::move(sent), &result, &done);
  bench::spinUntil([&] { return done; });
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const std::optional<Json> body = parseJson(result.rawBody);
    const ClientCreditProfile profile =
        ClientCreditProfile::fromMap(Convert::valueAt(*body, "data"));
    benchmark::DoNotOptimize(profile.unpaidOrders.size());
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_CreditProfile300OrdersDecoded)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// From the decoded profile handed to the screen to its 300 cards painted.
void BM_CreditProfile300OrdersPainted(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer landed;
    std::unique_ptr<ClientCreditProfileScreen> screen = openCreditProfile(&landed);
    state.SetIterationTime(double(landed.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_CreditProfile300OrdersPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One tick on a card to the payment section's totals repainted.
void BM_TickToRepaintedTotals(benchmark::State& state) {
  std::unique_ptr<ClientCreditProfileScreen> screen = openCreditProfile();
  ClientCreditProfileScreenProvider& holder = screen->provider();
  int at = 0;
  for (auto _ : state) {
    const Order& order = holder.profile()->unpaidOrders.at(size_t(at++ % 300));
    QElapsedTimer clock;
    clock.start();
    holder.toggleOrderSelection(order);
    screen->paymentSection()->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_TickToRepaintedTotals)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A statement page of 45 movements: from the holder taking the rows to the
// appended tiles painted.
void BM_StatementPageOf45Appended(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Client client;
    client.uuid = kPrepaid;
    client.name = QStringLiteral("Diego Alves");
    auto* holder = new ClientPrepaidStatementScreenProvider(g_deps.api, g_deps.feedback, client);
    QElapsedTimer clock;
    QObject::connect(holder, &NotifierDefault::changed, [&] {
      if (holder->movements().size() > 45 && !clock.isValid()) clock.start();
    });
    auto screen = std::make_unique<ClientPrepaidStatementScreen>(holder, ToolbarDeps{});
    screen->resize(1100, 900);
    screen->show();
    bench::spinUntil([&] { return screen->rows().size() == 45 && !holder->isLoading(); });
    state.ResumeTiming();
    holder->loadMore();
    bench::spinUntil([&] { return screen->rows().size() == 90; });
    screen->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_StatementPageOf45Appended)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

std::unique_ptr<ClientListScreen> openList() {
  auto screen = std::make_unique<ClientListScreen>(g_deps, std::nullopt, ToolbarDeps{});
  screen->resize(1100, 800);
  screen->show();
  ClientListWidget* list = screen->list();
  bench::spinUntil([list] { return !list->provider().isLoading() && list->rows().size() == 45; });
  return screen;
}

// From the search asked for to its 45 rows painted.
void BM_NameSearchTo45PaintedRows(benchmark::State& state) {
  std::unique_ptr<ClientListScreen> screen = openList();
  ClientListWidget* list = screen->list();
  int round = 0;
  for (auto _ : state) {
    const QString text = QStringLiteral("cliente 0%1").arg(1 + (round++ % 4));
    QElapsedTimer clock;
    clock.start();
    list->provider().setNameSearch(text);
    list->provider().search();
    bench::spinUntil([&] {
      return !list->provider().isLoading() && list->rows().size() == 45 &&
             list->rows().first()->client().name.contains(text, Qt::CaseInsensitive);
    });
    list->body()->scrollArea()->viewport()->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_NameSearchTo45PaintedRows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A later page on the UI thread: from the holder taking the reply's rows to
// the appended rows painted.
void BM_NextPageAppendedAndPainted(benchmark::State& state) {
  ClientListWidgetProvider::Options options;
  options.can = g_deps.can;
  auto* holder = new ClientListWidgetProvider(g_deps.api, g_deps.feedback, options);
  QElapsedTimer clock;
  qsizetype before = 0;
  // Connected before the view: runs first on each change.
  QObject::connect(holder, &NotifierDefault::changed, [&] {
    if (holder->items().size() > before && !clock.isValid()) clock.start();
  });
  auto list = std::make_unique<ClientListWidget>(holder, g_deps, false);
  list->resize(1100, 800);
  list->show();
  for (auto _ : state) {
    state.PauseTiming();
    holder->setNameSearch(QString());
    holder->search();
    bench::spinUntil([&] { return !holder->isLoading() && list->rows().size() == 45; });
    before = holder->items().size();
    clock.invalidate();
    state.ResumeTiming();
    holder->loadMore();
    bench::spinUntil([&] { return list->rows().size() == 90; });
    list->body()->scrollArea()->viewport()->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}

// The form on a stored Argentinian client, shown and painted.
double formFirstFrame() {
  Client client;
  client.uuid = QStringLiteral("u");
  client.name = QStringLiteral("Martín Pérez");
  client.countryCode = QStringLiteral("+54");
  client.phone = QStringLiteral("91123456789");
  client.email = QStringLiteral("martin@exemplo.com.ar");
  client.allowCredit = true;
  client.creditLimit = 300.0;
  QElapsedTimer clock;
  clock.start();
  auto* holder = new ClientRegisterWidgetProvider(g_deps.api, g_deps.feedback, client, {}, 1);
  auto widget = std::make_unique<ClientRegisterWidget>(holder);
  widget->resize(700, 860);
  widget->show();
  widget->repaint();
  return double(clock.nsecsElapsed()) / 1e9;
}

// Registered first: the process's first parse loads the metadata.
void BM_FormFirstFrameWithMetadataLoad(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(formFirstFrame());
}
BENCHMARK(BM_FormFirstFrameWithMetadataLoad)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_FormFirstFrame(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(formFirstFrame());
}
BENCHMARK(BM_FormFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK(BM_NextPageAppendedAndPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "clients_bench: the stand-in cannot listen\n");
    return 1;
  }
  server.findChild<standin::StandinClients*>()->generateClients(5000);
  auto* credit = server.findChild<standin::StandinCredit*>();
  QJsonArray lines;
  for (int line = 1; line <= 5; ++line) {
    lines.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Item %1").arg(line)},
                             {QStringLiteral("value"), 4.5 * line},
                             {QStringLiteral("amount"), line}});
  }
  for (int order = 1; order <= 300; ++order) {
    credit->addCreditOrder(1, kDebtor, QStringLiteral("Fiado %1").arg(order), lines);
  }
  credit->addMovements(kPrepaid, 120);
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  bench::SilentFeedback feedback;
  g_deps.api = &api;
  g_deps.feedback = &feedback;
  g_deps.can = [](const QString&) { return true; };
  g_deps.companyId = 1;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
