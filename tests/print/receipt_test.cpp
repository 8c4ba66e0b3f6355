// The customer receipt as a printer reads it: its lines on both papers,
// the section switches, the totals, the styles, and what bad input prints.
#include <cmath>
#include <functional>
#include <limits>

#include "order_documents_support.h"
#include "utils/print/cp1252.h"

namespace order_documents_test {
namespace {

using zunaro::Configuration;
using zunaro::Order;
using zunaro::OrderDocuments;
using zunaro::PrintContext;

// The receipt ends in five empty lines. Tests that compare the whole list append these, so a
// change in the trailing blank lines fails them even when the printed text is right.
QStringList cutLines() {
  return QStringList(5, QString());
}

// Compares the complete list of lines, so an extra, missing or moved line fails as surely as a
// wrong one. The same order runs at 48 and 32 columns; between the two runs only the entries built
// with dotted() differ, because the other lines are not filled out to the paper's width.
TEST(Receipt, EveryLineOfAnOrderWithFlavoursOptionsAndAddOnsOnBothPapers) {
  Portuguese l10n;
  for (const int width : {48, 32}) {
    SCOPED_TRACE(width);
    const auto document = OrderDocuments::generateReceipt(
        pizzaAndBurger(), printerOf(width == 48 ? QStringLiteral("80mm") : QStringLiteral("58mm")),
        false, signedIn());
    EXPECT_TRUE(document.errorToasts.isEmpty()) << document.errorToasts.join(u'|').toStdString();
    // An option without a price, such as the meat's doneness, is a plain line, while the sauce at
    // 2,00 gets the dotted fill and its amount. The burger line shows the unit price 27,00 beside
    // 2x, not the product of both. The final 130,00 is 68,00 for the pizza (60 + 8 for the crust)
    // plus 62,00 for the burger line.
    QStringList expected{
        QStringLiteral("RESTAURANTE DEMONSTRACAO"),
        QString(),
        QStringLiteral("ATENDENTE: MARIA"),
        QStringLiteral("PEDIDO: MESA 12"),
        QStringLiteral("TIPO: MESA FIXA"),
        QString(),
        QStringLiteral("PRODUTOS"),
        dotted(QStringLiteral("PIZZA MEIO A MEIO"), QStringLiteral(".1x..R$60,00"), width),
        dotted(QStringLiteral("*CALABRESA"), {}, width),
        dotted(QStringLiteral("*QUATRO QUEIJOS"), {}, width),
        dotted(QStringLiteral("+BORDA DE CATUPIRY"), QStringLiteral("..R$8,00"), width),
        dotted(QStringLiteral("X-BURGUER"), QStringLiteral(".2x..R$27,00"), width),
        QStringLiteral(" >PONTO DA CARNE: AO PONTO"),
        dotted(QStringLiteral(">MOLHO: BARBECUE"), QStringLiteral("..R$2,00"), width),
        dotted(QStringLiteral("+BACON"), QStringLiteral("..R$4,00"), width),
        QStringLiteral("*OBS.: SEM CEBOLA"),
        QString(),
        dotted(QStringLiteral("TOTAL A PAGAR"), QStringLiteral("..R$130,00"), width),
        QString(),
        QStringLiteral("15/12/2026 20:30:05"),
    };
    expectLines(linesOf(document), expected + cutLines());
    // The blank lines say nothing about the paper being cut, so the cut command is counted
    // separately.
    EXPECT_EQ(decoded(document).of(Kind::cut).size(), 1u);
  }
}

// One row of the switch table. The two functions change a fresh configuration and a fresh order
// before the receipt is made. The two lists are matched differently: a text in present must equal
// a complete line, dots included, while a text in absent must not occur even inside a longer line.
struct FlagCase {
  const char* name;
  std::function<void(Configuration&)> configure;
  std::function<void(Order&)> adjust;
  QStringList present;  // whole lines
  QStringList absent;   // texts no line holds
};

// Rows come mostly in pairs, one with a switch set and one without, so that a section that ignores
// its switch is caught from both sides. With the configuration untouched the attendant prints, but
// the phone, the address and the delivery fee do not; a change to what serverConfiguration()
// returns can therefore break rows that set nothing.
TEST(Receipt, EachSwitchAddsOrRemovesItsSection) {
  Portuguese l10n;
  // A generic lambda, because the same no-op has to fit both the Configuration and the Order
  // column.
  const auto none = [](auto&) {};
  // Sets address and fee together, so the rows for either one can share it. The empty-address row
  // calls it first and then clears the address; in the reverse order the address would be filled
  // in again.
  const auto delivery = [](Order& order) {
    order.orderType = zunaro::OrderTypeEnum::delivery;
    order.address = QStringLiteral("Rua das Flores, 10");
    order.deliveryValue = 7;
  };
  const QString longName =
      QStringLiteral("Hambúrguer artesanal de costela com queijo e cebola caramelizada");
  // The expected form of the name above: upper case, accents dropped, 64 characters. Wrapped on 48
  // columns it breaks inside a word, with "CEB" ending the first line and 16 characters left
  // beside the price. Cut instead, it keeps 33 characters plus three dots, which with the 12
  // characters of ".2x..R$27,00" fill the 48 exactly.
  const QString longCleaned =
      QStringLiteral("HAMBURGUER ARTESANAL DE COSTELA COM QUEIJO E CEBOLA CARAMELIZADA");
  const std::vector<FlagCase> cases{
      {"the attendant left out by the server prints",
       none,
       none,
       {QStringLiteral("ATENDENTE: MARIA")},
       {}},
      {"attendant off",
       [](Configuration& c) { c.printAttendantOnReceipt = false; },
       none,
       {},
       {QStringLiteral("ATENDENTE")}},
      {"phone and document",
       [](Configuration& c) { c.printPhoneDocument = true; },
       none,
       {QStringLiteral("TELEFONE: 11987654321"), QStringLiteral("11222333000181")},
       {}},
      {"phone and document off", none, none, {}, {QStringLiteral("TELEFONE")}},
      {"address of a delivery order",
       [](Configuration& c) { c.printOrderAddress = true; },
       delivery,
       {QStringLiteral("ENDERECO: RUA DAS FLORES, 10"), QStringLiteral("TIPO: DELIVERY")},
       {}},
      {"address off", none, delivery, {}, {QStringLiteral("ENDERECO")}},
      {"an empty address prints no line",
       [](Configuration& c) { c.printOrderAddress = true; },
       [&](Order& o) { delivery(o), o.address.clear(); },
       {},
       {QStringLiteral("ENDERECO")}},
      {"delivery fee",
       [](Configuration& c) { c.printDeliveryValue = true; },
       delivery,
       {dotted(QStringLiteral("FRETE"), QStringLiteral("..R$7,00"), 48)},
       {}},
      {"delivery fee off", none, delivery, {}, {QStringLiteral("FRETE")}},
      {"equal lines grouped",
       [](Configuration& c) { c.groupItensOnPrint = true; },
       [](Order& o) {
         // Two separate lines of one juice each must merge into a single line. The amounts add up
         // to 2x, but the price shown stays the unit price 6,00 and does not become 12,00.
         zunaro::OrderItem juice;
         juice.name = QStringLiteral("Suco");
         juice.productId = 5;
         juice.amount = 1;
         juice.value = 6;
         o.items = {juice, juice};
       },
       {dotted(QStringLiteral("SUCO"), QStringLiteral(".2x..R$6,00"), 48)},
       {}},
      {"full product names wrap",
       [](Configuration& c) { c.printFullProductName = true; },
       [&](Order& o) { o.items[1].name = longName; },
       {longCleaned.left(48), dotted(longCleaned.mid(48), QStringLiteral(".2x..R$27,00"), 48)},
       {}},
      {"long names are cut",
       none,
       [&](Order& o) { o.items[1].name = longName; },
       {dotted(longCleaned.left(33) + QStringLiteral("..."), QStringLiteral(".2x..R$27,00"), 48)},
       {}},
      {"only the total value",
       [](Configuration& c) { c.printOnlyTotalValue = true; },
       none,
       {dotted(QStringLiteral("X-BURGUER"), QStringLiteral(".2x..R$54,00"), 48)},
       {}},
      {"observations hidden",
       [](Configuration& c) { c.hideObservationsOnReceipt = true; },
       none,
       {},
       {QStringLiteral("OBS.")}},
      {"line totals",
       [](Configuration& c) { c.printItemTotalizer = true; },
       none,
       {dotted(QStringLiteral(" -TOTAL DO ITEM"), QStringLiteral("..R$68,00"), 48),
        dotted(QStringLiteral(" -TOTAL DO ITEM"), QStringLiteral("..R$62,00"), 48)},
       {}},
      {"payments, their fee and the total paid",
       none,
       [](Order& o) {
         // The three payments cover a named method, a missing name with a fee, and an online
         // payment with a fee. The total paid is 50 + 20 + 1.50 + 10 = 81.50: the online fee of
         // 2.25 is neither added nor printed, which is why its amount is in the absent list.
         o.payments = {paymentOf(50, QStringLiteral("Cartão")), paymentOf(20, QString(), 1.5),
                       paymentOf(10, QStringLiteral("Online"), 2.25, true)};
       },
       {QStringLiteral("PAGAMENTOS"),
        dotted(QStringLiteral("CARTAO"), QStringLiteral("..R$50,00"), 48),
        dotted(QStringLiteral("NAO INFORMADO"), QStringLiteral("..R$20,00"), 48),
        dotted(QStringLiteral("   -TAXA"), QStringLiteral("..R$1,50"), 48),
        dotted(QStringLiteral("ONLINE"), QStringLiteral("..R$10,00"), 48),
        dotted(QStringLiteral("TOTAL PAGO"), QStringLiteral("..R$81,50"), 48)},
       {QStringLiteral("R$2,25")}},
      {"payments hidden",
       [](Configuration& c) { c.hidePrintPartialPayment = true; },
       [](Order& o) { o.payments = {paymentOf(50, QStringLiteral("Cartão"))}; },
       {},
       {QStringLiteral("PAGAMENTOS"), QStringLiteral("TOTAL PAGO")}},
      {"products total",
       [](Configuration& c) { c.printProductsTotalValue = true; },
       none,
       {dotted(QStringLiteral("TOTAL DE PRODUTOS"), QStringLiteral("..R$130,00"), 48)},
       {}},
      {"service charge",
       none,
       [](Order& o) { o.servicePercentage = 10; },
       {dotted(QStringLiteral("TAXA DE SERVICO"), QStringLiteral("..R$13,00"), 48)},
       {}},
      {"service charge with the company's label",
       [](Configuration& c) {
         // The company's own wording replaces the standard label, and it goes through the same
         // cleaning as names do: upper case and no accents. The amount stays 10% of 130,00.
         c.servicePercentageDescription = QStringLiteral("Gorjeta do garçom");
       },
       [](Order& o) { o.servicePercentage = 10; },
       {dotted(QStringLiteral("GORJETA DO GARCOM"), QStringLiteral("..R$13,00"), 48)},
       {}},
      {"service charge hidden",
       [](Configuration& c) { c.hideServicePercentage = true; },
       [](Order& o) { o.servicePercentage = 10; },
       {},
       {QStringLiteral("SERVICO")}},
      {"stay time",
       [](Configuration& c) { c.printClientStayTime = true; },
       [](Order& o) { o.eventDate = printedAt().addSecs(-45 * 60); },
       {QStringLiteral("PERMANENCIA"), QStringLiteral("45 MINUTOS")},
       {}},
      {"client, payment on delivery and change",
       none,
       [](Order& o) {
         // Client, payment method and change need no switch: the configuration is left as it is,
         // and the order is still a table order, not a delivery.
         zunaro::Client client;
         client.name = QStringLiteral("João");
         o.client = client;
         zunaro::PaymentMethod pix;
         pix.name = QStringLiteral("Pix");
         o.paymentMethodDelivery = pix;
         o.cashChangeValue = 20;
       },
       {QStringLiteral("CLIENTE: JOAO"), QStringLiteral("F. PAGAMENTO: PIX"),
        QStringLiteral("TROCO: R$20,00")},
       {}},
  };
  // Configuration and order are rebuilt in each round, so one row's changes cannot leak into the
  // next and rows can be added or reordered freely.
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    Configuration config = serverConfiguration();
    c.configure(config);
    Order order = pizzaAndBurger();
    c.adjust(order);
    const auto document =
        OrderDocuments::generateReceipt(order, printerOf(), false, signedIn(config));
    EXPECT_TRUE(document.errorToasts.isEmpty()) << document.errorToasts.join(u'|').toStdString();
    const QStringList lines = linesOf(document);
    // QStringList::contains compares complete strings, so a wrong number of fill dots fails here
    // too. The whole receipt is written out on failure because a near miss is hard to spot
    // otherwise.
    for (const QString& line : c.present) {
      EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n"
                                        << lines.join(u'\n').toStdString();
    }
    // Joined into one string first, so that contains searches for a substring. On the list itself
    // it would look for a line equal to the text, and "ATENDENTE" would pass as absent while
    // "ATENDENTE: MARIA" was printed.
    for (const QString& text : c.absent) {
      EXPECT_FALSE(lines.join(u'\n').contains(text)) << text.toStdString();
    }
  }
}

// The context gets a clock and nothing else. The service charge and the payment are put on the
// order because their sections print without any setting, and with no such data their presence
// could not be checked. The attendant's line, in contrast, must be gone.
TEST(Receipt, WithoutASessionOnlyTheFallbackNameAndTheSectionsWithoutASwitchPrint) {
  Portuguese l10n;
  PrintContext context;
  context.clock = [] { return printedAt(); };
  Order order = pizzaAndBurger();
  order.servicePercentage = 10;
  order.payments = {paymentOf(50, QStringLiteral("Cartão"))};
  const QStringList lines =
      linesOf(OrderDocuments::generateReceipt(order, printerOf(), false, context));
  // value(0) yields an empty string for an empty list, so a blank document fails this comparison
  // instead of stopping the program.
  EXPECT_EQ(lines.value(0), QStringLiteral("TARVIX MOBILE"));
  const QString text = lines.join(u'\n');
  EXPECT_FALSE(text.contains(QStringLiteral("ATENDENTE")));
  EXPECT_TRUE(text.contains(QStringLiteral("*OBS.: SEM CEBOLA")));
  EXPECT_TRUE(text.contains(QStringLiteral("PAGAMENTOS")));
  EXPECT_TRUE(text.contains(QStringLiteral("TAXA DE SERVICO")));
}

// Which of the two totals prints depends on what has been paid. With nothing paid and no discount
// there is just the amount to pay; once fully paid, just the order total; in between, both, as in
// 130 - 50 = 80. An empty optional means that the line must not be there at all. A normal fee
// raises both sides, 130 + 3.90 ordered and paid, so nothing is left pending; the online fee
// leaves the order total at 130.
TEST(Receipt, TotalsTable) {
  Portuguese l10n;
  struct Case {
    const char* name;
    std::function<void(Order&)> adjust;
    std::optional<QString> ordered;  // "TOTAL PEDIDO"
    std::optional<QString> pending;  // "TOTAL A PAGAR"
  } cases[] = {
      {"nothing paid", [](Order&) {}, std::nullopt, QStringLiteral("R$130,00")},
      {"fully paid", [](Order& o) { o.payments = {paymentOf(130, QStringLiteral("Dinheiro"))}; },
       QStringLiteral("R$130,00"), std::nullopt},
      {"partly paid", [](Order& o) { o.payments = {paymentOf(50, QStringLiteral("Dinheiro"))}; },
       QStringLiteral("R$130,00"), QStringLiteral("R$80,00")},
      {"a discount before any payment", [](Order& o) { o.discount = 10; },
       QStringLiteral("R$130,00"), QStringLiteral("R$120,00")},
      {"a fee paid counts in the order total",
       [](Order& o) { o.payments = {paymentOf(130, QStringLiteral("Crédito"), 3.9)}; },
       QStringLiteral("R$133,90"), std::nullopt},
      {"an online fee does not",
       [](Order& o) { o.payments = {paymentOf(130, QStringLiteral("Online"), 3.9, true)}; },
       QStringLiteral("R$130,00"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Order order = pizzaAndBurger();
    c.adjust(order);
    const auto document = OrderDocuments::generateReceipt(order, printerOf(), false, signedIn());
    const auto events = decoded(document).of(Kind::line);
    // The added dot demands that the label ends where the fill begins, so a longer label with the
    // same start is not taken for it. The returned pointer refers into events, which has to stay
    // alive and unchanged while the pointer is used.
    const auto find = [&](const QString& label) -> const testing_support::EscPosEvent* {
      for (const auto& line : events) {
        if (line.text.startsWith(label + u'.')) return &line;
      }
      return nullptr;
    };
    const auto* ordered = find(QStringLiteral("TOTAL PEDIDO"));
    const auto* pending = find(QStringLiteral("TOTAL A PAGAR"));
    // Presence is asserted before the values are read: the blocks below dereference the optional
    // whenever the line was found. A failed ASSERT leaves the whole test, so the remaining rows
    // are then not run.
    ASSERT_EQ(ordered != nullptr, c.ordered.has_value());
    ASSERT_EQ(pending != nullptr, c.pending.has_value());
    if (ordered) {
      // The two dots before the amount anchor its start. Without them an expected "R$30,00" could
      // not be confused thanks to the symbol, but a missing gap between the fill and the price
      // would go unnoticed.
      EXPECT_TRUE(ordered->text.endsWith(QStringLiteral("..") + *c.ordered))
          << ordered->text.toStdString();
      EXPECT_TRUE(ordered->bolded);
    }
    if (pending) {
      EXPECT_TRUE(pending->text.endsWith(QStringLiteral("..") + *c.pending))
          << pending->text.toStdString();
      EXPECT_TRUE(pending->bolded);
    }
  }
}

// Lets expected bytes be written in readable groups: "1b6101 1b240000" gives seven bytes, and the
// spaces do not count.
QByteArray hex(const char* text) {
  return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

TEST(Receipt, StylesOfTheCompanyNameTheCoverChargeAndTheWidthOfDoubleWidth) {
  Portuguese l10n;
  const auto document =
      OrderDocuments::generateReceipt(pizzaAndBurger(), printerOf(), false, signedIn());
  // After the opening bytes and ESC a 1: position, centre, bold, font A,
  // double height and width, no Kanji, CP1252, the name.
  const QByteArray name = hex("1b6101 1b240000 1b6101 1b4501 1b4d00 1d2111 1c2e 1b7410") +
                          QByteArray("RESTAURANTE DEMONSTRACAO\n");
  // The offset is fixed, so if the bytes before the name grow or shrink, this fails even when the
  // name's own commands are right. Both sides are compared as spaced hex to make a failure
  // readable; a document that is too short just gives a shorter string.
  EXPECT_EQ(document.bytes.mid(83, name.size()).toHex(' '), name.toHex(' '));

  // Double width: 24 characters a line; the cover charge in single size on
  // 48.
  zunaro::Printer big = printerOf();
  // Double-width characters take two columns, so the 48 of this paper become 24. "X-BURGUER" and
  // its 12 characters of amount and price still fit with three to spare. "COUVERT ARTISTICO" would
  // need 29, more than 24, but it fits in single size.
  big.printerFontSize = QStringLiteral("big");
  Order order = pizzaAndBurger();
  order.peoplesCouvert = 2;
  order.couvertValue = 15;
  const auto wide = decoded(OrderDocuments::generateReceipt(order, big, false, signedIn()));
  // The check on the cover charge sits inside a loop over the lines and would pass silently if no
  // such line existed. The flag turns a missing line into a failure.
  bool sawCover = false;
  for (const auto& line : wide.of(Kind::line)) {
    if (line.text.startsWith(QStringLiteral("COUVERT"))) {
      sawCover = true;
      EXPECT_EQ(line.text,
                dotted(QStringLiteral("COUVERT ARTISTICO"), QStringLiteral(".2x..R$15,00"), 48));
      // Zero means neither width nor height is enlarged, even though the printer is set to big;
      // product lines carry 0x10, double width alone.
      EXPECT_EQ(line.sizeByte, 0);
    } else if (line.text.startsWith(QStringLiteral("X-BURGUER"))) {
      EXPECT_EQ(line.text, dotted(QStringLiteral("X-BURGUER"), QStringLiteral(".2x..R$27,00"), 24));
      EXPECT_EQ(line.sizeByte, 0x10);
    }
  }
  EXPECT_TRUE(sawCover);
}

// Every row must yield a document with exactly one cut and no feed command, whatever the order
// holds. Text that reached the printer as a command would change those counts.
TEST(Receipt, BadInputPrintsTextOnlyAndNeverACommand) {
  Portuguese l10n;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(Order&)> adjust;
    QString mustShow;  // a line that holds this
  } cases[] = {
      {"no lines", [](Order& o) { o.items.clear(); }, QStringLiteral("PRODUTOS")},
      {"NaN amounts",
       [nan](Order& o) {
         // One NaN sits in a price and one in a quantity, so both factors of a line's amount are
         // covered. What is printed for them is left open; the row asks for the products heading.
         o.items[0].value = nan;
         o.items[1].amount = nan;
       },
       QStringLiteral("PRODUTOS")},
      {"cover charge for nobody",
       [](Order& o) {
         o.peoplesCouvert = 0;
         o.couvertValue = 15;
       },
       QStringLiteral("TOTAL A PAGAR")},
      {"control bytes in names",
       [](Order& o) {
         // In ESC/POS, ESC d 9 feeds nine lines and GS V 0 cuts the paper. What may remain is
         // their printable part: the d comes out as a capital D right after MESA, and the tab and
         // GS together leave one space before V0.
         o.name = QStringLiteral("Mesa\x1b\x64\x09") + QChar(0x1d) + QStringLiteral("V0");
         // U+0085 is a control character outside the ASCII range, so a filter that looks just
         // below 0x20 would let it through. The letters GS before it are ordinary text.
         o.items[0].name = QStringLiteral("Pizza\r\nGS") + QChar(0x1d) + QChar(0x85);
         // ESC @ would reset the printer in the middle of the receipt and lose the styles set so
         // far.
         o.items[1].observations = QStringLiteral("sem\x1b@ cebola\n\ttorrado");
       },
       QStringLiteral("PEDIDO: MESAD V0")},
      {"names of emoji only", [](Order& o) { o.items[0].name = QString::fromUtf8("🍕🍕"); },
       QStringLiteral("PRODUTOS")},
      {"a huge observation",
       [](Order& o) { o.items[1].observations = QStringLiteral("muito ").repeated(2000); },
       QStringLiteral("*OBS.: MUITO MUITO")},
      {"accents and signs of CP1252",
       [](Order& o) { o.items[1].observations = QStringLiteral("“bem” passado – já"); },
       QStringLiteral("*OBS.: “BEM” PASSADO – JA")},
  };
  // The last rows test volume and encoding. The repeated word makes an observation of 12,000
  // characters. Curly quotes and the en dash exist in CP1252 and are kept, while the accent of
  // "já" is still dropped.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Order order = pizzaAndBurger();
    c.adjust(order);
    const auto document = OrderDocuments::generateReceipt(order, printerOf(), false, signedIn());
    ASSERT_TRUE(document.ok());
    const auto read = decoded(document);
    EXPECT_EQ(read.of(Kind::cut).size(), 1u);
    EXPECT_EQ(read.of(Kind::feed).size(), 0u);
    // The text may stand anywhere in a line, so a row need not spell out fill dots or the rest of
    // a long observation.
    bool shown = false;
    for (const QString& line : read.lines()) shown = shown || line.contains(c.mustShow);
    EXPECT_TRUE(shown) << read.describe().toStdString();
  }
}

}  // namespace
}  // namespace order_documents_test
