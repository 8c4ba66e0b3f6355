#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <QCoroTask>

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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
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

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
