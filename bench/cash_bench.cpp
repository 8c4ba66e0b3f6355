// The till on screen: a shift summary with 40 payment methods from its JSON
// text to the painted card; with 1,000 closed shifts on the stand-in, a
// history page of 45 cards from its reply to the painted list; with 1,000
// cash-in entries, a page of 45 entry cards appended and painted; and a
// shift closed from the confirmation to the painted result screen. Run it
// under a display (Xvfb) or offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench_client.h"
#include "bench_support.h"
#include "models/cash_register_summary.h"
#include "pages/cash_register/cash_movement_screens.h"
#include "pages/cash_register/cash_register_close_result_screen.h"
#include "pages/cash_register/cash_register_shift_screen.h"
#include "pages/cash_register/cash_register_screen.h"
#include "pages/cash_register/cash_register_summary_card.h"
#include "provider/cash_movement_providers.h"
#include "provider/cash_register_shift_form_provider.h"
#include "provider/cash_register_screen_provider.h"
#include "service/api/cash_movement_service.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_cash_routes.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"

namespace {

using namespace zunaro;

CashRegisterScreenDeps g_deps;
standin::StandinCash* g_cash = nullptr;

// Answers every confirmation at once.
class ConfirmingFeedback : public bench::SilentFeedback {
 public:
  QCoro::Task<AlertAnswer> alert(QString, AlertOptions) override {
    co_return AlertAnswer::Confirmed;
  }
};

std::string summaryText(int methods) {
  std::string rows;
  for (int at = 0; at < methods; ++at) {
    if (!rows.empty()) rows += ',';
    rows += R"({"name":"Forma de pagamento )" + std::to_string(at + 1) + R"(","type":")" +
            (at == 0 ? "cash" : "credit_card") + R"(","count":)" + std::to_string(3 + at) +
            R"(,"total":)" + std::to_string(25.5 * (at + 1)) + "}";
  }
  return R"({"opening_amount":150,"cash_sales":320.5,"other_sales":1890.25,"total_received":2210.75,)"
         R"("open_amount":12,"deposits":40,"withdrawals":15,"client_tax_charged":3.5,)"
         R"("company_absorbed_tax":6.25,"net_revenue":2200,"product_cost":800,)"
         R"("real_net_revenue":1400,"fees":{"service_fee":18,"discount":7,"delivery_fee":12},)"
         R"("credit":{"total":50,"pending":20,"count":2},)"
         R"("prepaid":{"deposits_count":1,"deposits_net":30},"payment_methods":[)" +
         rows + "]}";
}

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
 public:
  int paints{0};

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// From the reply's text to the whole summary card laid out and painted, in a
// window tall enough for all of it (a window only paints once it is
// exposed, so it is shown before the clock runs).
void BM_SummaryWith40MethodsDecodedBuiltPainted(benchmark::State& state) {
  const std::string text = summaryText(40);
  QWidget window;
  window.resize(700, 4000);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->setAlignment(Qt::AlignTop);
  window.show();
  bench::spinUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
  PaintCounter counter;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const std::optional<Json> parsed = parseJson(text);
    const CashRegisterSummary summary = CashRegisterSummary::fromMap(*parsed);
    auto* card = new CashRegisterSummaryCard(summary);
    card->installEventFilter(&counter);
    column->addWidget(card);
    card->show();
    column->activate();
    window.repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    state.PauseTiming();
    if (card->height() < card->heightForWidth(card->width()) || card->height() > window.height()) {
      state.SkipWithError("the card was not laid out whole");
    }
    delete card;
    state.ResumeTiming();
  }
  if (counter.paints < int(state.iterations())) state.SkipWithError("the card was not painted");
}
BENCHMARK(BM_SummaryWith40MethodsDecodedBuiltPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

std::unique_ptr<CashRegisterScreen> openHistory() {
  auto screen = std::make_unique<CashRegisterScreen>(g_deps);
  screen->resize(1100, 800);
  screen->show();
  screen->tabs()->setCurrentIndex(1);
  HistoryTab* tab = screen->historyTab();
  bench::spinUntil([&] { return !screen->provider().isLoading() && tab->cards().size() == 45; });
  return screen;
}

// A later history page on the UI thread: from the holder taking the reply's
// rows to the appended cards painted.
void BM_HistoryPageAppendedAndPainted(benchmark::State& state) {
  std::unique_ptr<CashRegisterScreen> screen;
  QElapsedTimer clock;
  qsizetype before = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!screen || screen->historyTab()->cards().size() > 900) {
      screen = openHistory();
      // Connected after the view: the clock starts at the holder's change,
      // before the view's refresh runs (queued below it in the same call).
      QObject::connect(
          &screen->provider(), &NotifierDefault::changed, &screen->provider(),
          [&] {
            if (screen->provider().history().size() > before && !clock.isValid()) clock.start();
          },
          Qt::DirectConnection);
    }
    HistoryTab* tab = screen->historyTab();
    before = screen->provider().history().size();
    clock.invalidate();
    state.ResumeTiming();
    screen->provider().loadHistory();
    bench::spinUntil([&] { return tab->cards().size() == before + 45; });
    tab->list()->viewport()->repaint();
    state.SetIterationTime(clock.isValid() ? double(clock.nsecsElapsed()) / 1e9 : 0.0);
  }
}
BENCHMARK(BM_HistoryPageAppendedAndPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A page of 45 cash-in entries taken by the list (1,000 on the stand-in):
// from the holder taking the rows to the appended cards painted.
void BM_DepositPageAppendedAndPainted(benchmark::State& state) {
  const ApiReply<ApiPage<CashDeposit>> page =
      bench::await(CashDepositService::list(*g_deps.api, 2));
  if (!page.ok() || page->rows.size() != 45) {
    state.SkipWithError("the stand-in's page 2 did not load");
    return;
  }
  std::unique_ptr<CashDepositListScreen> screen;
  for (auto _ : state) {
    state.PauseTiming();
    if (!screen || screen->cards().size() > 900) {
      screen = std::make_unique<CashDepositListScreen>(g_deps);
      screen->resize(1100, 800);
      screen->show();
      bench::spinUntil([&] { return screen->cards().size() == 45; });
    }
    const qsizetype before = screen->cards().size();
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    screen->provider().addItems(page->rows);
    screen->list()->widget()->layout()->activate();
    screen->list()->viewport()->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    if (screen->cards().size() != before + 45) state.SkipWithError("the cards were not appended");
  }
}
BENCHMARK(BM_DepositPageAppendedAndPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A shift closed: from the confirmation to the result screen painted (the
// request to the in-process stand-in included).
void BM_CloseFromConfirmToPaintedResult(benchmark::State& state) {
  ConfirmingFeedback confirming;
  for (auto _ : state) {
    state.PauseTiming();
    g_cash->openShift(1, 150.0);
    std::unique_ptr<CashRegisterCloseResultScreen> result;
    auto closing = std::make_unique<CashRegisterShiftFormProvider>(
        CashRegisterShiftFormProvider::Mode::close, g_deps.api, &confirming,
        [&](std::optional<CashRegister> shift) {
          if (!shift) return;
          result = std::make_unique<CashRegisterCloseResultScreen>(*shift, ToolbarDeps{});
          result->resize(1100, 800);
          result->show();
          result->repaint();
        });
    bench::spinUntil([&] { return closing->summary().has_value() && !closing->isLoading(); });
    closing->amount().controller.setText(CurrencyInputMask::formatDouble(147.5));
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    fireAndForget(closing->save());
    bench::spinUntil([&] { return result != nullptr; });
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    if (!result) state.SkipWithError("the shift did not close");
  }
}
BENCHMARK(BM_CloseFromConfirmToPaintedResult)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "cash_bench: the stand-in cannot listen\n");
    return 1;
  }
  g_cash = server.findChild<standin::StandinCash*>();
  g_cash->generate(1, 940);
  g_cash->generateEntries(1, standin::StandinCash::Kind::Deposit, 1000);
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  bench::SilentFeedback feedback;
  g_deps.api = &api;
  g_deps.feedback = &feedback;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
