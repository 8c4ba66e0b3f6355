// The cash-register summary and the report printouts as a printer reads
// them: the report frame, every line on both papers, the presence rule,
// the wrap and cut rules of product rows, and what bad figures print.
#include <QVariantMap>

#include <cmath>
#include <functional>
#include <limits>

#include "order_documents_support.h"
#include "utils/print/order_print_format.h"
#include "utils/print/report_printouts.h"

namespace order_documents_test {
namespace {

using zunaro::CashRegister;
using zunaro::CashRegisterSummary;
using zunaro::CashRegisterSummaryPaymentMethod;
using zunaro::CashRegisterUserRef;
using zunaro::PrintDocument;
using zunaro::ReportPrintouts;
using zunaro::SalesReportFigures;

// Five line feeds, then GS V 0, the ESC/POS cut command: 8 bytes in all. The five feeds decode as
// empty lines, which is why the full-report tests append QStringList(5, QString()) to what they
// expect.
const QByteArray kCut("\n\n\n\n\n\x1d\x56\x30", 8);

// The amount comes already written with its decimal comma, so the expected text does not lean on
// the formatter under test.
QString money(const char* amount) {
  return QStringLiteral("R$ ") + QString::fromLatin1(amount);
}

// Label, dots and the figure with at least two dots before it.
QString valueLine(const char* label, const QString& figure, int width) {
  // The two dots are part of the figure, so they survive when a label fills its room. For TOTAL
  // and R$ 1234,50 at width 32, the tail takes 12 columns and leaves 20 for the label and its
  // filling dots.
  return dotted(QString::fromUtf8(label), QStringLiteral("..") + figure, width);
}

// The payments report draws its first two rules with '=' and closes with the default '-', so the
// sign is a parameter.
QString rule(int width, QChar sign = u'-') {
  return QString(width, sign);
}

// A section brings its own blank line and rule above the title. The lines before it must therefore
// not end with a blank of their own, or the expected list would hold one too many.
QStringList section(const char* title, int width) {
  return {QString(), rule(width), QString(), QString::fromUtf8(title), QString()};
}

// The foreign currency symbol set below makes a leak of the company's setting visible: a report
// line showing US$ instead of R$ would fail the comparison.
zunaro::PrintContext reportContext(bool fullNames = false) {
  zunaro::Configuration config = serverConfiguration();
  // Chooses between wrapping and cutting long product names in row reports. With the default false
  // they are cut; the low-stock test runs both settings over the same rows.
  config.printFullProductName = fullNames;
  // Reports print reais whatever the company's currency is.
  config.currencySymbol = QStringLiteral("US$");
  return signedIn(config);
}

// 48 columns stand for 80 mm paper; another width falls to 58 mm, so callers should pass 48 or 32
// to get paper that matches their expected lines.
zunaro::Printer paper(int width) {
  return printerOf(width == 48 ? QStringLiteral("80mm") : QStringLiteral("58mm"));
}

// What every report document must look like around its lines.
void expectReportFrame(const PrintDocument& document) {
  // A failing ASSERT leaves this helper only, not the calling test, so the caller goes on and may
  // report further failures. A document with toasts can still be ok(): the bad-figures test passes
  // here with two of them.
  ASSERT_TRUE(document.ok()) << document.errorToasts.join(u'|').toStdString();
  // ESC t selects the character code table and has to precede the text, because single bytes such
  // as 0x97 mean different characters in different tables.
  EXPECT_TRUE(document.bytes.startsWith(QByteArray("\x1b\x74\x10", 3)));
  EXPECT_TRUE(document.bytes.endsWith(kCut));
  // Counts GS V without its mode byte, so a second cut of another kind would be caught too, as
  // would one smuggled in through a name.
  EXPECT_EQ(document.bytes.count(QByteArray("\x1d\x56", 2)), 1);
  const auto events = decoded(document);
  // Blank space on a report comes from plain line ends. Padding, a printer reset or a feed command
  // would not appear among the lines and would slip past the line-by-line comparisons, so their
  // absence is checked here.
  EXPECT_TRUE(events.of(Kind::padding).empty());
  EXPECT_TRUE(events.of(Kind::init).empty());
  EXPECT_TRUE(events.of(Kind::feed).empty());
  // The company name: bold, centred, double height and width, font A.
  const auto lines = events.of(Kind::line);
  // Must be an ASSERT: front() on an empty list is undefined behaviour.
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.front().bolded);
  EXPECT_EQ(lines.front().alignment, 1);
  EXPECT_EQ(lines.front().sizeByte, 0x11);
  const auto fonts = events.of(Kind::font);
  ASSERT_FALSE(fonts.empty());
  EXPECT_EQ(fonts.front().value, 0);
}

// A closed shift with every section.
CashRegister closedShift() {
  // The figures agree with each other: 340 counted minus 350 expected gives the difference of -10.
  // The opening user has a name and the closing one has none, which covers both forms of the shift
  // lines.
  CashRegister shift;
  shift.openedAt = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
  shift.closedAt = QDateTime(QDate(2026, 12, 15), QTime(18, 45));
  shift.openedBy = CashRegisterUserRef{1, QStringLiteral("João")};
  // With an empty name the closing line ends after the time, without the " - " that precedes JOAO
  // on the opening line.
  shift.closedBy = CashRegisterUserRef{2, QString()};
  shift.expectedAmount = 350;
  shift.countedAmount = 340;
  shift.difference = -10;
  return shift;
}

// The figures add up: 250 cash + 1234.5 other = 1484.5 received; less 12.4 absorbed card cost =
// 1472.1 net; less 10 product cost = 1462.1 real net. Tests copy this summary and change single
// fields, so a new value here shifts the expected text of several tests.
CashRegisterSummary fullSummary() {
  CashRegisterSummary summary;
  summary.openingAmount = 100;
  summary.cashSales = 250;
  summary.otherSales = 1234.5;
  summary.totalReceived = 1484.5;
  summary.clientTaxCharged = 3;
  summary.companyAbsorbedTax = 12.4;
  // Zero keeps the online cost line out of the card section, which the other two card figures
  // open. The presence cases cover the line itself.
  summary.onlineFees.total = 0;
  summary.netRevenue = 1472.1;
  summary.productCost = 10;
  summary.realNetRevenue = 1462.1;
  summary.deposits = 20;
  summary.withdrawals = 15;
  summary.openAmount = 40;
  summary.credit.total = 30;
  summary.credit.pending = 30;
  summary.credit.count = 1;
  // Optional, and its mere presence makes the line print, even with an amount of zero.
  summary.closingAdjustment =
      zunaro::CashRegisterSummaryClosingAdjustment{QStringLiteral("shortage"), -10};
  summary.fees.serviceFee = 25;
  summary.fees.discount = 5;
  // The counts 4 + 6 give the 10 orders of the report, and 1484.5 / 10 gives the average ticket of
  // 148,45. The emoji has no place on paper: it is dropped, but the space before it stays.
  summary.paymentMethods = {
      CashRegisterSummaryPaymentMethod{QStringLiteral("Dinheiro"), QStringLiteral("cash"), 4, 250},
      CashRegisterSummaryPaymentMethod{QStringLiteral("Cartão de crédito 💳"),
                                       QStringLiteral("credit"), 6, 1234.5},
  };
  return summary;
}

TEST(CashReport, EveryLineOfAClosedShiftOnBothPapers) {
  Portuguese l10n;
  for (const int width : {48, 32}) {
    SCOPED_TRACE(width);
    // The closing time of the shift, 18:45, differs from the 20:30:05 on the DATA line, so a
    // mix-up between the shift's time and the print time would show.
    const PrintDocument document = ReportPrintouts::generateCashRegisterReport(
        QStringLiteral("Restaurante Demonstração"), paper(width), closedShift(), fullSummary(),
        QStringLiteral("Maria"), reportContext());
    expectReportFrame(document);
    // Checked besides ok(), since a figure that cannot be printed leaves an empty line and a toast
    // while the document still succeeds.
    EXPECT_TRUE(document.errorToasts.isEmpty());
    QStringList expected{
        QStringLiteral("RESTAURANTE DEMONSTRACAO"),
        QStringLiteral("RESUMO DO CAIXA"),
        QString(),
        QStringLiteral("DATA: 15/12/2026 20:30:05"),
        QStringLiteral("USUARIO: MARIA"),
        QString(),
        QStringLiteral("ABERTURA: 15/12/2026 08:00 - JOAO"),
        QStringLiteral("FECHAMENTO: 15/12/2026 18:45"),
    };
    expected += section("TOTAL", width);
    expected += {valueLine("TOTAL VENDIDO", money("1484,50"), width),
                 valueLine("TOTAL DE PEDIDOS", QStringLiteral("10"), width),
                 valueLine("TICKET MEDIO", money("148,45"), width)};
    expected += section("MOVIMENTACOES DO TURNO", width);
    expected += {valueLine("FUNDO DE CAIXA", money("100,00"), width),
                 valueLine("VENDAS EM DINHEIRO", money("250,00"), width),
                 valueLine("OUTRAS VENDAS", money("1234,50"), width),
                 valueLine("TOTAL RECEBIDO", money("1484,50"), width),
                 valueLine("VALOR EM ABERTO", money("40,00"), width),
                 valueLine("VENDIDO EM FIADO", money("30,00"), width),
                 valueLine("ENTRADAS", money("20,00"), width),
                 valueLine("SAIDAS", money("15,00"), width),
                 valueLine("AJUSTE DE FECHAMENTO", money("-10,00"), width)};
    expected += section("TAXAS DE CARTAO", width);
    expected += {valueLine("COBRADA DO CLIENTE", money("3,00"), width),
                 valueLine("CUSTO DA MAQUININHA", money("12,40"), width),
                 valueLine("RECEITA LIQUIDA", money("1472,10"), width)};
    expected += section("RESULTADO DO TURNO", width);
    // Product cost is stored as 10 and printed as -10,00, because it is taken off the net revenue
    // above it. The card machine's cost in the section before keeps its positive sign.
    expected += {valueLine("RECEITA LIQUIDA", money("1472,10"), width),
                 valueLine("CUSTO DOS PRODUTOS", money("-10,00"), width),
                 valueLine("LIQUIDO REAL", money("1462,10"), width)};
    expected += section("TAXAS E DESCONTOS", width);
    expected += {valueLine("TAXA DE SERVICO", money("25,00"), width),
                 valueLine("DESCONTO", money("5,00"), width)};
    expected += section("VENDAS POR FORMA DE PAGAMENTO", width);
    // At 58 mm, R$ 1234,50 and its two dots take 12 of 32 columns, leaving 20. The 22-character
    // label is cut to 17 plus "...", so the count (6) is lost and five dots stand in a row. At 80
    // mm it fits, with two spaces where the emoji was.
    expected += {valueLine("DINHEIRO (4)", money("250,00"), width),
                 // Too long for 58 mm paper: cut to its room and "...".
                 width == 48 ? valueLine("CARTAO DE CREDITO  (6)", money("1234,50"), width)
                             : QStringLiteral("CARTAO DE CREDITO.....R$ 1234,50")};
    expected += section("FECHAMENTO", width);
    expected += {valueLine("SALDO ESPERADO", money("350,00"), width),
                 valueLine("VALOR CONTADO", money("340,00"), width),
                 valueLine("DIFERENCA", money("-10,00"), width)};
    expected += {QString(), rule(width), QString()};
    // The five empty strings are the line feeds sent before the cut.
    expectLines(linesOf(document), expected + QStringList(5, QString()));
  }
}

TEST(CashReport, BoldAndCentredLinesFollowTheTable) {
  Portuguese l10n;
  const PrintDocument document = ReportPrintouts::generateCashRegisterReport(
      QStringLiteral("Demo"), paper(48), closedShift(), fullSummary(), QStringLiteral("Maria"),
      reportContext());
  const auto lines = decoded(document).of(Kind::line);
  QStringList bold;
  QStringList centred;
  for (const auto& line : lines) {
    // Keeps the label in front of the dots. A title has no dot, so indexOf gives -1, and left(-1)
    // returns the whole text.
    if (line.bolded) bold << line.text.left(line.text.indexOf(u'.'));
    // Blank lines and dashed rules are skipped whatever their alignment, so the count below covers
    // lines with text.
    if (line.alignment == 1 && !line.text.isEmpty() && !line.text.startsWith(u'-')) {
      centred << line.text.left(10);
    }
  }
  // RECEITA LIQUIDA is printed twice but listed once: it is bold as the result of the card section
  // and plain where it opens the shift result. The order of the list is the print order, so it
  // also shows which of the two is meant.
  EXPECT_EQ(bold, (QStringList{"DEMO", "RESUMO DO CAIXA", "TOTAL", "TOTAL VENDIDO",
                               "MOVIMENTACOES DO TURNO", "TOTAL RECEBIDO", "TAXAS DE CARTAO",
                               "RECEITA LIQUIDA", "RESULTADO DO TURNO", "LIQUIDO REAL",
                               "TAXAS E DESCONTOS", "VENDAS POR FORMA DE PAGAMENTO", "FECHAMENTO",
                               "DIFERENCA"}));
  EXPECT_EQ(centred.size(), 13);
}

// One change to the full summary or shift and what it does to the paper. Entries of present must
// equal a whole line, figure included; entries of absent are prefixes, so a bare label is enough
// to rule out a line with whatever figure.
struct PresenceCase {
  const char* name;
  // Takes the optional shift itself, not the register inside it, so that a case can remove the
  // shift altogether.
  std::function<void(std::optional<CashRegister>&, CashRegisterSummary&)> adjust;
  QStringList present;
  QStringList absent;
};

// Two rules are at work. Plain amounts such as fees and costs count as present from half a cent
// upward; optional values count as present when they are set, even to zero.
TEST(CashReport, LinesAndSectionsFollowThePresenceRule) {
  Portuguese l10n;
  const std::vector<PresenceCase> cases{
      {"credit total of 0.004 with no count hides the credit line",
       [](auto&, CashRegisterSummary& s) {
         // 0.004 would print as 0,00, so it counts as nothing. The order of the values is total,
         // pending, count.
         s.credit = {0.004, 0.004, 0};
       },
       {},
       {"VENDIDO EM FIADO"}},
      {"one credit order shows the line even with nothing pending",
       [](auto&, CashRegisterSummary& s) {
         // The count alone is enough: a credit order that has no amount left still prints its line
         // with 0,00.
         s.credit = {0, 0, 1};
       },
       {valueLine("VENDIDO EM FIADO", money("0,00"), 48)},
       {}},
      {"no product cost: no shift result",
       [](auto&, CashRegisterSummary& s) { s.productCost = 0; },
       {},
       {"RESULTADO DO TURNO", "CUSTO DOS PRODUTOS", "LIQUIDO REAL"}},
      {"negative product cost counts as absent",
       [](auto&, CashRegisterSummary& s) { s.productCost = -3; },
       {},
       {"RESULTADO DO TURNO"}},
      {"card fees below half a cent: no card section",
       [](auto&, CashRegisterSummary& s) {
         s.clientTaxCharged = 0.004;
         s.companyAbsorbedTax = 0;
         // A negative fee counts as absent, like the 0.004 above. With no fee left to show, the
         // whole section goes, its title and net revenue line included.
         s.onlineFees.total = -1;
       },
       {},
       {"TAXAS DE CARTAO", "COBRADA DO CLIENTE"}},
      {"online fees alone open the card section",
       [](auto&, CashRegisterSummary& s) {
         s.clientTaxCharged = 0;
         s.companyAbsorbedTax = 0;
         // Half a cent is the edge: 0.005 is shown and rounds up to 0,01, while 0.004 in the case
         // before is hidden.
         s.onlineFees.total = 0.005;
       },
       {"TAXAS DE CARTAO", valueLine("CUSTO PAGAMENTO ONLINE", money("0,01"), 48)},
       {"COBRADA DO CLIENTE", "CUSTO DA MAQUININHA"}},
      {"no fee or discount: no fees section",
       [](auto&, CashRegisterSummary& s) { s.fees = {}; },
       {},
       {"TAXAS E DESCONTOS"}},
      {"only a delivery fee in the fees section",
       [](auto&, CashRegisterSummary& s) {
         // Filled by position, with the delivery fee second. Reordering the members of the fees
         // struct would quietly change what this case tests.
         s.fees = {0, 7, 0, 0};
       },
       {"TAXAS E DESCONTOS", valueLine("VALOR DELIVERY", money("7,00"), 48)},
       {"TAXA DE SERVICO", "DESCONTO"}},
      {"no adjustment in the summary: no adjustment line",
       [](auto&, CashRegisterSummary& s) { s.closingAdjustment.reset(); },
       {},
       {"AJUSTE DE FECHAMENTO"}},
      {"an adjustment of zero still prints",
       [](auto&, CashRegisterSummary& s) { s.closingAdjustment->amount = 0; },
       {valueLine("AJUSTE DE FECHAMENTO", money("0,00"), 48)},
       {}},
      {"closing figures of zero print",
       [](std::optional<CashRegister>& c, auto&) {
         // These three are optionals, so zero is a real result, a drawer that balances, and must
         // be printed. A zero fee, by contrast, is left out.
         c->expectedAmount = 0;
         c->countedAmount = 0;
         c->difference = 0;
       },
       {valueLine("SALDO ESPERADO", money("0,00"), 48),
        valueLine("VALOR CONTADO", money("0,00"), 48), valueLine("DIFERENCA", money("0,00"), 48)},
       {}},
      {"closing figures not given are left out",
       [](std::optional<CashRegister>& c, auto&) {
         // An unset value drops its own line only; the section stays open for the expected
         // balance, which is still set.
         c->countedAmount.reset();
         c->difference.reset();
       },
       {"FECHAMENTO", valueLine("SALDO ESPERADO", money("350,00"), 48)},
       {"VALOR CONTADO", "DIFERENCA"}},
      {"an open shift has no closing line or section, whatever it knows",
       [](std::optional<CashRegister>& c, auto&) { c->closedAt.reset(); },
       {QStringLiteral("ABERTURA: 15/12/2026 08:00 - JOAO")},
       {"FECHAMENTO", "SALDO ESPERADO", "VALOR CONTADO"}},
      {"no shift: no opening, closing or closing section",
       [](std::optional<CashRegister>& c, auto&) { c.reset(); },
       {},
       {"ABERTURA", "FECHAMENTO", "SALDO ESPERADO"}},
      {"no payment methods: zero orders, no ticket, no methods section",
       [](auto&, CashRegisterSummary& s) { s.paymentMethods.clear(); },
       {valueLine("TOTAL DE PEDIDOS", QStringLiteral("0"), 48),
        valueLine("TICKET MEDIO", money("0,00"), 48)},
       {"VENDAS POR FORMA DE PAGAMENTO"}},
  };
  for (const PresenceCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Fresh copies for each row keep one case's change from reaching the next. The shift is
    // declared as an optional because adjust takes a reference to one.
    std::optional<CashRegister> shift = closedShift();
    CashRegisterSummary summary = fullSummary();
    row.adjust(shift, summary);
    const PrintDocument document = ReportPrintouts::generateCashRegisterReport(
        QStringLiteral("Demo"), paper(48), shift, summary, QStringLiteral("Maria"),
        reportContext());
    // Stops the test at the first failed document, as comparing lines of an empty one would only
    // add noise.
    ASSERT_TRUE(document.ok());
    const QStringList lines = linesOf(document);
    for (const QString& wanted : row.present) {
      EXPECT_TRUE(
          lines.contains(wanted) ||
          std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l == wanted; }))
          << "missing: " << wanted.toStdString() << "\n"
          << lines.join(u'\n').toStdString();
    }
    for (const QString& unwanted : row.absent) {
      // Matching by prefix lets "FECHAMENTO" rule out both the header line with the closing time
      // and the section title. "DESCONTO" does not trip over the title TAXAS E DESCONTOS, which
      // merely contains it.
      EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                               [&](const QString& l) { return l.startsWith(unwanted); }))
          << "present: " << unwanted.toStdString() << "\n"
          << lines.join(u'\n').toStdString();
    }
  }
  // An open shift with no opening time still gets no empty line for it.
  std::optional<CashRegister> bare = CashRegister{};
  const QStringList lines = linesOf(ReportPrintouts::generateCashRegisterReport(
      QStringLiteral("Demo"), paper(32), bare, fullSummary(), QStringLiteral("Maria"),
      reportContext()));
  EXPECT_EQ(lines.mid(4, 3), (QStringList{"USUARIO: MARIA", QString(), rule(32)}));
}

// The paper size and font as the printer settings store them, with the number of characters that
// fit on a line.
struct WidthCase {
  const char* size;
  const char* font;
  int width;
};

TEST(CashReport, LineWidthFollowsPaperAndBodyStyle) {
  Portuguese l10n;
  // The size must read exactly "80mm" to give 48 columns: an empty text, a space or capitals fall
  // back to 32. Big type is twice as wide and halves the width, 48 to 24 and 32 to 16; medium only
  // grows in height and leaves it alone.
  for (const WidthCase& row :
       {WidthCase{"80mm", "small", 48}, WidthCase{"58mm", "small", 32}, WidthCase{"", "small", 32},
        WidthCase{"80 mm", "small", 32}, WidthCase{"80MM", "", 32}, WidthCase{"80mm", "medium", 48},
        WidthCase{"80mm", "big", 24}, WidthCase{"58mm", "big", 16}}) {
    SCOPED_TRACE(std::string(row.size) + "/" + row.font);
    zunaro::Printer printer = printerOf(QString::fromLatin1(row.size));
    printer.printerFontSize = QString::fromLatin1(row.font);
    EXPECT_EQ(ReportPrintouts::lineWidth(printer), row.width);
    const PrintDocument document = ReportPrintouts::generateCashRegisterReport(
        QStringLiteral("Demo"), printer, std::nullopt, fullSummary(), QStringLiteral("Maria"),
        reportContext());
    ASSERT_TRUE(document.ok()) << document.errorToasts.join(u'|').toStdString();
    EXPECT_TRUE(document.errorToasts.isEmpty()) << document.errorToasts.join(u'|').toStdString();
    const QStringList lines = linesOf(document);
    for (const QString& line : lines) {
      // Money lines must fill the paper exactly. At 16 columns this is tight: R$ 1234,50 with its
      // two dots takes 12, leaving 4 for the label, so long labels have to be cut rather than
      // pushed onto a second line.
      if (line.contains(QStringLiteral("R$"))) {
        EXPECT_EQ(line.size(), row.width) << line.toStdString();
      }
    }
    // Body lines carry the body style's size, whatever it is.
    const auto events = decoded(document).of(Kind::line);
    // In the size byte, 0x10 doubles the width and 0x01 the height. This matches the widths above,
    // where big halves the line and medium does not.
    const int bodySize = QString::fromLatin1(row.font) == QStringLiteral("big")      ? 0x10
                         : QString::fromLatin1(row.font) == QStringLiteral("medium") ? 0x01
                                                                                     : 0x00;
    // Looks at the last line because the first carries the double-size company name whatever the
    // body style is.
    EXPECT_EQ(events.back().sizeByte, bodySize);
  }
}

TEST(CashReport, ValueLineOn58mmAndLongLabels) {
  Portuguese l10n;
  // The 18 letters, 4 filling dots, 2 fixed dots and the 8 characters of R$ 12,50 make 32. The
  // expected text is written in two parts to keep filling and fixed dots apart.
  const QString cash =
      ReportPrintouts::formatSingleLineValue(QStringLiteral("Vendas em dinheiro"), 32, 12.5);
  EXPECT_EQ(cash, QStringLiteral("VENDAS EM DINHEIRO....") + QStringLiteral("..R$ 12,50"));
  EXPECT_EQ(cash.size(), 32);
  const QString cut = ReportPrintouts::formatSingleLineValue(
      QStringLiteral("Uma forma de pagamento com nome muito comprido"), 32, 1234.5);
  // The figure and its dots take 12 columns, leaving 20 for the label: 17 letters and "...". The
  // three dots of the cut run into the two fixed ones, which makes five.
  EXPECT_EQ(cut, QStringLiteral("UMA FORMA DE PAGA.....R$ 1234,50"));
  EXPECT_EQ(cut.size(), 32);
}

TEST(CashReport, ReportMoneyAndOrderMoneyNeverMix) {
  Portuguese l10n;
  // The company prints dollars on its receipts; the report prints reais,
  // without grouping, and never the company's symbol.
  const zunaro::PrintContext context = reportContext();
  EXPECT_EQ(ReportPrintouts::moneyText(1234.5), QStringLiteral("R$ 1234,50"));
  // The minus sign stands between the symbol and the digits, not before the symbol.
  EXPECT_EQ(ReportPrintouts::moneyText(-5), QStringLiteral("R$ -5,00"));
  // Seven digits without a thousands point, and the third decimal is rounded: ,891 becomes ,89.
  EXPECT_EQ(ReportPrintouts::moneyText(1234567.891), QStringLiteral("R$ 1234567,89"));
  EXPECT_EQ(ReportPrintouts::formatSingleLineValue(QStringLiteral("Total"), 32, 1234.5),
            valueLine("TOTAL", money("1234,50"), 32));
  // The same label, width and amount through the order formatter give the company's symbol, a
  // thousands point and no space, which shows that the two formatters must not be swapped.
  const QString orderLine = zunaro::OrderPrintFormat::formatSingleLineValue(
      QStringLiteral("Total"), 32, 1234.5, context, nullptr);
  EXPECT_TRUE(orderLine.endsWith(QStringLiteral("US$1.234,50"))) << orderLine.toStdString();
  const QStringList lines = linesOf(
      ReportPrintouts::generateCashRegisterReport(QStringLiteral("Demo"), paper(48), closedShift(),
                                                  fullSummary(), QStringLiteral("Maria"), context));
  // Joining the lines lets one search cover the whole report, including lines the other checks do
  // not name.
  EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("US$")));
}

TEST(CashReport, BadFiguresAndNamesPrintAnEmptyLineAndGoOn) {
  Portuguese l10n;
  CashRegisterSummary summary = fullSummary();
  // Two kinds of bad figure: NaN is not a number at all, while 1e300 on the next line is finite
  // but far too large to print. Both must end in an empty line and a toast, not a failed document.
  summary.deposits = std::numeric_limits<double>::quiet_NaN();
  summary.withdrawals = 1e300;
  // The first name carries control bytes that would form a real cut command if they were passed
  // through. The second is empty, and its code "cash" is not used in its place, so the label is
  // just the count.
  summary.paymentMethods = {
      CashRegisterSummaryPaymentMethod{QStringLiteral("Pix\x01\x1b@\x1d\x56\x30 ✅"),
                                       QStringLiteral("pix"), 2, 10},
      CashRegisterSummaryPaymentMethod{QString(), QStringLiteral("cash"), 1, 5},
  };
  const PrintDocument document = ReportPrintouts::generateCashRegisterReport(
      QStringLiteral("Demo\r\nCafé"), paper(32), closedShift(), summary, QStringLiteral("Maria\t😀"),
      reportContext());
  expectReportFrame(document);
  const QStringList lines = linesOf(document);
  // CR and LF become one space each, which gives two spaces, so a line break in the company name
  // cannot split the heading.
  EXPECT_EQ(lines.front(), QStringLiteral("DEMO  CAFE"));
  // The tab turns into a space and the emoji disappears, which leaves the space at the end of the
  // line.
  EXPECT_TRUE(lines.contains(QStringLiteral("USUARIO: MARIA ")));
  // Despite its name this is the index of OUTRAS VENDAS, used as an anchor. Total received, open
  // amount and credit follow, so deposits and withdrawals stand at +4 and +5.
  const int deposits = int(lines.indexOf(valueLine("OUTRAS VENDAS", money("1234,50"), 32)));
  // indexOf gives -1 when the anchor is missing, and the offsets below would then point at
  // unrelated lines.
  ASSERT_GT(deposits, 0);
  // Entradas and saídas print as empty lines after their toasts.
  EXPECT_EQ(lines.mid(deposits + 4, 2), (QStringList{QString(), QString()}));
  // Just the two bad figures raise toasts; dropping emoji or control bytes from names does so
  // silently. The toast quotes the label as Entradas, in its original case, unlike the capitals on
  // paper.
  ASSERT_EQ(document.errorToasts.size(), 2);
  EXPECT_TRUE(
      document.errorToasts[0].startsWith(QStringLiteral("NAO FOI POSSIVEL IMPRIMIR Entradas\n ")))
      << document.errorToasts[0].toStdString();
  // The control bytes vanish without leaving a space, unlike the tab and line break, while the
  // printable @, V and 0 remain. The second space is left over from the dropped emoji.
  EXPECT_TRUE(lines.contains(valueLine("PIX@V0  (2)", money("10,00"), 32)));
  EXPECT_TRUE(lines.contains(valueLine(" (1)", money("5,00"), 32)));
  // The control bytes of the name never reach the printer as commands.
  EXPECT_EQ(document.bytes.count(QByteArray("\x1d\x56", 2)), 1);
}

TEST(CashReport, ASummaryWithMissingOrUnreadableFiguresPrintsZeros) {
  Portuguese l10n;
  // Mixes the ways a reply can be wrong: text for a number, null, the text "NaN", text where an
  // object belongs, and a payment method with no fields.
  const std::optional<zunaro::Json> reply = zunaro::parseJson(
      std::string_view(R"({"cash_sales":"muito","other_sales":null,"total_received":"NaN",)"
                       R"("fees":"nenhuma","payment_methods":[{"count":"dois"},{}]})"));
  ASSERT_TRUE(reply);
  const PrintDocument document = ReportPrintouts::generateCashRegisterReport(
      QStringLiteral("Demo"), paper(32), std::nullopt, CashRegisterSummary::fromMap(*reply),
      QStringLiteral("Maria"), reportContext());
  expectReportFrame(document);
  // Unreadable values become zero while the reply is parsed, so the printing code sees ordinary
  // figures and raises no toast. A NaN that is already a double, as in the test before, does raise
  // one.
  EXPECT_TRUE(document.errorToasts.isEmpty()) << document.errorToasts.join(u'|').toStdString();
  const QStringList lines = linesOf(document);
  EXPECT_TRUE(lines.contains(valueLine("TOTAL VENDIDO", money("0,00"), 32)));
  EXPECT_TRUE(lines.contains(valueLine("TOTAL RECEBIDO", money("0,00"), 32)));
  EXPECT_FALSE(lines.contains(QStringLiteral("TAXAS E DESCONTOS")));
  // A method without name or count still gets a line, made of an empty name and a zero count.
  EXPECT_TRUE(lines.contains(valueLine(" (0)", money("0,00"), 32)));
}

TEST(CashReport, ProfileWithoutCp1252FailsTheDocumentWithItsToast) {
  Portuguese l10n;
  // The last argument replaces the printer's code tables with one that offers CP437 alone. Without
  // the table the report text needs, nothing is sent at all, and the single toast names no line
  // because the whole document failed.
  const PrintDocument document = ReportPrintouts::generateCashRegisterReport(
      QStringLiteral("Demo"), paper(48), closedShift(), fullSummary(), QStringLiteral("Maria"),
      reportContext(), zunaro::PosCodeTables{{QStringLiteral("CP437"), 0}});
  EXPECT_TRUE(document.bytes.isEmpty());
  ASSERT_EQ(document.errorToasts.size(), 1);
  EXPECT_TRUE(document.errorToasts[0].startsWith(QStringLiteral("NAO FOI POSSIVEL IMPRIMIR\n ")));
}

// ---- report printouts ------------------------------------------------------

QVariantMap bestSeller(const QVariant& name, const QVariant& amount, const QVariant& value) {
  // Cells are QVariants so that tests can put in the wrong type. An invalid QVariant leaves its
  // key out, which is different from a key with a bad value: a missing cell prints a default, a
  // wrong type fails the document.
  QVariantMap row;
  if (name.isValid()) row.insert(QStringLiteral("name"), name);
  if (amount.isValid()) row.insert(QStringLiteral("amount"), amount);
  if (value.isValid()) row.insert(QStringLiteral("value"), value);
  return row;
}

// The heading the row reports share. It fits only tests that print as Maria for Restaurante
// Demonstração, as the names are fixed here.
QStringList headOf(const char* title) {
  return {QStringLiteral("RESTAURANTE DEMONSTRACAO"), QString::fromUtf8(title), QString(),
          QStringLiteral("DATA: 15/12/2026 20:30:05"), QStringLiteral("USUARIO: MARIA")};
}

TEST(ReportPrintoutBestSellers, EveryLineOnBothPapers) {
  Portuguese l10n;
  // Covers a row that fits, a long name with a fractional amount, and a row without a name. The
  // amounts add up to 6.5 and the values to 1279.5, the totals handed to the report below.
  const ReportPrintouts::Rows rows{
      bestSeller(QStringLiteral("Pizza grande"), 3.0, 45.0),
      bestSeller(QStringLiteral("Refrigerante lata 350ml gelado"), 2.5, 1234.5),
      bestSeller(QVariant(), 1, 0),
  };
  for (const int width : {48, 32}) {
    SCOPED_TRACE(width);
    const PrintDocument document = ReportPrintouts::generateBestSellerReport(
        QStringLiteral("Restaurante Demonstração"), paper(width), rows, QStringLiteral("Maria"),
        6.5, 1279.5, reportContext());
    expectReportFrame(document);
    EXPECT_TRUE(document.errorToasts.isEmpty());
    QStringList expected = headOf("PRODUTOS MAIS VENDIDOS");
    // The column heading fills the paper: QTD and VALOR with their spaces take 18 columns, so the
    // name column gets 30 of 48 or 14 of 32.
    expected += {QString(),
                 rule(width),
                 QString(),
                 QStringLiteral("PRODUTO").leftJustified(width == 48 ? 30 : 14) +
                     QStringLiteral("   QTD       VALOR"),
                 rule(width),
                 QString()};
    expected += dotted(QStringLiteral("PIZZA GRANDE"), QStringLiteral("..3..R$ 45,00"), width);
    // The amount 2.5 is printed as 3. The tail ..3..R$ 1234,50 takes 15 columns: on 80 mm paper
    // that leaves 33 for the 30-letter name, on 58 mm only 17, so 14 letters and "..." remain.
    expected += width == 48 ? dotted(QStringLiteral("REFRIGERANTE LATA 350ML GELADO"),
                                     QStringLiteral("..3..R$ 1234,50"), 48)
                            : QStringLiteral("REFRIGERANTE L.....3..R$ 1234,50");
    expected += dotted(QString(), QStringLiteral("..1..R$ 0,00"), width);
    // The first total is the number of rows, the nameless one included. The second is the 6.5
    // passed in, rounded to 7.
    expected += {QString(),
                 rule(width),
                 QString(),
                 QStringLiteral("TOTAL"),
                 valueLine("TOTAL DE PRODUTOS", QStringLiteral("3"), width),
                 valueLine("QUANTIDADE TOTAL", QStringLiteral("7"), width),
                 valueLine("VALOR TOTAL", money("1279,50"), width),
                 QString()};
    expectLines(linesOf(document), expected + QStringList(5, QString()));
  }
}

TEST(ReportPrintoutBestSellers, NineLetterProductOn58mm) {
  // The tail takes 13 of the 32 columns, so the 9 letters are followed by 10 filling dots to reach
  // the room of 19.
  const QString row =
      ReportPrintouts::formatSingleLineBestSeller(32, false, QStringLiteral("Calabresa"), 3, 45);
  EXPECT_EQ(row, QStringLiteral("CALABRESA..........") + QStringLiteral("..3") +
                     QStringLiteral("..R$ 45,00"));
  EXPECT_EQ(row.size(), 32);
}

struct WrapCase {
  const char* name;
  int width;
  bool wrap;
  int nameLength;
  QStringList expected;  // built from a name of letters A, B, C...
};

// Running through the alphabet, instead of repeating one letter, makes a cut or wrap at the wrong
// place change the text and not just its length.
QString letters(int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += QChar(u'A' + i % 26);
  return text;
}

TEST(ReportPrintoutBestSellers, LongNamesWrapOrAreCut) {
  // Amount 3 and R$ 45,00 take 13 characters: a room of 35 on 80 mm paper
  // and of 19 on 58 mm paper.
  const QString tail = QStringLiteral("..3..R$ 45,00");
  const QString sixty = letters(60);
  // A name wraps only when it is longer than a full line, not merely longer than its room. That is
  // why 45 letters at width 48 are cut to 32 plus "..." even with wrapping on. After a wrap the
  // rest obeys the cut rule: of 100 letters 48 go on their own line, and the remaining 52 exceed
  // the room of 35.
  const std::vector<WrapCase> cases{
      {"80mm wrap: 60 letters give 48, then the 12 left on the row",
       48,
       true,
       60,
       {sixty.left(48), sixty.mid(48).leftJustified(35, u'.') + tail}},
      {"80mm wrap: 45 letters are cut without an own line",
       48,
       true,
       45,
       {letters(32) + QStringLiteral("...") + tail}},
      {"80mm wrap: 100 letters, own line then a cut rest",
       48,
       true,
       100,
       {letters(100).left(48), letters(100).mid(48, 32) + QStringLiteral("...") + tail}},
      {"80mm cut: 60 letters on one line",
       48,
       false,
       60,
       {letters(32) + QStringLiteral("...") + tail}},
      {"58mm cut: exactly the room is kept", 32, false, 19, {letters(19) + tail}},
      {"58mm cut: one more is cut", 32, false, 20, {letters(16) + QStringLiteral("...") + tail}},
      {"58mm wrap: 40 letters",
       32,
       true,
       40,
       {letters(32), letters(40).mid(32).leftJustified(19, u'.') + tail}},
  };
  for (const WrapCase& row : cases) {
    SCOPED_TRACE(row.name);
    const QString result = ReportPrintouts::formatSingleLineBestSeller(
        row.width, row.wrap, letters(row.nameLength), 3, 45);
    // A wrapped name comes back as one string with a line break in it, so splitting gives the
    // printed lines.
    EXPECT_EQ(result.split(u'\n'), row.expected);
    EXPECT_EQ(result.split(u'\n').last().size(), row.width);
  }
}

TEST(ReportPrintoutLowStock, EveryLineAndStockTexts) {
  Portuguese l10n;
  // The stocks cover a whole number, a fraction, a negative value on a name of 40 letters, and an
  // empty map, which prints as no name and a stock of 0.
  ReportPrintouts::Rows rows;
  rows << QVariantMap{{QStringLiteral("name"), QStringLiteral("Água mineral")},
                      {QStringLiteral("stock"), 3.0}}
       << QVariantMap{{QStringLiteral("name"), QStringLiteral("Queijo")},
                      {QStringLiteral("stock"), 0.5}}
       << QVariantMap{{QStringLiteral("name"), letters(40)}, {QStringLiteral("stock"), -2}}
       << QVariantMap{};
  for (const bool wrap : {false, true}) {
    SCOPED_TRACE(wrap);
    const PrintDocument document = ReportPrintouts::generateLowStockReport(
        QStringLiteral("Restaurante Demonstração"), paper(32), rows, QStringLiteral("Maria"),
        reportContext(wrap));
    expectReportFrame(document);
    QStringList expected = headOf("ESTOQUE BAIXO");
    // The stock column needs just 6 characters, so the name column gets 26 of the 32, against 14
    // in the best-seller report.
    expected += {QString(),
                 rule(32),
                 QString(),
                 QStringLiteral("PRODUTO").leftJustified(26) + QStringLiteral("   QTD"),
                 rule(32),
                 QString(),
                 dotted(QStringLiteral("AGUA MINERAL"), QStringLiteral("..3"), 32),
                 dotted(QStringLiteral("QUEIJO"), QStringLiteral("..0.5"), 32)};
    if (wrap) {
      // 40 letters are more than the 32 of a line, so the first 32 stand alone and the last 8
      // share the row with the stock.
      expected += {letters(32), dotted(letters(40).mid(32), QStringLiteral("..-2"), 32)};
    } else {
      // The tail ..-2 takes 4 columns and leaves 28: 25 letters and "...".
      expected += letters(25) + QStringLiteral("...") + QStringLiteral("..-2");
    }
    expected += {dotted(QString(), QStringLiteral("..0"), 32),
                 QString(),
                 rule(32),
                 QString(),
                 valueLine("TOTAL DE PRODUTOS", QStringLiteral("4"), 32),
                 QString()};
    expectLines(linesOf(document), expected + QStringList(5, QString()));
  }
  // Stock keeps its decimals and uses a point, unlike the best-seller amount, which is rounded to
  // a whole number, and unlike money, which uses a comma.
  EXPECT_EQ(ReportPrintouts::formatSingleLineStock(48, false, QStringLiteral("X"), 2.25),
            dotted(QStringLiteral("X"), QStringLiteral("..2.25"), 48));
}

TEST(ReportPrintoutPayments, EveryLineWithThePercentualLine) {
  Portuguese l10n;
  ReportPrintouts::Rows rows;
  // The two rows agree with the totals passed below: 7 + 1 = 8 payments and 87.5 + 12.5 = 100. The
  // second has no name, to bring out the replacement text.
  rows << QVariantMap{{QStringLiteral("name"), QStringLiteral("Crédito")},
                      {QStringLiteral("value"), 87.5},
                      {QStringLiteral("count"), 7},
                      {QStringLiteral("percentage"), 87.5}}
       << QVariantMap{{QStringLiteral("value"), 12.5},
                      {QStringLiteral("count"), 1},
                      {QStringLiteral("percentage"), 12.5}};
  for (const int width : {48, 32}) {
    SCOPED_TRACE(width);
    // Here the rows come before the printer, the other way round from the other row reports.
    const PrintDocument document = ReportPrintouts::generatePaymentPerMethodReport(
        QStringLiteral("Restaurante Demonstração"), rows, paper(width), 8, QStringLiteral("Maria"),
        100, reportContext());
    expectReportFrame(document);
    QStringList expected = headOf("TOTAL POR FORMA DE PAGAMENTO");
    expected += {QString(),
                 rule(width, u'='),
                 QString(),
                 QStringLiteral("TOTAL"),
                 QString(),
                 valueLine("PAGAMENTOS", QStringLiteral("8"), width),
                 valueLine("VALOR BRUTO", money("100,00"), width),
                 QString(),
                 rule(width, u'='),
                 QString(),
                 QStringLiteral("FORMAS DE PAGAMENTO"),
                 QString()};
    // The word Percentual is expected in mixed case, though the labels around it are in capitals.
    // A blank line closes the block of a method.
    expected += {QStringLiteral("CREDITO"), valueLine("VALOR", money("87,50"), width),
                 valueLine("QUANTIDADE", QStringLiteral("7"), width),
                 valueLine("Percentual", QStringLiteral("87,50%"), width), QString()};
    // A method without a name gets a text of its own, where a nameless product row just starts
    // with dots.
    expected += {QStringLiteral("METODO NAO INFORMADO"), valueLine("VALOR", money("12,50"), width),
                 valueLine("QUANTIDADE", QStringLiteral("1"), width),
                 valueLine("Percentual", QStringLiteral("12,50%"), width), QString()};
    expected += {rule(width), QString()};
    expectLines(linesOf(document), expected + QStringList(5, QString()));
  }
}

// The totals agree: 1400 paid + 100 pending = 1500, and delivery 300 + withdrawal 200 + local 400
// + fixed table 600 = 1500 as well. Differing amounts make a swapped pair of lines show up.
SalesReportFigures salesFigures() {
  SalesReportFigures figures;
  figures.valueTotal = 1500;
  figures.paidValue = 1400;
  figures.pendingValue = 100;
  figures.discount = 20;
  figures.valueService = 60;
  figures.taxMachineValue = 12.3;
  // This and the online fee are zero on purpose: the sales report prints its zero lines, where the
  // cash report would leave them out.
  figures.taxCustomerValue = 0;
  figures.onlineFeesValue = 0;
  figures.couvertValue = 30;
  figures.deliveryTax = 8;
  figures.deliveryValue = 300;
  figures.withdrawalValue = 200;
  figures.localValue = 400;
  figures.fixedTableValue = 600;
  figures.totalOrders = 42;
  return figures;
}

TEST(ReportPrintoutSales, EveryLineAndThePendingOnlineFees) {
  Portuguese l10n;
  for (const bool pending : {false, true}) {
    for (const int width : {48, 32}) {
      SCOPED_TRACE(testing::Message() << "pending " << pending << " width " << width);
      SalesReportFigures figures = salesFigures();
      figures.hasPendingOnlineFees = pending;
      const PrintDocument document = ReportPrintouts::generateSalesReport(
          QStringLiteral("Restaurante Demonstração"), paper(width), QStringLiteral("Maria"),
          figures, reportContext());
      expectReportFrame(document);
      // Checks the raw bytes: the dash must leave as the single Windows-1252 byte 0x97, not as
      // UTF-8. The parts fill the line: 12 letters, width - 14 dots, one more dot and the dash.
      const QByteArray onlineLine =
          QByteArray("TAXAS ONLINE") + QByteArray(width - 14, '.') + QByteArray(".\x97\n", 3);
      EXPECT_EQ(document.bytes.contains(onlineLine), pending);
      QStringList expected = headOf("RELATORIO DE VENDAS");
      expected += {QString(),
                   rule(width),
                   QString(),
                   QStringLiteral("TOTAL"),
                   QString(),
                   valueLine("VALOR BRUTO", money("1500,00"), width),
                   valueLine("VALOR PAGO", money("1400,00"), width),
                   QString(),
                   valueLine("PEDIDOS", QStringLiteral("42"), width),
                   valueLine("VALOR EM ABERTO", money("100,00"), width),
                   QString(),
                   rule(width),
                   QString(),
                   QStringLiteral("DESCONTOS E TAXAS"),
                   QString(),
                   valueLine("DESCONTOS", money("20,00"), width),
                   valueLine("TAXA MAQUININHA", money("12,30"), width),
                   valueLine("TAXA PAGA CLIENTE", money("0,00"), width)};
      // While fees are pending a dash replaces the figure, although the stored value is 0, so the
      // reader does not take it for a final zero. The dash has one dot of its own in front, hence
      // the padding to width - 2.
      expected += pending ? QStringLiteral("TAXAS ONLINE").leftJustified(width - 2, u'.') +
                                QStringLiteral(".—")
                          : valueLine("TAXAS ONLINE", money("0,00"), width);
      expected += {valueLine("PORCENTAGEM DO SERVICO", money("60,00"), width),
                   valueLine("COUVERT ARTISTICO", money("30,00"), width),
                   QString(),
                   rule(width),
                   QString(),
                   QStringLiteral("TIPOS DE ATENDIMENTO"),
                   QString(),
                   valueLine("VALOR DELIVERY", money("300,00"), width),
                   valueLine("VALOR RETIRADA", money("200,00"), width),
                   valueLine("MESA FIXA", money("600,00"), width),
                   valueLine("VALOR CONSUMO LOCAL", money("400,00"), width),
                   valueLine("VALOR DO FRETE", money("8,00"), width),
                   QString(),
                   rule(width),
                   QString()};
      expectLines(linesOf(document), expected + QStringList(5, QString()));
    }
  }
}

TEST(ReportPrintoutGuards, RowsOfTheWrongKindFailTheDocument) {
  Portuguese l10n;
  // Types are not converted: even the text "3", which reads as a number, is refused. A wrong type
  // fails the whole document, while a number that cannot be printed costs just its line.
  const std::vector<std::pair<const char*, ReportPrintouts::Rows>> cases{
      {"amount as text", {bestSeller(QStringLiteral("Pizza"), QStringLiteral("3"), 45)}},
      {"name as number", {bestSeller(42, 3, 45)}},
      {"value as a list", {bestSeller(QStringLiteral("Pizza"), 3, QVariantList{1})}},
  };
  for (const auto& [name, rows] : cases) {
    SCOPED_TRACE(name);
    const PrintDocument document = ReportPrintouts::generateBestSellerReport(
        QStringLiteral("Demo"), paper(48), rows, QStringLiteral("Maria"), 3, 45, reportContext());
    EXPECT_TRUE(document.bytes.isEmpty());
    ASSERT_EQ(document.errorToasts.size(), 1);
    EXPECT_TRUE(document.errorToasts[0].startsWith(QStringLiteral("NAO FOI POSSIVEL IMPRIMIR\n ")));
  }
}

TEST(ReportPrintoutGuards, BadFiguresInARowPrintAnEmptyLine) {
  Portuguese l10n;
  // Infinity as an amount and 1e200 as a value are of the right type but not printable. The good
  // third row shows that printing goes on after them.
  const ReportPrintouts::Rows rows{
      bestSeller(QStringLiteral("Pizza"), std::numeric_limits<double>::infinity(), 45),
      bestSeller(QStringLiteral("Suco"), 1, 1e200),
      bestSeller(QStringLiteral("Água"), 1, 4),
  };
  const PrintDocument document = ReportPrintouts::generateBestSellerReport(
      QStringLiteral("Demo"), paper(32), rows, QStringLiteral("Maria"),
      std::numeric_limits<double>::quiet_NaN(), 49, reportContext());
  expectReportFrame(document);
  const QStringList lines = linesOf(document);
  // Steps from the column heading over itself, the rule and the blank line to the first product
  // row.
  const int first = int(lines.indexOf(QStringLiteral("PRODUTO").leftJustified(14) +
                                      QStringLiteral("   QTD       VALOR"))) +
                    3;
  EXPECT_EQ(lines.mid(first, 3),
            (QStringList{QString(), QString(),
                         dotted(QStringLiteral("AGUA"), QStringLiteral("..1..R$ 4,00"), 32)}));
  // Two toasts come from the rows and the third from the NaN quantity total.
  ASSERT_EQ(document.errorToasts.size(), 3);
  EXPECT_TRUE(
      document.errorToasts[0].startsWith(QStringLiteral("NAO FOI POSSIVEL IMPRIMIR Pizza\n ")));
  EXPECT_TRUE(
      document.errorToasts[1].startsWith(QStringLiteral("NAO FOI POSSIVEL IMPRIMIR Suco\n ")));
  // A bad total keeps its label and dots and loses just the figure, whereas a bad product row
  // becomes an entirely empty line.
  EXPECT_TRUE(lines.contains(valueLine("QUANTIDADE TOTAL", QString(), 32)));
}

}  // namespace
}  // namespace order_documents_test
