// The coupon list and the coupons report over the in-process stand-in: a
// further page of 45 coupon cards appended to the list and painted (target
// under 16 ms, from the page landing in the holder to the painted frame),
// and a report of 1,000 coupons applied and painted (target under 50 ms,
// from the report landing in the holder to the painted frame).
// Run it under a display (Xvfb) or offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QScrollArea>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench_client.h"
#include "bench_support.h"
#include "pages/coupons/coupons_list_screen.h"
#include "pages/coupons/coupons_report_screen.h"
#include "pages/reports/report_painted_list.h"
#include "provider/coupons_list_screen_provider.h"
#include "provider/coupons_report_screen_provider.h"
#include "service/api/api.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "widgets/coupon/coupon_card_list.h"
#include "widgets/kit/record_list_body.h"

namespace {

using namespace zunaro;

CouponsListDeps g_couponDeps;

// From the second page's rows reaching the holder's listeners to the list
// with its 90 cards laid out and the first appended card painted in view.
// Everything after the rows land runs inside that one notification, so no
// other event of the loop falls into the measured time.
void BM_CouponPageAppendedAndPainted(benchmark::State& state) {
  for (auto _ : state) {
    auto* holder = new CouponsListScreenProvider(g_couponDeps);
    QElapsedTimer landed;
    qint64 painted = 0;
    // Connected before the screen's own listener: the clock starts first.
    QObject::connect(holder, &CouponsListScreenProvider::changed, [holder, &landed] {
      if (holder->coupons().size() == 90 && !landed.isValid()) landed.start();
    });
    auto screen = std::make_unique<CouponsListScreen>(holder, ToolbarDeps{});
    // After the screen's listener: the new cards exist.
    QObject::connect(holder, &CouponsListScreenProvider::changed, [&] {
      if (!landed.isValid() || painted != 0 || screen->rows().size() != 90) return;
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      screen->body()->scrollArea()->ensureWidgetVisible(screen->rows().at(45), 0, 0);
      screen->repaint();
      painted = landed.nsecsElapsed();
    });
    screen->resize(1100, 900);
    screen->show();
    bench::spinUntil([&] { return screen->rows().size() == 45 && !holder->isLoading(); });
    screen->repaint();
    holder->loadMore();
    bench::spinUntil([&] { return painted != 0; });
    state.SetIterationTime(double(painted) / 1e9);
  }
}
BENCHMARK(BM_CouponPageAppendedAndPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

CouponsReportDeps g_reportDeps;

// From the report of 1,000 coupons reaching the holder to the screen with
// its totals and rows laid out and painted. The rows are painted by the
// list, so only those in view are drawn.
void BM_CouponReportAppliedAndPainted(benchmark::State& state) {
  for (auto _ : state) {
    auto* holder = new CouponsReportScreenProvider(g_reportDeps, false);
    holder->setStartText(QStringLiteral("01/01/2000 00:00:00"));
    holder->setEndText(QStringLiteral("31/12/2099 23:59:59"));
    QElapsedTimer landed;
    qint64 painted = 0;
    // Connected before the screen's own listener: the clock starts first.
    QObject::connect(holder, &CouponsReportScreenProvider::changed, [holder, &landed] {
      if (holder->reportGeneration() > 0 && !landed.isValid()) landed.start();
    });
    auto screen = std::make_unique<CouponsReportScreen>(holder, ToolbarDeps{});
    QObject::connect(holder, &CouponsReportScreenProvider::changed, [&] {
      if (!landed.isValid() || painted != 0 || screen->shown() != ReportPage::Shown::Content) {
        return;
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      screen->repaint();
      painted = landed.nsecsElapsed();
    });
    screen->resize(1100, 900);
    screen->show();
    screen->repaint();
    fireAndForget(holder->getReport());
    bench::spinUntil([&] { return painted != 0; });
    if (screen->rowList()->rowCount() < 1000) {
      state.SkipWithError("the report did not hold 1,000 coupons");
      break;
    }
    state.SetIterationTime(double(painted) / 1e9);
  }
}
BENCHMARK(BM_CouponReportAppliedAndPainted)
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
    std::fprintf(stderr, "coupons_bench: the stand-in cannot listen\n");
    return 1;
  }
  for (int i = 1; i <= 200; ++i) {
    server.store().insertRow(
        QStringLiteral("coupons"),
        QJsonObject{{QStringLiteral("company_id"), 1},
                    {QStringLiteral("code"), QStringLiteral("BENCH%1").arg(i, 4, 10, QChar(u'0'))},
                    {QStringLiteral("benefit_type"), i % 3 == 0 ? "fixed" : "percent"},
                    {QStringLiteral("benefit_value"), 5 + i % 20},
                    {QStringLiteral("min_order_value"), 40},
                    {QStringLiteral("usage_limit"), i % 2 ? QJsonValue(50) : QJsonValue()},
                    {QStringLiteral("is_active"), i % 7 != 0},
                    {QStringLiteral("usages_count"), i % 50}});
  }
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  bench::SilentFeedback feedback;
  g_couponDeps.api = &api;
  g_couponDeps.feedback = &feedback;
  g_couponDeps.can = [](const QString&) { return true; };
  g_reportDeps.api = &api;
  g_reportDeps.feedback = &feedback;
  // 1,000 coupons used once each, 100 of them deleted since.
  for (int i = 1; i <= 1000; ++i) {
    server.store().insertRow(
        QStringLiteral("coupon_uses"),
        QJsonObject{{QStringLiteral("company_id"), 1},
                    {QStringLiteral("coupon_id"), 100000 + i},
                    {QStringLiteral("code"), QStringLiteral("USO%1").arg(i, 4, 10, QChar(u'0'))},
                    {QStringLiteral("benefit_type"), i % 3 == 0 ? "fixed" : "percent"},
                    {QStringLiteral("discount"), 1.5 + i % 40},
                    {QStringLiteral("used_at"), QStringLiteral("today")}});
  }

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
