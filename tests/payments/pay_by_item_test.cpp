// The pay-by-item panel: the share's figures as tables, the quantity
// field's rules typed as a user types, confirm and cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "support/kit_pair.h"
#include "support/test_support.h"
#include "translations/translations.h"
#include "utils/json.h"
#include "widgets/kit/button_app.h"
#include "widgets/payments/pay_by_item_widget.h"
#include "provider/pay_by_item_widget_provider.h"

namespace payments_test {
namespace {

using testing_support::waitUntil;
using zunaro::Json;
using zunaro::JsonObject;
using zunaro::Order;
using zunaro::OrderItem;
using zunaro::PayByItemWidget;
using zunaro::PayByItemWidgetProvider;

// Checks the paying of single items at two levels, both fed with orders written as JSON. The
// provider tests call the selection directly and follow its figures: the picked quantities give a
// subtotal, from which the service and a share of the cover are worked out, and all of it ends up
// in the payment data. The panel tests reach the same provider through mouse clicks and key
// presses on the widget and read the result back from it. A line has to be selected before its
// quantity can be changed, so the tests toggle first and set quantities afterwards.
Order orderFrom(const char* json) {
  const std::optional<Json> map = zunaro::parseJson(std::string_view(json));
  EXPECT_TRUE(map.has_value());
  return Order::fromMap(*map);
}

// Line 1: 10 + option 2 × 1, add-on 3 × 2, 3 units, 1 paid. Line 2: 5.5,
// 2 units. Line 3: fully paid.
const char* kOrder = R"({
  "id": "o-1", "name": "Mesa 4", "service_percentage": 10, "peoples_couvert": 2,
  "couvert_value": 10,
  "items": [
    {"id": 1, "name": "Pizza", "value": 10, "amount": 3, "amount_paid": 1,
     "options": [{"id": 1, "option_id": 9, "group_id": 3, "name": "Borda", "extra_value": 2,
                  "amount": 1}],
     "additionals": [{"id": 5, "name": "Bacon", "value": 3, "amount": 2}]},
    {"id": 2, "name": "Suco", "value": 5.5, "amount": 2, "amount_paid": 0},
    {"id": 3, "name": "Água", "value": 4, "amount": 1, "amount_paid": 1}
  ]})";

const OrderItem& line(const PayByItemWidgetProvider& provider, qint64 id) {
  for (const OrderItem& item : provider.items()) {
    if (item.id == id) return item;
  }
  // The function must return a reference, so a wrong id cannot be answered with an empty item. The
  // exception ends the test as failed.
  throw std::runtime_error("no such line");
}

TEST(PayByItemProvider, OffersTheLinesLeftToPayAndTogglesWithTheWholeRemainder) {
  PayByItemWidgetProvider provider(orderFrom(kOrder));
  // The third line is paid in full and is therefore not offered.
  ASSERT_EQ(provider.items().size(), 2);
  EXPECT_EQ(provider.items().at(0).id, 1);
  EXPECT_EQ(provider.items().at(1).id, 2);
  const OrderItem& pizza = line(provider, 1);
  // 3 ordered less 1 already paid leaves 2.
  EXPECT_DOUBLE_EQ(provider.getActualRemaining(pizza), 2);

  provider.toggleItem(pizza);
  EXPECT_TRUE(provider.isItemSelected(1));
  EXPECT_DOUBLE_EQ(provider.getSelectedQuantity(1), 2);
  // The remainder also takes off what is selected at the moment, so picking the line brings it
  // from 2 down to 0.
  EXPECT_DOUBLE_EQ(provider.getActualRemaining(pizza), 0);

  struct Case {
    const char* name;
    double typed;
    double stored;
  };
  // The upper limit is the unpaid quantity of 2, not the current remainder, which is already 0
  // while the line is selected. The cases share one provider, and 1.5 being accepted right after
  // the 0 from the negative input shows that a quantity of 0 does not deselect the line.
  const Case clamps[] = {{"within", 1, 1},
                         {"above the remainder", 5, 2},
                         {"negative", -1, 0},
                         {"fraction", 1.5, 1.5},
                         {"not a number", std::nan(""), 0}};
  for (const Case& c : clamps) {
    provider.updateItemQuantity(1, c.typed);
    EXPECT_DOUBLE_EQ(provider.getSelectedQuantity(1), c.stored) << c.name;
  }
  // An id that is not selected is ignored.
  provider.updateItemQuantity(2, 1);
  EXPECT_FALSE(provider.isItemSelected(2));

  provider.toggleItem(line(provider, 2));
  // The second toggle of the same line takes it out again, whatever quantity it had.
  provider.toggleItem(pizza);
  EXPECT_FALSE(provider.isItemSelected(1));
  ASSERT_EQ(provider.selectedItems().size(), 1);
  EXPECT_EQ(provider.selectedItems().front().id, 2);
  provider.removeSelectedItem(line(provider, 2));
  EXPECT_FALSE(provider.hasSelection());
  EXPECT_TRUE(provider.selectedItems().isEmpty());
}

TEST(PayByItemProvider, TheShareCountsOptionsAndAddOnAmounts) {
  PayByItemWidgetProvider provider(orderFrom(kOrder));
  provider.toggleItem(line(provider, 1));  // 2 units
  // (10 + 2) × 2 + 3 × 2 × 2 = 36 for the products.
  EXPECT_DOUBLE_EQ(provider.subtotal(), 36);
  // The option is part of the unit price and the add-ons are not: (10 + 2) × 2 = 24, while the
  // subtotal of 36 has the 12 of bacon as well.
  EXPECT_DOUBLE_EQ(PayByItemWidgetProvider::amountWithoutAddOns(line(provider, 1), 2), 24);
  EXPECT_DOUBLE_EQ(provider.serviceValue(), 3.6);
  // Items total of the whole order: (12 + 6) × 3 + 5.5 × 2 + 4 = 69;
  // cover 2 × 10 × 36 / 69 = 10.434… → 10.43.
  EXPECT_DOUBLE_EQ(provider.couvertValue(), 10.43);
  // 36 + 3.6 + 10.43 = 50.03. Without the service, below, 36 + 10.43 = 46.43, so the cover does
  // not depend on that switch.
  EXPECT_DOUBLE_EQ(provider.totalValue(), 50.03);
  provider.setIncludeService(false);
  EXPECT_DOUBLE_EQ(provider.serviceValue(), 0);
  EXPECT_DOUBLE_EQ(provider.totalValue(), 46.43);
}

TEST(PayByItemProvider, FiguresFromTheirTables) {
  struct Case {
    const char* name;
    const char* order;
    // Pairs of line id and quantity, applied in this order.
    std::vector<std::pair<qint64, double>> picks;
    double subtotal, service, couvert, total;
  };
  // The service is rounded to cents: 3.333 becomes 3.33, and the tie at 0.025 goes up to 0.03. The
  // cover follows the share of the order, so 25 out of 100 takes 5 of the 20. A subtotal of 0.004
  // rounds to nothing.
  const Case cases[] = {
      {"service 10 % of 33.33",
       R"({"service_percentage":10,"items":[{"id":1,"name":"A","value":33.33,"amount":1}]})",
       {{1, 1}},
       33.33,
       3.33,
       0,
       36.66},
      {"service tie away from zero",
       R"({"service_percentage":10,"items":[{"id":1,"name":"A","value":0.25,"amount":1}]})",
       {{1, 1}},
       0.25,
       0.03,
       0,
       0.28},
      {"cover share of a quarter",
       R"({"peoples_couvert":2,"couvert_value":10,"items":[{"id":1,"name":"A","value":25,"amount":4}]})",
       {{1, 1}},
       25,
       0,
       5,
       30},
      {"no people, no cover",
       R"({"peoples_couvert":0,"couvert_value":10,"items":[{"id":1,"name":"A","value":25,"amount":1}]})",
       {{1, 1}},
       25,
       0,
       0,
       25},
      {"zero quantity counts nothing",
       R"({"service_percentage":10,"items":[{"id":1,"name":"A","value":8,"amount":2}]})",
       {{1, 0}},
       0,
       0,
       0,
       0},
      {"under a cent is nothing",
       R"({"items":[{"id":1,"name":"A","value":0.004,"amount":1}]})",
       {{1, 1}},
       0,
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PayByItemWidgetProvider provider(orderFrom(c.order));
    for (const auto& [id, quantity] : c.picks) {
      // The toggle has to come first, as a quantity for a line that is not selected is ignored. It
      // picks the whole remainder, which the next call replaces.
      provider.toggleItem(line(provider, id));
      provider.updateItemQuantity(id, quantity);
    }
    EXPECT_DOUBLE_EQ(provider.subtotal(), c.subtotal);
    EXPECT_DOUBLE_EQ(provider.serviceValue(), c.service);
    EXPECT_DOUBLE_EQ(provider.couvertValue(), c.couvert);
    EXPECT_DOUBLE_EQ(provider.totalValue(), c.total);
  }
}

TEST(PayByItemProvider, PaymentDataKeysInOrderWithZeroQuantitiesLeftOut) {
  PayByItemWidgetProvider provider(orderFrom(kOrder));
  provider.toggleItem(line(provider, 2));
  provider.toggleItem(line(provider, 1));
  provider.updateItemQuantity(2, 0);
  // Comparing the written text pins down the order of the keys and the number format too: a
  // quantity of 2 has to be written as 2.0.
  EXPECT_EQ(zunaro::writeJson(Json(provider.getPaymentData())),
            R"({"items":[{"order_item_id":1,"amount_paid":2.0,"name":"Pizza","quantity":2.0,)"
            R"("value":36.0}],"value":50.03,"subtotal":36.0,"service_value":3.6,)"
            R"("couvert_value":10.43})");
  provider.updateItemQuantity(1, 0);
  const JsonObject empty = provider.getPaymentData();
  EXPECT_TRUE(empty.at("items").as_array().empty());
  // With nothing to pay the value is still written as a decimal number and not as a bare 0.
  EXPECT_EQ(zunaro::writeJson(empty.at("value")), "0.0");
}

// Collects the data handed over on confirm and counts the close requests, so a test can check both
// and the order between them.
class PayByItemPanel : public ::testing::Test {
 protected:
  void open(const char* json, bool hideService = false) {
    auto* provider = new PayByItemWidgetProvider(orderFrom(json));
    panel = new PayByItemWidget(
        provider, [this](const JsonObject& data) { confirmed.push_back(data); }, hideService);
    // The lambda uses the fixture, which is safe to rely on because TearDown deletes the panel
    // while the fixture still exists.
    QObject::connect(panel, &PayByItemWidget::closeRequested, [this] { ++closes; });
    panel->resize(1200, 860);
    panel->show();
  }
  void TearDown() override { delete panel; }

  // Gives null for a line that is not offered. The two helpers below use the result without a
  // check, so they need a line that is on the panel.
  QWidget* card(qint64 id) const {
    return panel->findChild<QWidget*>(QStringLiteral("item_%1").arg(id));
  }
  QLineEdit* field(qint64 id) const {
    return card(id)->findChild<QLineEdit*>(QStringLiteral("quantityField"));
  }
  QLabel* chip(qint64 id) const {
    return card(id)->findChild<QLabel*>(QStringLiteral("remainingChip"));
  }
  // The point lies near the card's top edge and not in its centre: the click has to reach the card
  // itself, not a child that would take it.
  void tapCard(qint64 id) { QTest::mouseClick(card(id), Qt::LeftButton, {}, QPoint(200, 12)); }
  // The first key replaces the selected text. An empty text sends no key and changes nothing,
  // which is why clear() exists. The characters must be within Latin-1.
  void type(qint64 id, const QString& text) {
    QLineEdit* edit = field(id);
    edit->setFocus();
    edit->selectAll();
    for (const QChar c : text) QTest::keyClick(edit, c.toLatin1());
  }
  void clear(qint64 id) {
    field(id)->setFocus();
    field(id)->selectAll();
    QTest::keyClick(field(id), Qt::Key_Backspace);
  }

  PayByItemWidget* panel{};
  std::vector<JsonObject> confirmed;
  int closes{0};
};

TEST_F(PayByItemPanel, SelectingFillsTheFieldAndTypingFollowsTheRules) {
  open(kOrder);
  EXPECT_TRUE(chip(1)->isVisible());
  EXPECT_TRUE(chip(1)->text().endsWith(QStringLiteral(": 2")));
  EXPECT_FALSE(panel->confirmButton()->options().onPressed);
  EXPECT_EQ(card(3), nullptr);  // paid in full: not offered

  tapCard(1);
  EXPECT_EQ(field(1)->text(), QStringLiteral("2.0"));
  // The chip tells how much is left, and with both units picked there is nothing to tell.
  EXPECT_FALSE(chip(1)->isVisible());
  EXPECT_TRUE(bool(panel->confirmButton()->options().onPressed));

  type(1, QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(panel->provider()->getSelectedQuantity(1), 1);
  EXPECT_TRUE(chip(1)->isVisible());
  EXPECT_TRUE(chip(1)->text().endsWith(QStringLiteral(": 1")));

  type(1, QStringLiteral("5"));  // above the remainder of 2
  EXPECT_EQ(field(1)->text(), QStringLiteral("2.0"));
  // Position 3 is the end of "2.0", so after the correction the user goes on typing behind the
  // number.
  EXPECT_EQ(field(1)->cursorPosition(), 3);
  EXPECT_DOUBLE_EQ(panel->provider()->getSelectedQuantity(1), 2);

  type(1, QStringLiteral("1,5"));  // a decimal comma
  EXPECT_EQ(field(1)->text(), QStringLiteral("1.5"));
  EXPECT_DOUBLE_EQ(panel->provider()->getSelectedQuantity(1), 1.5);

  type(1, QStringLiteral("1.255"));  // the third decimal is refused
  // The keys up to 1.25 are accepted one by one and just the last 5 is dropped, so the field keeps
  // what was valid.
  EXPECT_EQ(field(1)->text(), QStringLiteral("1.25"));
  EXPECT_DOUBLE_EQ(panel->provider()->getSelectedQuantity(1), 1.25);

  type(1, QStringLiteral(".5"));
  EXPECT_DOUBLE_EQ(panel->provider()->getSelectedQuantity(1), 0.5);

  type(1, QStringLiteral("a"));  // not a number: the text stays
  EXPECT_EQ(field(1)->text(), QStringLiteral(".5"));

  // The second line is picked for the picture alone and released again after it, so the checks
  // that follow still see one selected line.
  tapCard(2);
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    panel->grab().save(out + QStringLiteral("/pay_by_item.png"));
  }
  tapCard(2);
  clear(1);  // empty is 0: still selected, left out of the data
  EXPECT_DOUBLE_EQ(panel->provider()->getSelectedQuantity(1), 0);
  EXPECT_TRUE(panel->provider()->isItemSelected(1));
  // Confirm depends on a line being selected, not on its quantity, so it stays available at 0.
  EXPECT_TRUE(bool(panel->confirmButton()->options().onPressed));
}

TEST_F(PayByItemPanel, ConfirmClosesFirstThenHandsOverTheData) {
  open(kOrder);
  tapCard(2);
  EXPECT_NE(panel->findChild<QWidget*>(QStringLiteral("selected_2")), nullptr);
  // Holds how many confirmations had arrived at the moment of each close request. A single 0
  // proves that the panel asked to close before it handed over the data.
  std::vector<size_t> confirmedAtClose;
  QObject::connect(panel, &PayByItemWidget::closeRequested,
                   [&] { confirmedAtClose.push_back(confirmed.size()); });
  QTest::mouseClick(panel->confirmButton(), Qt::LeftButton, {},
                    panel->confirmButton()->rect().center());
  EXPECT_EQ(closes, 1);
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmedAtClose, std::vector<size_t>{0});
  // 11.00 of products, 1.10 service, cover 20 × 11 / 69 = 3.19.
  EXPECT_EQ(zunaro::writeJson(confirmed.front().at("value")), "15.29");

  // The close request is a signal and this test does not act on it, so the panel is still there
  // and cancel can be tried on it. It adds a second request but no data.
  QTest::mouseClick(panel->cancelButton(), Qt::LeftButton, {},
                    panel->cancelButton()->rect().center());
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(confirmed.size(), 1u);
}

// Cancel and confirm are the kit's pair; cancel closes and hands over
// nothing.
TEST_F(PayByItemPanel, TheKitsPairWhereCancelHandsOverNothing) {
  open(kOrder);
  tapCard(2);
  ASSERT_TRUE(bool(panel->confirmButton()->options().onPressed));
  EXPECT_EQ(panel->cancelButton()->text(), zunaro::Translations::tr(QStringLiteral("cancelar")));
  EXPECT_EQ(panel->confirmButton()->text(), zunaro::Translations::tr(QStringLiteral("confirmar")));
  // Checks the two buttons together, since being a pair concerns how they match each other.
  EXPECT_TRUE(testing_support::isKitPair(panel->cancelButton(), panel->confirmButton()));
  QTest::mouseClick(panel->cancelButton(), Qt::LeftButton, {},
                    panel->cancelButton()->rect().center());
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(confirmed.empty());
}

TEST_F(PayByItemPanel, AllPaidAndHiddenService) {
  open(R"({"service_percentage":10,"items":[{"id":1,"name":"A","value":8,"amount":2,
           "amount_paid":2}]})");
  EXPECT_NE(panel->findChild<QLabel*>(QStringLiteral("allPaid")), nullptr);
  EXPECT_FALSE(panel->confirmButton()->options().onPressed);
  // open() overwrites the pointer without deleting the old panel, so that is done here. The null
  // keeps TearDown from deleting it again if the test ends before a new one is made.
  delete panel;
  panel = nullptr;

  open(R"({"service_percentage":10,"items":[{"id":1,"name":"A","value":10,"amount":1}]})", true);
  tapCard(1);
  EXPECT_FALSE(panel->findChild<QCheckBox*>(QStringLiteral("serviceSwitch"))->isVisible());
  EXPECT_FALSE(panel->findChild<QLabel*>(QStringLiteral("serviceValue"))->isVisible());
  // Hidden, yet counted.
  EXPECT_DOUBLE_EQ(panel->provider()->totalValue(), 11);
}

}  // namespace
}  // namespace payments_test
