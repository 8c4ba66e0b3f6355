// A page of 1,000 realistic orders (5 lines each, with additionals, options,
// payments and a client), decoded from JSON text into Order records, and
// every money getter computed on all of them. Memory per 1,000 orders is
// reported as counters: the heap the decoded records keep and the peak
// resident growth of one decode.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QString>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "feedback/feedback.h"
#include "models/order.h"
#include "provider/dashboard_streams.h"
#include "provider/opened_orders_widget_provider.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "utils/logging/error_logger.h"
#include "models/record_rules.h"
#include "utils/convert.h"
#include "utils/json_value_count.h"
#include "utils/json.h"

namespace {

using namespace zunaro;

constexpr int kOrders = 1000;
constexpr int kItemsPerOrder = 5;

std::string itemJson(int order, int line) {
  char buffer[1024];
  std::snprintf(
      buffer, sizeof buffer,
      R"({"id":%d,"name":"Produto %d","value":%d.%02d,"amount":%d,"amount_paid":0,)"
      R"("observations":%s,"cost":4.5,"delivery_date":%s,"order_id":"ord-%06d",)"
      R"("product_id":%d,"users_id":3,"created_at":"2024-05-01T15:%02d:00.000000Z",)"
      R"("event_date":null,"updated_at":"2024-05-01T15:%02d:10.000000Z","deleted_at":null,)"
      R"("additionals":[{"id":%d,"name":"Bacon","value":3.5,"cost":1.0,"additional_id":4,)"
      R"("order_items_id":%d,"users_id":3,"amount":1,"created_at":"2024-05-01T15:00:00Z",)"
      R"("updated_at":"2024-05-01T15:00:00Z"}],)"
      R"("options":[{"id":%d,"order_items_id":%d,"group_id":2,"option_id":%d,)"
      R"("group_name":"Ponto","option_name":"Ao ponto","extra_value":0.75,"amount":1}],)"
      R"("flavors":[],"combo_items":[],"payment_items":[],"ticket_id":%d,"kds_status":"pending",)"
      R"("kds_print_locale":"cozinha","kds_started_at":null,"kds_ready_at":null})",
      order * 10 + line, line, 10 + line * 3, (order * 7 + line) % 100, 1 + line % 3,
      line % 2 ? R"("sem cebola")" : "null", line == 0 ? R"("2024-05-01T15:30:00Z")" : "null",
      order, 100 + line, line, line, order * 10 + line, order * 10 + line, order * 10 + line,
      order * 10 + line, 20 + line, order);
  return buffer;
}

std::string orderJson(int order) {
  std::string items;
  for (int line = 0; line < kItemsPerOrder; ++line) {
    if (line) items += ',';
    items += itemJson(order, line);
  }
  char head[2048];
  std::snprintf(
      head, sizeof head,
      R"({"id":"ord-%06d","name":"Mesa %d","close_date":null,"service_percentage":10,)"
      R"("peoples_couvert":%d,"couvert_value":8.0,"discount":%d,"discount_type":"%s",)"
      R"("coupon_id":null,"coupon_code":"","archived":false,"order_type":"table","address":"",)"
      R"("delivery_value":0,"cash_change_value":0,"company_id":7,"users_id":3,)"
      R"("created_at":"2024-05-01T15:00:00.000000Z","event_date":null,)"
      R"("updated_at":"2024-05-01T15:40:00.000000Z","deleted_at":null,"payment_method_id":null,)"
      R"("client_id":"c-%06d","status":"opened","cancel_observations":null,"origin":"system",)"
      R"("is_open":true,"table_ref":"T%d","attendant_id":3,"is_credit":false,)"
      R"("is_credit_paid":false,"is_online_paid":false,"needs_cleaning":false,)"
      R"("waiter_call_pending":false,"waiter_call_id":null,"waiter_call_created_at":null,)"
      R"("is_printed":true,"printed_at":"2024-05-01T15:01:00Z","is_locked":false,)"
      R"("client":{"uuid":"c-%06d","name":"Cliente %d","phone":"(11) 98765-4321",)"
      R"("email":"cliente%d@example.com","accept_order":true,"allow_credit":false},)"
      R"("payments":[{"id":%d,"value":20.0,"tax_value":0.8,"tax_for_accounting":false,)"
      R"("order_id":%d,"payment_method_id":2,"users_id":3,"observations":null,)"
      R"("created_at":"2024-05-01T15:20:00Z","event_date":null,"updated_at":"2024-05-01T15:20:00Z",)"
      R"("deleted_at":null,"is_online":false,"payment_method":{"id":2,"name":"Cartão",)"
      R"("increase":4.0,"type":"credit_card","is_cash":false}},)"
      R"({"id":%d,"value":15.5,"tax_value":0,"tax_for_accounting":false,"order_id":%d,)"
      R"("payment_method_id":1,"users_id":3,"created_at":"2024-05-01T15:25:00Z",)"
      R"("updated_at":"2024-05-01T15:25:00Z","is_online":false}],"items":[)",
      order, order % 40, order % 4, order % 3 ? 0 : 5, order % 2 ? "fixed" : "percent", order,
      order % 40, order, order, order, order * 2, order, order * 2 + 1, order);
  return std::string(head) + items + "]}";
}

const std::string& pageText() {
  static const std::string text = [] {
    std::string t = R"({"data":[)";
    for (int i = 0; i < kOrders; ++i) {
      if (i) t += ',';
      t += orderJson(i);
    }
    return t + R"(],"pagination":{"total":1000,"current_page":1,"last_page":1}})";
  }();
  return text;
}

// The page's orders, through the records' own list reader.
std::vector<Order> ordersOf(const std::optional<Json>& parsed) {
  if (!parsed) return {};
  return record::listOf<Order>(Convert::valueAt(*parsed, "data"));
}

// As the REST client parses a reply.
std::vector<Order> decodePage(const std::string& text) {
  return ordersOf(parseReplyJson(std::string_view(text)));
}

// The same with the parse tree built and freed node by node, for comparison.
std::vector<Order> decodePageNodeByNode(const std::string& text) {
  return ordersOf(parseJson(std::string_view(text)));
}

// A line of /proc/self/status ("VmHWM:", "VmRSS:") in kB.
long statusKb(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  const std::size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, length) == 0) {
      std::sscanf(line + length, "%ld", &kb);
      break;
    }
  }
  std::fclose(f);
  return kb;
}

// Sets the peak resident size back to the current one, so that the next
// peak is that of what runs after.
void resetPeakRss() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

struct DecodeMemory {
  std::size_t orders{};
  double keptHeapMb{};    // what the records hold once the tree is gone
  double peakGrowthMb{};  // resident peak while the tree and the records live
};

// Measured on the process's first decode: later ones reuse the block kept
// for the parse tree, which would hide it.
const DecodeMemory& decodeMemory() {
  static const DecodeMemory memory = [] {
    const std::string& text = pageText();
    malloc_trim(0);
    resetPeakRss();
    const std::size_t heapBefore = mallinfo2().uordblks;
    const long rssBefore = statusKb("VmRSS:");
    const std::vector<Order> held = decodePage(text);
    const long hwmAfter = statusKb("VmHWM:");
    const std::size_t heapAfter = mallinfo2().uordblks;
    return DecodeMemory{held.size(), static_cast<double>(heapAfter - heapBefore) / 1e6,
                        static_cast<double>(hwmAfter - rssBefore) / 1024.0};
  }();
  return memory;
}

void BM_DecodeOrdersPage(benchmark::State& state) {
  const std::string& text = pageText();
  const DecodeMemory& memory = decodeMemory();
  if (memory.orders != kOrders) state.SkipWithError("page did not decode to 1,000 orders");
  for (auto _ : state) {
    std::vector<Order> orders = decodePage(text);
    benchmark::DoNotOptimize(orders.data());
  }
  const double per1000 = 1000.0 / kOrders;
  state.counters["orders"] = static_cast<double>(memory.orders);
  state.counters["json_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["kept_heap_MB_per_1000"] = memory.keptHeapMb * per1000;
  state.counters["peak_rss_growth_MB_per_1000"] = memory.peakGrowthMb * per1000;
}
BENCHMARK(BM_DecodeOrdersPage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_DecodeOrdersPageNodeByNode(benchmark::State& state) {
  const std::string& text = pageText();
  for (auto _ : state) {
    std::vector<Order> orders = decodePageNodeByNode(text);
    benchmark::DoNotOptimize(orders.data());
  }
}
BENCHMARK(BM_DecodeOrdersPageNodeByNode)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The two halves of decoding, to see where the time goes.
void BM_ParseOnly(benchmark::State& state) {
  const std::string& text = pageText();
  for (auto _ : state) {
    auto parsed = parseReplyJson(std::string_view(text));
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What the client adds to a page as it arrives: the count of its values,
// checked against the reply's value limit before the parse builds them.
void BM_CountValuesOnly(benchmark::State& state) {
  const std::string& text = pageText();
  std::uint64_t values = 0;
  for (auto _ : state) {
    values = countJsonValues(text);
    benchmark::DoNotOptimize(values);
  }
  state.counters["values"] = static_cast<double>(values);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CountValuesOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RecordsFromParsed(benchmark::State& state) {
  const auto parsed = parseReplyJson(std::string_view(pageText()));
  for (auto _ : state) {
    std::vector<Order> orders = ordersOf(parsed);
    benchmark::DoNotOptimize(orders.data());
  }
}
BENCHMARK(BM_RecordsFromParsed)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MoneyGetters(benchmark::State& state) {
  const std::vector<Order> orders = decodePage(pageText());
  for (auto _ : state) {
    double sum = 0;
    for (const Order& o : orders) {
      sum += o.totalItems() + o.totalService() + o.resolveDiscountValue() + o.total() +
             o.pendingTotal() + o.totalPayd() + o.taxPayd();
      for (const OrderItem& item : o.items) {
        sum += item.totalItem() + item.optionsExtraUnit();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["orders"] = static_cast<double>(orders.size());
}
BENCHMARK(BM_MoneyGetters)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// ---- the open orders tab's offline copy and live updates ----------------------

QList<Order> openOrders(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    if (i) text += ',';
    text += orderJson(i);
  }
  text += "]";
  const std::vector<Order> decoded = record::listOf<Order>(*parseJson(std::string_view(text)));
  return QList<Order>(decoded.begin(), decoded.end());
}

// A preferences file in a private folder, with a signed-in user of company 7.
struct OpenOrdersPrefs {
  QTemporaryDir dir;
  std::unique_ptr<PreferencesStore> store;
  OpenOrdersPrefs() {
    PreferencesStore::Options options;
    options.filePath = dir.filePath(QStringLiteral("preferences.json"));
    store = std::make_unique<PreferencesStore>(options);
    store->setString(QStringLiteral("user"), QStringLiteral(R"({"id":3,"company":{"id":7}})"));
  }
};

const QString kCopyKey = QStringLiteral("openedOrdersCache_7");

// What the tab does after every change, through the tab's holder: a list of
// 100 orders with lines, client and payments changed and its copy written.
// The stored form is built and the preferences file written on the store's
// writer thread, so "CPU" is the UI thread's own share (the copy of the
// first orders handed over, the finished form taken in, the file's text put
// together) and "Time" runs until the file is on the disk.
void BM_OpenOrdersCacheWrite(benchmark::State& state) {
  OpenOrdersPrefs prefs;
  QTemporaryDir logDir;
  ErrorLogger logger(logDir.path());
  Api api(*prefs.store, logger);  // never initialised: the first load sends nothing
  DashboardStreams streams;
  bench::SilentFeedback feedback;
  OpenedOrdersWidgetProvider holder(
      OpenedOrdersDeps{api, *prefs.store, streams, feedback, {}, {}, nullptr});
  holder.setItems(openOrders(100));
  const Order changed = holder.items()[42];
  for (auto _ : state) {
    holder.replaceItem(changed);
    holder.flushCache();
    // The event loop takes the finished form in; it sleeps meanwhile.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (!prefs.store->hasBackgroundWork()) loop.quit();
    });
    poll.start(1);
    loop.exec();
  }
  const std::size_t bytes = std::size_t(writeJsonBytes(*prefs.store->getJson(kCopyKey)).size());
  state.counters["copy_kB"] = double(bytes) / 1024.0;
  holder.dispose();
}
// Where the write and the read spend their time: the stored form alone, the
// parse of its text alone, and the store's answer for the key.
void BM_OpenOrdersCacheEncodeOnly(benchmark::State& state) {
  const QList<Order> orders = openOrders(100);
  const QDateTime now = QDateTime::currentDateTime();
  for (auto _ : state) {
    benchmark::DoNotOptimize(OpenedOrdersWidgetProvider::encodeCache(orders, now));
  }
}
BENCHMARK(BM_OpenOrdersCacheEncodeOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
void BM_OpenOrdersCacheParseOnly(benchmark::State& state) {
  const QByteArray text = writeJsonBytes(
      OpenedOrdersWidgetProvider::encodeCache(openOrders(100), QDateTime::currentDateTime()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseJson(text));
  }
}
BENCHMARK(BM_OpenOrdersCacheParseOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
void BM_OpenOrdersCacheGetOnly(benchmark::State& state) {
  OpenOrdersPrefs prefs;
  prefs.store->setJson(kCopyKey, OpenedOrdersWidgetProvider::encodeCache(
                                     openOrders(100), QDateTime::currentDateTime()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(prefs.store->getJson(kCopyKey));
  }
}
BENCHMARK(BM_OpenOrdersCacheGetOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenOrdersCacheWrite)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The copy read back into orders, as a start without the server does.
void BM_OpenOrdersCacheRead(benchmark::State& state) {
  OpenOrdersPrefs prefs;
  prefs.store->setJson(kCopyKey, OpenedOrdersWidgetProvider::encodeCache(
                                     openOrders(100), QDateTime::currentDateTime()));
  std::size_t read = 0;
  for (auto _ : state) {
    OpenedOrdersWidgetProvider::CachedOrders cached =
        OpenedOrdersWidgetProvider::decodeCache(*prefs.store->getJson(kCopyKey));
    read = std::size_t(cached.orders.size());
    benchmark::DoNotOptimize(cached.orders.data());
  }
  if (read != 100) state.SkipWithError("the copy did not read back 100 orders");
}
BENCHMARK(BM_OpenOrdersCacheRead)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// One order-updated event applied to a tab of 5,000 orders: the list change
// alone (a search in force, so no copy is kept) and with the copy written.
void BM_OpenOrdersLiveUpdate(benchmark::State& state) {
  const bool withCopy = state.range(0) != 0;
  OpenOrdersPrefs prefs;
  QTemporaryDir logDir;
  ErrorLogger logger(logDir.path());
  Api api(*prefs.store, logger);  // never initialised: the first load sends nothing
  DashboardStreams streams;
  bench::SilentFeedback feedback;
  OpenedOrdersWidgetProvider holder(
      OpenedOrdersDeps{api, *prefs.store, streams, feedback, {}, {}, nullptr});
  if (!withCopy) holder.onchangeDescription(QStringLiteral("Mesa"));
  holder.setItems(openOrders(5000));
  Order updated = holder.items()[4321];
  for (auto _ : state) {
    updated.peoplesCouvert = updated.peoplesCouvert % 9 + 1;
    Q_EMIT streams.orderUpdated(updated);  // direct: the holder's rule runs here
  }
  if (holder.items()[4321].peoplesCouvert != updated.peoplesCouvert)
    state.SkipWithError("the update did not reach the list");
  holder.dispose();
}
BENCHMARK(BM_OpenOrdersLiveUpdate)
    ->ArgName("with_copy")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // As the program does at start: the zone file named once (see host_main.cpp).
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
