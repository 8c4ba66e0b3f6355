// The client, product and employee list screens at a restaurant's scale:
// each over 5,000 rows of the in-process stand-in, scrolled to its end 90 px
// a frame as a user drags it, every page loaded on the way. For each list:
// a page appended, laid out and painted at row 45 and near row 5,000 (from
// its reply reaching the client), the scroll frames' 95th percentile, the
// memory each row costs, and the memory left once the screen is gone (over
// the memory after a first visit of the screen). Each figure prints its
// target. Run it offscreen (or under Xvfb), pinned to one core.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

#include "bench_client.h"
#include "bench_support.h"
#include "pages/products/products_list_screen.h"
#include "pages/users/list_employees_screen.h"
#include "provider/notifier_default.h"
#include "service/api/api.h"
#include "service/api/api_interceptor.h"
#include "standin_catalog.h"
#include "standin_clients.h"
#include "standin_employees.h"
#include "standin_server.h"
#include "widgets/clients/client_list_widget.h"
#include "widgets/kit/record_list_body.h"

namespace {

using namespace zunaro;

constexpr int kScale = 5000;
constexpr int kStep = 90;
constexpr double kFrameTargetMs = 16;
constexpr double kPageTargetMs = 16;
constexpr double kBytesPerRowTarget = 20 * 1024;
constexpr double kLeftTargetPercent = 10;

bench::ReplyClock* g_replyClock = nullptr;
standin::StandinServer* g_server = nullptr;
Api* g_api = nullptr;
bench::SilentFeedback* g_feedback = nullptr;

double residentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

// Deferred deletes and queued work done, as after the user's next event;
// the stand-in's record of what it received (it lives in this process, it
// is not the client's) forgotten.
void settle() {
  g_server->clearRequests();
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

// The list's paging holder: the screen's notifier that pages.
NotifierDefault* pagingHolder(QWidget* screen) {
  NotifierDefault* best = nullptr;
  for (NotifierDefault* holder : screen->findChildren<NotifierDefault*>()) {
    if (!best || holder->pagination().total > best->pagination().total) best = holder;
  }
  return best;
}

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = std::min(values.size() - 1, size_t(share * double(values.size())));
  return values.at(at);
}

void report(const char* list, const char* figure, double value, const char* unit, double target,
            const char* relation) {
  const bool met = relation[0] == '<' ? value < target : value > target;
  std::printf("lists_scale %-9s %-32s %9.2f %-3s (target %s %.0f %s) %s\n", list, figure, value,
              unit, relation, target, unit, met ? "met" : "MISSED");
  std::fflush(stdout);
}

// Opens the screen, scrolls it to its last row and closes it.
void driveList(benchmark::State& state, const char* name,
               const std::function<std::unique_ptr<QWidget>()>& open) {
  for (auto _ : state) {
    // The screen shown once with its first page and left: what the process
    // loads once (fonts, icon and image plugins, the style) is not the
    // list's to give back.
    {
      std::unique_ptr<QWidget> first = open();
      first->resize(1100, 800);
      first->show();
      auto* body = first->findChild<RecordListBody*>();
      bench::spinUntil([&] { return body && body->rows().size() >= 45; });
      if (body) body->scrollArea()->viewport()->repaint();
    }
    settle();
    const double start = residentBytes();
    std::unique_ptr<QWidget> screen = open();
    screen->resize(1100, 800);
    screen->show();
    auto* body = screen->findChild<RecordListBody*>();
    if (!body || !bench::spinUntil([&] { return body->rows().size() >= 45; })) {
      state.SkipWithError("the first page did not show");
      return;
    }
    NotifierDefault* holder = pagingHolder(screen.get());
    if (!holder) {
      state.SkipWithError("the list has no paging holder");
      return;
    }
    QWidget* viewport = body->scrollArea()->viewport();
    QScrollBar* bar = body->scrollArea()->verticalScrollBar();
    viewport->repaint();
    settle();
    const double firstPage = residentBytes();
    const qsizetype firstRows = body->rows().size();

    std::vector<double> frames;
    // Page time by the row count it was appended at.
    std::vector<std::pair<qsizetype, double>> pages;
    g_replyClock->armed = true;
    g_replyClock->clock.invalidate();
    // A page that came in (its rows appended, laid out and painted) after
    // `before` rows: its time since its reply reached the client.
    const auto pageLanded = [&](qsizetype before) {
      if (g_replyClock->clock.isValid()) {
        pages.emplace_back(before, double(g_replyClock->clock.nsecsElapsed()) / 1e6);
      }
      g_replyClock->clock.invalidate();
      g_replyClock->armed = true;
    };
    while (true) {
      const qsizetype before = body->rows().size();
      QElapsedTimer frame;
      frame.start();
      bar->setValue(std::min(bar->value() + kStep, bar->maximum()));
      // What the frame's events bring, a page that arrived among them too.
      QCoreApplication::sendPostedEvents();
      viewport->repaint();
      frames.push_back(double(frame.nsecsElapsed()) / 1e6);
      if (body->rows().size() > before) pageLanded(before);
      if (bar->value() < bar->maximum()) continue;
      const Pagination paging = holder->pagination();
      if (paging.currentPage >= paging.lastPage && !holder->isLoadingMore()) break;
      // At the end with more to come: the page the scroll asked for (asked
      // again when the end was reached before the last page grew the list).
      if (!holder->isLoadingMore()) {
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
      }
      const qsizetype waiting = body->rows().size();
      if (!bench::spinUntil([&] { return body->rows().size() > waiting; })) {
        state.SkipWithError("a later page did not come");
        return;
      }
      // The layout passes the append asked for (posted) belong to it.
      QCoreApplication::sendPostedEvents();
      viewport->repaint();
      pageLanded(waiting);
    }
    g_replyClock->armed = false;
    const qsizetype rows = body->rows().size();
    settle();
    const double full = residentBytes();
    screen.reset();
    settle();
    const double left = residentBytes();

    // One page is one sample on a busy machine: the median of the first
    // five pages (from row 45) and of the last five full ones (the last
    // page may be short).
    const auto medianOf = [&](std::size_t from, std::size_t count) {
      std::vector<double> times;
      for (std::size_t i = from; i < from + count && i < pages.size(); ++i) {
        times.push_back(pages[i].second);
      }
      return percentile(times, 0.5);
    };
    constexpr std::size_t kSampled = 5;
    const std::size_t lastFull = pages.size() > kSampled + 1 ? pages.size() - kSampled - 1 : 0;
    const double pageFirst = medianOf(0, kSampled);
    const double pageLast = medianOf(lastFull, kSampled);
    const qsizetype pageLastAt = pages.empty() ? 0 : pages[lastFull].first;
    const double p95 = percentile(frames, 0.95);
    const double perRow = rows > firstRows ? (full - firstPage) / double(rows - firstRows) : 0;
    const double leftPercent = start > 0 ? 100.0 * (left - start) / start : 0;
    state.SetIterationTime(pageLast / 1e3);
    state.counters["rows"] = double(rows);
    state.counters["page_at_45_ms"] = pageFirst;
    state.counters["page_at_end_ms"] = pageLast;
    state.counters["frame_p95_ms"] = p95;
    state.counters["kb_per_row"] = perRow / 1024;
    state.counters["left_after_pct"] = leftPercent;

    std::printf(
        "lists_scale %-9s %lld rows, %zu frames, %zu pages; RSS %.0f MB at start, %.0f MB "
        "full, %.0f MB after leaving\n",
        name, static_cast<long long>(rows), frames.size(), pages.size(), start / 1048576,
        full / 1048576, left / 1048576);
    report(name, "page appended from row 45", pageFirst, "ms", kPageTargetMs, "<");
    const QByteArray atEnd = QStringLiteral("page appended from row %1").arg(pageLastAt).toUtf8();
    report(name, atEnd.constData(), pageLast, "ms", kPageTargetMs, "<");
    report(name, "scroll frame p95", p95, "ms", kFrameTargetMs, "<");
    report(name, "RSS growth per row", perRow / 1024, "KB", kBytesPerRowTarget / 1024, "<");
    report(name, "RSS after leaving, over start", leftPercent, "%", kLeftTargetPercent, "<");
  }
}

void BM_ClientListToTheEnd(benchmark::State& state) {
  driveList(state, "clients", [] {
    ClientListDeps deps;
    deps.api = g_api;
    deps.feedback = g_feedback;
    deps.can = [](const QString&) { return true; };
    deps.companyId = 1;
    return std::make_unique<ClientListScreen>(deps, std::nullopt, ToolbarDeps{});
  });
}

void BM_ProductListToTheEnd(benchmark::State& state) {
  driveList(state, "products", [] {
    ProductsListScreenDeps deps;
    deps.list.api = g_api;
    deps.list.feedback = g_feedback;
    deps.list.can = [](const QString&) { return true; };
    deps.look.useStock = true;
    deps.look.showOnlineMenu = true;
    return std::make_unique<ProductsListScreen>(deps);
  });
}

void BM_EmployeeListToTheEnd(benchmark::State& state) {
  driveList(state, "employees", [] {
    ListEmployeesScreen::Deps deps;
    deps.api = g_api;
    deps.feedback = g_feedback;
    return std::make_unique<ListEmployeesScreen>(deps);
  });
}

}  // namespace

BENCHMARK(BM_ClientListToTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProductListToTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EmployeeListToTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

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
    std::fprintf(stderr, "lists_scale_bench: the stand-in cannot listen\n");
    return 1;
  }
  g_server = &server;
  server.findChild<standin::StandinClients*>()->generateClients(kScale);
  server.findChild<standin::StandinCatalog*>()->generate(kScale);
  standin::generateEmployees(server.store(), kScale);
  bench::SignedInClient client(server, dir.path());
  Api& api = client.api();
  auto replyClock = std::make_unique<bench::ReplyClock>(QStringLiteral("list"));
  g_replyClock = replyClock.get();
  api.appendInterceptor(std::move(replyClock));
  bench::SilentFeedback feedback;
  g_api = &api;
  g_feedback = &feedback;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
