// The order's totals card: which lines show, which figure is the headline,
// the credit badges, the details slot and the online order's status row.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <boost/json.hpp>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/order_view/total_order_widget.h"

namespace order_view_test {
namespace {

using zunaro::Order;
using zunaro::TotalOrderWidget;
using zunaro::TotalsConfiguration;

// Expected figures go through the currency formatter, so the rows can hold plain numbers and the
// comparison is of text with text.
QString totalsMoney(double value) {
  return zunaro::CurrencyInputMask::formatDouble(value);
}

// `fields` is spliced in raw as JSON members: comma separated, with no braces and no leading
// comma. A member may repeat one of the fixed ones, because Boost.JSON keeps the last duplicate;
// that is how a row turns "opened" into "delivering" or "table" into "delivery".
Order totalsOrder(const std::string& fields) {
  const std::string json =
      R"({"id": "t1", "name": "Mesa 3", "order_type": "table", "status": "opened")" +
      (fields.empty() ? std::string() : ", " + fields) + "}";
  // Malformed `fields` make the parser throw, which fails the test instead of yielding a half-read
  // order.
  return Order::fromMap(boost::json::parse(json));
}

// Two units at 25.0 give the 50 that the line tests start from. It is a bare member, not an
// object, so further members can be appended after a comma.
constexpr const char* kItems50 =
    R"("items": [{"id": 1, "name": "Prato", "value": 25.0, "amount": 2}])";

TEST(TotalOrderWidget, LinesAndHeadline) {
  struct Row {
    const char* name;
    std::string fields;
    TotalsConfiguration configuration;
    QStringList keys;       // the lines shown, top to bottom
    QList<double> amounts;  // their figures
    // Key of the one line expected to be the headline; the other lines listed are checked not to
    // be it.
    const char* headline;
  };
  const std::string items = kItems50;
  // Worked from the 50 in items: a 10 % discount takes 5 and leaves 45, a 10 % service charge adds
  // 5 for 55, and a cover of 15 for 3 people adds 45 for 95. A payment of 20 with a surcharge of
  // 2.5 shows 22.5 as paid but still leaves 30 to pay, since the surcharge does not reduce the
  // debt. The headline moves to valor_a_pagar once a discount or a payment makes it differ from
  // the total.
  const Row rows[] = {
      {"items only: one headline total", items, {}, {"total"}, {50}, "total"},
      {"a 10 % discount: the undiscounted total, then what is left",
       items + R"(, "discount": 10, "discount_type": "percent")",
       {},
       {"descontos", "total", "valor_a_pagar"},
       {5, 50, 45},
       "valor_a_pagar"},
      {"a service charge, under the company's own name",
       items + R"(, "service_percentage": 10)",
       {false, QStringLiteral("Gorjeta")},
       {"taxa_de_servico", "total"},
       {5, 55},
       "total"},
      {"the service line hidden: still in the total",
       items + R"(, "service_percentage": 10)",
       {true, {}},
       {"total"},
       {55},
       "total"},
      {"a cover charge without people: nothing",
       items + R"(, "couvert_value": 15, "peoples_couvert": 0)",
       {},
       {"total"},
       {50},
       "total"},
      {"a cover charge for 3",
       items + R"(, "couvert_value": 15, "peoples_couvert": 3)",
       {},
       {"couvert_artistico", "total"},
       {45, 95},
       "total"},
      {"a paid surcharge: taxa_paga, and the paid line counts it",
       items + R"(, "payments": [{"id": 1, "value": 20, "tax_value": 2.5}])",
       {},
       {"taxa_paga", "valor_pago", "total", "valor_a_pagar"},
       {2.5, 22.5, 50, 30},
       "valor_a_pagar"},
      {"online and accounting surcharges are not paid surcharges",
       items + R"(, "payments": [{"id": 1, "value": 20, "tax_value": 2.5, "is_online": true},
                                 {"id": 2, "value": 10, "tax_value": 1, "tax_for_accounting": true}])",
       {},
       {"valor_pago", "total", "valor_a_pagar"},
       {30, 50, 20},
       "valor_a_pagar"},
      {"a delivery fee",
       items + R"(, "order_type": "delivery", "delivery_value": 7.5)",
       {},
       {"frete", "total"},
       {7.5, 57.5},
       "total"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TotalOrderWidget card(totalsOrder(row.fields), false, {});
    card.setConfiguration(row.configuration);
    // Comparing the whole list checks the order too, and catches a line that should have stayed
    // hidden.
    EXPECT_EQ(card.lineKeys(), row.keys);
    // The loop walks the expected keys, not the card's, so a wrong set of lines still reports its
    // figures one by one.
    for (qsizetype i = 0; i < row.keys.size() && i < row.amounts.size(); ++i) {
      EXPECT_EQ(card.figure(row.keys[i]), totalsMoney(row.amounts[i])) << row.keys[i].toStdString();
      EXPECT_EQ(card.isHeadline(row.keys[i]), row.keys[i] == QLatin1String(row.headline))
          << row.keys[i].toStdString();
    }
    // Only the row with a custom description gets here. Its line keeps the key taxa_de_servico, so
    // the name has to be looked for in the label texts.
    if (row.configuration.servicePercentageDescription.size() > 0) {
      EXPECT_NE(card.findChild<QLabel*>(), nullptr);
      bool named = false;
      for (QLabel* label : card.findChildren<QLabel*>()) named |= label->text() == "Gorjeta";
      EXPECT_TRUE(named);
    }
    // No row sets is_credit and each card is built without details, so neither a badge nor a
    // status row may appear.
    EXPECT_TRUE(card.badge().isEmpty());
    EXPECT_EQ(card.statusRow(), nullptr);
  }
}

// is_credit alone decides whether there is a badge, and is_credit_paid only picks which one: the
// paid flag without the credit flag shows nothing.
TEST(TotalOrderWidget, CreditBadges) {
  TotalOrderWidget pending(totalsOrder(R"("is_credit": true)"), false, {});
  EXPECT_EQ(pending.badge(), QStringLiteral("fiado_pendente"));
  TotalOrderWidget paid(totalsOrder(R"("is_credit": true, "is_credit_paid": true)"), false, {});
  EXPECT_EQ(paid.badge(), QStringLiteral("fiado_pago"));
  TotalOrderWidget plain(totalsOrder(R"("is_credit_paid": true)"), false, {});
  EXPECT_TRUE(plain.badge().isEmpty());
}

TEST(TotalOrderWidget, DetailsSlotAndStatusRow) {
  std::vector<QString> tapped;
  // Records the id of the order handed to the callback. The vector is shared by all the cards
  // below.
  auto onStatus = [&](const Order& order) { tapped.push_back(order.id); };
  const std::string online = R"("origin": "online_menu", "order_type": "delivery")";

  // The details slot takes what it is given and lets it go again.
  TotalOrderWidget card(totalsOrder(online), true, onStatus);
  card.show();
  auto* details = new QLabel(QStringLiteral("detalhes"));
  card.setDetails(details);
  EXPECT_EQ(card.details(), details);
  // One holder widget stands between the details and the card, hence the two steps up.
  EXPECT_EQ(details->parentWidget()->parentWidget(), &card);
  card.setOrder(totalsOrder(online + R"(, "status": "delivering")"));
  EXPECT_EQ(card.details(), details) << "a new order keeps the details";
  // QPointer goes null when the label is destroyed. No event loop runs before the check, so
  // clearing the slot has to delete the label at once, and `details` must not be used afterwards.
  QPointer<QLabel> watched(details);
  card.setDetails(nullptr);
  EXPECT_TRUE(watched.isNull());

  struct Row {
    const char* name;
    std::string fields;
    bool showDetails;
    bool row;
    // Covers both the reaction to a click and the arrow; it is false as well where no row is
    // expected.
    bool tappable;
  };
  const Row rows[] = {
      {"an open online order", online, true, true, true},
      {"on its way: no arrow, no reaction", online + R"(, "status": "delivering")", true, true,
       false},
      {"still pending: no row", online + R"(, "status": "pending")", true, false, false},
      {"not from the online menu", "", true, false, false},
      {"without details (the payment dialog)", online, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    tapped.clear();
    TotalOrderWidget shown(totalsOrder(row.fields), row.showDetails, onStatus);
    shown.show();
    // This must be an ASSERT, as the lines after it dereference the row.
    ASSERT_EQ(shown.statusRow() != nullptr, row.row);
    if (!row.row) continue;
    EXPECT_EQ(shown.statusRow()->tappable(), row.tappable);
    // The click is sent to rows that are not tappable too, to show that the callback stays silent.
    QTest::mouseClick(shown.statusRow(), Qt::LeftButton, {}, shown.statusRow()->rect().center());
    EXPECT_EQ(tapped.size(), row.tappable ? 1u : 0u);
    EXPECT_EQ(shown.statusRow()->findChild<QLabel*>(QStringLiteral("statusArrow")) != nullptr,
              row.tappable);
  }
}

}  // namespace
}  // namespace order_view_test
