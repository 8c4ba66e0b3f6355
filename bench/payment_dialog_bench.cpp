// The payment and closing dialog on its hot paths: a whole-order reply of 200
// lines and 50 payments read and put on screen, the dialog repainted (budget
// 16 ms), and the totals of a 200-line order computed (budget 1 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QFrame>

#include <cstdlib>
#include <memory>

#include "bench_support.h"
#include "main/app_scope.h"
#include "models/order.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "utils/json.h"

#include <boost/json.hpp>
#include "utils/logging/error_logger.h"
#include "widgets/payments/order_payments_widget.h"
#include "provider/order_payments_widget_provider.h"

namespace {

using zunaro::Json;
using zunaro::JsonArray;
using zunaro::JsonObject;

// An order reply's `data`: `lines` lines with options and add-ons, and
// `payments` payments whose ids start at `firstPayment`.
Json orderReply(int lines, int payments, int firstPayment) {
  JsonObject map;
  map["id"] = "o-bench";
  map["name"] = "Mesa 40";
  map["order_type"] = "table";
  map["status"] = "opened";
  map["service_percentage"] = 10;
  map["peoples_couvert"] = 4;
  map["couvert_value"] = 12.5;
  map["discount"] = 5;
  map["client"] = JsonObject{{"uuid", "c1"}, {"name", "Carlos"}, {"allow_credit", true}};
  JsonArray items;
  for (int i = 1; i <= lines; ++i) {
    JsonObject line;
    line["id"] = i;
    line["name"] = "Item " + std::to_string(i);
    line["value"] = 7.9 + i % 13;
    line["amount"] = 2 + i % 4;
    // One line in five has a unit already paid, 40 of 200. The amount is never below 2, so a
    // part-paid line still has at least one unit open.
    line["amount_paid"] = i % 5 == 0 ? 1 : 0;
    line["options"] = JsonArray{JsonObject{{"id", i},
                                           {"option_id", 3},
                                           {"group_id", 1},
                                           {"name", "Borda"},
                                           {"extra_value", 1.5},
                                           {"amount", 1}}};
    line["additionals"] =
        JsonArray{JsonObject{{"id", i}, {"name", "Bacon"}, {"value", 3.25}, {"amount", 1 + i % 2}}};
    items.push_back(line);
  }
  map["items"] = items;
  JsonArray paid;
  // Values go up by 1 from 10.0, so 49 payments add up to 1,666 and 50 to 1,725. Both sets carry
  // 17 taxes of 0.25, since the added payment has index 49, which is not a multiple of 3.
  for (int i = 0; i < payments; ++i) {
    JsonObject payment{{"id", firstPayment + i},
                       {"value", 10.0 + i},
                       {"tax_value", i % 3 == 0 ? 0.25 : 0.0},
                       {"observations", i % 4 == 0 ? "troco para 50" : ""},
                       {"event_date", "2026-12-15 12:00:00"},
                       {"created_at", "2026-12-15 12:00:00"},
                       {"payment_method", JsonObject{{"id", 1 + i % 4}, {"name", "Cartão"}}},
                       {"user", JsonObject{{"id", 1}, {"name", "Ana"}}}};
    // Indexes 0, 10, 20, 30 and 40 become online payments with gateway data, so replies of 49 and
    // of 50 payments both hold five of them.
    if (i % 10 == 0) {
      payment["is_online"] = true;
      payment["order_payment"] = JsonObject{{"gateway_provider", "asaas"},
                                            {"gateway_charge_id", "pay_123"},
                                            {"gateway_fee", 0.99},
                                            {"platform_fee", 0.39}};
    }
    paid.push_back(payment);
  }
  map["payments"] = paid;
  return Json(map);
}

// The objects are declared in the order they depend on one another: the holder is built on the
// API, and the dialog keeps to the holder. They are destroyed in reverse, so the dialog goes
// first; keep that order when adding one.
void BM_PaymentDialogOrderReplyRepainted(benchmark::State& state) {
  zunaro::AppScope scope;
  bench::SilentFeedback feedback;
  QTemporaryDir dir;
  zunaro::PreferencesStore::Options options;
  options.filePath = dir.filePath(QStringLiteral("prefs.json"));
  zunaro::PreferencesStore store(options);
  zunaro::ErrorLogger logger(dir.filePath(QStringLiteral("logs")));
  zunaro::Api api(store, logger);
  // The reply after a payment: one card more (or, turn about, one less).
  const std::string replies[] = {zunaro::writeJson(orderReply(200, 49, 1)),
                                 zunaro::writeJson(orderReply(200, 50, 1))};
  // The session carries the address of the local feedback object, which must therefore outlive the
  // holder. The three permissions are switched on before the holder is built from the session.
  zunaro::OrderPaymentsSession session;
  session.feedback = &feedback;
  session.deletePartialPayments = true;
  session.refundOnlinePayment = true;
  session.allowCreditSales = true;
  zunaro::OrderPaymentsWidgetProvider holder(
      api, {}, zunaro::Order::fromMap(boost::json::parse(replies[0])), session);
  zunaro::OrderPaymentsWidget dialog(&holder);
  dialog.resize(1200, 1000);
  dialog.show();
  // Handles the events of the first show before timing starts, so the loop measures replies to a
  // dialog already open.
  QApplication::processEvents();
  // The holder was built from replies[0], so the first pass has to bring replies[1]. Starting at 0
  // would set the same 49 payments again and measure a pass without a change.
  int turn = 1;
  for (auto _ : state) {
    // Parsing the text and building the Order are timed too, as part of taking in a reply. Only
    // writing the two texts is left outside the loop.
    holder.setOrder(zunaro::Order::fromMap(boost::json::parse(replies[turn])));
    turn = 1 - turn;
    // Delivers what setOrder left in the event queue before the card is painted, without running a
    // whole event loop. The repaint below paints at once, where update() would only queue a paint
    // and leave it outside the measured pass.
    QApplication::sendPostedEvents();
    // The card and what is on it; the backdrop and shadow around it do not
    // change with a reply.
    dialog.card()->repaint();
  }
  // The last reply has 50 payments after an odd number of passes and 49 after an even one, so 49
  // is the lowest count that is right in both cases.
  if (dialog.paymentCards().size() < 49) state.SkipWithError("not every payment on screen");
}
BENCHMARK(BM_PaymentDialogOrderReplyRepainted)->Unit(benchmark::kMillisecond);

// The order is built once, through JSON text as a reply would be, so the loop times the six
// getters alone. Their sum is handed to DoNotOptimize because the compiler could otherwise drop
// calls whose result is not used.
void BM_TotalsOf200Lines(benchmark::State& state) {
  const zunaro::Order order =
      zunaro::Order::fromMap(boost::json::parse(zunaro::writeJson(orderReply(200, 50, 1))));
  for (auto _ : state) {
    double sum = order.resolveDiscountValue() + order.totalService() + order.taxPayd() +
                 order.totalPayd() + order.total() + order.pendingTotal();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TotalsOf200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  // The platform plugin is picked when the application object is built, so this has to come first.
  // An empty or unset variable becomes offscreen, which needs no display; a value given by the
  // caller is kept.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Initialize has taken its own flags out of argv by now, so whatever is left is unknown, and the
  // run ends with exit code 1 before measuring.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
