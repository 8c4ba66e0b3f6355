// The sales summary's PDF as a reader gets it: poppler's pdftotext reads
// the title, the period, the company, the date, the user and every figure on
// the line of its label, and its word boxes say whether a value runs past
// the page.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include "order_documents_support.h"
#include "utils/currency_input_mask.h"
#include "utils/print/sales_report_pdf.h"

namespace sales_report_pdf_test {
namespace {

using order_documents_test::Portuguese;
using zunaro::SalesReportFigures;
using zunaro::SalesReportPdf;
using zunaro::SalesReportPdfInput;
using zunaro::SalesSummarySection;

// Runs a command line tool to its end and returns its standard output as UTF-8 text. A tool that
// cannot be started, runs too long or exits with a code other than 0 takes the same branch: the
// failure is recorded without stopping the test, and the caller gets an empty string, so the
// checks that follow also fail on missing text.
QString salesPdfRun(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // The limit is in milliseconds. waitForFinished also returns false when the program never
  // started, so start() needs no check of its own.
  if (!process.waitForFinished(20000) || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A word of the page and where it sits, in points.
struct PdfWord {
  // The word as it stands in the markup; entities are not decoded.
  QString text;
  double xMin{};
  double xMax{};
};

// One PDF read back through the tools. The temporary directory is a member so that the file lives
// as long as the results, and it is deleted with them. The directory cannot be copied, which is
// why the reader hands this struct out by unique_ptr.
struct SalesPdfRead {
  QTemporaryDir dir;
  QString info;
  QStringList lines;  // pdftotext -layout, blanks run together
  std::vector<PdfWord> words;

  int pages() const {
    // Picks the count out of pdfinfo's output. When the tool failed, info is empty and the result
    // is -1, which no expected page count equals.
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
  }
  // Matches a whole line, not a part of one: "Pedidos 137" is not found in a line "Pedidos 1370".
  bool hasLine(const QString& line) const { return lines.contains(line); }
  QString dump() const { return lines.join(u'\n'); }
};

// pdftotext writes the no-break space as a space and lays columns out with
// runs of blanks: lines are compared with single spaces.
QString salesPdfFlat(QString text) {
  text.replace(QChar(0x00A0), u' ');
  return text.simplified();
}

// Writes the bytes to a file and reads it three times: pdfinfo for the page facts, pdftotext with
// -layout for the lines and with -bbox for the word positions. Bytes that are no valid PDF show up
// as failures of these tools.
std::unique_ptr<SalesPdfRead> salesPdfReadBack(const QByteArray& bytes) {
  auto out = std::make_unique<SalesPdfRead>();
  const QString path = out->dir.filePath(QStringLiteral("vendas.pdf"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  // Closing flushes the buffered bytes; the tools are separate processes and would otherwise find
  // a file cut short.
  file.close();
  out->info = salesPdfRun(QStringLiteral("pdfinfo"), {path});
  // The last argument "-" sends the text to standard output, where salesPdfRun collects it.
  const QString text = salesPdfRun(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-layout"), path, QStringLiteral("-")});
  for (const QString& line : text.split(u'\n')) {
    const QString flat = salesPdfFlat(line);
    // Blank lines are left out, so an index into lines counts printed lines only. The header check
    // on the first five lines depends on this.
    if (!flat.isEmpty()) out->lines << flat;
  }
  const QString boxes = salesPdfRun(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  // Captures xMin, xMax and the text, in that order; the y values are matched but not kept.
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" "
                     "yMax=\"[0-9.]+\">([^<]*)</word>"));
  for (auto it = word.globalMatch(boxes); it.hasNext();) {
    const auto match = it.next();
    // The text is the third capture but the first member of PdfWord. Words keep the order in which
    // pdftotext writes them, which the wrapped value's check needs to join its pieces.
    out->words.push_back(
        PdfWord{match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble()});
  }
  return out;
}

// Sixteen figures that differ from each other, the 5.230,60 among
// them.
SalesReportFigures filledFigures() {
  SalesReportFigures f;
  // The total is what was paid plus what is pending: 4980.35 + 250.25 = 5230.60.
  f.valueTotal = 5230.6;
  f.paidValue = 4980.35;
  f.pendingValue = 250.25;
  f.totalOrders = 137;
  // One decimal here must still print two, as "R$ 112,40"; whole amounts such as the couvert's 180
  // print as "R$ 180,00".
  f.discount = 112.4;
  f.taxMachineValue = 87.13;
  f.taxCustomerValue = 21.5;
  f.valueService = 402.75;
  f.couvertValue = 180;
  f.onlineFeesValue = 33.33;
  // While this is false the online fees print their value. HeaderAndFeesByCase sets it to true and
  // expects a dash instead.
  f.hasPendingOnlineFees = false;
  f.deliveryValue = 1450.9;
  f.withdrawalValue = 20;
  f.fixedTableValue = 10;
  f.localValue = 2711.05;
  f.deliveryTax = 96;
  return f;
}

// Label and value of each line of filledFigures(), as a Brazilian reader
// sees them.
const std::vector<std::pair<QString, QString>>& filledLines() {
  // Static, because the function returns a reference to it. The tests look each pair up on its
  // own, so the order here is not checked.
  static const std::vector<std::pair<QString, QString>> lines{
      {QStringLiteral("Valor Bruto"), QStringLiteral("R$ 5.230,60")},
      {QStringLiteral("Valor Pago"), QStringLiteral("R$ 4.980,35")},
      {QStringLiteral("Pedidos"), QStringLiteral("137")},
      {QStringLiteral("Valor em Aberto"), QStringLiteral("R$ 250,25")},
      {QStringLiteral("Descontos"), QStringLiteral("R$ 112,40")},
      {QStringLiteral("Taxa maquininha"), QStringLiteral("R$ 87,13")},
      {QStringLiteral("Taxa paga cliente"), QStringLiteral("R$ 21,50")},
      {QStringLiteral("Porcentagem do serviço"), QStringLiteral("R$ 402,75")},
      {QStringLiteral("Couvert artístico"), QStringLiteral("R$ 180,00")},
      {QStringLiteral("Taxas online"), QStringLiteral("R$ 33,33")},
      {QStringLiteral("Valor Delivery"), QStringLiteral("R$ 1.450,90")},
      {QStringLiteral("Valor Retirada"), QStringLiteral("R$ 20,00")},
      {QStringLiteral("Mesa fixa"), QStringLiteral("R$ 10,00")},
      {QStringLiteral("Valor Consumo Local"), QStringLiteral("R$ 2.711,05")},
      {QStringLiteral("Valor do frete"), QStringLiteral("R$ 96,00")}};
  return lines;
}

// Builds the report's input from the figures, with the money format passed in as a callback. The
// labels come from the current translation, so each test here creates its Portuguese object before
// calling this.
SalesReportPdfInput inputOf(const SalesReportFigures& figures) {
  SalesReportPdfInput input;
  input.sections = zunaro::salesSummarySections(
      figures, [](double value) { return zunaro::CurrencyInputMask::formatDouble(value); });
  // The period comes with seconds; the printed header is expected without them, as "01/12/2026
  // 00:00 – 15/12/2026 23:59".
  input.periodStart = QStringLiteral("01/12/2026 00:00:00");
  input.periodEnd = QStringLiteral("15/12/2026 23:59:59");
  input.texts = SalesReportPdf::translatedTexts();
  return input;
}

// With ZUNARO_SHOTS set, the document is kept there to be looked at.
void keepSalesPdf(const QByteArray& bytes, const QString& name) {
  if (!qEnvironmentVariableIsSet("ZUNARO_SHOTS")) return;
  QFile file(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) + u'/' + name);
  // A file that cannot be opened is skipped silently: keeping a copy never decides whether a test
  // passes.
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// No word of the page starts left of the margin or ends right of it.
void expectInsideTheMargins(const SalesPdfRead& pdf) {
  // An empty list would pass the loop below without checking anything. The assertion leaves this
  // function only; the calling test goes on.
  ASSERT_FALSE(pdf.words.empty());
  for (const PdfWord& word : pdf.words) {
    SCOPED_TRACE(word.text.toStdString());
    // Half a point of tolerance on each side absorbs rounding in the reported positions.
    EXPECT_GE(word.xMin, SalesReportPdf::kMarginX - 0.5);
    EXPECT_LE(word.xMax, SalesReportPdf::kPageWidth - SalesReportPdf::kMarginX + 0.5);
  }
}

TEST(SalesReportPdf, OneA4PageWithTheHeaderAndEveryFigureOnItsLabelsLine) {
  Portuguese l10n;
  QString error;
  const QByteArray bytes =
      SalesReportPdf::build(inputOf(filledFigures()), order_documents_test::signedIn(), &error);
  // Stops the test here, since nothing below makes sense without a document; the message is the
  // error that build() filled in.
  ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
  keepSalesPdf(bytes, QStringLiteral("sales_report.pdf"));
  const auto pdf = salesPdfReadBack(bytes);
  EXPECT_EQ(pdf->pages(), 1);
  EXPECT_TRUE(pdf->info.contains(QStringLiteral("(A4)"))) << pdf->info.toStdString();
  // Company, title, period, date and user, in that order at the top.
  const QStringList head{
      QStringLiteral("Restaurante Demonstração"), QStringLiteral("Relatório de vendas"),
      QStringLiteral("Período: 01/12/2026 00:00 – 15/12/2026 23:59"),
      QStringLiteral("Data: 15/12/2026 20:30:05"), QStringLiteral("Usuário: Maria")};
  // Compares the first five printed lines as a list, so a missing, extra or swapped header line
  // fails.
  EXPECT_EQ(pdf->lines.mid(0, head.size()), head) << pdf->dump().toStdString();
  for (const auto& [label, value] : filledLines()) {
    SCOPED_TRACE(label.toStdString());
    // Label and value must make up the whole line, for example "Valor Pago R$ 4.980,35". A value
    // printed beside another label therefore fails.
    EXPECT_TRUE(pdf->hasLine(label + u' ' + value)) << pdf->dump().toStdString();
  }
  for (const QString& title :
       {QStringLiteral("Informações Gerais"), QStringLiteral("Descontos e Taxas"),
        QStringLiteral("Tipos de Atendimento")}) {
    EXPECT_TRUE(pdf->hasLine(title)) << title.toStdString();
  }
  expectInsideTheMargins(*pdf);
}

TEST(SalesReportPdf, HeaderAndFeesByCase) {
  Portuguese l10n;
  struct Case {
    const char* name;
    bool session;
    bool pendingFees;
    // Each of these must be a complete line of the page.
    QStringList present;
    // Each of these is searched for anywhere in the text, so "Usuário" rules out a user line
    // whatever name follows it.
    QStringList absent;
  };
  const std::vector<Case> cases{
      {"pending online fees show a dash, the rest unchanged",
       true,
       true,
       {QStringLiteral("Taxas online —"), QStringLiteral("Valor Bruto R$ 5.230,60")},
       {QStringLiteral("R$ 33,33")}},
      {"without a session: no company and no user, the rest printed",
       false,
       false,
       {QStringLiteral("Relatório de vendas"), QStringLiteral("Data: 15/12/2026 20:30:05"),
        QStringLiteral("Taxas online R$ 33,33")},
       {QStringLiteral("Restaurante Demonstração"), QStringLiteral("Usuário")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SalesReportFigures figures = filledFigures();
    // The fee value stays 33.33 in both cases, so the missing "R$ 33,33" in the first one shows
    // that the flag wins over the value.
    figures.hasPendingOnlineFees = c.pendingFees;
    zunaro::PrintContext context;
    if (c.session) {
      context = order_documents_test::signedIn();
    } else {
      // Without a session only the clock is set, which keeps the printed date fixed and
      // comparable.
      context.clock = [] { return order_documents_test::printedAt(); };
    }
    const auto pdf = salesPdfReadBack(SalesReportPdf::build(inputOf(figures), context));
    const QString all = pdf->dump();
    for (const QString& text : c.present) {
      EXPECT_TRUE(pdf->hasLine(text)) << text.toStdString() << "\n" << all.toStdString();
    }
    for (const QString& text : c.absent) {
      EXPECT_FALSE(all.contains(text)) << text.toStdString() << "\n" << all.toStdString();
    }
  }
}

TEST(SalesReportPdf, ValuesTooWideForTheirColumnShrinkAndStillEndInsideThePage) {
  Portuguese l10n;
  // Forty characters in the main row's large type are wider than the value
  // column may grow: the values' type shrinks, each stays whole on its line.
  const QString wide = QStringLiteral("R$ 999.999.999.999.999.999.999.999.999,99");
  SalesReportPdfInput input = inputOf(filledFigures());
  for (SalesSummarySection& section : input.sections) {
    // Replaces every value, the order count included, so all rows compete for width with the same
    // long text.
    for (auto& figure : section.figures) figure.value = wide;
  }
  const auto pdf = salesPdfReadBack(SalesReportPdf::build(input, order_documents_test::signedIn()));
  EXPECT_EQ(pdf->pages(), 1);
  // Only the labels are used from here on; the values of filledFigures() are no longer on the
  // page.
  for (const auto& [label, value] : filledLines()) {
    SCOPED_TRACE(label.toStdString());
    EXPECT_TRUE(pdf->hasLine(label + u' ' + wide)) << pdf->dump().toStdString();
  }
  expectInsideTheMargins(*pdf);

  // A value too long for the smallest type wraps inside the page; none of
  // it is lost.
  const QString endless = QString(QStringLiteral("1234567890")).repeated(30);
  // Just this one figure changes; the others keep the wide amount.
  input.sections[1].figures[0].value = endless;
  const QByteArray wrappedBytes = SalesReportPdf::build(input, order_documents_test::signedIn());
  keepSalesPdf(wrappedBytes, QStringLiteral("sales_report_wide.pdf"));
  const auto wrapped = salesPdfReadBack(wrappedBytes);
  QString digits;
  for (const PdfWord& word : wrapped->words) {
    // Collects the words made of digits alone. The wide amounts have points and a comma, and the
    // dates have slashes, so the pieces of the wrapped value join up again without them in
    // between.
    if (QRegularExpression(QStringLiteral("^[0-9]+$")).match(word.text).hasMatch()) {
      digits += word.text;
    }
  }
  EXPECT_TRUE(digits.contains(endless)) << wrapped->dump().toStdString();
  expectInsideTheMargins(*wrapped);
}

TEST(SalesReportPdf, PeriodTextDropsTheSecondsAndKeepsWhatIsNoDate) {
  struct Case {
    const char* name;
    QString start;
    QString end;
    QString shown;
  };
  // The second case shows that each end is treated on its own: "ontem" stays as it is, while the
  // other end still loses its seconds.
  const std::vector<Case> cases{
      {"the filter's texts", QStringLiteral("01/12/2026 00:00:00"),
       QStringLiteral("16/12/2026 23:59:59"),
       QStringLiteral("01/12/2026 00:00 – 16/12/2026 23:59")},
      {"no date", QStringLiteral("ontem"), QStringLiteral("16/12/2026 23:59:59"),
       QStringLiteral("ontem – 16/12/2026 23:59")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SalesReportPdf::periodText(c.start, c.end), c.shown);
  }
}

}  // namespace
}  // namespace sales_report_pdf_test
