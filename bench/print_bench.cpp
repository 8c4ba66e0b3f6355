// ESC/POS documents: the receipt, kitchen ticket and per-unit tickets of a
// 200-line order, a large logo prepared, text encoded in CP1252, 256 KB sent
// to a fake network printer on loopback with the print log written, and
// 64 KB through the Bluetooth transport to a fake central.
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

#include "bench_support.h"
#include "provider/bluetooth_provider.h"
#include "provider/network_print_provider.h"
#include "support/fake_ble_central.h"
#include "support/fake_esc_pos_printer.h"
#include "utils/logging/printer_logger.h"
#include "utils/print/cp1252.h"
#include "utils/print/order_documents.h"
#include "utils/print/receipt_logo.h"

namespace {

// 200 lines, each with flavours, an option group or two and an add-on,
// some with notes.
zunaro::Order order200() {
  // The fields are filled directly, without JSON, so whatever is not set here keeps the record's
  // own default.
  zunaro::Order order;
  order.name = QStringLiteral("Balcão 200 itens");
  for (int i = 0; i < 200; ++i) {
    zunaro::OrderItem item;
    item.id = i + 1;
    item.name = QStringLiteral("Prato nº %1 com acompanhamento e molho da casa").arg(i + 1);
    // Amounts cycle through 1, 2 and 3, which gives 67, 67 and 66 lines and 399 units in all.
    // Prices rise from 12.5 to 211.5, so no two lines share one.
    item.amount = 1 + i % 3;
    item.value = 12.5 + i;
    // Every fourth line has a note, 50 of the 200, so documents are built from lines with and
    // without one.
    if (i % 4 == 0) item.observations = QStringLiteral("sem cebola, ponto da carne mal passado");
    for (const char* flavor : {"Calabresa", "Quatro queijos"}) {
      zunaro::OrderItemProductFlavor made;
      made.name = QString::fromLatin1(flavor);
      // Two halves make one whole product, and the fraction gives the documents an amount that is
      // not an integer.
      made.amount = 0.5;
      item.flavors.push_back(made);
    }
    // The two options differ on purpose in what they set: this one has an extra value and the
    // default amount, the next an amount of 2 and the default extra value.
    zunaro::OrderItemOption size;
    size.groupName = QStringLiteral("Tamanho");
    size.optionName = QStringLiteral("Grande");
    size.extraValue = 4;
    item.options.push_back(size);
    zunaro::OrderItemOption point;
    point.groupName = QStringLiteral("Ponto");
    point.optionName = QStringLiteral("Ao ponto");
    point.amount = 2;
    item.options.push_back(point);
    zunaro::OrderItemAdditional border;
    border.name = QStringLiteral("Borda de catupiry");
    border.value = 6;
    item.additionals.push_back(border);
    order.items.push_back(item);
  }
  return order;
}

zunaro::PrintContext benchContext() {
  zunaro::PrintContext context;
  zunaro::Company company;
  company.name = QStringLiteral("Restaurante Demonstração");
  company.city = QStringLiteral("São Paulo");
  company.cep = QStringLiteral("01310100");
  context.company = company;
  zunaro::User user;
  user.name = QStringLiteral("Maria");
  user.companyId = 1;
  context.user = user;
  zunaro::Configuration config;
  config.currencySymbol = QStringLiteral("R$");
  config.printItemTotalizer = true;
  // The Pix code needs the key set on the next line as well as this switch. Without them the
  // receipt would be a shorter document and its time could not be compared with the stated limit.
  config.pixPrintQrcode = true;
  config.pixKey = QStringLiteral("11222333000181");
  context.configuration = config;
  return context;
}

// The type is only a setting here: the benchmarks that use this printer build bytes in memory and
// open no connection. The paper size is what the layout and the logo are fitted to.
zunaro::Printer benchPrinter() {
  zunaro::Printer printer;
  printer.printerType = QStringLiteral("network");
  printer.printerSize = QStringLiteral("80mm");
  return printer;
}

using Build = zunaro::PrintDocument (*)(const zunaro::Order&, const zunaro::Printer&, bool,
                                        const zunaro::PrintContext&, const zunaro::PosCodeTables&);

// Shared by the receipt and the kitchen ticket, whose generators have the same signature. The
// order, the settings and the code tables are made once outside the loop, so only the build is
// timed. The ticket generator takes no code tables and so has a loop of its own.
void runDocument(benchmark::State& state, Build build) {
  const zunaro::Order order = order200();
  const zunaro::Printer printer = benchPrinter();
  const zunaro::PrintContext context = benchContext();
  const zunaro::PosCodeTables profile = zunaro::EscPos::defaultProfile();
  for (auto _ : state) {
    const zunaro::PrintDocument document = build(order, printer, false, context, profile);
    if (!document.ok()) state.SkipWithError("the document failed");
    benchmark::DoNotOptimize(document.bytes.data());
  }
}

// Limit: under 1 ms median (no logo; with the Pix code).
void BM_Receipt200Lines(benchmark::State& state) {
  runDocument(state, &zunaro::OrderDocuments::generateReceipt);
}
BENCHMARK(BM_Receipt200Lines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Limit: under 1 ms median.
void BM_KitchenTicket200Lines(benchmark::State& state) {
  runDocument(state, &zunaro::OrderDocuments::generateReceiptKitchen);
}
BENCHMARK(BM_KitchenTicket200Lines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Limit: 200 tickets under 2 ms median.
void BM_200Tickets(benchmark::State& state) {
  zunaro::Order order = order200();
  // One unit per line gives the 200 tickets the limit speaks of. With the amounts from order200
  // there would be 399 units.
  for (zunaro::OrderItem& item : order.items) item.amount = 1;
  const zunaro::Printer printer = benchPrinter();
  const zunaro::PrintContext context = benchContext();
  for (auto _ : state) {
    const zunaro::PrintDocument document =
        zunaro::OrderDocuments::generateTickets(order, printer, false, context);
    if (!document.ok()) state.SkipWithError("the tickets failed");
    benchmark::DoNotOptimize(document.bytes.data());
  }
}
BENCHMARK(BM_200Tickets)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Limit: under 20 ms median: a 1,000 × 1,000 PNG decoded, fitted to 80 mm
// paper, made black and white, and its raster bytes.
void BM_Logo1000x1000Prepared(benchmark::State& state) {
  QImage source(1000, 1000, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it is cleared before drawing. What the ellipses leave
  // uncovered stays transparent, which gives the preparation real alpha to deal with.
  source.fill(Qt::transparent);
  {
    // The inner block ends the painter before the picture is saved; an image should not be read
    // while a painter is still active on it.
    QPainter painter(&source);
    painter.setRenderHint(QPainter::Antialiasing);
    // The centres lie on a circle of radius 400 around the middle, with i as an angle in radians.
    // The widest ellipse has a radius of 99, and 500 + 400 + 99 = 999, so the shapes stay inside
    // the picture. The brightness ends at 237, within the limit of 255.
    for (int i = 0; i < 40; ++i) {
      painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 120 + i * 3));
      painter.drawEllipse(QPointF(500 + 400 * std::cos(i), 500 + 400 * std::sin(i)), 60 + i, 60);
    }
  }
  // The PNG is written to memory once, before the loop, so each pass pays for decoding it but not
  // for drawing or compressing it.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  source.save(&buffer, "PNG");
  const zunaro::Printer printer = benchPrinter();
  for (auto _ : state) {
    const std::optional<QImage> picture = zunaro::ReceiptLogo::prepare(png, true);
    if (!picture) state.SkipWithError("no logo");
    // A new EscPos for each pass, so the raster bytes of earlier passes do not pile up in the
    // buffer.
    zunaro::EscPos pos;
    zunaro::ReceiptLogo::_logoBytesFor(pos, *picture, printer);
    benchmark::DoNotOptimize(pos.bytes().data());
  }
}
BENCHMARK(BM_Logo1000x1000Prepared)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_EncodeCp1252_100k(benchmark::State& state) {
  // ASCII, Latin-1, the CP1252 extras, other scripts and emoji.
  const QString sample = QString::fromUtf8("Pão de queijo “especial” – 2× R$ 10,00 € 中文 😀 ok\n");
  QString text;
  while (text.size() < 100000) text += sample;
  // Sizes count UTF-16 units, of which the emoji takes two. The sample is 50 units long, so 2,000
  // copies make exactly 100,000 and nothing is cut off now. A sample of another length would be
  // trimmed here, perhaps in the middle of a surrogate pair.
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
  // Without a listening printer there is nothing to time, so the function returns before the loop
  // and before a provider is made.
  if (!printer.listen()) {
    state.SkipWithError("no fake printer");
    return;
  }
  zunaro::PrinterLogger log(dir.path());
  log.initialize();
  bench::SilentFeedback feedback;
  // The provider is given pointers to the log and the feedback, so both are declared before it and
  // outlive it.
  zunaro::NetworkprintProvider provider(&log, &feedback);
  const QByteArray document(256 * 1024, 'x');
  for (auto _ : state) {
    // The printer keeps its finished jobs, so the count before the print tells the new one from
    // the last. The wait below tests the count first: that keeps back() off an empty list and
    // stops the previous job, already complete, from ending the wait.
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
// Much of this work is waiting for the loopback connection, which CPU time hardly shows, so real
// time is what decides the number of passes.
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
  // The central and the sleeper share this one clock. A pause moves it forward instead of waiting,
  // so 13.3 seconds of pauses cost almost no real time.
  testing_support::VirtualClock clock;
  testing_support::FakeBleCentral central(&clock);
  constexpr quint64 device = 0x001B10A2C3F4;
  central.adverts = {{device, QStringLiteral("MPT-II")}};
  zunaro::BleCharacteristic characteristic;
  characteristic.uuid = QStringLiteral("0000ffe1-0000-1000-8000-00805f9b34fb");
  // The only characteristic offered takes writes without response, so the job can go by no other.
  characteristic.writeWithoutResponse = true;
  central.services[device] = {
      zunaro::BleService{QStringLiteral("0000ffe0-0000-1000-8000-00805f9b34fb"), {characteristic}}};
  zunaro::BluetoothTiming timing;
  timing.sleep = testing_support::virtualSleeper(&clock);
  zunaro::BluetoothProviderBleUnified provider(&central, &log, nullptr, timing);
  zunaro::Printer printer;
  printer.printerName = QStringLiteral("MPT-II");
  printer.printerType = QStringLiteral("bluetooth");
  // The address is made by the provider's own helper from the same number the central advertises,
  // so the two match whatever form the identifier takes on this platform.
  printer.printerAddress = zunaro::BluetoothProviderBleUnified::deviceIdentifier(device);
  printer.chunkSize = 128;
  const QByteArray document(64 * 1024, 'x');
  for (auto _ : state) {
    // The clock and the recorded writes are set back for each pass, because the check below
    // expects the figures of a single job. Without this the second pass would find 1,024 writes.
    clock.now = std::chrono::milliseconds(0);
    central.writes.clear();
    const zunaro::PrintResult result = bench::await(provider.printData(document, printer));
    if (!result.ok) state.SkipWithError("the print failed");
    // 65,536 bytes in chunks of 128 make 512 writes, and 512 × 25 + 500 = 13,300 ms. Changing the
    // document size, the chunk size or a pause means changing these figures too.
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
  // QPainter on pictures needs the GUI application (offscreen).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The platform is read when this object is built, so the variable is set above it.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
