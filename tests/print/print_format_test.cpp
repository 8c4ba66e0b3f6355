// The frame every order document shares and its line formatters.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "order_documents_support.h"
#include "models/configuration.h"
#include "models/order.h"
#include "models/printer.h"
#include "support/esc_pos_decoder.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/print/cp1252.h"
#include "utils/print/esc_pos.h"
#include "utils/print/order_print_format.h"
#include "utils/print/order_documents.h"
#include "utils/print/print_text.h"
#include "utils/text_to_print.h"

namespace print_format_test {
namespace {

using zunaro::Configuration;
using zunaro::OrderPrintFormat;
using zunaro::PosAlign;
using zunaro::PrintContext;
using zunaro::Printer;
using Kind = testing_support::EscPosEvent::Kind;

using order_documents_test::Portuguese;

// Lets expected bytes be written in groups, one per printer command: "1b40 1b7410" becomes the
// five bytes 1b 40 1b 74 10.
QByteArray hex(const char* text) {
  return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QString dots(int n) {
  return QString(n, u'.');
}

// Sets nothing but the currency symbol, which is enough for the line formatters. Whole documents
// go through signedIn, which adds a company and a user to this context.
PrintContext realContext(const QString& symbol = QStringLiteral("R$")) {
  PrintContext context;
  Configuration config;
  config.currencySymbol = symbol;
  context.configuration = config;
  return context;
}

// One font value goes to both the body and the kitchen setting, so the same printer serves receipt
// and kitchen rows. The company name size and the cutter flag keep their defaults; tests that
// depend on the cutter set it themselves or count on it being on.
Printer printerSized(const QString& size, const QString& font = QStringLiteral("small")) {
  Printer printer;
  printer.printerType = QStringLiteral("network");
  printer.printerName = QStringLiteral("Caixa");
  printer.printerSize = size;
  printer.printerFontSize = font;
  printer.printerFontSizeKitchen = font;
  return printer;
}

// The width in characters is 48 for 80mm paper and 32 for everything else, divided by the style's
// width factor: big on 80mm gives 48 / 2 = 24, big on 58mm gives 32 / 2 = 16. An unrecognised size
// such as "80 mm" keeps its own text as the model, yet is laid out at 32. Only an empty size is
// replaced, by "58mm".
TEST(PrintFormatPaper, OnlyTheExactText80mmIs80mmPaper) {
  struct Case {
    const char* name;
    QString size;
    QString font;
    QString model;
    int width;
  } cases[] = {
      {"empty", {}, QStringLiteral("small"), QStringLiteral("58mm"), 32},
      {"58mm", QStringLiteral("58mm"), QStringLiteral("small"), QStringLiteral("58mm"), 32},
      {"80mm", QStringLiteral("80mm"), QStringLiteral("small"), QStringLiteral("80mm"), 48},
      {"80 mm with a space", QStringLiteral("80 mm"), {}, QStringLiteral("80 mm"), 32},
      {"upper case", QStringLiteral("80MM"), {}, QStringLiteral("80MM"), 32},
      {"medium doubles the height only", QStringLiteral("80mm"), QStringLiteral("medium"),
       QStringLiteral("80mm"), 48},
      {"big doubles the width on 80mm", QStringLiteral("80mm"), QStringLiteral("big"),
       QStringLiteral("80mm"), 24},
      {"big doubles the width on 58mm", QStringLiteral("58mm"), QStringLiteral("big"),
       QStringLiteral("58mm"), 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Printer printer = printerSized(c.size, c.font);
    EXPECT_EQ(OrderPrintFormat::printModel(printer), c.model);
    EXPECT_EQ(OrderPrintFormat::lineSize(OrderPrintFormat::getFontSize(printer),
                                         OrderPrintFormat::is80mm(printer)),
              c.width);
  }
}

// The body and the company name read the same words differently. For the body, big widens without
// raising the height, and an empty or unknown value means normal size. For the company name, big
// doubles both directions, and so does an empty or unknown value.
TEST(PrintFormatStyles, FontSizesPickHeightAndWidth) {
  struct Case {
    QString value;
    int bodyHeight, bodyWidth, nameHeight, nameWidth;
  } cases[] = {
      {QStringLiteral("small"), 1, 1, 1, 1}, {QStringLiteral("medium"), 2, 1, 2, 1},
      {QStringLiteral("big"), 1, 2, 2, 2},   {QString(), 1, 1, 2, 2},
      {QStringLiteral("huge"), 1, 1, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toStdString());
    Printer printer;
    printer.printerFontSize = c.value;
    printer.printerFontSizeKitchen = c.value;
    printer.printerFontSizeCompanyName = c.value;
    for (const auto& style :
         {OrderPrintFormat::getFontSize(printer), OrderPrintFormat::getFontSizeKitchen(printer)}) {
      EXPECT_EQ(style.height, c.bodyHeight);
      EXPECT_EQ(style.width, c.bodyWidth);
      EXPECT_FALSE(style.bold);
      EXPECT_EQ(style.align, PosAlign::left);
      // Body styles leave the font unset, while the company name asks for font A explicitly.
      EXPECT_FALSE(style.font.has_value());
    }
    const auto name = OrderPrintFormat::getFontSizeCompanyName(printer);
    EXPECT_EQ(name.height, c.nameHeight);
    EXPECT_EQ(name.width, c.nameWidth);
    EXPECT_TRUE(name.bold);
    EXPECT_EQ(name.align, PosAlign::center);
    EXPECT_EQ(name.font, zunaro::PosFontType::fontA);
  }
  // Guards against one setting leaking into the other: with only the kitchen size set to big, the
  // receipt body must stay at width 1.
  Printer kitchenOnly;
  kitchenOnly.printerFontSizeKitchen = QStringLiteral("big");
  EXPECT_EQ(OrderPrintFormat::getFontSize(kitchenOnly).width, 1);
  EXPECT_EQ(OrderPrintFormat::getFontSizeKitchen(kitchenOnly).width, 2);
}

// Two rows of 64 hex digits make 64 zero bytes, and the commands after them add 19 more, giving
// the 83 bytes checked below. The reset command 1b40 comes before the alignment, bold, size, font
// and code table commands, since a reset would undo them.
const char* const kOpening =
    "0000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000"
    "1b40 1b40 1b6100 1b4500 1d2100 1b4d00 1b7410";

// Pins the exact bytes around every document, then the failure path. After cutting or feeding, the
// closing resets the printer and selects the code table and plain style again, so the next job
// starts from a known state whichever branch ran.
TEST(PrintFormatFrame, OpeningAndClosingBytes) {
  zunaro::EscPos pos;
  ASSERT_TRUE(OrderPrintFormat::_initPrinter(pos));
  EXPECT_EQ(pos.bytes().size(), 83);
  // Both sides are compared as spaced hex, so a mismatch prints readable bytes.
  EXPECT_EQ(pos.bytes().toHex(' '), hex(kOpening).toHex(' '));

  struct Case {
    const char* name;
    bool autoCut;
    const char* bytes;
  } cases[] = {
      {"automatic cutter", true, "0a0a0a0a0a 1d5630 1b40 1b7410 1b6100 1b4500 1d2100 1b4d00"},
      {"no cutter: feed 2", false, "1b6402 1b40 1b7410 1b6100 1b4500 1d2100 1b4d00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::EscPos closing;
    ASSERT_TRUE(OrderPrintFormat::_initPrinter(closing));
    // Remembers where the opening ends, so that mid(opened) below holds only what _cutOrFeed
    // appended.
    const qsizetype opened = closing.bytes().size();
    Printer printer = printerSized(QStringLiteral("80mm"));
    printer.hasAutoCut = c.autoCut;
    OrderPrintFormat::_cutOrFeed(closing, printer);
    EXPECT_EQ(closing.bytes().mid(opened).toHex(' '), hex(c.bytes).toHex(' '));
  }

  // A profile listing only CP437 cannot encode the layout's text. _initPrinter must then return
  // false and put a reason in the optional second argument, which the first call in this test
  // leaves out.
  zunaro::EscPos withoutCp1252(zunaro::PosCodeTables{{QStringLiteral("CP437"), 0}});
  QString failure;
  EXPECT_FALSE(OrderPrintFormat::_initPrinter(withoutCp1252, &failure));
  EXPECT_FALSE(failure.isEmpty());
}

// The line is already formatted by the time a row exists: the formatter runs inside the table's
// initialiser and writes its failures to a separate list. The last field is the number of failures
// expected there, zero unless a row says otherwise.
struct LineCase {
  const char* name;
  QString line;
  QString expected;
  int errors{0};
};

// Rows and failure lists are paired by position, so row i must have been given &errors[i], and the
// list needs at least as many entries as there are rows. When adding a row, enlarge the list in
// the calling test as well.
void expectLines(const std::vector<LineCase>& cases, const QList<QStringList>& errors) {
  for (qsizetype i = 0; i < qsizetype(cases.size()); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(cases[i].line, cases[i].expected);
    EXPECT_EQ(errors[i].size(), cases[i].errors) << errors[i].join(u'|').toStdString();
  }
}

// A value line is the cleaned label, filler dots, two fixed dots and the money, adding up to
// exactly the width. For Total at 32: 5 letters + 18 dots + 2 dots + 7 characters of R$10,00 = 32.
// The Portuguese scope is held for the whole test.
TEST(PrintFormatLines, SingleLineValue) {
  Portuguese l10n;
  const PrintContext context = realContext();
  // Sized up front because the rows take addresses of its entries; growing the list while the
  // table is built could leave those pointers dangling.
  QList<QStringList> errors(6);
  // A long label gives way to the money: 20 letters + "..." + 9 characters of "..R$10,00" = 32.
  // The control row expects ADB C because only ESC and 05 vanish: the 64 after ESC is an ordinary
  // letter d, and the tab turns into a space. Its literal is split in two because the B would
  // otherwise be read as another hex digit of \x05.
  const std::vector<LineCase> cases{
      {"5 letters and a 7-character amount at width 32",
       OrderPrintFormat::formatSingleLineValue(QStringLiteral("Total"), 32, 10, context,
                                               &errors[0]),
       QStringLiteral("TOTAL") + dots(18) + QStringLiteral("..R$10,00")},
      {"a long label is cut with an ellipsis and fills the width",
       OrderPrintFormat::formatSingleLineValue(QStringLiteral("Taxa de serviço do garçom e mais"),
                                               32, 10, context, &errors[1]),
       QStringLiteral("TAXA DE SERVICO DO G...") + QStringLiteral("..R$10,00")},
      {"grouping in Portuguese",
       OrderPrintFormat::formatSingleLineValue(QStringLiteral("Total"), 32, 1234.5, context,
                                               &errors[2]),
       QStringLiteral("TOTAL") + dots(15) + QStringLiteral("..R$1.234,50")},
      {"money wider than the width minus 5: an empty line and a toast",
       OrderPrintFormat::formatSingleLineValue(QStringLiteral("Total"), 10, 1234567.89, context,
                                               &errors[3]),
       QString(), 1},
      {"the euro symbol is printed as code 128",
       OrderPrintFormat::formatSingleLineValue(QStringLiteral("Total"), 20, 5,
                                               realContext(QStringLiteral("€")), &errors[4]),
       QStringLiteral("TOTAL") + dots(8) + QStringLiteral("..") + QChar(0x80) +
           QStringLiteral("5,00")},
      {"control characters in a label never reach the paper",
       OrderPrintFormat::formatSingleLineValue(QStringLiteral("A\x1b\x64\x05"
                                                              "B\tC"),
                                               20, 5, context, &errors[5]),
       QStringLiteral("ADB C") + dots(7) + QStringLiteral("..R$5,00")},
  };
  expectLines(cases, errors);
  // The message quotes the label as it was passed in, "Total", not in the upper case form used on
  // paper, and puts the reason on the next line.
  EXPECT_TRUE(errors[3][0].startsWith(QStringLiteral("NAO FOI POSSIVEL IMPRIMIR Total\n ")))
      << errors[3][0].toStdString();
}

// The quantity and one space come first, and the name gets what is left. "2x " takes 3 of 10
// characters, so Coca-Cola lata is cut to the 7 of COCA-CO, without the ellipsis that value and
// product lines use. A quantity of 10 needs 3 characters for "10x" alone, so at width 2 the result
// is an empty line and one failure.
TEST(PrintFormatLines, SingleLineName) {
  // With this flag the width is ignored altogether: the expected line has 17 characters although
  // the width passed is 10. The other rows pass a null configuration, which must behave as if the
  // flag were off.
  Configuration full;
  full.printFullProductName = true;
  QList<QStringList> errors(9);
  const std::vector<LineCase> cases{
      {"quantity and a cut without an ellipsis",
       OrderPrintFormat::formatSingleLineName(2, nullptr, QStringLiteral("Coca-Cola lata"), 10,
                                              &errors[0]),
       QStringLiteral("2x COCA-CO")},
      {"without a quantity the line begins with a space",
       OrderPrintFormat::formatSingleLineName(std::nullopt, nullptr, QStringLiteral("Água"), 3,
                                              &errors[1]),
       QStringLiteral(" AG")},
      {"a fractional quantity",
       OrderPrintFormat::formatSingleLineName(1.5, nullptr, QStringLiteral("Pão"), 20, &errors[2]),
       QStringLiteral("1,5x PAO")},
      {"full names are never cut",
       OrderPrintFormat::formatSingleLineName(2, &full, QStringLiteral("Coca-Cola lata"), 10,
                                              &errors[3]),
       QStringLiteral("2x COCA-COLA LATA")},
      {"no room at all",
       OrderPrintFormat::formatSingleLineName(10, nullptr, QStringLiteral("Pão"), 2, &errors[4]),
       QString(), 1},
      {"an emoji-only name prints nothing after the quantity",
       OrderPrintFormat::formatSingleLineName(1, nullptr, QString::fromUtf8("🍔🍟"), 20, &errors[5]),
       QStringLiteral("1x ")},
      // The space is part of the line: a text as long as the room is cut by
      // one, so the line is never wider than the width.
      {"a text as long as the room after the quantity",
       OrderPrintFormat::formatSingleLineName(2, nullptr, QStringLiteral("Coca-Cola"), 11,
                                              &errors[6]),
       QStringLiteral("2x COCA-COL")},
      {"a text as long as the width, without a quantity",
       OrderPrintFormat::formatSingleLineName(std::nullopt, nullptr, QStringLiteral("Água"), 4,
                                              &errors[7]),
       QStringLiteral(" AGU")},
      {"a text one shorter than the room fills the width",
       OrderPrintFormat::formatSingleLineName(2, nullptr, QStringLiteral("Coca-Col"), 11,
                                              &errors[8]),
       QStringLiteral("2x COCA-COL")},
  };
  expectLines(cases, errors);
}

// A product line ends in a dot, the quantity, two dots and the money, and the name with its filler
// takes the rest. Refrigerante at 32: 12 letters + 9 dots + 11 characters of ".2x..R$6,00" = 32.
// The ending is never shortened; if it leaves no room for the name, the line comes back empty with
// one failure, and asking for full names does not change that.
TEST(PrintFormatLines, ProductLine) {
  const PrintContext context = realContext();
  // Switches the printed money from the unit price to quantity times price: 2 x 6 prints R$12,00.
  // The longer amount takes one filler dot away, 8 where the row before has 9. Without the flag,
  // 1.5 x 6 still prints the unit price R$6,00.
  Configuration onlyTotal;
  onlyTotal.printOnlyTotalValue = true;
  Configuration full;
  full.printFullProductName = true;
  // Longer than the 48 characters of the row that uses it, so the name has to wrap: 48 letters on
  // the first line, then 12 letters + 24 dots + 12 characters of ".2x..R$10,00" = 48 on the
  // second. The filler is worked out from the last piece of the name, not from all of it.
  const QString sixty = QStringLiteral("ABCDEFGHIJ").repeated(6);
  QList<QStringList> errors(7);
  const std::vector<LineCase> cases{
      {"unit price",
       OrderPrintFormat::formatProductLine(nullptr, 32, QStringLiteral("Refrigerante"), 2, 6,
                                           context, &errors[0]),
       QStringLiteral("REFRIGERANTE") + dots(9) + QStringLiteral(".2x..R$6,00")},
      {"only the total value",
       OrderPrintFormat::formatProductLine(&onlyTotal, 32, QStringLiteral("Refrigerante"), 2, 6,
                                           context, &errors[1]),
       QStringLiteral("REFRIGERANTE") + dots(8) + QStringLiteral(".2x..R$12,00")},
      {"a fractional quantity",
       OrderPrintFormat::formatProductLine(nullptr, 32, QStringLiteral("Queijo"), 1.5, 6, context,
                                           &errors[2]),
       QStringLiteral("QUEIJO") + dots(13) + QStringLiteral(".1,5x..R$6,00")},
      {"a long name is cut with an ellipsis",
       OrderPrintFormat::formatProductLine(nullptr, 32,
                                           QStringLiteral("Hamburguer artesanal duplo especial"), 2,
                                           6, context, &errors[3]),
       QStringLiteral("HAMBURGUER ARTESAN...") + QStringLiteral(".2x..R$6,00")},
      {"full names wrap at the width",
       OrderPrintFormat::formatProductLine(&full, 48, sixty, 2, 10, context, &errors[4]),
       sixty.left(48) + u'\n' + sixty.mid(48) + dots(24) + QStringLiteral(".2x..R$10,00")},
      {"no room beside a wide price",
       OrderPrintFormat::formatProductLine(nullptr, 10, QStringLiteral("Pizza"), 1, 123456.78,
                                           context, &errors[5]),
       QString(), 1},
      {"no room with full names either",
       OrderPrintFormat::formatProductLine(&full, 10, QStringLiteral("Pizza"), 1, 123456.78,
                                           context, &errors[6]),
       QString(), 1},
  };
  expectLines(cases, errors);
}

// A flavour is a star, the name and dots up to the width, with the amount at the end only when it
// is above 1. Calabresa at 20: 10 characters with the star + 8 dots + "2x" = 20, but ten dots for
// an amount of 1 or 0.5. Unlike the product lines, a fraction is written with a point and two
// decimals, 1.50x. A long name is cut so that four dots still close the line: 12 + 4 = 16.
TEST(PrintFormatLines, Flavor) {
  QList<QStringList> errors(5);
  const std::vector<LineCase> cases{
      {"amount 2", OrderPrintFormat::formatFlavor(QStringLiteral("Calabresa"), 20, 2, &errors[0]),
       QStringLiteral("*CALABRESA") + dots(8) + QStringLiteral("2x")},
      {"amount 1.5 with a point and two decimals",
       OrderPrintFormat::formatFlavor(QStringLiteral("Calabresa"), 20, 1.5, &errors[1]),
       QStringLiteral("*CALABRESA") + dots(5) + QStringLiteral("1.50x")},
      {"amount 1: dots to the width",
       OrderPrintFormat::formatFlavor(QStringLiteral("Calabresa"), 20, 1, &errors[2]),
       QStringLiteral("*CALABRESA") + dots(10)},
      {"amount 0.5: dots to the width",
       OrderPrintFormat::formatFlavor(QStringLiteral("Calabresa"), 20, 0.5, &errors[3]),
       QStringLiteral("*CALABRESA") + dots(10)},
      {"a long flavour is cut",
       OrderPrintFormat::formatFlavor(QStringLiteral("Quatro queijos especiais"), 16, 1,
                                      &errors[4]),
       QStringLiteral("*QUATRO QUEI....")},
  };
  expectLines(cases, errors);
}

// A quick sale prints the same text as an order eaten on the premises. The expected words are the
// Portuguese ones, so the scope must outlive the loop.
TEST(PrintFormatLines, OrderTypeText) {
  Portuguese l10n;
  struct Case {
    zunaro::OrderTypeEnum type;
    QString text;
  } cases[] = {
      {zunaro::OrderTypeEnum::withdrawal, QStringLiteral("RETIRADA")},
      {zunaro::OrderTypeEnum::delivery, QStringLiteral("DELIVERY")},
      {zunaro::OrderTypeEnum::table, QStringLiteral("MESA FIXA")},
      {zunaro::OrderTypeEnum::local, QStringLiteral("CONSUMO LOCAL")},
      {zunaro::OrderTypeEnum::quickSale, QStringLiteral("CONSUMO LOCAL")},
  };
  for (const Case& c : cases) {
    zunaro::Order order;
    order.orderType = c.type;
    EXPECT_EQ(OrderPrintFormat::_getOrderTypeText(order), c.text);
  }
}

// The text of such a line is left open on purpose. What counts is that the formatters return
// normally and give either an empty line or one of exactly the full width, so the layout holds
// even for an amount that is not a number.
TEST(PrintFormatLines, NaNAmountsNeverThrow) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  QStringList errors;
  const QString line = OrderPrintFormat::formatSingleLineValue(QStringLiteral("Total"), 32, nan,
                                                               realContext(), &errors);
  EXPECT_TRUE(line.isEmpty() || line.size() == 32) << line.toStdString();
  // Here the quantity is not a number either, so both the amount text and the price go through
  // formatting in that state.
  const QString product = OrderPrintFormat::formatProductLine(nullptr, 32, QStringLiteral("Pizza"),
                                                              nan, nan, realContext(), &errors);
  EXPECT_TRUE(product.isEmpty() || product.size() == 32) << product.toStdString();
}

// Line breaks and tabs must leave a space, or neighbouring words would run together; other control
// codes disappear without a trace. The euro ends up as code 128, which itself lies in the C1 range
// dropped by another row, so a filter that removed C1 codes after that mapping would lose the
// symbol.
TEST(PrintFormatText, DataTextsAreSanitisedBeforeCleaning) {
  struct Case {
    const char* name;
    QString text;
    QString cleaned;
  } cases[] = {
      {"CR, TAB and LF become spaces", QStringLiteral("a\rb\tc\nd"), QStringLiteral("A B C D")},
      {"ESC, GS, DLE and NUL dropped",
       QStringLiteral("x\x1b") + QChar(0x1d) + QChar(0x10) + QChar(0) + QStringLiteral("y"),
       QStringLiteral("XY")},
      {"C1 controls dropped", QStringLiteral("a") + QChar(0x85) + QChar(0x9b) + QStringLiteral("b"),
       QStringLiteral("AB")},
      {"the euro survives as the layout's own code 128", QStringLiteral("€5"),
       QString(QChar(0x80)) + QStringLiteral("5")},
      {"emoji only", QString::fromUtf8("😀🎉"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zunaro::PrintText::cleaned(c.text), c.cleaned);
  }
}

// ---- whole documents ----------------------------------------------------------

zunaro::Order sampleOrder(const QString& name = QStringLiteral("X-Burguer com bacon duplo")) {
  // Two lines worth 2 x 25 + 1 x 6 = 56, the total that the receipt rows look for as R$56,00.
  // Changing an amount here also changes the number of cuts expected from the tickets. The name
  // parameter lets the hostile text test swap only the first line's name.
  zunaro::Order order;
  order.name = QStringLiteral("Mesa 12");
  zunaro::OrderItem burger;
  burger.id = 1;
  burger.name = name;
  burger.amount = 2;
  burger.value = 25;
  // The burger is explicitly marked as selected; the soda keeps the default value.
  burger.isSelected = true;
  zunaro::OrderItem soda;
  soda.id = 2;
  soda.name = QStringLiteral("Suco");
  soda.amount = 1;
  soda.value = 6;
  order.items = {burger, soda};
  return order;
}

// Adds the company and the user that whole documents are built with. The accented company name
// also makes every document carry text that has to be cleaned.
PrintContext signedIn() {
  PrintContext context = realContext();
  zunaro::Company company;
  company.name = QStringLiteral("Restaurante Demonstração");
  context.company = company;
  zunaro::User user;
  user.name = QStringLiteral("Maria");
  context.user = user;
  return context;
}

enum class Doc { receipt, kitchen, tickets };

// Gives the three generators one signature so that the tests can loop over them. The profile
// defaults to the normal one; only the test of a missing code table passes its own.
zunaro::PrintDocument build(
    Doc doc, const zunaro::Order& order, const Printer& printer, bool onlySelected,
    const PrintContext& context,
    const zunaro::PosCodeTables& profile = zunaro::EscPos::defaultProfile()) {
  switch (doc) {
    case Doc::receipt:
      return zunaro::OrderDocuments::generateReceipt(order, printer, onlySelected, context,
                                                     profile);
    case Doc::kitchen:
      return zunaro::OrderDocuments::generateReceiptKitchen(order, printer, onlySelected, context,
                                                            profile);
    // Leaves the switch instead of returning, so the tickets call closes the function and each
    // path through it returns a document.
    case Doc::tickets:
      break;
  }
  return zunaro::OrderDocuments::generateTickets(order, printer, onlySelected, context, profile);
}

// In the ESC/POS size byte the high four bits hold the width factor minus one and the low four the
// height. 0x10 gives a factor of 2, so 48 / 2 = 24 on 80mm paper, while 0x01 only raises the
// height and keeps 48.
int widthOf(int sizeByte, bool paper80) {
  const int wide = (sizeByte >> 4) + 1;
  return (paper80 ? 48 : 32) / wide;
}

// Each row builds the document from the sample order and decodes its bytes back into lines and
// cuts, so the checks run on what a printer would receive. The rows mix paper, font and cutter,
// because the width limit and the ending depend on them.
TEST(PrintFormatDocuments, EveryDocumentHasTheFrameFitsThePaperAndKeepsOnlyTheMarkedLines) {
  Portuguese l10n;
  struct Case {
    const char* name;
    Doc kind;
    QString size;
    QString font;
    bool autoCut;
  } cases[] = {
      {"receipt 80mm", Doc::receipt, QStringLiteral("80mm"), {}, true},
      {"receipt 58mm big", Doc::receipt, QStringLiteral("58mm"), QStringLiteral("big"), true},
      {"kitchen 58mm without a cutter", Doc::kitchen, QStringLiteral("58mm"),
       QStringLiteral("medium"), false},
      {"tickets 80mm", Doc::tickets, QStringLiteral("80mm"), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Printer printer = printerSized(c.size, c.font);
    printer.hasAutoCut = c.autoCut;
    const auto all = build(c.kind, sampleOrder(), printer, false, signedIn());
    const auto marked = build(c.kind, sampleOrder(), printer, true, signedIn());
    ASSERT_TRUE(all.ok());
    // Each sample line fits at every size in the table, even at the 16 characters of big on 58mm,
    // so a toast here means a formatter has run out of room.
    EXPECT_TRUE(all.errorToasts.isEmpty()) << all.errorToasts.join(u'|').toStdString();
    EXPECT_TRUE(all.bytes.startsWith(hex(kOpening)));
    const auto decoded = testing_support::decodeEscPos(all.bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
    const QString text = decoded.lines().join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("SUCO")));
    // Only the receipt is checked for the order's total.
    if (c.kind == Doc::receipt) {
      EXPECT_TRUE(text.contains(QStringLiteral("R$56,00"))) << text.toStdString();
    }
    EXPECT_FALSE(testing_support::decodeEscPos(marked.bytes)
                     .lines()
                     .join(u'\n')
                     .contains(QStringLiteral("REFRIGERANTE")));
    // The fitted lines (label or name, dots, money) keep to the width of
    // their style; titles and labelled texts print whole and the printer
    // wraps them.
    for (const auto& line : decoded.of(Kind::line)) {
      // Two dots in a row are what identifies a fitted line, since the value and product
      // formatters put them before the money. Lines without them are skipped.
      if (!line.text.contains(QStringLiteral(".."))) continue;
      // The limit comes from the size in force at that line, not from the printer's font setting,
      // because one document mixes sizes, such as the company name and the body.
      EXPECT_LE(line.text.size(), widthOf(line.sizeByte, c.size == QStringLiteral("80mm")))
          << line.text.toStdString();
    }
    // The same two endings that the frame test pins, repeated here to show that a whole document
    // really closes with them and that nothing is appended afterwards.
    const QByteArray ending = c.autoCut ? hex("0a0a0a0a0a 1d5630 1b40 1b7410 1b6100 1b4500 1d2100 "
                                              "1b4d00")
                                        : hex("1b6402 1b40 1b7410 1b6100 1b4500 1d2100 1b4d00");
    EXPECT_TRUE(all.bytes.endsWith(ending));
    // Three cuts for the tickets match the 2 + 1 units of the sample order; the other documents
    // are cut once, at the end. Without a cutter there must be no cut at all.
    EXPECT_EQ(decoded.of(Kind::cut).size(), c.autoCut ? (c.kind == Doc::tickets ? 3u : 1u) : 0u);
  }
}

// The first name contains 1b 64, the feed command, and 1d 56 30, the very bytes the closing uses
// to cut. If a control byte got through, the decoder would fail or report a feed or an extra cut.
// The last two names, emoji and characters outside the code table, must not break the document
// either.
TEST(PrintFormatDocuments, HostileNamesPrintAsTextAndNeverAsCommands) {
  Portuguese l10n;
  const QStringList names{
      QStringLiteral("Pizza\x1b\x64\x09") + QChar(0x1d) + QStringLiteral("V0"),
      QStringLiteral("Suco") + QChar(0x10) + QChar(0x04) + QChar(0) + QStringLiteral("x"),
      QStringLiteral("Bolo") + QChar(0x85) + QChar(0x9b) + QStringLiteral("1"),
      QString::fromUtf8("🍔🍟"),
      QString::fromUtf8("Суп 中文 “aspas”"),
  };
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    for (const auto kind : {Doc::receipt, Doc::kitchen, Doc::tickets}) {
      // The printer keeps its default cutter setting, and the cut counts below rely on that
      // default being on.
      const auto document =
          build(kind, sampleOrder(name), printerSized(QStringLiteral("80mm")), false, signedIn());
      ASSERT_TRUE(document.ok());
      const auto decoded = testing_support::decodeEscPos(document.bytes);
      EXPECT_TRUE(decoded.ok()) << decoded.error.toStdString();
      // Zero is the right count because the closing for a cutter advances the paper with plain
      // line feeds, which do not count as feed events. Any feed found here would therefore have
      // come from a name.
      EXPECT_EQ(decoded.of(Kind::feed).size(), 0u);
      EXPECT_EQ(decoded.of(Kind::cut).size(), kind == Doc::tickets ? 3u : 1u);
    }
  }
}

// When the opening fails, no partial document may reach the printer: the bytes are empty and there
// is a single toast. The two headings differ only in spacing, as the kitchen one has two spaces
// before the line break and the receipt has none.
TEST(PrintFormatDocuments, AProfileWithoutCp1252FailsTheDocumentWithItsToast) {
  Portuguese l10n;
  const zunaro::PosCodeTables withoutCp1252{{QStringLiteral("CP437"), 0}};
  for (const bool kitchen : {false, true}) {
    const auto document =
        build(kitchen ? Doc::kitchen : Doc::receipt, sampleOrder(),
              printerSized(QStringLiteral("80mm")), false, signedIn(), withoutCp1252);
    EXPECT_TRUE(document.bytes.isEmpty());
    // Has to stop the test on a mismatch, because the next check reads the first toast.
    ASSERT_EQ(document.errorToasts.size(), 1);
    EXPECT_TRUE(document.errorToasts[0].startsWith(
        kitchen ? QStringLiteral("NAO FOI POSSIVEL IMPRIMIR  \n ")
                : QStringLiteral("NAO FOI POSSIVEL IMPRIMIR\n ")))
        << document.errorToasts[0].toStdString();
  }
}

// A line that does not fit must not cost the customer the whole receipt: the bytes still come
// back, and the failure reaches the user as a toast through the feedback object. This goes through
// TextToPrint instead of the document builder, so it also covers the step from collected failures
// to toasts.
TEST(PrintFormatDocuments, TextToPrintToastsALineThatDidNotFit) {
  Portuguese l10n;
  testing_support::FakeFeedback feedback;
  zunaro::Order order = sampleOrder();
  order.items[0].value = 1e15;  // a price wider than the 58 mm line
  const QByteArray bytes = testing_support::drive(
      zunaro::TextToPrint(nullptr, &feedback)
          .generateReceipt(order, printerSized(QStringLiteral("58mm")), false));
  EXPECT_FALSE(bytes.isEmpty());
  ASSERT_FALSE(feedback.toasts.empty());
  // Only the beginning is compared, up to the space after the verb, so the check does not depend
  // on which line failed first or on the reason given.
  EXPECT_TRUE(feedback.toasts[0].message.startsWith(QStringLiteral("NAO FOI POSSIVEL IMPRIMIR ")));
}

}  // namespace
}  // namespace print_format_test
