// The receipt-style summaries: grouping of equal lines, the sort by name
// without diacritics, the two quantity formats, the payment marks, and the
// card's layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include "models/order.h"
#include "utils/json.h"
#include "widgets/order_editing/order_item_badges.h"
#include "widgets/order_view/order_items_summary_widget.h"
#include "widgets/order_view/order_summary_groups.h"
#include "widgets/order_view/order_summary_receipt_card.h"

namespace order_summary_test {
namespace {

using zunaro::Order;
using zunaro::OrderItem;
using zunaro::OrderSummaryEntry;

// Goes through JSON text and the model's own parser instead of setting fields, so a line is read
// the way fromMap reads any map. Every line gets the id 1, so no grouping result here can come
// from differing line ids.
OrderItem line(const QString& name, double value, double amount, QJsonArray options = {},
               QJsonArray additionals = {}, double paid = 0) {
  const QJsonObject map{{"id", 1},
                        {"name", name},
                        {"value", value},
                        {"amount", amount},
                        {"amount_paid", paid},
                        {"options", options},
                        {"additionals", additionals}};
  // The dereference relies on the parse succeeding, which holds because the text was serialised
  // from a QJsonObject just before.
  return OrderItem::fromMap(*zunaro::parseJson(QJsonDocument(map).toJson()));
}

// The row's own id is kept apart from the option's id: option(3, 1) has id 30 and option_id 3.
// With extra left at 0 an option changes how a line groups but adds nothing to its total.
QJsonObject option(qint64 id, qint64 amount, double extra = 0) {
  return QJsonObject{{"id", id * 10},
                     {"option_id", id},
                     {"amount", amount},
                     {"extra_value", extra},
                     {"option_name", QStringLiteral("opt")}};
}

// Keeps the order of the entries, so one list comparison checks both which names are shown and how
// they are sorted.
QStringList names(const QList<OrderSummaryEntry>& entries) {
  QStringList shown;
  for (const OrderSummaryEntry& entry : entries) shown.append(entry.name);
  return shown;
}

// Totals add up over the merged lines: 10 x 2 + 10 x 3 = 50 for the first case, and 20 + (20 + 4)
// = 44 where only one line has the add-on. Only the first entry is checked, so where lines of one
// name split, the expected numbers are those of the line given first.
TEST(OrderSummaryGrouping, EqualNameValueAndOptionsMerge) {
  struct Case {
    const char* name;
    std::vector<OrderItem> lines;
    int entries;
    double firstQuantity;
    double firstTotal;
  } cases[] = {
      {"same name and value, no options: one entry, quantities and totals summed",
       {line("Coxinha", 10, 2), line("Coxinha", 10, 3)},
       1,
       5,
       50},
      {"different unit values: two entries",
       {line("Coxinha", 10, 1), line("Coxinha", 12, 1)},
       2,
       1,
       10},
      {"different products with the same name, value and options: one entry",
       {line("Suco", 8, 1), line("Suco", 8.0, 1)},
       1,
       2,
       16},
      {"options in another order: one entry",
       {line("Pizza", 40, 1, {option(1, 1), option(2, 1)}),
        line("Pizza", 40, 1, {option(2, 1), option(1, 1)})},
       1,
       2,
       80},
      {"one option's quantity 2 instead of 1: two entries",
       {line("Pizza", 40, 1, {option(1, 1)}), line("Pizza", 40, 1, {option(1, 2)})},
       2,
       1,
       40},
      {"differing only by an add-on: one entry whose total has the add-on",
       {line("Lanche", 20, 1),
        line("Lanche", 20, 1, {},
             {QJsonObject{{"id", 7}, {"name", "Bacon"}, {"value", 4.0}, {"amount", 1}}})},
       1,
       2,
       44},
      {"no lines: no entries", {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const QList<OrderSummaryEntry> entries = zunaro::groupOrderSummary(c.lines);
    // An assertion that ends the test, since a wrong count would make the reads of the first entry
    // below meaningless.
    ASSERT_EQ(entries.size(), c.entries) << c.name;
    // The case without lines ends here, because there is no first entry to read.
    if (entries.isEmpty()) continue;
    EXPECT_DOUBLE_EQ(entries[0].quantity, c.firstQuantity) << c.name;
    EXPECT_NEAR(entries[0].total, c.firstTotal, 1e-9) << c.name;
  }
}

TEST(OrderSummaryGrouping, OptionsWithoutIdShareOneMarker) {
  QJsonObject noId{{"amount", 1}, {"option_name", QStringLiteral("x")}};
  // Compares the keys directly: two lines whose options both lack an option_id must yield the same
  // key, while an option with an id must yield another one.
  EXPECT_EQ(zunaro::orderSummaryLineKey(line("A", 1, 1, {noId})),
            zunaro::orderSummaryLineKey(line("A", 1, 1, {noId})));
  EXPECT_NE(zunaro::orderSummaryLineKey(line("A", 1, 1, {noId})),
            zunaro::orderSummaryLineKey(line("A", 1, 1, {option(3, 1)})));
}

TEST(OrderSummaryGrouping, SortIgnoresCaseAndDiacriticsAndKeepsFirstLineOrder) {
  // "Água" and "agua" compare equal: they stay next to each other in the
  // order of their first lines, between "abacaxi" and "Banana".
  const std::vector<OrderItem> lines{line("Banana", 3, 1),  line("Água", 5, 1),
                                     line("abacaxi", 4, 1), line("agua", 6, 1),
                                     line("Zebra", 1, 1),   line("Água", 5, 2)};
  const QList<OrderSummaryEntry> entries = zunaro::groupOrderSummary(lines);
  EXPECT_EQ(names(entries), (QStringList{"abacaxi", "Água", "agua", "Banana", "Zebra"}));
  // The second and the last line share the name and the value 5, so they merge to 1 + 2 = 3 at the
  // place of the earlier one. The line "agua" costs 6 and stays an entry of its own.
  EXPECT_DOUBLE_EQ(entries[1].quantity, 3);
  struct Case {
    const char* text;
    const char* key;
  } keys[] = {{"Água", "agua"},   {"ÇÃO", "cao"},         {"Pão de Queijo", "pao de queijo"},
              {"naïve", "naive"}, {"A\u0301gua", "agua"}, {"", ""}};
  // The key is lower case with the accents removed. A letter followed by a combining accent
  // (U+0301) must give the same key as the single accented character, and an empty text stays
  // empty.
  for (const Case& c : keys) {
    EXPECT_EQ(zunaro::orderSummarySortKey(QString::fromUtf8(c.text)), QString::fromUtf8(c.key))
        << c.text;
  }
}

// Both use a decimal comma and write whole numbers without decimals. They differ on fractions: the
// card pads to two places, so 1.5 is "1,50", while the list drops the trailing zero and shows
// "1,5".
TEST(OrderSummaryQuantities, CardAndListWriteQuantitiesTheirOwnWay) {
  struct Case {
    double quantity;
    const char* card;
    const char* list;
  } cases[] = {{1.5, "1,50", "1,5"}, {2, "2", "2"}, {0.25, "0,25", "0,25"}, {1.3, "1,30", "1,3"}};
  for (const Case& c : cases) {
    EXPECT_EQ(zunaro::OrderSummaryReceiptCard::quantityText(c.quantity), c.card) << c.quantity;
    EXPECT_EQ(zunaro::OrderItemsSummaryWidget::quantityText(c.quantity), c.list) << c.quantity;
  }
}

// A mark appears once something is paid, and it turns into the paid mark when the paid amount
// reaches the quantity within a small tolerance: 2.995 of 3 counts as paid, 1 of 3 does not.
TEST(OrderSummaryPaymentMarks, BadgeOnTheCardPillOnTheList) {
  struct Case {
    const char* name;
    double quantity;
    double paid;
    bool shown;
    bool paidMark;
  } cases[] = {
      {"3 with 1 paid: partial", 3, 1, true, false},
      {"3 with 3 paid: paid", 3, 3, true, true},
      {"3 with 2.995 paid: paid", 3, 2.995, true, true},
      {"nothing paid: no mark", 3, 0, false, false},
  };
  for (const Case& c : cases) {
    Order order;
    order.name = QStringLiteral("Mesa 1");
    order.items = {line("Chopp", 9, c.quantity, {}, {}, c.paid)};
    zunaro::OrderSummaryReceiptCard card(order);
    EXPECT_EQ(card.badges().size(), c.shown ? 1 : 0) << c.name;
    if (c.shown) {
      // The icon is what tells the two marks apart: check_circle must appear for a paid line and
      // must not for a partial one.
      EXPECT_EQ(card.badges()[0]->chip()->icon == QStringLiteral("check_circle"), c.paidMark)
          << c.name;
    }
    // The list takes the lines themselves where the card takes an order, so the same line is built
    // again for it.
    zunaro::OrderItemsSummaryWidget list({line("Chopp", 9, c.quantity, {}, {}, c.paid)});
    EXPECT_EQ(list.findChildren<zunaro::OrderItemChipWidget*>().size(), c.shown ? 1 : 0) << c.name;
  }
  // The list's partial pill writes 8.109's quantities.
  EXPECT_TRUE(zunaro::OrderItemsSummaryWidget::pillText(2, 1.5).endsWith(QStringLiteral("1,50/2")));
  // The quantity is the first argument but the last number in the text: 3 with 1 paid ends in
  // "1/3".
  EXPECT_TRUE(zunaro::OrderItemsSummaryWidget::pillText(3, 1).endsWith(QStringLiteral("1/3")));
  EXPECT_TRUE(zunaro::OrderItemsSummaryWidget::pillText(0, 0).isEmpty());
}

TEST(OrderSummaryCard, EmptyOrderShowsTitleAndOneRuleAndGrowsWithEntries) {
  Order empty;
  empty.name = QStringLiteral("Balcão 2");
  zunaro::OrderSummaryReceiptCard card(empty);
  // Measured before any line is set, as the baseline for the growth checked further down.
  const int emptyHeight = card.heightForWidth(560);
  EXPECT_TRUE(card.entries().isEmpty());
  Order two = empty;
  two.items = {line("Açaí", 20, 1), line("Pastel de carne com queijo e muito mais recheio", 9, 2)};
  // Reuses the card that was built empty, so setOrder itself has to rebuild the entries and the
  // height.
  card.setOrder(two);
  EXPECT_EQ(card.entries().size(), 2);
  // The margin of 40 makes sure that real rows were added, not just a few pixels of spacing.
  EXPECT_GT(card.heightForWidth(560), emptyHeight + 40);
  // A long name wraps in a narrow card: taller than in a wide one.
  EXPECT_GT(card.heightForWidth(200), card.heightForWidth(560));
}

TEST(OrderSummaryList, EntriesShowQuantityNameAndTotal) {
  zunaro::OrderItemsSummaryWidget list(
      {line("Refrigerante", 6, 1.5), line("Água", 4, 1), line("Refrigerante", 6, 1)});
  // The labels are found by object name, so renaming them in the widget breaks this lookup.
  const QList<QLabel*> quantities = list.findChildren<QLabel*>(QStringLiteral("summaryQuantity"));
  const QList<QLabel*> labels = list.findChildren<QLabel*>(QStringLiteral("summaryName"));
  ASSERT_EQ(labels.size(), 2);
  EXPECT_EQ(labels[0]->text(), QStringLiteral("Água"));
  // Entries are sorted by name, so "Água" comes first and "Refrigerante" has index 1, with 1.5 + 1
  // = 2.5 shown as "2,5x".
  EXPECT_EQ(quantities[1]->text(), QStringLiteral("2,5x"));
}

}  // namespace
}  // namespace order_summary_test
