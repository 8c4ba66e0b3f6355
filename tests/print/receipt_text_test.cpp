// The order as plain text for sharing: every fact on its own line, in the
// receipt's order, with translated labels and money with its symbol.
#include <QElapsedTimer>

#include <functional>

#include "order_documents_support.h"
#include "utils/print/text_to_print_string.h"

namespace order_documents_test {
namespace {

using zunaro::Configuration;
using zunaro::Order;
using zunaro::TextToPrintString;

// Money as the text shows it: the symbol, a no-break space, the amount.
QString brl(const char* amount) {
  // The paper receipt writes the symbol and the amount without a gap, so its expected strings
  // cannot be reused here. A literal typed with an ordinary space would look the same in a failure
  // message and still not match. The amount is passed already formatted, with a decimal comma.
  return QStringLiteral("R$") + QChar(0x00A0) + QString::fromLatin1(amount);
}

// Sets the switches these tests depend on by hand, so that the expected text does not hang on what
// serverConfiguration() chooses for them. Table rows start from this state and change what they
// need.
Configuration textConfiguration() {
  Configuration config = serverConfiguration();
  config.printOrderAddress = true;
  config.printOnlyTotalValue = false;
  config.printItemTotalizer = true;
  config.printProductsTotalValue = true;
  config.hideServicePercentage = false;
  config.printClientStayTime = false;
  return config;
}

Order paidOrder() {
  Order order = pizzaAndBurger();
  order.discount = 10;
  order.discountType = QStringLiteral("fixed");
  order.servicePercentage = 10;
  // The fee has no line of its own in the text, unlike on paper; it shows up just in the sums. The
  // second payment has no name and must get the "Não informado" label.
  order.payments = {paymentOf(50, QStringLiteral("Pix"), 1.5), paymentOf(20, QString())};
  zunaro::Client client;
  client.name = QStringLiteral("Ana Luíza");
  order.client = client;
  return order;
}

TEST(ReceiptText, EveryLineOfAPaidTableOrder) {
  Portuguese l10n;
  const QString text =
      TextToPrintString::generateReceiptText(paidOrder(), signedIn(textConfiguration()));
  // The order of entries is part of the check. Product names are in upper case, while flavours,
  // options and the client keep their case. An empty line closes each product's block and each
  // section, and quantities use a decimal point where money uses a comma.
  const QStringList expected{
      QStringLiteral("RESTAURANTE DEMONSTRACAO"),
      QStringLiteral("15/12/2026 20:30:05"),
      QString(),
      QStringLiteral("Pedido: Mesa 12"),
      QStringLiteral("Cliente: Ana Luíza"),
      QStringLiteral("Tipo: Mesa"),
      QString(),
      QStringLiteral("Produtos"),
      QStringLiteral("PIZZA MEIO A MEIO  1x  ") + brl("60,00"),
      QStringLiteral("-Calabresa - 0.5X"),
      QStringLiteral("-Quatro Queijos - 0.5X"),
      QStringLiteral("  +Borda de catupiry - ") + brl("8,00"),
      QStringLiteral("  -Total do item: ") + brl("68,00"),
      QString(),
      QStringLiteral("X-BURGUER  2x  ") + brl("27,00"),
      QStringLiteral("*Obs.: sem cebola"),
      QStringLiteral(">Ponto da carne: Ao ponto"),
      QStringLiteral(">Molho: Barbecue - ") + brl("2,00"),
      QStringLiteral("  +Bacon - ") + brl("4,00"),
      QStringLiteral("  -Total do item: ") + brl("62,00"),
      QString(),
      QStringLiteral("Pagamentos"),
      QStringLiteral("Pix: ") + brl("50,00"),
      QStringLiteral("Não informado: ") + brl("20,00"),
      QStringLiteral("Total pago: ") + brl("71,50"),
      QString(),
      QStringLiteral("Total de produtos: ") + brl("130,00"),
      QStringLiteral("Descontos: ") + brl("10,00"),
      QStringLiteral("Taxa de serviço: ") + brl("13,00"),
      QStringLiteral("Total: ") + brl("144,50"),
      QStringLiteral("Total a pagar: ") + brl("63,00"),
  };
  expectLines(text.split(u'\n'), expected);
}

// As in the receipt's switch table, present holds complete lines. The texts in absent are line
// beginnings here, so leading spaces count: "  -Total do item" must be written with its two spaces
// to match.
struct TextCase {
  const char* name;
  std::function<void(Configuration&)> configure;
  std::function<void(Order&)> adjust;
  QStringList present;
  QStringList absent;
};

// Some rows pin down differences from the paper receipt. With nothing paid, the text prints both
// totals although they are equal, where paper prints just the amount to pay.
TEST(ReceiptText, LinesFollowTheOrderAndTheSettings) {
  Portuguese l10n;
  // The stay rows count from 18:00. The fixed clock reads 20:30:05, so a still open order has
  // stayed 2 hours and 30 minutes, with the seconds dropped.
  const QDateTime created(QDate(2026, 12, 15), QTime(18, 0));
  const std::vector<TextCase> cases{
      {"a delivery order prints its fee, zero included, and its address",
       [](Configuration&) {},
       [](Order& o) {
         // A fee of zero still gets its line because the order is a delivery; the table order
         // further down has a fee of 5 and gets none. The order type decides, not the amount. The
         // address loses its accents, but the translated label keeps its own.
         o.orderType = zunaro::OrderTypeEnum::delivery;
         o.address = QStringLiteral("Rua São João, 10");
         o.deliveryValue = 0;
       },
       {QStringLiteral("Tipo: Delivery"), QStringLiteral("Endereço: Rua Sao Joao, 10"),
        QStringLiteral("Frete: ") + brl("0,00")},
       {}},
      {"the address stays off when the company does not print it",
       [](Configuration& c) { c.printOrderAddress = false; },
       [](Order& o) {
         o.orderType = zunaro::OrderTypeEnum::delivery;
         o.address = QStringLiteral("Rua A");
       },
       {QStringLiteral("Frete: ") + brl("0,00")},
       {QStringLiteral("Endereço")}},
      {"a table order has no fee line",
       [](Configuration&) {},
       [](Order& o) { o.deliveryValue = 5; },
       {},
       {QStringLiteral("Frete")}},
      {"only totals: priced options and add-ons multiplied, no item total",
       [](Configuration& c) { c.printOnlyTotalValue = true; },
       [](Order& o) {
         // Quantities above one are written before the name and multiplied into the price: 3 x
         // 2,00 = 6,00 for the sauce and 2 x 4,00 = 8,00 for the bacon. The item total disappears
         // although its switch is still on from textConfiguration().
         o.items[1].options[1].amount = 3;
         o.items[1].additionals[0].amount = 2;
       },
       {QStringLiteral("X-BURGUER  2x  ") + brl("62,00"),
        QStringLiteral(">Molho: 3x Barbecue - ") + brl("6,00"),
        QStringLiteral("  +2x Bacon - ") + brl("8,00")},
       {QStringLiteral("  -Total do item")}},
      {"one plain unit without add-ons or priced options has no item total",
       [](Configuration&) {},
       [](Order& o) {
         // The braces copy the pizza before the assignment replaces the list it comes from. One
         // unit without add-ons would have a total equal to its own price, so the total line is
         // left out despite its switch.
         o.items = {o.items[0]};
         o.items[0].additionals.clear();
       },
       {},
       {QStringLiteral("  -Total do item")}},
      {"a fractional quantity is written with a point",
       [](Configuration&) {},
       [](Order& o) { o.items[0].amount = 1.5; },
       {QStringLiteral("PIZZA MEIO A MEIO  1.5x  ") + brl("60,00")},
       {}},
      {"a described service with its own label",
       [](Configuration& c) {
         // The company's label loses its accents but keeps its case, whereas the paper receipt
         // puts it in capitals.
         c.servicePercentageDescription = QStringLiteral("Gorjeta do garçom");
       },
       [](Order& o) { o.servicePercentage = 10; },
       {QStringLiteral("Gorjeta do garcom: ") + brl("13,00")},
       {QStringLiteral("Taxa de serviço")}},
      {"a hidden service is left out",
       [](Configuration& c) { c.hideServicePercentage = true; },
       [](Order& o) { o.servicePercentage = 10; },
       {},
       {QStringLiteral("Taxa de serviço")}},
      {"both totals print, also when equal",
       [](Configuration& c) { c.printProductsTotalValue = false; },
       [](Order&) {},
       {QStringLiteral("Total: ") + brl("130,00"),
        QStringLiteral("Total a pagar: ") + brl("130,00")},
       {QStringLiteral("Total de produtos")}},
      {"change and the delivery payment method",
       [](Configuration&) {},
       [](Order& o) {
         o.cashChangeValue = 50;
         zunaro::PaymentMethod method;
         method.name = QStringLiteral("Cartão");
         o.paymentMethodDelivery = method;
       },
       {QStringLiteral("Troco: ") + brl("50,00"), QStringLiteral("Forma de pagamento: Cartao")},
       {}},
      {"the stay counts from the creation to the close",
       [](Configuration& c) { c.printClientStayTime = true; },
       [created](Order& o) {
         // The event date is a decoy two hours before the creation. Counting from it would give 3
         // hours and 25 minutes instead of the expected 1 hour and 25.
         o.createdAt = created;
         o.eventDate = created.addSecs(-7200);
         o.closeDate = created.addSecs(3600 + 25 * 60);
       },
       {QStringLiteral("Permanência: 1 horas e 25 minutos")},
       {}},
      {"an open order's stay runs to now",
       [](Configuration& c) { c.printClientStayTime = true; },
       [created](Order& o) { o.createdAt = created; },
       {QStringLiteral("Permanência: 2 horas e 30 minutos")},
       {}},
      {"an online-menu order has no stay line",
       [](Configuration& c) { c.printClientStayTime = true; },
       [created](Order& o) {
         // The creation time and the switch are both set, so the origin is the one thing left that
         // can suppress the line.
         o.createdAt = created;
         o.origin = QStringLiteral("online_menu");
       },
       {},
       {QStringLiteral("Permanência")}},
      {"line breaks in names stay inside their line",
       [](Configuration&) {},
       [](Order& o) {
         // The text is split at line feeds, so a break inside a name would tear one fact into two
         // lines. Each break character becomes one space, which is why "\r\n" leaves two spaces in
         // the observation.
         o.name = QStringLiteral("Mesa\n12");
         o.items[1].observations = QStringLiteral("sem\r\ncebola");
       },
       {QStringLiteral("Pedido: Mesa 12"), QStringLiteral("*Obs.: sem  cebola")},
       {}},
  };
  for (const TextCase& row : cases) {
    SCOPED_TRACE(row.name);
    Configuration config = textConfiguration();
    row.configure(config);
    Order order = pizzaAndBurger();
    row.adjust(order);
    const QStringList lines =
        TextToPrintString::generateReceiptText(order, signedIn(config)).split(u'\n');
    for (const QString& wanted : row.present) {
      EXPECT_TRUE(lines.contains(wanted)) << "missing: " << wanted.toStdString() << "\n"
                                          << lines.join(u'\n').toStdString();
    }
    // Compares the start of each line, so the same words further inside a line, such as in an
    // observation, do not count as a forbidden entry.
    for (const QString& unwanted : row.absent) {
      EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                               [&](const QString& l) { return l.startsWith(unwanted); }))
          << "present: " << unwanted.toStdString() << "\n"
          << lines.join(u'\n').toStdString();
    }
    // Together with the next check this keeps the end of the text tidy for sharing. A trailing
    // line feed would make split return an empty last entry, which equals its trimmed self and is
    // caught by the second check alone.
    EXPECT_EQ(lines.last(), lines.last().trimmed());
    EXPECT_FALSE(lines.last().isEmpty());
  }
}

TEST(ReceiptText, WithoutASessionTheHeadingIsTheMakersName) {
  Portuguese l10n;
  zunaro::PrintContext none;
  // The clock is fixed here as well, so the current time has no influence on the text.
  none.clock = [] { return printedAt(); };
  Order order = pizzaAndBurger();
  order.servicePercentage = 10;
  const QStringList lines = TextToPrintString::generateReceiptText(order, none).split(u'\n');
  EXPECT_EQ(lines.value(0), QStringLiteral("TARVIX MOBILE"));
  // No settings: no item totals, no products total, the service shown.
  EXPECT_TRUE(lines.contains(QStringLiteral("Taxa de serviço: ") + brl("13,00")));
  EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Total do item")));
  EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Total de produtos")));
}

// Guards against lost lines and against a cost that climbs steeply with the number of products.
// The names are numbered from 1, so finding "Salgado 1000" shows that the last product was
// reached.
TEST(ReceiptText, AThousandLineOrderIsWrittenWhole) {
  Portuguese l10n;
  Order order;
  order.name = QStringLiteral("Evento");
  for (int i = 0; i < 1000; ++i) {
    zunaro::OrderItem item;
    item.name = QStringLiteral("Salgado %1").arg(i + 1);
    item.amount = 1;
    item.value = 2.5;
    order.items.push_back(item);
  }
  QElapsedTimer timer;
  timer.start();
  const QStringList lines =
      TextToPrintString::generateReceiptText(order, signedIn(textConfiguration())).split(u'\n');
  // The limit is in milliseconds and covers making the text and splitting it, not the searches
  // below. It is wide enough to catch runaway growth rather than small slowdowns.
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_TRUE(lines.contains(QStringLiteral("SALGADO 1000  1x  ") + brl("2,50")));
  // 1000 x 2.50 = 2,500, with nothing paid or discounted, so the amount to pay is the full sum. It
  // also checks the point that separates thousands, and that the totals still close a long text.
  EXPECT_EQ(lines.last(), QStringLiteral("Total a pagar: ") + brl("2.500,00"));
}

}  // namespace
}  // namespace order_documents_test
