// ESC/POS documents: building a framed 200-line receipt, encoding text in
// CP1252, 256 KB sent to a fake network printer on loopback with the print
// log written, and 64 KB through the Bluetooth transport to a fake central.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <optional>

#include "bench_support.h"
#include "provider/bluetooth_provider.h"
#include "provider/network_print_provider.h"
#include "support/fake_ble_central.h"
#include "support/fake_esc_pos_printer.h"
#include "utils/logging/printer_logger.h"
#include "utils/print/cp1252.h"
#include "utils/print/order_print_layout.h"

namespace {

zunaro::Order order200() {
  zunaro::Order order;
  order.name = QStringLiteral("Balcão 200 itens");
  for (int i = 0; i < 200; ++i) {
    zunaro::OrderItem item;
    item.id = i + 1;
    item.name = QStringLiteral("Prato nº %1 com acompanhamento e molho da casa").arg(i + 1);
    item.amount = 1 + i % 3;
    item.value = 12.5 + i;
    if (i % 4 == 0) item.observations = QStringLiteral("sem cebola, ponto da carne mal passado");
    order.items.push_back(item);
  }
  return order;
}

zunaro::PrintContext benchContext() {
  zunaro::PrintContext context;
  zunaro::Company company;
  company.name = QStringLiteral("Restaurante Demonstração");
  context.company = company;
  zunaro::User user;
  user.name = QStringLiteral("Maria");
  context.user = user;
  zunaro::Configuration config;
  config.currencySymbol = QStringLiteral("R$");
  context.configuration = config;
  return context;
}

void BM_FramedReceipt200Lines(benchmark::State& state) {
  const zunaro::Order order = order200();
  zunaro::Printer printer;
  printer.printerSize = QStringLiteral("80mm");
  const zunaro::PrintContext context = benchContext();
  for (auto _ : state) {
    const zunaro::PrintDocument document = zunaro::OrderPrintLayout::build(
        zunaro::OrderDocumentKind::receipt, order, printer, false, context);
    if (!document.ok()) state.SkipWithError("the receipt failed");
    benchmark::DoNotOptimize(document.bytes.data());
  }
}
BENCHMARK(BM_FramedReceipt200Lines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_EncodeCp1252_100k(benchmark::State& state) {
  // ASCII, Latin-1, the CP1252 extras, other scripts and emoji.
  const QString sample = QString::fromUtf8("Pão de queijo “especial” – 2× R$ 10,00 € 中文 😀 ok\n");
  QString text;
  while (text.size() < 100000) text += sample;
  text.truncate(100000);
  for (auto _ : state) {
    const QByteArray bytes = zunaro::Cp1252::encode(text);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_EncodeCp1252_100k)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_NetworkPrint256KB(benchmark::State& state) {
  QTemporaryDir dir;
  testing_support::FakeEscPosPrinter printer;
  if (!printer.listen()) {
    state.SkipWithError("no fake printer");
    return;
  }
  zunaro::PrinterLogger log(dir.path());
  log.initialize();
  bench::SilentFeedback feedback;
  zunaro::NetworkprintProvider provider(&log, &feedback);
  const QByteArray document(256 * 1024, 'x');
  for (auto _ : state) {
    const size_t before = printer.jobs().size();
    const zunaro::PrintResult result = bench::await(provider.printData(
        document, printer.host(), QStringLiteral("Bench"), QString::number(printer.port())));
    if (!result.ok) state.SkipWithError("the print failed");
    // The job counts once the printer has all of it.
    if (!bench::spinUntil(
            [&] { return printer.jobs().size() > before && printer.jobs().back().complete; })) {
      state.SkipWithError("the printer did not get the job");
    }
  }
}
BENCHMARK(BM_NetworkPrint256KB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 64 KB at 128-byte chunks to a fake central: the CPU the transport spends
// (print log included), and its virtual time, which must be exactly 512
// pauses of 25 ms and the 500 ms before disconnecting.
void BM_BluetoothPrint64KB(benchmark::State& state) {
  QTemporaryDir dir;
  zunaro::PrinterLogger log(dir.path());
  log.initialize();
  testing_support::VirtualClock clock;
  testing_support::FakeBleCentral central(&clock);
  constexpr quint64 device = 0x001B10A2C3F4;
  central.adverts = {{device, QStringLiteral("MPT-II")}};
  zunaro::BleCharacteristic characteristic;
  characteristic.uuid = QStringLiteral("0000ffe1-0000-1000-8000-00805f9b34fb");
  characteristic.writeWithoutResponse = true;
  central.services[device] = {
      zunaro::BleService{QStringLiteral("0000ffe0-0000-1000-8000-00805f9b34fb"), {characteristic}}};
  zunaro::BluetoothTiming timing;
  timing.sleep = testing_support::virtualSleeper(&clock);
  zunaro::BluetoothProviderBleUnified provider(&central, &log, nullptr, timing);
  zunaro::Printer printer;
  printer.printerName = QStringLiteral("MPT-II");
  printer.printerType = QStringLiteral("bluetooth");
  printer.printerAddress = zunaro::BluetoothProviderBleUnified::deviceIdentifier(device);
  printer.chunkSize = 128;
  const QByteArray document(64 * 1024, 'x');
  for (auto _ : state) {
    clock.now = std::chrono::milliseconds(0);
    central.writes.clear();
    const zunaro::PrintResult result = bench::await(provider.printData(document, printer));
    if (!result.ok) state.SkipWithError("the print failed");
    if (central.writes.size() != 512 || clock.now != std::chrono::milliseconds(512 * 25 + 500)) {
      state.SkipWithError("the virtual time is not 512 x 25 ms + 500 ms");
    }
    state.counters["virtual_ms"] = double(clock.now.count());
  }
}
BENCHMARK(BM_BluetoothPrint64KB)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
