// The orders report against the in-process stand-in holding 2,000 report
// orders of every state: each page of 45, from its reply passing the client
// to the event loop's frame with the page's cards painted (page 1 in place
// of the placeholder, every later page appended below the cards in view at
// the end of the list), median and worst; then the 2,000 cards scrolled a frame at a time, the 95th
// percentile of a frame reported; after the last pass, the resident memory
// the closed screen left, and what is left once the freed heap is given
// back as the navigator does after a screen closes. Run it under a display (Xvfb) or
// offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "bench_client.h"
#include "bench_support.h"
#include "pages/reports/orders/report_orders_screen.h"
#include "platform/memory.h"
#include "pages/reports/report_painted_grid.h"
#include "provider/reports/report_orders_screen_provider.h"
#include "service/api/api.h"
#include "service/api/api_interceptor.h"
#include "singleton/preferences_store.h"
#include "standin_orders.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/logging/error_logger.h"

namespace {

using namespace zunaro;

constexpr int kReportOrders = 2000;

Api* g_api = nullptr;
bench::SilentFeedback* g_feedback = nullptr;
bench::ReplyClock* g_replyClock = nullptr;

// The whole store falls in this period.
void ordersBenchPeriod(ReportFilters& filters) {
  const QDate today = QDate::currentDate();
  filters.startDate =
      today.addDays(-40).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00");
  filters.endDate =
      today.addDays(1).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59");
}

double ordersBenchPercentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(double(values.size()) * share))];
}

double ordersBenchResidentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0;
}

// Counts the paints the event loop gives a widget, and the height the
// widget had at the last one.
class OrdersPaintCounter : public QObject {
 public:
  int paints{0};
  int paintedHeight{-1};
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      paintedHeight = static_cast<QWidget*>(watched)->height();
    }
    return false;
  }
};

// Runs the event loop until the grid stands at its width with the height
// of its cards, in a page that holds it, and the event loop has painted it
// at that height since `paintsBefore`: the frame with the cards as the user
// sees it.
bool ordersBenchPainted(ReportPaintedGrid* grid, QScrollArea* scroll,
                        const OrdersPaintCounter& counter, int paintsBefore) {
  return bench::spinUntil([&] {
    QApplication::sendPostedEvents();
    QWidget* page = scroll->widget();
    return grid->width() > 100 && grid->height() == grid->heightFor(grid->width(), grid->count()) &&
           page->height() >= grid->mapTo(page, QPoint(0, grid->height())).y() &&
           counter.paints > paintsBefore && counter.paintedHeight == grid->height();
  });
}

void BM_OrdersReportPagesAndScroll(benchmark::State& state) {
  std::vector<double> pageMs;
  std::vector<double> firstPageMs;
  std::vector<double> frameMs;
  int cards = 0;
  const double residentBefore = ordersBenchResidentMb();
  for (auto _ : state) {
    ReportOrdersScreen screen(*g_api, g_feedback, {}, {}, {});
    screen.resize(1280, 800);
    screen.show();
    QApplication::processEvents();
    ReportOrdersScreenProvider& holder = screen.provider();
    ordersBenchPeriod(holder.filters());
    ReportPaintedGrid* grid = screen.grid();
    QScrollArea* scroll = screen.scrollArea();
    QScrollBar* bar = scroll->verticalScrollBar();
    OrdersPaintCounter counter;
    grid->installEventFilter(&counter);

    // Page 1: the search's reply to the grid painted in place of the
    // placeholder.
    g_replyClock->clock.invalidate();
    g_replyClock->armed = true;
    int paintsBefore = counter.paints;
    holder.search();
    if (!bench::spinUntil([&] { return grid->count() > 0 && !holder.isLoading(); }) ||
        !ordersBenchPainted(grid, scroll, counter, paintsBefore) ||
        !g_replyClock->clock.isValid()) {
      state.SkipWithError("the first page was not painted");
      return;
    }
    firstPageMs.push_back(double(g_replyClock->clock.nsecsElapsed()) / 1e6);
    // With ZUNARO_SHOTS set, the first cards as drawn (to compare by eye).
    if (qEnvironmentVariableIsSet("ZUNARO_SHOTS") && firstPageMs.size() == 1) {
      bar->setValue(grid->mapTo(scroll->widget(), QPoint(0, 0)).y());
      scroll->viewport()->grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) +
                                      QStringLiteral("/report_orders_cards.png"));
    }

    // Later pages: scrolled to the end, the next page asked for by the
    // screen; timed until the event loop has painted the grid with the
    // page appended (its first cards in view below the earlier ones). Then,
    // untimed, the new cards scrolled into view.
    while (grid->count() < kReportOrders) {
      const int before = grid->count();
      g_replyClock->clock.invalidate();
      g_replyClock->armed = true;
      bar->setValue(bar->maximum());
      paintsBefore = counter.paints;
      if (!holder.isLoadingMore()) {
        state.SkipWithError("scrolled to the end, the screen asked for no page");
        return;
      }
      if (!bench::spinUntil([&] {
            return grid->count() > before && !holder.isLoadingMore() &&
                   grid->count() == int(holder.rows().size());
          }) ||
          !ordersBenchPainted(grid, scroll, counter, paintsBefore) ||
          !g_replyClock->clock.isValid()) {
        state.SkipWithError("a later page was not painted");
        return;
      }
      pageMs.push_back(double(g_replyClock->clock.nsecsElapsed()) / 1e6);
      bar->setValue(grid->mapTo(scroll->widget(), grid->cellRect(before).topLeft()).y());
      QApplication::processEvents();
    }
    cards = grid->count();

    // The 2,000 cards scrolled 120 px a frame from the grid's top.
    const int top = grid->mapTo(scroll->widget(), QPoint(0, 0)).y();
    for (int y = top; y <= bar->maximum(); y += 120) {
      QElapsedTimer timer;
      timer.start();
      bar->setValue(y);
      scroll->viewport()->repaint();
      frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    grid->removeEventFilter(&counter);
    screen.hide();
  }
  // The screens have gone; what their heap kept, then given back.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  const double residentLeft = ordersBenchResidentMb();
  // Free in the C library's heap, kept by the process until given back.
  QElapsedTimer asking;
  asking.start();
  state.counters["heap_free_mb"] = double(platform::FreeHeapBytes().value_or(0)) / 1048576.0;
  state.counters["heap_free_ask_ms"] = double(asking.nsecsElapsed()) / 1e6;
  QElapsedTimer returning;
  timespec cpuBefore{};
  timespec cpuAfter{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuBefore);
  returning.start();
  platform::ReturnFreedMemory();
  state.counters["return_memory_ms"] = double(returning.nsecsElapsed()) / 1e6;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuAfter);
  state.counters["return_memory_cpu_ms"] = double(cpuAfter.tv_sec - cpuBefore.tv_sec) * 1e3 +
                                           double(cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e6;
  state.counters["rss_before_mb"] = residentBefore;
  state.counters["rss_left_mb"] = residentLeft;
  state.counters["rss_given_back_mb"] = ordersBenchResidentMb();
  state.counters["cards"] = cards;
  state.counters["pages"] = double(pageMs.size() + firstPageMs.size());
  // The first pass's first page pays what a process pays once (fonts,
  // glyphs, icons, cached card pictures): told apart from the others.
  state.counters["first_page_cold_ms"] = firstPageMs.empty() ? 0.0 : firstPageMs.front();
  if (!firstPageMs.empty()) firstPageMs.erase(firstPageMs.begin());
  state.counters["first_page_max_ms"] = ordersBenchPercentile(firstPageMs, 1.0);
  state.counters["page_median_ms"] = ordersBenchPercentile(pageMs, 0.5);
  state.counters["page_max_ms"] = ordersBenchPercentile(pageMs, 1.0);
  state.counters["frame_p95_ms"] = ordersBenchPercentile(frameMs, 0.95);
}
// Three passes over the 45 pages; the figures over all of them.
BENCHMARK(BM_OrdersReportPagesAndScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "reports_orders_bench: the stand-in cannot listen\n");
    return 1;
  }
  // The report holds the seed's orders (all within the period): made up
  // to 2,000.
  const QJsonObject seeded =
      server.orders().reportOrders(1, QJsonObject{{QStringLiteral("per_page"), 1}});
  const int held = seeded.value("pagination").toObject().value("total").toInt();
  server.orders().addReportOrders(1, std::max(0, kReportOrders - held));

  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  g_api = &api;
  auto replyClock = std::make_unique<bench::ReplyClock>(QStringLiteral("reports/orders"));
  g_replyClock = replyClock.get();
  api.appendInterceptor(std::move(replyClock));
  bench::SilentFeedback feedback;
  g_feedback = &feedback;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
