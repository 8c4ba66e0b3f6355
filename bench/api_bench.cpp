#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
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
