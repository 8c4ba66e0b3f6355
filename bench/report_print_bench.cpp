// Report printouts and the order PDF: the best-seller printout of 1,000 rows
// on 80 mm paper, the cash-register summary of a closed shift, and the A4
// PDF of a 200-line order laid out, paginated and written.
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include "models/cash_register.h"
#include "models/cash_register_summary.h"
#include "utils/print/order_pdf.h"
#include "utils/print/report_printouts.h"

namespace {

// Builds fixed sample data for three printouts and times only the step from that data to finished
// bytes. Every benchmark prepares its input once before the loop and passes the same input in each
// iteration. The clock handed to the printouts always returns the same moment, so a run does not
// depend on the time of day. Nothing is sent to a printer or saved to disk here; the size of each
// result is read to keep the work from being optimised away.
QDateTime fixedNow() {
  return QDateTime(QDate(2026, 12, 15), QTime(20, 30, 5));
}

// Passes fixedNow as a function, not as a value, so the printout code calls it whenever it needs
// the time.
zunaro::PrintContext context() {
  zunaro::PrintContext made;
  made.clock = fixedNow;
  return made;
}

zunaro::Printer paper80() {
  zunaro::Printer printer;
  printer.printerType = QStringLiteral("network");
  printer.printerName = QStringLiteral("Caixa");
  printer.printerSize = QStringLiteral("80mm");
  return printer;
}

void BM_BestSellers1000Rows(benchmark::State& state) {
  zunaro::ReportPrintouts::Rows rows;
  // Amounts run from 3 to 1002 and values from 45.5 to 45500, so the columns hold numbers of
  // different widths. The long name is there to strain the narrow paper.
  for (int i = 0; i < 1000; ++i) {
    rows << QVariantMap{{QStringLiteral("name"),
                         QStringLiteral("Produto número %1 com nome comprido de cardápio").arg(i)},
                        {QStringLiteral("amount"), 3.0 + i},
                        {QStringLiteral("value"), 45.5 * (i + 1)}};
  }
  const zunaro::PrintContext made = context();
  const zunaro::Printer printer = paper80();
  for (auto _ : state) {
    const zunaro::PrintDocument document = zunaro::ReportPrintouts::generateBestSellerReport(
        QStringLiteral("Restaurante Demonstração"), printer, rows, QStringLiteral("Maria"), 1000,
        99999, made);
    benchmark::DoNotOptimize(document.bytes.size());
  }
}
BENCHMARK(BM_BestSellers1000Rows)->Unit(benchmark::kMicrosecond);

void BM_CashRegisterReport(benchmark::State& state) {
  zunaro::CashRegister shift;
  shift.openedAt = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
  shift.closedAt = QDateTime(QDate(2026, 12, 15), QTime(18, 45));
  shift.openedBy = zunaro::CashRegisterUserRef{1, QStringLiteral("João")};
  // The figures agree with each other: 100 at opening plus 250 in cash sales gives 350 expected,
  // and 340 counted leaves a difference of -10.
  shift.expectedAmount = 350;
  shift.countedAmount = 340;
  shift.difference = -10;
  zunaro::CashRegisterSummary summary;
  summary.openingAmount = 100;
  summary.cashSales = 250;
  summary.otherSales = 1234.5;
  // 250 + 1234.5 = 1484.5 received. Taking off the absorbed 12.4 gives 1472.1 net, and the product
  // cost of 10 leaves 1462.1. Change these amounts together.
  summary.totalReceived = 1484.5;
  summary.clientTaxCharged = 3;
  summary.companyAbsorbedTax = 12.4;
  summary.netRevenue = 1472.1;
  summary.productCost = 10;
  summary.realNetRevenue = 1462.1;
  summary.credit = {30, 30, 1};
  summary.fees = {25, 7, 10, 5};
  // The names are plain char pointers in a loop, so they are converted at run time; QStringLiteral
  // takes only a literal. fromUtf8 keeps the accents intact.
  for (const char* name : {"Dinheiro", "Crédito", "Débito", "Pix", "Vale-refeição"}) {
    summary.paymentMethods.push_back({QString::fromUtf8(name), QStringLiteral("other"), 4, 250});
  }
  const zunaro::PrintContext made = context();
  const zunaro::Printer printer = paper80();
  for (auto _ : state) {
    const zunaro::PrintDocument document = zunaro::ReportPrintouts::generateCashRegisterReport(
        QStringLiteral("Restaurante Demonstração"), printer, shift, summary,
        QStringLiteral("Maria"), made);
    benchmark::DoNotOptimize(document.bytes.size());
  }
}
BENCHMARK(BM_CashRegisterReport)->Unit(benchmark::kMicrosecond);

void BM_OrderPdf200Lines(benchmark::State& state) {
  zunaro::OrderPdfInput input;
  input.companyName = QStringLiteral("Restaurante Demonstração");
  input.companyDocument = QStringLiteral("11.222.333/0001-81");
  input.companyPhone = QStringLiteral("(11) 98765-4321");
  input.currencySymbol = QStringLiteral("R$");
  input.clock = fixedNow;
  input.order.name = QStringLiteral("Balcão 200 itens");
  for (int i = 0; i < 200; ++i) {
    zunaro::OrderItem item;
    item.name = QStringLiteral("Prato nº %1 com acompanhamento").arg(i + 1);
    // Amounts cycle through 1, 2 and 3, while the value rises by 1 a line, from 12.5 to 211.5.
    item.amount = 1 + i % 3;
    item.value = 12.5 + i;
    if (i % 4 == 0) item.observations = QStringLiteral("sem cebola, ponto da carne mal passado");
    // Lines come in three shapes: 100 odd ones with a name only, 50 with an option and an add-on,
    // and 50 (i = 0, 4, 8, ...) that also have a note. Line heights therefore vary, which gives
    // the page breaks real work.
    if (i % 2 == 0) {
      zunaro::OrderItemOption option;
      option.groupName = QStringLiteral("Molho");
      option.optionName = QStringLiteral("Barbecue");
      option.extraValue = 2;
      item.options.push_back(option);
      zunaro::OrderItemAdditional addOn;
      addOn.name = QStringLiteral("Bacon");
      addOn.value = 4;
      item.additionals.push_back(addOn);
    }
    input.order.items.push_back(item);
  }
  for (int i = 0; i < 5; ++i) {
    zunaro::Payment payment;
    payment.value = 100;
    input.order.payments.push_back(payment);
  }
  // Fetched once before the loop, so looking up the texts is not part of the PDF time.
  input.texts = zunaro::OrderPdf::translatedTexts();
  for (auto _ : state) {
    const QByteArray pdf = zunaro::OrderPdf::build(input);
    benchmark::DoNotOptimize(pdf.size());
  }
}
BENCHMARK(BM_OrderPdf200Lines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Text measuring for the PDF needs the GUI application (offscreen).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt chooses its platform while this is constructed, so the variable has to be set above it. A
  // platform already named in the environment is kept.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
