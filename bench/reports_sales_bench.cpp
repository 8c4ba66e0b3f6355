// The sales reports against the in-process stand-in: the average ticket
// over 10,000 closed orders (10 requests of 1,000), each page summed and
// dropped, from the search to the figures shown, with the process's
// resident memory before and after (it must not grow with the pages); and
// the sales summary's figures drawn as an A4 PDF document. Run it under a
// display (Xvfb) or offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench_client.h"
#include "bench_support.h"
#include "pages/reports/average_ticket/report_average_valuation_screen.h"
#include "pages/reports/sales/report_sales_screen.h"
#include "provider/reports/report_average_valuation_screen_provider.h"
#include "provider/reports/report_sales_screen_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_orders.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/print/sales_report_pdf.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/kit_text.h"

namespace {

using namespace zunaro;

Api* g_salesApi = nullptr;
standin::StandinServer* g_salesServer = nullptr;
bench::SilentFeedback* g_salesFeedback = nullptr;

// Resident memory in MiB, from /proc/self/statm.
double residentMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  if (fields.size() < 2) return 0;
  return fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0);
}

void BM_AverageTicketOver10000Orders(benchmark::State& state) {
  ReportAverageValuationScreen screen(*g_salesApi, g_salesFeedback, {});
  screen.resize(1280, 900);
  screen.show();
  QApplication::processEvents();
  ReportAverageValuationScreenProvider& holder = screen.provider();
  // The demo's own closed orders of the period, topped up to 10,000; that
  // search also warms the caches.
  bench::await(holder.getReportAndWait());
  g_salesServer->orders().generateClosed(
      1, std::max<int>(0, 10000 - static_cast<int>(holder.result().ordersCount)));
  bench::await(holder.getReportAndWait());
  const double before = residentMiB();
  double after = before;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    bench::await(holder.getReportAndWait());
    QApplication::processEvents();
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    after = std::max(after, residentMiB());
  }
  state.counters["orders"] = double(holder.result().ordersCount);
  state.counters["requests"] = double(holder.pagesRead());
  state.counters["rss_growth_MiB"] = after - before;
  benchmark::DoNotOptimize(screen.averageValue()->fullText());
}
BENCHMARK(BM_AverageTicketOver10000Orders)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_SalesFiguresIntoA4Pdf(benchmark::State& state) {
  ReportSalesScreen screen(*g_salesApi, g_salesFeedback, {}, {});
  screen.resize(1280, 1400);
  screen.show();
  bench::await(screen.provider().getReportAndWait());
  QApplication::processEvents();
  const std::optional<SalesReportPdfInput> input = screen.provider().pdfInput();
  if (!input) {
    state.SkipWithError("the search answered no figures");
    return;
  }
  const PrintContext context = screen.provider().pdfContext();
  qsizetype bytes = 0;
  for (auto _ : state) {
    const QByteArray pdf = SalesReportPdf::build(*input, context);
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_SalesFiguresIntoA4Pdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "reports_sales_bench: the stand-in cannot listen\n");
    return 1;
  }
  g_salesServer = &server;
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  bench::SilentFeedback feedback;
  g_salesApi = &api;
  g_salesFeedback = &feedback;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
