#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "bench_support.h"
#include "main/app_scope.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "standin_server.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"

namespace {

zunaro::Api* g_api = nullptr;
standin::StandinServer* g_server = nullptr;
QByteArray g_listReply;

zunaro::Json listBody(int perPage) {
  zunaro::JsonObject body;
  body["page"] = 1;
  body["per_page"] = perPage;
  body["total"] = perPage;
  return body;
}

void BM_SmallPostRoundTrip(benchmark::State& state) {
  zunaro::JsonObject body;
  body["order_id"] = "7f1c9e2a";
  body["amount"] = 2;
  body["observation"] = "sem cebola";
  for (auto _ : state) {
    zunaro::Json copy = body;
    const zunaro::ApiResult result = bench::await(g_api->post(QStringLiteral("_test/echo"), copy));
    if (!result.isSuccess()) state.SkipWithError("the call failed");
  }
}
BENCHMARK(BM_SmallPostRoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Decoding the reply of a 1,000-row list: parse, then read each row's
// members as a record's fromMap would.
void BM_DecodePagedList1000(benchmark::State& state) {
  for (auto _ : state) {
    const std::optional<zunaro::Json> decoded = zunaro::parseJson(g_listReply);
    const auto& rows = decoded->at("data").at("data").as_array();
    double total = 0;
    for (const auto& row : rows) {
      const auto& object = row.as_object();
      total += double(object.at("id").as_int64()) + object.at("price").as_double() +
               double(object.at("name").as_string().size());
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["bytes"] = double(g_listReply.size());
}
BENCHMARK(BM_DecodePagedList1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The whole call for the same list, for reference: server, transfer, decode.
void BM_PagedList1000RoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    const zunaro::ApiResult result =
        bench::await(g_api->post(QStringLiteral("_test/list"), listBody(1000)));
    if (!result.isSuccess()) state.SkipWithError("the call failed");
  }
}
BENCHMARK(BM_PagedList1000RoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The process's peak resident memory (VmHWM) in MiB, and its reset to the
// current resident size (Linux; -1 elsewhere).
double peakResidentMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) {
      return double(line.mid(6).trimmed().split(' ').first().toLongLong()) / 1024.0;
    }
  }
  return -1;
}

void resetPeakResident() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// The process's resident memory now (VmRSS) in MiB (Linux; -1 elsewhere).
double residentMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) {
      return double(line.mid(6).trimmed().split(' ').first().toLongLong()) / 1024.0;
    }
  }
  return -1;
}

// A 1.5 GB reply refused under the 32 MiB JSON limit: announced (arg 0,
// refused at its headers) or chunked (arg 1, refused once 32 MiB came).
// peak_rss_mb is the whole process's peak during the runs, stand-in
// included, which generates the body as it goes.
void BM_RefuseHugeReply(benchmark::State& state) {
  constexpr qint64 kHuge = 1536LL * 1024 * 1024;
  const bool chunked = state.range(0) != 0;
  resetPeakResident();
  for (auto _ : state) {
    g_server->setFault(
        QStringLiteral("GET _test/echo"),
        standin::StandinFault::stream(kHuge, chunked, R"({"code":200,"data":")", R"("})").once());
    const zunaro::ApiResult result = bench::await(g_api->get(QStringLiteral("_test/echo")));
    if (result.failure != zunaro::ApiFailureKind::ReplyTooLarge) {
      state.SkipWithError("the reply was not refused");
    }
  }
  state.counters["peak_rss_mb"] = peakResidentMiB();
}
BENCHMARK(BM_RefuseHugeReply)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The stand-in that serves the exports below runs in a process of its own
// (this program started again with kExportServerFlag): in this process it
// would share the client's thread, and a server that can only write while
// the client is not reading never outruns it. Its own memory stays out of
// the figures too. Empty until started.
constexpr char kExportServerFlag[] = "--export-server";
QString g_exportOrigin;

// An export of arg MiB through the real call (a binary reply written to a
// reply file as it comes), from a server writing as fast as the connection
// takes it: the generated body of "POST _test/export/<MiB>". idle_rss_mb is
// the resident memory before each export; peak_over_idle_mb the most the
// process held above it during the export; after_over_idle_mb what it still
// held once the reply file was let go. Each the worst of the runs.
void BM_ExportPeak(benchmark::State& state) {
  constexpr qint64 kMiB = 1024 * 1024;
  const qint64 size = state.range(0) * kMiB;
  if (g_exportOrigin.isEmpty()) {
    state.SkipWithError("the export server did not start");
    return;
  }
  const QByteArray localOrigin = qgetenv("ZUNARO_API_ORIGIN");
  qputenv("ZUNARO_API_ORIGIN", g_exportOrigin.toUtf8());
  double idle = 0;
  double peakOver = 0;
  double afterOver = 0;
  for (auto _ : state) {
    state.PauseTiming();
    zunaro::ApiCallOptions options;
    options.binaryReply = true;
    const double before = residentMiB();
    resetPeakResident();
    state.ResumeTiming();
    bool whole = false;
    {
      zunaro::ApiResult result = bench::await(g_api->post(
          QStringLiteral("_test/export/%1").arg(state.range(0)), zunaro::JsonObject{}, options));
      whole = result.httpStatus == 200 && result.replyFile.size() == size;
    }
    if (!whole) {
      state.SkipWithError("the export failed");
      break;
    }
    state.PauseTiming();
    QCoreApplication::processEvents();
    idle = std::max(idle, before);
    peakOver = std::max(peakOver, peakResidentMiB() - before);
    afterOver = std::max(afterOver, residentMiB() - before);
    state.ResumeTiming();
  }
  qputenv("ZUNARO_API_ORIGIN", localOrigin);
  state.counters["idle_rss_mb"] = idle;
  state.counters["peak_over_idle_mb"] = peakOver;
  state.counters["after_over_idle_mb"] = afterOver;
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ExportPeak)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The export server's process: a stand-in whose "POST _test/export/<MiB>"
// streams a generated workbook of that many MiB, for each size given.
// Prints its origin, then serves until killed.
int runExportServer(int argc, char** argv) {
  standin::StandinServer server;
  if (!server.listen()) return 1;
  for (int i = 2; i < argc; ++i) {
    const qint64 mib = QByteArray(argv[i]).toLongLong();
    standin::StandinFault workbook =
        standin::StandinFault::stream(mib * 1024 * 1024, false, QByteArray("PK\x03\x04", 4));
    workbook.contentType = "application/octet-stream";
    server.setFault(QStringLiteral("POST _test/export/%1").arg(mib), workbook);
  }
  std::printf("%s\n", qPrintable(server.origin()));
  std::fflush(stdout);
  return QCoreApplication::exec();
}

// Starts the export server; its origin, or empty.
QString startExportServer(QProcess& process) {
  process.start(
      QCoreApplication::applicationFilePath(),
      {QString::fromLatin1(kExportServerFlag), QStringLiteral("256"), QStringLiteral("1024")});
  if (!process.waitForStarted(10000)) return {};
  while (!process.canReadLine()) {
    if (!process.waitForReadyRead(10000)) return {};
  }
  return QString::fromUtf8(process.readLine()).trimmed();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc > 1 && qstrcmp(argv[1], kExportServerFlag) == 0) return runExportServer(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir logs;
  zunaro::AppScope scope;
  scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logs.path()));
  standin::StandinServer server;
  if (!server.listen()) {
    std::fprintf(stderr, "api_bench: the stand-in cannot listen\n");
    return 1;
  }
  qputenv("ZUNARO_API_ORIGIN", server.origin().toUtf8());
  zunaro::Api& api = scope.set<zunaro::Api>(std::make_unique<zunaro::Api>(
      scope.get<zunaro::ConfigurationsSingleton>().store(), scope.get<zunaro::ErrorLogger>()));
  api.initialize();
  g_api = &api;
  g_server = &server;

  const zunaro::ApiResult list =
      bench::await(api.post(QStringLiteral("_test/list"), listBody(1000)));
  if (!list.isSuccess()) {
    std::fprintf(stderr, "api_bench: the list call failed\n");
    return 1;
  }
  g_listReply = list.rawBody;
  QProcess exportServer;
  g_exportOrigin = startExportServer(exportServer);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
