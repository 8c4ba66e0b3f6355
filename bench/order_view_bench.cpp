// The order view on screen: a 200-line order handed over by the board to
// the frame that shows its lines (the fresh copy fetched from the stand-in
// on loopback, as the route does), the same order read-only (no fetch), and
// the receipt tab of 1,000 lines. Run it under a display (Xvfb) or
// offscreen; the figures in the README come from Xvfb.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench_client.h"
#include "bench_support.h"
#include "feedback/feedback.h"
#include "models/audit_log.h"
#include "models/order.h"
#include "pages/order/audit_log_wording.h"
#include "pages/order/order_items_list.h"
#include "pages/order/order_view_screen.h"
#include "provider/audit_logs_tab_provider.h"
#include "provider/dashboard_streams.h"
#include "provider/notifier_default.h"
#include "provider/order_view_screen_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_orders.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"
#include "widgets/order_view/order_summary_receipt_card.h"

namespace {

using namespace zunaro;

// Plain pointers to objects that live on the stack of main, which owns them; only the order is
// held by value. The benchmarks take no arguments of their own, so they reach their surroundings
// through this.
struct Bench {
  standin::StandinServer* server{};
  Api* api{};
  DashboardStreams* streams{};
  bench::SilentFeedback* feedback{};
  Order large;
};
// The pointers are null until main fills them, which has to happen before the benchmarks run.
Bench g_bench;

// Builds the screen for the arguments and paints it until its lines show;
// answers the milliseconds.
double showOrder(const QVariantMap& arguments) {
  // Started before the holder exists, so building the holder and the screen, the wait and the
  // painting all count. The time is read before the locals are destroyed, so teardown does not.
  QElapsedTimer clock;
  clock.start();
  OrderViewDeps deps{*g_bench.api, *g_bench.streams, *g_bench.feedback, {}};
  auto holder = OrderViewScreenProvider::fromRouteArguments(arguments, std::move(deps));
  OrderViewSession session;
  session.can = [](const QString&) { return true; };
  session.useKds = [] { return true; };
  // The holder is released to the screen as a raw pointer, leaving the unique_ptr empty.
  auto screen = std::make_unique<OrderViewScreen>(holder.release(), session);
  screen->resize(1400, 900);
  screen->show();
  // The event loop has to run here for the screen to reach its normal body; rendering sooner would
  // time a screen without its lines.
  bench::spinUntil([&] { return screen->body() == OrderViewScreen::Body::normal; });
  QPixmap frame(screen->size());
  screen->render(&frame);
  const double elapsed = double(clock.nsecsElapsed()) / 1e6;
  return elapsed;
}

void BM_HandedOver200LinesToPaintedLines(benchmark::State& state) {
  const QVariantMap arguments{{QStringLiteral("id"), g_bench.large.id},
                              {QStringLiteral("order"), QVariant::fromValue(g_bench.large)}};
  // showOrder answers milliseconds while the manual time is in seconds: 25 ms is passed as 0.025.
  for (auto _ : state) state.SetIterationTime(showOrder(arguments) / 1000.0);
}
// Four iterations in five repetitions build the screen 20 times; only the aggregates over the
// repetitions are printed.
BENCHMARK(BM_HandedOver200LinesToPaintedLines)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ReadOnly200LinesToPaintedLines(benchmark::State& state) {
  // Unlike the handed-over case, no id is passed, only the order and the read-only flag.
  const QVariantMap arguments{{QStringLiteral("order"), QVariant::fromValue(g_bench.large)},
                              {QStringLiteral("readOnly"), true}};
  for (auto _ : state) state.SetIterationTime(showOrder(arguments) / 1000.0);
}
BENCHMARK(BM_ReadOnly200LinesToPaintedLines)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A line's quantity saved on the stand-in: from its reply applied (the
// holder's last change of the save) to its card repainted, in the 200-line
// order on screen.
void BM_LineSaveReplyToRepaintedCard(benchmark::State& state) {
  OrderViewDeps deps{*g_bench.api, *g_bench.streams, *g_bench.feedback, {}};
  auto holder = OrderViewScreenProvider::fromRouteArguments(
      QVariantMap{{QStringLiteral("order"), QVariant::fromValue(g_bench.large)},
                  {QStringLiteral("readOnly"), true}},
      std::move(deps));
  // Kept before release() empties the holder, because the loop below still needs the provider.
  OrderViewScreenProvider* view = holder.get();
  OrderViewSession session;
  session.can = [](const QString&) { return true; };
  auto screen = std::make_unique<OrderViewScreen>(holder.release(), session);
  screen->resize(1400, 900);
  screen->show();
  // The cards are not assumed to be ready with the screen: card 5 is repainted below, and cards
  // built during the loop would disturb the timing.
  bench::spinUntil(
      [&] { return screen->itemsList()->builtCount() == screen->itemsList()->count(); });
  QElapsedTimer applied;
  bool refreshed = false;
  QObject::connect(view, &NotifierDefault::changed, screen.get(), [&] {
    if (view->order().items[5].isBusy) return;
    // The save's last change: the screen's refresh after it is the one timed.
    applied.start();
    refreshed = false;
  });
  QObject::connect(screen.get(), &OrderViewScreen::refreshed, screen.get(),
                   [&] { refreshed = true; });
  for (auto _ : state) {
    // A copy, so the order on screen changes only through the save. Adding one to the current
    // amount makes each pass a real change.
    OrderItem line = view->order().items[5];
    line.amount += 1;
    bool saved = false;
    refreshed = false;
    // The lambda captures nothing and takes its inputs as parameters: the closure is a temporary
    // that is gone once the statement ends, while parameters live in the coroutine's frame across
    // the await.
    auto saving = [](OrderViewScreenProvider* view, OrderItem line,
                     bool* saved) -> QCoro::Task<void> {
      QCoro::Task<bool> done = view->lineActions().updateItem(std::move(line));
      *saved = co_await std::move(done);
    }(view, line, &saved);
    // Both are needed: the save may finish before the screen has refreshed, or the other way
    // round.
    bench::spinUntil([&] { return saved && refreshed; });
    // repaint() paints at once, where update() would only queue it, so the clock read next
    // includes the painting.
    screen->itemsList()->card(5)->repaint();
    state.SetIterationTime(double(applied.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_LineSaveReplyToRepaintedCard)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

void BM_Receipt1000LinesRepaint(benchmark::State& state) {
  Order order = g_bench.large;
  while (order.items.size() < 1000) order.items.push_back(order.items[order.items.size() % 200]);
  OrderSummaryReceiptCard card(order);
  card.resize(560, card.heightForWidth(560));
  QPixmap target(560, 900);
  {
    // The first paint stays untimed, and the block ends this painter before the loop opens another
    // on the same pixmap.
    QPainter warm(&target);
    card.render(&warm, QPoint(), QRegion(0, 0, 560, 900));
  }
  for (auto _ : state) {
    QPainter painter(&target);
    // Paints only the slice from 4,000 to 4,900 pixels down, well inside the receipt, rather than
    // its top.
    card.render(&painter, QPoint(), QRegion(0, 4000, 560, 900));
  }
}
BENCHMARK(BM_Receipt1000LinesRepaint)->Unit(benchmark::kMillisecond);

// 500 audit entries of every kind (updates of several fields with money,
// enum and date values, snapshots, transfers, hidden moves) cut into groups
// and put into words, as the tab does at every build. Budget: 10 ms.
void BM_AuditLog500GroupAndWord(benchmark::State& state) {
  // The line breaks inside these raw strings fall between JSON tokens, where they are mere
  // whitespace; one inside a quoted value would make the text invalid. Values mix numbers, numeric
  // text and null, and one transferred item has no amount.
  static const char* kinds[] = {
      R"({"entity_type":"order","action":"updated","changes":{"status":{"before":"opened",
          "after":"closed"},"discount":{"before":"0","after":5.5},"event_date":{"before":null,
          "after":"2024-05-01T12:00:00"},"is_locked":{"before":false,"after":true}}})",
      R"({"entity_type":"order_item","action":"created","snapshot":{"amount":2,
          "name":"Coca-Cola","value":10}})",
      R"({"entity_type":"option","action":"deleted","snapshot":{"amount":1,"group_name":"Ponto",
          "option_name":"Mal passada","extra_value":1.5}})",
      R"({"entity_type":"order_item","action":"transferred_in","snapshot":{"from_order_name":
          "Mesa 3","items":[{"amount":3,"name":"Pastel","value":8},{"name":"Suco","value":5}]}})",
      R"({"entity_type":"order_item","action":"updated","changes":{"order_id":{"before":"a",
          "after":"b"}}})",
      R"({"entity_type":"payment","action":"created","snapshot":{"value":"42.90"}})",
  };
  std::vector<AuditLog> entries;
  entries.reserve(500);
  const QDateTime start(QDate(2026, 12, 15), QTime(10, 0), QTimeZone::utc());
  for (int i = 0; i < 500; ++i) {
    // The six kinds take turns; 500 is 83 rounds and two more, so the first two kinds appear 84
    // times and the others 83.
    AuditLog entry = AuditLog::fromMap(*parseJson(std::string_view(kinds[i % 6])));
    // Integer division puts three entries on the same second; the last, 499, lands 166 seconds
    // after the start.
    entry.createdAt = start.addSecs(i / 3).toLocalTime();
    entry.actor = AuditLogActor{};
    // The actor changes after seven entries and the ids cycle through 1, 2 and 3: entries 0 to 6
    // have id 1, and so do 21 to 27.
    entry.actor->id = 1 + (i / 7) % 3;
    entries.push_back(std::move(entry));
  }
  // Sums the sizes of the results so that the wording work has a visible use and cannot be
  // optimized away.
  qsizetype words = 0;
  for (auto _ : state) {
    for (const auto& group : groupAuditLogs(entries)) {
      for (const AuditLog* entry : group) {
        if (audit_log_wording::shouldSuppress(*entry)) continue;
        words += audit_log_wording::titleFor(*entry).size();
        words += audit_log_wording::buildDetails(*entry).size();
      }
    }
  }
  benchmark::DoNotOptimize(words);
}
BENCHMARK(BM_AuditLog500GroupAndWord)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before Qt or any date conversion reads the time zone; a TZ already in the environment is
  // kept.
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  // Declared before the client that uses its path, so it is destroyed, and the directory removed,
  // after the client.
  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "order_view_bench: the stand-in cannot listen\n");
    return 1;
  }
  // The order is stored first and read back by its id below, so the copy handed to the screen
  // matches what the server holds.
  const QString largeId = server.orders().addLargeOrder(1, 200);
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  DashboardStreams streams;
  bench::SilentFeedback feedback;
  const QJsonObject stored = server.orders().order(largeId);
  // The pointed-to objects are locals of main and outlive the run below, which ends before main
  // returns.
  g_bench = Bench{&server, &api, &streams, &feedback,
                  Order::fromMap(*parseJson(QJsonDocument(stored).toJson()))};

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
