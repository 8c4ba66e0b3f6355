// The kitchen and payment chips of a line and its detail lines: the tests
// of each chip in their order, the partial text, and the add-on, flavour,
// combo and option forms with the grouping of options.
#include <gtest/gtest.h>

#include <QTest>

#include <limits>

#include "models/product.h"
#include "support/test_support.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/order_editing/order_item_badges.h"
#include "widgets/order_editing/orders_card_detail_lines.h"
#include "order_line_test_support.h"

namespace order_editing_test {
namespace {

using zunaro::KdsStatusBadge;
using zunaro::OrderItem;
using zunaro::OrderItemPaymentBadge;

// Checks the chips and detail lines drawn for one order line by building the widgets straight from
// JSON lines and reading back their texts, colours and child widgets. Two parameterised tables
// cover the chips: each row goes through a static chipFor, and the kitchen table also builds the
// badge widget from the same inputs to see that both agree. The DetailLines tests then construct
// the add-on, flavour, combo and option widgets and read them through accessors or object names.
// Expected words and amounts mostly go through tr and money, so they follow the translation and
// currency format in force.
struct KdsCase {
  const char* name;
  const char* line;
  bool useKds;
  const char* key;  // none: no chip
  // Both colours are compared through QColor::rgba(), so they are written with their alpha byte.
  // Rows with a null key leave them at 0, since the test returns before reading them.
  QRgb foreground;
  QRgb background;
};

class KdsTable : public ::testing::TestWithParam<KdsCase> {};

// The same line and flag go to chipFor and to the widget, so a rule changed in one and not in the
// other fails here.
TEST_P(KdsTable, ChipOfTheLine) {
  const KdsCase& c = GetParam();
  const OrderItem item = lineFrom(c.line);
  const auto chip = KdsStatusBadge::chipFor(item, c.useKds);
  KdsStatusBadge badge(item, c.useKds);
  if (!c.key) {
    EXPECT_FALSE(chip.has_value()) << c.name;
    EXPECT_TRUE(badge.isHidden()) << c.name;
    // Without a chip the badge must ask for no room at all, so that a layout leaves no gap where
    // it would have been.
    EXPECT_EQ(badge.sizeHint(), QSize(0, 0)) << c.name;
    return;
  }
  // An assert, not an expect: the lines after it dereference the optional, which must not be
  // empty.
  ASSERT_TRUE(chip.has_value()) << c.name;
  EXPECT_EQ(chip->text, tr(c.key)) << c.name;
  EXPECT_EQ(chip->foreground.rgba(), c.foreground) << c.name;
  EXPECT_EQ(chip->background.rgba(), c.background) << c.name;
  EXPECT_EQ(badge.text(), tr(c.key)) << c.name;
}

// The rows fix which rule comes first. With the kitchen display off there is no chip, whatever the
// line holds; a delivery date then beats the status; a line without a ticket waits to be sent even
// when its status says ready. Only after these does the status choose the chip, and an unknown or
// absent status gives none. The names become test name suffixes, so they must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Badges, KdsTable,
    ::testing::Values(
        KdsCase{"kds_off_with_ticket", R"({"id":1,"ticket_id":5,"kds_status":"ready"})", false,
                nullptr, 0, 0},
        KdsCase{"kds_off_unsent", R"({"id":1})", false, nullptr, 0, 0},
        KdsCase{"delivered_wins", R"({"id":1,"ticket_id":5,"kds_status":"preparing",
                "delivery_date":"2026-12-15T10:00:00.000000Z"})",
                true, nullptr, 0, 0},
        KdsCase{"unsent", R"({"id":1,"kds_status":"ready"})", true, "aguardando_envio", 0xFF232323,
                0xFFC2C2C2},
        KdsCase{"pending", R"({"id":1,"ticket_id":5,"kds_status":"pending"})", true, "na_fila",
                0xFFFFFFFF, 0xFFFF6D04},
        KdsCase{"preparing", R"({"id":1,"ticket_id":5,"kds_status":"preparing"})", true,
                "preparando", 0xFFFFFFFF, 0xFF5083C6},
        KdsCase{"ready", R"({"id":1,"ticket_id":5,"kds_status":"ready"})", true, "pronto",
                0xFFFFFFFF, 0xFF33AF03},
        KdsCase{"canceled", R"({"id":1,"ticket_id":5,"kds_status":"canceled"})", true, "cancelado",
                0xFFFFFFFF, 0xFFC42033},
        KdsCase{"unknown_status", R"({"id":1,"ticket_id":5,"kds_status":"served"})", true, nullptr,
                0, 0},
        KdsCase{"ticket_without_status", R"({"id":1,"ticket_id":5})", true, nullptr, 0, 0}),
    [](const ::testing::TestParamInfo<KdsCase>& info) { return std::string(info.param.name); });

struct PaymentCase {
  const char* name;
  double amount;
  double paid;
  const char* text;  // after the translated key; none: no chip; "": paid
};

class PaymentTable : public ::testing::TestWithParam<PaymentCase> {};

// The null text is tested before the empty one because QByteArray turns both into an empty array:
// in the other order a row expecting no chip would be checked as fully paid.
TEST_P(PaymentTable, ChipOfThePaidQuantity) {
  const PaymentCase& c = GetParam();
  const auto chip = OrderItemPaymentBadge::chipFor(c.amount, c.paid);
  if (!c.text) {
    EXPECT_FALSE(chip.has_value()) << c.name;
    return;
  }
  ASSERT_TRUE(chip.has_value()) << c.name;
  if (QByteArray(c.text).isEmpty()) {
    EXPECT_EQ(chip->text, tr("item_pago")) << c.name;
    EXPECT_EQ(chip->background.rgba(), 0xFF33AF03u) << c.name;
    EXPECT_EQ(chip->icon, QStringLiteral("check_circle")) << c.name;
  } else {
    // The partial text is the translated word, a space and paid/quantity, such as 1,5/2: decimal
    // comma, no trailing zeros.
    EXPECT_EQ(chip->text, tr("item_parcial") + QLatin1Char(' ') + QLatin1String(c.text)) << c.name;
    EXPECT_EQ(chip->background.rgba(), 0xFFFF6D04u) << c.name;
    EXPECT_TRUE(chip->clockIcon) << c.name;
  }
  EXPECT_EQ(chip->foreground.rgba(), 0xFFFFFFFFu) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Badges, PaymentTable,
    ::testing::Values(PaymentCase{"nothing_paid", 3, 0, nullptr},
                      PaymentCase{"negative_paid", 3, -1, nullptr},
                      PaymentCase{"nan_paid", 3, std::numeric_limits<double>::quiet_NaN(), nullptr},
                      PaymentCase{"within_a_hundredth", 3, 2.995, ""},
                      PaymentCase{"exactly_a_hundredth_short", 2, 1.99, ""},
                      PaymentCase{"overpaid", 2, 5, ""},
                      PaymentCase{"partial_decimals", 3, 2.98, "2,98/3"},
                      PaymentCase{"partial_whole", 2, 1, "1/2"},
                      PaymentCase{"partial_trailing_zero", 2, 1.5, "1,5/2"},
                      PaymentCase{"partial_quarter", 1.5, 0.25, "0,25/1,5"},
                      PaymentCase{"zero_quantity", 0, 1, "1/0"}),
    [](const ::testing::TestParamInfo<PaymentCase>& info) { return std::string(info.param.name); });

TEST(DetailLines, AddOnShowsTotalAndBreakdownFromTwo) {
  const OrderItem item = lineFrom(R"({"id":1,"additionals":[
      {"id":1,"name":"Bacon","value":4,"amount":1},
      {"id":2,"name":"Queijo","value":2,"amount":3},
      {"id":3,"name":"Ovo","value":1.5,"amount":0}]})");
  // Collects what the delete handler receives, so the click below can be checked for both the
  // add-on and its index.
  std::vector<std::pair<zunaro::OrderItemAdditional, int>> deleted;
  auto onDelete = [&deleted](const zunaro::OrderItemAdditional& additional, int index) {
    deleted.emplace_back(additional, index);
  };
  zunaro::OrdersCardAdditionalItem one(item.additionals[0], 0, onDelete, true, true);
  EXPECT_EQ(one.value()->fullText(), money(4));
  EXPECT_EQ(one.breakdown(), nullptr);
  zunaro::OrdersCardAdditionalItem three(item.additionals[1], 1, onDelete, true, true);
  EXPECT_EQ(three.value()->fullText(), money(6));
  ASSERT_NE(three.breakdown(), nullptr);
  // The total is value times amount, 2 × 3 = 6, and the breakdown names the factors. With an
  // amount of 1 it would only repeat the total, so there is none.
  EXPECT_EQ(three.breakdown()->fullText(), QStringLiteral("3x ") + money(2));
  // A stored 0 reads as one add-on.
  zunaro::OrdersCardAdditionalItem zero(item.additionals[2], 2, onDelete, true, true);
  EXPECT_EQ(zero.value()->fullText(), money(1.5));
  EXPECT_EQ(zero.breakdown(), nullptr);

  ASSERT_NE(three.deleteButton(), nullptr);
  QTest::mouseClick(three.deleteButton(), Qt::LeftButton);
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0].first.name, QStringLiteral("Queijo"));
  // The index is the one given to the constructor, here 1, not something worked out from the
  // add-on.
  EXPECT_EQ(deleted[0].second, 1);
}

TEST(DetailLines, AddOnDeleteIconNeedsBothRules) {
  const OrderItem item = lineFrom(R"({"id":1,"additionals":[{"id":1,"name":"Bacon","value":4}]})");
  // All four combinations of the two flags: the button exists only when both are true.
  for (const auto& [canDelete, userMay, shown] :
       std::initializer_list<std::tuple<bool, bool, bool>>{
           {true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}}) {
    zunaro::OrdersCardAdditionalItem line(item.additionals[0], 0, {}, canDelete, userMay);
    EXPECT_EQ(line.deleteButton() != nullptr, shown) << canDelete << userMay;
  }
}

TEST(DetailLines, FlavourAmountAndPrice) {
  const OrderItem item = lineFrom(R"({"id":1,"flavors":[
      {"id":1,"name":"Calabresa","value":30,"amount":0.5},
      {"id":2,"name":"Atum","value":40,"amount":1}]})");
  zunaro::OrdersCardProductFlavorItem half(item.flavors[0], nullptr);
  // A fraction is written with two decimals and a comma, a whole amount with none. The price is
  // not scaled by the amount: half a flavour of 30 still shows 30.
  EXPECT_EQ(half.amount()->fullText(), QStringLiteral("0,50"));
  ASSERT_NE(half.value(), nullptr);
  EXPECT_EQ(half.value()->fullText(), money(30));
  zunaro::OrdersCardProductFlavorItem whole(item.flavors[1], nullptr);
  EXPECT_EQ(whole.amount()->fullText(), QStringLiteral("1"));

  // The price goes away only for a product with stockByMainProduct set; a null product, as above,
  // and a default one both keep it.
  zunaro::Product shared;
  shared.stockByMainProduct = true;
  zunaro::OrdersCardProductFlavorItem noPrice(item.flavors[0], &shared);
  EXPECT_EQ(noPrice.value(), nullptr);
  zunaro::Product own;
  zunaro::OrdersCardProductFlavorItem withPrice(item.flavors[0], &own);
  EXPECT_NE(withPrice.value(), nullptr);
}

TEST(DetailLines, ComboQuantityForms) {
  zunaro::OrderItemCombo combo;
  combo.name = QStringLiteral("Coca");
  // The combo quantity keeps a decimal point and drops needless zeros, unlike the comma of the
  // payment chip.
  for (const auto& [quantity, text] : std::initializer_list<std::pair<double, const char*>>{
           {2, "2x Coca"}, {1.5, "1.5x Coca"}, {1, "1x Coca"}, {0.25, "0.25x Coca"}}) {
    combo.quantity = quantity;
    EXPECT_EQ(zunaro::OrdersCardComboItem::comboText(combo), QLatin1String(text));
  }
}

TEST(DetailLines, OptionsGroupByFirstOccurrence) {
  const OrderItem item = lineFrom(R"({"id":1,"options":[
      {"id":1,"group_name":"A","option_name":"a1","extra_value":0,"amount":1},
      {"id":2,"option_name":"solta","extra_value":1,"amount":1},
      {"id":3,"group_name":"A","option_name":"a2","extra_value":2,"amount":3},
      {"id":4,"group_name":"B","option_name":"b1","extra_value":-1,"amount":0}]})");
  // Option 3 joins group A although a loose option stands between them, so grouping is not by
  // neighbours. The option without a group name gets the dash as its title, at the place where it
  // first occurs.
  const auto groups = zunaro::OrdersCardOptionsList::groupOptions(item.options);
  ASSERT_EQ(groups.size(), 3);
  EXPECT_EQ(groups[0].first, QStringLiteral("A"));
  EXPECT_EQ(groups[1].first, QStringLiteral("—"));
  EXPECT_EQ(groups[2].first, QStringLiteral("B"));
  ASSERT_EQ(groups[0].second.size(), 2);
  EXPECT_EQ(groups[0].second[0].optionName, QStringLiteral("a1"));
  EXPECT_EQ(groups[0].second[1].optionName, QStringLiteral("a2"));

  zunaro::OrdersCardOptionsList list(item.options);
  QStringList names;
  // findChildren returns children in the order of the object tree, so the names also check the
  // order in which the groups were built.
  for (auto* title : list.findChildren<zunaro::KitText*>(QStringLiteral("optionGroupName"))) {
    names.append(title->fullText());
  }
  EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("—"), QStringLiteral("B")}));

  // Per row: the surcharge times the amount, the breakdown from 2 on, and
  // nothing for a surcharge of 0 or less.
  const auto rows = list.findChildren<QWidget*>(QStringLiteral("optionRow"));
  ASSERT_EQ(rows.size(), 4);
  // A row without the child and a row with an empty text both read as an empty string here, so a
  // missing label needs no check of its own.
  auto valueOf = [](QWidget* row) {
    auto* value = row->findChild<zunaro::KitText*>(QStringLiteral("optionValue"));
    return value ? value->fullText() : QString();
  };
  auto breakdownOf = [](QWidget* row) {
    auto* value = row->findChild<zunaro::KitText*>(QStringLiteral("optionBreakdown"));
    return value ? value->fullText() : QString();
  };
  // Rows are laid out group by group: a1, a2, solta, b1.
  EXPECT_EQ(valueOf(rows[0]), QString());
  // For a2 the surcharge is 2 × 3 = 6, with a plus sign in front.
  EXPECT_EQ(valueOf(rows[1]), QStringLiteral("+") + money(6));
  EXPECT_EQ(breakdownOf(rows[1]), QStringLiteral("3× ") + money(2));
  EXPECT_EQ(valueOf(rows[2]), QStringLiteral("+") + money(1));
  EXPECT_EQ(breakdownOf(rows[2]), QString());
  EXPECT_EQ(valueOf(rows[3]), QString());
}

}  // namespace
}  // namespace order_editing_test
