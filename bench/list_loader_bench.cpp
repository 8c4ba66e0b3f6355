/*
 * Times a searchable, paged list at three depths: a search through the Api and an in-process
 * server, a page decoded from saved reply bytes, and a page already decoded. main serves 5,000
 * generated rows, fetches page 1 once and keeps its raw bytes, so the last two cases run without
 * the network. In BenchListHolder, typing restarts the debounce, the debounce reloads the loader,
 * and the loader fetches a page and hands its rows to the apply callback. The globals must be
 * filled before the benchmarks run.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <QCoroTask>

#include <cstdio>
#include <memory>

#include "bench_support.h"
#include "main/app_scope.h"
#include "provider/notifier_default.h"
#include "provider/paged_list_loader.h"
#include "provider/search_debounce.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "utils/convert.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"

namespace {

constexpr int kRows = 5000;
constexpr int kPerPage = 45;
constexpr int kSearchWaitMs = 500;

zunaro::Api* g_api = nullptr;
standin::StandinServer* g_server = nullptr;
QByteArray g_firstPage;  // page 1 of the whole list, as the server wrote it

// Runs the event loop for `ms` (what arrives meanwhile is handled).
void loaderSpinFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A row as a catalogue list has it.
struct BenchRow {
  qint64 id{};
  QString name;
  double price{};
  bool active{};
  QString createdAt;
  static BenchRow fromMap(const zunaro::Json& map) {
    BenchRow row;
    row.id = zunaro::Convert::toIntOrZero(zunaro::Convert::valueAt(map, "id"));
    row.name = zunaro::Convert::toStringOrEmpty(zunaro::Convert::valueAt(map, "name"));
    row.price = zunaro::Convert::toDoubleOrZero(zunaro::Convert::valueAt(map, "price"));
    // The type is tested first, so as_bool() runs only on a real boolean; a value of another kind
    // reads as false.
    row.active = zunaro::Convert::valueAt(map, "active").is_bool() &&
                 zunaro::Convert::valueAt(map, "active").as_bool();
    row.createdAt = zunaro::Convert::toStringOrEmpty(zunaro::Convert::valueAt(map, "created_at"));
    return row;
  }
};

// Makes saved bytes look like a 200 reply. The parse happens in here, so a caller inside a timed
// loop pays for it each time.
zunaro::ApiResult resultOf(const QByteArray& bytes) {
  zunaro::ApiResult result;
  result.outcome = zunaro::ApiOutcome::Replied;
  result.httpStatus = 200;
  result.body = zunaro::parseJson(bytes);
  return result;
}

using BenchPage = zunaro::ApiReply<zunaro::ApiPage<BenchRow>>;

// A QCoro task starts running when called, and this one never suspends, so it is already finished
// when returned. That lets the byte and decoded benchmarks check the rows straight after load()
// without turning the event loop.
QCoro::Task<BenchPage> readyPage(BenchPage page) {
  co_return page;
}

// A holder with one searchable list on the loader.
class BenchListHolder : public zunaro::NotifierDefault {
 public:
  enum class Source { Server, Bytes, Decoded };

 private:
  Source source_;

 public:
  BenchListHolder(zunaro::Feedback& feedback, Source source)
      : NotifierDefault(&feedback),
        source_(source),
        loader(
            *this, &feedback, [this](int page) { return fetch(page); },
            [this](QList<BenchRow> page, bool replace) {
              // replace marks a page that starts the list over; other pages go after the rows
              // present. applied counts pages and not rows, which is how a benchmark notices that
              // a search has landed.
              if (replace) rows.clear();
              rows.append(std::move(page));
              ++applied;
            },
            zunaro::PagedListRules{}),
        debounce(kSearchWaitMs, [this] { loader.reload(); }) {}

  // The text is stored before the debounce hears of it: fetchFromServer reads search when the
  // request is built, so the last text typed is the one sent.
  void type(const QString& text) {
    search = text;
    debounce.textChanged(text);
  }

  QString search;
  QList<BenchRow> rows;
  int applied{0};
  zunaro::ApiPage<BenchRow> decoded;  // Source::Decoded hands this out
  // Declared after the rows and counter its callbacks touch, and before the debounce whose
  // callback uses it. Destruction runs the other way, so the debounce is gone before the loader.
  zunaro::PagedListLoader<BenchRow> loader;
  zunaro::SearchDebounce debounce;

 private:
  // Bytes: the reply's bytes parsed and read into rows; Decoded: the page
  // already read, so only the loader's own steps are timed.
  QCoro::Task<BenchPage> fetch(int page) {
    if (source_ == Source::Bytes) {
      return readyPage(zunaro::decodePage<BenchRow>(resultOf(g_firstPage)));
    }
    if (source_ == Source::Decoded) return readyPage(BenchPage::success(decoded));
    return fetchFromServer(page);
  }
  QCoro::Task<BenchPage> fetchFromServer(int page) {
    zunaro::JsonObject body;
    body["page"] = page;
    body["per_page"] = kPerPage;
    body["name"] = zunaro::jsonString(search);
    QCoro::Task<zunaro::ApiResult> sent =
        g_api->post(QStringLiteral("_test/rows"), zunaro::Json(std::move(body)));
    co_return zunaro::decodePage<BenchRow>(co_await std::move(sent));
  }
};

// 20 changes typed inside the wait: one request and one applied page, timed
// from the first key to the page on the holder.
void BM_TwentyKeysOneSearch(benchmark::State& state) {
  bench::SilentFeedback feedback;
  BenchListHolder holder(feedback, BenchListHolder::Source::Server);
  // The server's count already includes main's own fetch, so only the difference belongs to this
  // run.
  const int requestsBefore = g_server->requestCount(QStringLiteral("_test/rows"));
  int iterations = 0;
  for (auto _ : state) {
    const int appliedBefore = holder.applied;
    // The last key differs per iteration: the first ends on Item 4019, the second on Item 4020,
    // and each of these matches a single row.
    for (int i = 0; i < 20; ++i) holder.type(QStringLiteral("Item %1").arg(4000 + i + iterations));
    if (!bench::spinUntil([&] { return holder.applied > appliedBefore; })) {
      state.SkipWithError("the search never landed");
      return;
    }
    ++iterations;
  }
  // Nothing else may follow once the wait is over.
  loaderSpinFor(kSearchWaitMs + 200);
  const int requests = g_server->requestCount(QStringLiteral("_test/rows")) - requestsBefore;
  // With five searches, five requests give 1.0; a request that slipped past the debounce would
  // raise it above that.
  state.counters["requests_per_search"] = double(requests) / iterations;
  state.counters["pages_applied_per_search"] = double(holder.applied) / iterations;
}
BENCHMARK(BM_TwentyKeysOneSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

// Page 1 of 45 rows from the reply's bytes: parsed, read into rows and
// applied, with the flags and the one notification.
void BM_FirstPageDecodedAndApplied(benchmark::State& state) {
  bench::SilentFeedback feedback;
  BenchListHolder holder(feedback, BenchListHolder::Source::Bytes);
  for (auto _ : state) {
    // Paging goes back to its start, so every iteration loads a first page and the list stays at
    // 45 rows; a page appended instead would make it 90 and fail the check.
    holder.resetPagination();
    auto loading = holder.loader.load();
    if (holder.rows.size() != kPerPage) state.SkipWithError("the page did not apply");
  }
}
BENCHMARK(BM_FirstPageDecodedAndApplied)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The loader's own share: the same page already read, so what is left is
// the generation, the flags, the apply call, the paging and the notification.
void BM_LoaderOwnShare(benchmark::State& state) {
  bench::SilentFeedback feedback;
  BenchListHolder holder(feedback, BenchListHolder::Source::Decoded);
  // Decoded once, outside the timed loop; each iteration then only copies the page.
  holder.decoded = zunaro::decodePage<BenchRow>(resultOf(g_firstPage)).value();
  for (auto _ : state) {
    holder.resetPagination();
    auto loading = holder.loader.load();
    if (holder.rows.size() != kPerPage) state.SkipWithError("the page did not apply");
  }
}
BENCHMARK(BM_LoaderOwnShare)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir logs;
  zunaro::AppScope scope;
  scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logs.path()));
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "list_loader_bench: the stand-in cannot listen\n");
    return 1;
  }
  g_server = &server;
  // 5,000 rows, searched by name and paged as the server's lists are.
  QJsonArray all;
  for (int i = 1; i <= kRows; ++i) {
    all.append(QJsonObject{{QStringLiteral("id"), i},
                           {QStringLiteral("name"), QStringLiteral("Item %1").arg(i)},
                           {QStringLiteral("price"), 10.5 + i},
                           {QStringLiteral("active"), i % 2 == 0},
                           {QStringLiteral("created_at"), QStringLiteral("2026-12-01T12:00:00Z")}});
  }
  // The filter runs over all 5,000 rows in this process before the page is cut, so its cost is
  // part of each timed search.
  server.route("POST", QStringLiteral("_test/rows"), [all](const standin::StandinRequest& r) {
    const QString name = r.field(QStringLiteral("name")).toString();
    QJsonArray rows;
    for (const QJsonValue& row : all)
      if (row[QStringLiteral("name")].toString().contains(name)) rows.append(row);
    return standin::StandinReply::envelope(
        standin::pagedData(rows, standin::PageRequest::fromBody(r.json())));
  });
  qputenv("ZUNARO_API_ORIGIN", server.origin().toUtf8());
  zunaro::Api& api = scope.set<zunaro::Api>(std::make_unique<zunaro::Api>(
      scope.get<zunaro::ConfigurationsSingleton>().store(), scope.get<zunaro::ErrorLogger>()));
  api.initialize();
  g_api = &api;

  zunaro::JsonObject body;
  body["page"] = 1;
  body["per_page"] = kPerPage;
  body["name"] = "";
  std::optional<zunaro::ApiResult> first;
  // The coroutine takes what it needs as parameters, which are kept in its own frame; the result
  // goes out through the pointer, so first has to outlive the task.
  auto fetched = [](zunaro::Json sent, std::optional<zunaro::ApiResult>* out) -> QCoro::Task<void> {
    QCoro::Task<zunaro::ApiResult> posted =
        g_api->post(QStringLiteral("_test/rows"), std::move(sent));
    *out = co_await std::move(posted);
  };
  auto task = fetched(zunaro::Json(std::move(body)), &first);
  if (!bench::spinUntil([&] { return first.has_value(); }) || !first->isSuccess()) {
    std::fprintf(stderr, "list_loader_bench: the first page failed\n");
    return 1;
  }
  // Kept before the benchmarks run, as two of the three decode their page from these bytes.
  g_firstPage = first->rawBody;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
