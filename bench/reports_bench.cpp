// The reports against the in-process stand-in: 100 pages of 45
// profit-by-item rows, each from its reply at the holder to the appended and
// painted rows; the total row over the 4,500 rows loaded; a 5 MB export
// downloaded, checked and written to a file; a keystroke in the reports
// menu's search to its filtered, laid-out grid. Run it under a display
// (Xvfb) or offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_client.h"
#include "bench_support.h"
#include "pages/reports/list_reports/reports_list_screen.h"
#include "pages/reports/profit_by_item/report_profit_by_item_screen.h"
#include "pages/reports/report_painted_list.h"
#include "provider/notifier_default.h"
#include "provider/reports/report_export.h"
#include "provider/reports/report_profit_by_item_screen_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_fault.h"
#include "standin_report_routes.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/logging/error_logger.h"
#include "widgets/reports/report_card_profit_by_item.h"

namespace {

using namespace zunaro;

// Measures four paths of the reports with Google Benchmark: pages appended, a total computed, a
// file exported and a menu filtered. main starts the server, has it generate the rows, signs a
// client in and only then fills these globals, which the benchmarks that use them read when they
// run. The pointers refer to locals of main, so they hold only while the benchmarks run inside it.
// Setup stays outside the timed loops, and the figures go out as counters beside the library's own
// times.
Api* g_api = nullptr;
standin::StandinServer* g_server = nullptr;
QString g_folder;

// Writes what it is asked to save into the benchmark's folder, as the save
// dialog's file would be written.
class WritingFeedback : public bench::SilentFeedback {
 public:
  // The suggested name is ignored, so the export lands under one fixed path that the benchmark can
  // delete and measure. A non-empty answer from copyTo counts as failure and gives nullopt, and
  // success gives the path.
  QCoro::Task<std::optional<QString>> saveFile(ReplyFile file, QString name) override {
    Q_UNUSED(name);
    const QString path = g_folder + QStringLiteral("/export.xlsx");
    if (!file.copyTo(path).isEmpty()) co_return std::nullopt;
    co_return path;
  }
};

WritingFeedback* g_feedback = nullptr;

void BM_ProfitPageAppendedAndPainted(benchmark::State& state) {
  ReportProfitByItemScreen screen(*g_api, g_feedback, {}, {});
  screen.resize(1100, 800);
  screen.show();
  ReportProfitByItemScreenProvider& holder = screen.provider();
  bench::await(holder.searchAndWait());
  // The first page must be in the list before the baseline is taken below, or its 45 rows would
  // count as the first timed page.
  bench::spinUntil([&] { return screen.rowList()->rowCount() == 45; });
  QElapsedTimer landed;
  qsizetype seen = holder.rows().size();
  // Starts the clock at the first notification that finds more rows than before, which leaves the
  // request's wait out of the figure. The isValid test keeps later notifications for the same page
  // from restarting it.
  QObject::connect(&holder, &NotifierDefault::changed, &screen, [&] {
    if (holder.rows().size() > seen && !landed.isValid()) landed.start();
  });
  std::vector<double> times;
  for (auto _ : state) {
    landed.invalidate();
    holder.loadMore();
    // The list is compared with the count from before this page, so seen may move on only at the
    // end of the pass.
    bench::spinUntil([&] { return screen.rowList()->rowCount() > seen; });
    // repaint paints at once, where update would only queue the painting and leave it out of the
    // time.
    screen.repaint();
    const double seconds = double(landed.nsecsElapsed()) / 1e9;
    times.push_back(seconds);
    state.SetIterationTime(seconds);
    seen = holder.rows().size();
  }
  std::sort(times.begin(), times.end());
  state.counters["rows"] = double(holder.rows().size());
  // With 99 sorted times the index is 99 / 2 = 49, the middle one.
  state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2] * 1000;
  state.counters["max_ms"] = times.empty() ? 0.0 : times.back() * 1000;
}
// Pages 2 to 100 of the 4,500 rows.
BENCHMARK(BM_ProfitPageAppendedAndPainted)
    ->UseManualTime()
    ->Iterations(99)
    ->Unit(benchmark::kMillisecond);

void BM_TotalOver4500Rows(benchmark::State& state) {
  ReportProfitByItemScreenProvider holder(*g_api, g_feedback);
  bench::await(holder.searchAndWait());
  while (holder.canLoadMore()) bench::await(holder.loadMoreAndWait());
  // Every page is loaded by now, so the loop times the total alone, with no request in it.
  for (auto _ : state) {
    benchmark::DoNotOptimize(holder.total());
  }
  state.counters["rows"] = double(holder.rows().size());
}
BENCHMARK(BM_TotalOver4500Rows)->Unit(benchmark::kMicrosecond);

void BM_Export5MBCheckedAndWritten(benchmark::State& state) {
  // The body starts with the ZIP signature that an xlsx file carries, and the rest is filler: 4 +
  // 5 * 1024 * 1024 = 5,242,884 bytes.
  QByteArray workbook("PK\x03\x04", 4);
  workbook.append(QByteArray(5 * 1024 * 1024, 'x'));
  // Despite the name of the call, this is a canned reply with status 200 and the workbook as its
  // body. It stays on the route until cleared after the loop.
  g_server->setFault(
      QStringLiteral("POST reports/best-seller"),
      standin::StandinFault::error(
          200, workbook, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
  NotifierDefault holder;
  ReportExport exporter(holder, *g_api, g_feedback, QStringLiteral("bestSellerReport_"),
                        &ReportService::bestSellerDownload);
  for (auto _ : state) {
    // Removes the last pass's file so that each pass creates its own, and the size read at the end
    // cannot come from an earlier one.
    QFile::remove(g_folder + QStringLiteral("/export.xlsx"));
    // Wraps the task without a value in one that yields a bool for await. The lambda captures by
    // reference and lives until the end of this statement, so the await has to stay in the same
    // expression.
    bench::await([&]() -> QCoro::Task<bool> {
      QCoro::Task<void> done = exporter.downloadReport(JsonObject{{"page", 1}});
      co_await std::move(done);
      co_return true;
    }());
  }
  g_server->clearFault(QStringLiteral("POST reports/best-seller"));
  state.counters["bytes"] = double(QFile(g_folder + QStringLiteral("/export.xlsx")).size());
}
BENCHMARK(BM_Export5MBCheckedAndWritten)->Unit(benchmark::kMillisecond);

void BM_MenuKeystrokeFilteredAndLaidOut(benchmark::State& state) {
  ReportsListScreen screen(g_feedback, {});
  screen.resize(1280, 720);
  screen.show();
  QApplication::processEvents();
  const QString texts[] = {QStringLiteral("v"), QStringLiteral("ve"), QStringLiteral("ven"),
                           QStringLiteral("vend"), QString()};
  int i = 0;
  for (auto _ : state) {
    // The index wraps after five texts, so the sixth pass types the first again. Neighbouring
    // texts always differ, which matters because QLineEdit signals a change only when the text
    // really changes.
    screen.searchField()->setText(texts[i++ % 5]);
  }
}
BENCHMARK(BM_MenuKeystrokeFilteredAndLaidOut)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Must exist before any widget. It also takes Qt's own options out of the arguments before the
  // benchmark library reads the rest.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Declared before the server and the client, so the folder is deleted after both have gone, the
  // export with it.
  QTemporaryDir dir;
  g_folder = dir.path();
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "reports_bench: the stand-in cannot listen\n");
    return 1;
  }
  g_server = &server;
  server.findChild<standin::StandinReports*>()->generateProfitRows(4500);
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  WritingFeedback feedback;
  g_api = &api;
  g_feedback = &feedback;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
