// The kitchen ticket and the per-unit tickets as a printer reads them.
#include <functional>
#include <limits>

#include "order_documents_support.h"

namespace order_documents_test {
namespace {

using zunaro::Configuration;
using zunaro::Order;
using zunaro::OrderDocuments;
using zunaro::OrderItem;
using zunaro::PrintContext;
using zunaro::PrintLocaleEnum;

// The cut command is preceded by five line feeds, which the decoder reports as empty lines.
// Expected texts add this tail wherever a ticket ends in a cut.
QStringList cut() {
  return QStringList(5, QString());
}

TEST(KitchenTicket, EveryPartOfEveryLineAndNoPrice) {
  Portuguese l10n;
  // The third argument limits the ticket to marked lines; false prints by sector. The expected
  // texts show that names arrive in capitals without accents, with a prefix per part: * for
  // flavours, > for options and + for add-ons.
  const auto document =
      OrderDocuments::generateReceiptKitchen(pizzaAndBurger(), printerOf(), false, signedIn());
  EXPECT_TRUE(document.errorToasts.isEmpty()) << document.errorToasts.join(u'|').toStdString();
  expectLines(linesOf(document), QStringList{
                                     QString(),
                                     QString(),
                                     QStringLiteral("RESTAURANTE DEMONSTRACAO"),
                                     QStringLiteral("15/12/2026 20:30:05"),
                                     QString(),
                                     QStringLiteral("MESA 12"),
                                     QStringLiteral("MESA FIXA"),
                                     QString(),
                                     QStringLiteral("PRODUTOS"),
                                     QStringLiteral("1x PIZZA MEIO A MEIO"),
                                     QStringLiteral(" *CALABRESA"),
                                     QStringLiteral(" *QUATRO QUEIJOS"),
                                     QStringLiteral(" +BORDA DE CATUPIRY"),
                                     QStringLiteral("2x X-BURGUER"),
                                     QStringLiteral(" >PONTO DA CARNE: AO PONTO"),
                                     QStringLiteral(" >MOLHO: BARBECUE"),
                                     QStringLiteral(" +BACON"),
                                     QStringLiteral("*OBS.: SEM CEBOLA"),
                                 } + cut());
  // Searches the raw bytes, so a price would be found even in a place the decoded lines do not
  // show.
  EXPECT_FALSE(document.bytes.contains("R$"));
  // The order's name in the kitchen style, bold.
  for (const auto& line : decoded(document).of(Kind::line)) {
    // This loop alone would pass if the line were missing; the full comparison above guarantees
    // that it is there.
    if (line.text == QStringLiteral("MESA 12")) {
      EXPECT_TRUE(line.bolded);
    }
  }
}

// A line is left out only when both it and the printer name a specific sector and the two differ.
// No product, no sector or the sector all lets a line through everywhere, and a printer without a
// sector or set to all takes everything. Printing marked lines skips the sector test.
TEST(KitchenTicket, SectorTable) {
  Portuguese l10n;
  const auto line = [](const char* name, std::optional<PrintLocaleEnum> sector, bool product,
                       bool marked = false) {
    OrderItem item;
    item.name = QString::fromLatin1(name);
    item.amount = 1;
    item.isSelected = marked;
    // Without this the item has no product at all, which is a different case from a product with
    // no sector: Avulso covers the first and Pao the second.
    if (product) item.product = productIn(sector);
    return item;
  };
  Order order;
  order.name = QStringLiteral("Mesa 3");
  // Only Caipirinha is marked, and it belongs to the bar. The last case can therefore show it
  // coming out on the kitchen printer.
  order.items = {line("Risoto", PrintLocaleEnum::kitchen, true),
                 line("Caipirinha", PrintLocaleEnum::bar, true, true),
                 line("Pao", std::nullopt, true), line("Avulso", std::nullopt, false),
                 line("Agua", PrintLocaleEnum::all, true)};
  struct Case {
    const char* name;
    std::optional<PrintLocaleEnum> printer;
    bool onlySelected;
    QStringList lines;
  } cases[] = {
      {"kitchen printer",
       PrintLocaleEnum::kitchen,
       false,
       {"1x RISOTO", "1x PAO", "1x AVULSO", "1x AGUA"}},
      {"bar printer",
       PrintLocaleEnum::bar,
       false,
       {"1x CAIPIRINHA", "1x PAO", "1x AVULSO", "1x AGUA"}},
      {"printer without a sector",
       std::nullopt,
       false,
       {"1x RISOTO", "1x CAIPIRINHA", "1x PAO", "1x AVULSO", "1x AGUA"}},
      {"printer for all sectors",
       PrintLocaleEnum::all,
       false,
       {"1x RISOTO", "1x CAIPIRINHA", "1x PAO", "1x AVULSO", "1x AGUA"}},
      {"marked lines whatever their sector", PrintLocaleEnum::kitchen, true, {"1x CAIPIRINHA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::Printer printer = printerOf();
    printer.printLocale = c.printer;
    const QStringList lines =
        linesOf(OrderDocuments::generateReceiptKitchen(order, printer, c.onlySelected, signedIn()));
    const qsizetype products = lines.indexOf(QStringLiteral("PRODUTOS"));
    // indexOf gives -1 when the heading is missing, and the comparison below would then run over
    // the whole ticket and fail with a misleading message.
    ASSERT_GE(products, 0);
    expectLines(lines.mid(products + 1), c.lines + cut());
  }
}

// Neither item in this order goes to the bar, so nothing but the cut's blank lines may follow the
// heading. The ticket is still written and cut exactly once instead of being dropped.
TEST(KitchenTicket, AHeaderOnlyTicketIsStillCut) {
  Portuguese l10n;
  Order order = pizzaAndBurger();
  zunaro::Printer bar = printerOf();
  bar.printLocale = PrintLocaleEnum::bar;
  const auto document = OrderDocuments::generateReceiptKitchen(order, bar, false, signedIn());
  const auto read = decoded(document);
  EXPECT_EQ(read.lines().mid(read.lines().indexOf(QStringLiteral("PRODUTOS")) + 1), cut());
  EXPECT_EQ(read.of(Kind::cut).size(), 1u);
}

TEST(KitchenTicket, HeaderSwitchesWidthsAndAmounts) {
  Portuguese l10n;
  // Longer than any line, so the cut-off point reveals the width in use: 48 characters less "2x "
  // leave 45 of the name, and 24 in double width leave 21.
  const QString sixty = QStringLiteral("ABCDEFGHIJ").repeated(6);
  struct Case {
    const char* name;
    QString font;
    QString kitchenFont;
    // Each case adjusts the configuration and the order separately, then names lines that must be
    // present. Their position and the other lines of the ticket are not checked here.
    std::function<void(Configuration&)> configure;
    std::function<void(Order&)> adjust;
    QStringList present;
    int sizeByte;  // of the line block
  } cases[] = {
      {"a big receipt font does not narrow kitchen lines",
       QStringLiteral("big"),
       QStringLiteral("small"),
       [](Configuration&) {},
       [&](Order& o) { o.items[1].name = sixty; },
       {QStringLiteral("2x ") + sixty.left(45)},
       0},
      {"a big kitchen font: 24 characters in double width",
       QStringLiteral("small"),
       QStringLiteral("big"),
       [](Configuration&) {},
       [&](Order& o) { o.items[1].name = sixty; },
       {QStringLiteral("2x ") + sixty.left(21)},
       0x10},
      {"texts that fill the 24-character room exactly lose a character to the space",
       QStringLiteral("small"),
       QStringLiteral("big"),
       [](Configuration&) {},
       [](Order& o) {
         // The room is reckoned without the space after the count: "2x" and 22 characters make 24,
         // the space makes 25, and the final N falls off. The option below loses its last E to its
         // leading space in the same way.
         o.items[1].name = QStringLiteral("X-Burguer Triplo Bacon");             // "2x" + 22
         o.items[1].options[1].optionName = QStringLiteral("Barbecue picante");  // 24
       },
       {QStringLiteral("2x X-BURGUER TRIPLO BACO"), QStringLiteral(" >MOLHO: BARBECUE PICANT")},
       0x10},
      {"flavour amounts with one decimal, fractional lines",
       QStringLiteral("small"),
       QStringLiteral("small"),
       [](Configuration&) {},
       [](Order& o) {
         // A flavour shows its amount only when it is not 1, with a decimal point and no space: 2
         // gives "2.0CALABRESA". The line's own amount uses a decimal comma, so 1.5 gives "1,5x".
         o.items[0].flavors[0].amount = 2;
         o.items[0].flavors[1].amount = 1;
         o.items[0].amount = 1.5;
       },
       {QStringLiteral(" *2.0CALABRESA"), QStringLiteral(" *QUATRO QUEIJOS"),
        QStringLiteral("1,5x PIZZA MEIO A MEIO")},
       0},
      {"the user, the client and the address of a delivery order without any switch",
       QStringLiteral("small"),
       QStringLiteral("small"),
       [](Configuration& c) {
         // The user line needs its switch turned on. The address switch is turned off on purpose:
         // a delivery order must print its address on the kitchen ticket regardless.
         c.printUserOnKitchen = true;
         c.printOrderAddress = false;
       },
       [](Order& o) {
         o.orderType = zunaro::OrderTypeEnum::delivery;
         o.address = QStringLiteral("Rua das Flores, 10");
         zunaro::Client client;
         client.name = QStringLiteral("João");
         o.client = client;
         // Amounts above 1 are printed for options and add-ons as well. They go through the same
         // capitals as the name, hence "2XBARBECUE" and "3X BACON".
         o.items[1].options[1].amount = 2;
         o.items[1].additionals[0].amount = 3;
       },
       {QStringLiteral("USUARIO: MARIA"), QStringLiteral("CLIENTE: JOAO"),
        QStringLiteral("DELIVERY"), QStringLiteral("RUA DAS FLORES, 10"),
        // The whole text is cleaned, its "x" too.
        QStringLiteral(" >MOLHO: 2XBARBECUE"), QStringLiteral(" +3X BACON")},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Configuration, order and printer are rebuilt for each case, since the case functions edit
    // them in place.
    Configuration config = serverConfiguration();
    c.configure(config);
    Order order = pizzaAndBurger();
    c.adjust(order);
    zunaro::Printer printer = printerOf();
    printer.printerFontSize = c.font;
    printer.printerFontSizeKitchen = c.kitchenFont;
    const auto read =
        decoded(OrderDocuments::generateReceiptKitchen(order, printer, false, signedIn(config)));
    for (const QString& text : c.present) {
      bool found = false;
      for (const auto& line : read.of(Kind::line)) {
        if (line.text != text) continue;
        found = true;
        // The match is case-sensitive on purpose: it picks product lines such as "1,5x PIZZA MEIO
        // A MEIO" and leaves out " +3X BACON", whose capital X marks it as an add-on.
        if (text.contains(QStringLiteral("x "))) {
          EXPECT_EQ(line.sizeByte, c.sizeByte);
        }
      }
      // On failure the decoded ticket is printed next to the missing text, which shows whether the
      // line was absent or only cut elsewhere.
      EXPECT_TRUE(found) << text.toStdString() << "\n" << read.describe().toStdString();
    }
  }
}

// ---- per-unit tickets -------------------------------------------------------------

OrderItem ticketLine(double amount) {
  // One item with every part a ticket can show, so the tests vary only the amount. It is never
  // marked, which is what makes the marked-only case below come out empty.
  OrderItem item;
  item.name = QStringLiteral("X-Burguer");
  item.amount = amount;
  item.value = 10;
  item.observations = QStringLiteral("sem cebola");
  zunaro::OrderItemProductFlavor half;
  half.name = QStringLiteral("Calabresa");
  // Per-unit tickets write this with two decimals as "1.50x CALABRESA", unlike the kitchen
  // ticket's single decimal.
  half.amount = 1.5;
  item.flavors.push_back(half);
  zunaro::OrderItemOption sauce;
  sauce.groupName = QStringLiteral("Molho");
  sauce.optionName = QStringLiteral("Barbecue");
  // The extra adds to the unit price. The amount is left at its default, and the option then
  // prints without a count.
  sauce.extraValue = 2;
  item.options.push_back(sauce);
  zunaro::OrderItemOption point;
  point.groupName = QStringLiteral("Ponto da carne");
  point.optionName = QStringLiteral("Ao ponto");
  // Shown as "2x" in front of the option name. It has no extra value, so it leaves the price
  // alone.
  point.amount = 2;
  item.options.push_back(point);
  for (const char* name : {"Bacon", "Ovo"}) {
    zunaro::OrderItemAdditional addOn;
    addOn.name = QString::fromLatin1(name);
    addOn.value = 1.5;
    // Each add-on counts its amount in the price: 2 times 1.50 is 3, and the two of them bring 6.
    addOn.amount = 2;
    item.additionals.push_back(addOn);
  }
  return item;
}

// Makes one line per amount, in order. The accent in the name lets a test tell CP1252 output from
// UTF-8.
Order ticketOrder(std::vector<double> amounts) {
  Order order;
  order.name = QStringLiteral("Mesa do João");
  for (const double amount : amounts) order.items.push_back(ticketLine(amount));
  return order;
}

TEST(Tickets, OneTicketWithEveryPartAndTheUnitPrice) {
  Portuguese l10n;
  // The rule keeps this length whatever the paper, so it does not follow the 48 characters of the
  // kitchen lines.
  const QString rule(32, u'-');
  const auto document =
      OrderDocuments::generateTickets(ticketOrder({1}), printerOf(), false, signedIn());
  // Value 10, the sauce 2, two add-ons of 2 × 1.50: 18.
  expectLines(linesOf(document), QStringList{
                                     QStringLiteral("RESTAURANTE DEMONSTRACAO"),
                                     rule,
                                     QString(),
                                     QStringLiteral("X-BURGUER"),
                                     QStringLiteral("1.50x CALABRESA"),
                                     QStringLiteral("> MOLHO: BARBECUE"),
                                     QStringLiteral("> PONTO DA CARNE: 2x AO PONTO"),
                                     QStringLiteral("+ 2x BACON"),
                                     QStringLiteral("+ 2x OVO"),
                                     QString(),
                                     QStringLiteral("OBS.: SEM CEBOLA"),
                                     QStringLiteral("R$ 18,00"),
                                     QString(),
                                     rule,
                                     QStringLiteral("Mesa do João"),
                                     QStringLiteral("15/12/2026 20:30:05"),
                                 } + cut());
  // The order's name as typed, in CP1252.
  EXPECT_TRUE(document.bytes.contains("Mesa do Jo\xe3o\n"));
  const auto read = decoded(document);
  for (const auto& line : read.of(Kind::line)) {
    if (line.text == QStringLiteral("X-BURGUER")) {
      // The product name is doubled in height and width, while the price below it is doubled in
      // width only.
      EXPECT_EQ(line.sizeByte, 0x11);
    }
    if (line.text == QStringLiteral("R$ 18,00")) {
      EXPECT_EQ(line.sizeByte, 0x10);
    }
    if (line.text.startsWith(u'+')) {
      EXPECT_TRUE(line.bolded);
    }
    // Holds for every line, the blank ones before the cut included, because alignment stays in
    // force until it is changed.
    EXPECT_EQ(line.alignment, 1);
  }
}

// An amount gives one ticket per whole unit and the fraction is dropped, so 2.5 makes two.
// Numbering restarts on each line and is left out for a single unit: 2, 1 and 2 make five tickets
// but only four numbers.
TEST(Tickets, UnitCountTable) {
  Portuguese l10n;
  // Combined with -2 in one order, so neither value may produce a ticket or disturb the count of
  // the other.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<double> amounts;
    bool onlySelected;
    QStringList numbers;  // the bold "i/n" lines in order
    size_t tickets;
  } cases[] = {
      {"three units", {3}, false, {"1/3", "2/3", "3/3"}, 3},
      {"one unit, no number", {1}, false, {}, 1},
      {"the fraction dropped", {2.5}, false, {"1/2", "2/2"}, 2},
      {"half a unit prints nothing", {0.5}, false, {}, 0},
      {"NaN and negative print nothing", {nan, -2}, false, {}, 0},
      {"numbers per line", {2, 1, 2}, false, {"1/2", "2/2", "1/2", "2/2"}, 5},
      {"nothing marked", {2, 1}, true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cutter changes only how a ticket ends: with it each ticket is cut, without it each is
    // followed by a feed. The texts and numbers must be the same both ways.
    for (const bool autoCut : {true, false}) {
      zunaro::Printer printer = printerOf(QStringLiteral("58mm"));
      printer.hasAutoCut = autoCut;
      const auto document = OrderDocuments::generateTickets(ticketOrder(c.amounts), printer,
                                                            c.onlySelected, signedIn());
      ASSERT_TRUE(document.ok());
      if (c.tickets == 0) {
        // With no units there is no cut or feed either, so the size does not depend on the cutter
        // setting.
        EXPECT_EQ(document.bytes.size(), 83);  // the opening bytes only
        continue;
      }
      const auto read = decoded(document);
      QStringList numbers;
      for (const auto& line : read.of(Kind::line)) {
        // Bold is needed in the test because the date line has slashes too, as in 15/12/2026, and
        // would otherwise be taken for a number.
        if (line.text.contains(u'/') && line.bolded) numbers << line.text;
      }
      EXPECT_EQ(numbers, c.numbers);
      EXPECT_EQ(read.of(Kind::cut).size(), autoCut ? c.tickets : 0u);
      EXPECT_EQ(read.of(Kind::feed).size(), autoCut ? 0u : c.tickets);
      // 32 dashes on 58 mm as on 80 mm.
      EXPECT_EQ(read.lines().count(QString(32, u'-')), qsizetype(2 * c.tickets));
    }
  }
}

TEST(Tickets, WithoutASessionAndWithHostileNames) {
  Portuguese l10n;
  // Only the clock is set, which keeps the printed date fixed while the session stays empty.
  PrintContext none;
  none.clock = [] { return printedAt(); };
  Order order = ticketOrder({1});
  // The order's name keeps its case and accents, so control characters have to be removed
  // separately. ESC disappears, and the CR, LF and GS together leave two spaces, giving "Mesa@ 4
  // V0" on a single line.
  order.name = QStringLiteral("Mesa\x1b@ 4\r\n") + QChar(0x1d) + QStringLiteral("V0");
  order.items[0].name = QString::fromUtf8("🍔🍔");
  const auto document = OrderDocuments::generateTickets(order, printerOf(), false, none);
  const QStringList lines = linesOf(document);
  // Without a session there is no company name, and this fixed heading takes its place. value(0)
  // yields an empty string when there are no lines, so a blank document fails here instead of
  // crashing.
  EXPECT_EQ(lines.value(0), QStringLiteral("TARVIX MOBILE"));
  EXPECT_TRUE(lines.contains(QStringLiteral("Mesa@ 4  V0")));
}

}  // namespace
}  // namespace order_documents_test
