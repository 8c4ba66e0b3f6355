// The order card as painter: the band colour rule, the options menu per
// permission and order state, what each state of an order shows, and a
// rendered card's pixels.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "board_fixture.h"
#include "models/client.h"
#include "widgets/orders/order_card_painter.h"

namespace board_test {
namespace card_cases {

using zunaro::OrderCardEnvironment;
using zunaro::OrderCardLayout;
using zunaro::OrderCardListDashboard;
using zunaro::OrderCardPainter;
using zunaro::OrderCardPart;

// The expected bands: blue for a free table, red for an order without lines, orange for a flagged
// undelivered line, teal for the other orders with lines. The leading FF matters, since the tests
// compare rgba(), which includes alpha.
constexpr QRgb kBlue = 0xFF5083C6;
constexpr QRgb kRed = 0xFFFF697A;
constexpr QRgb kOrange = 0xFFFFAE71;
constexpr QRgb kTeal = 0xFF50C6B1;

// One case of the colour rule. The row starts from baseOrder(), an open counter order without
// lines, and shape changes just what the case is about.
struct ColourRow {
  // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
  // characters that GoogleTest accepts there.
  const char* name;
  std::function<void(Order&)> shape;
  bool notify;
  // Goes into authAvailable; without a session the flagging of undelivered items has no effect.
  bool signedIn;
  QRgb expected;
};

class CardColour : public ::testing::TestWithParam<ColourRow> {};

// Checks the colour in two places: the rule asked directly, and the band element of a finished
// layout. A layout that picked its band colour some other way would fail the second check.
TEST_P(CardColour, FollowsTheRule) {
  const ColourRow& row = GetParam();
  Order order = baseOrder();
  row.shape(order);
  OrderCardEnvironment env = environment({}, row.notify);
  env.authAvailable = row.signedIn;
  EXPECT_EQ(OrderCardListDashboard::statusColor(order, env).rgba(), row.expected);
  const OrderCardLayout card = OrderCardListDashboard::layout(order, env, {0, 0, 180, 198}, false);
  EXPECT_EQ(card.find(OrderCardPart::Band)->color.rgba(), row.expected);
}

// A table is free when it is not open. Both fields are needed, because baseOrder() gives an open
// counter order. The menu rows use this shape too.
const auto freeTable = [](Order& o) {
  o.orderType = OrderTypeEnum::table;
  o.isOpen = false;
};

// Read together, the rows give an order of precedence. A free table is blue whatever the flag
// says. Next, with flagging on, a session present and the order neither pending nor closed, an
// undelivered line that counts gives orange. Otherwise the lines decide: none is red, one or more
// is teal.
INSTANTIATE_TEST_SUITE_P(
    Rows, CardColour,
    ::testing::Values(
        ColourRow{"FreeTable", freeTable, false, true, kBlue},
        ColourRow{"FreeTableEvenWhenFlagging", freeTable, true, true, kBlue},
        ColourRow{"FlaggingWithoutLines", [](Order&) {}, true, true, kRed},
        ColourRow{"FlaggingUndeliveredLine",
                  [](Order& o) {
                    addLine(o, Line::delivered);
                    // One undelivered line is enough for orange, even next to a delivered one.
                    addLine(o, Line::undelivered);
                  },
                  true, true, kOrange},
        ColourRow{"FlaggingUndeliveredLineWithoutProduct",
                  [](Order& o) { addLine(o, Line::noProduct); }, true, true, kOrange},
        ColourRow{"FlaggingUndeliveredProductThatDoesNotCount",
                  [](Order& o) { addLine(o, Line::notCounted); }, true, true, kTeal},
        ColourRow{"FlaggingAllDelivered", [](Order& o) { addLine(o, Line::delivered); }, true, true,
                  kTeal},
        ColourRow{"FlaggingWithoutSessionFallsToLines",
                  [](Order& o) { addLine(o, Line::undelivered); }, true, false, kTeal},
        ColourRow{"FlaggingPendingOrderFallsToLines",
                  [](Order& o) {
                    // A pending order skips the undelivered check, so the line below gives teal,
                    // where the same line on an open order gives orange.
                    o.status = QStringLiteral("pending");
                    addLine(o, Line::undelivered);
                  },
                  true, true, kTeal},
        ColourRow{"FlaggingPendingWithoutLines",
                  [](Order& o) { o.status = QStringLiteral("pending"); }, true, true, kRed},
        ColourRow{"FlaggingClosedOrderFallsToLines",
                  [](Order& o) {
                    // A close date alone switches the check off; status stays "open" here.
                    o.closeDate = boardNow();
                    addLine(o, Line::undelivered);
                  },
                  true, true, kTeal},
        ColourRow{"NotFlaggingUndeliveredLine", [](Order& o) { addLine(o, Line::undelivered); },
                  false, true, kTeal},
        ColourRow{"NotFlaggingWithoutLines", [](Order&) {}, false, true, kRed},
        ColourRow{"OpenTableWithLines",
                  [](Order& o) {
                    // isOpen stays true from baseOrder(), so this table is not free and its
                    // delivered line makes it teal instead of blue.
                    o.orderType = OrderTypeEnum::table;
                    addLine(o, Line::delivered);
                  },
                  false, true, kTeal}),
    [](const auto& info) { return std::string(info.param.name); });

// One case of the options menu: the order's shape, the permissions the user holds and the entry
// values expected.
struct MenuRow {
  const char* name;
  std::function<void(Order&)> shape;
  QStringList aliases;
  // Compared as a list, so the order of entries counts: "delete" or "inactivate" comes before
  // "update".
  QStringList expected;
};

class CardMenu : public ::testing::TestWithParam<MenuRow> {};

// Only the permission check is taken from the environment. The entries come from menuEntries
// directly, so this test says nothing about whether the card shows a button to open them.
TEST_P(CardMenu, OffersTheEntriesThePermissionsAllow) {
  const MenuRow& row = GetParam();
  Order order = baseOrder();
  row.shape(order);
  const OrderCardEnvironment env = environment(row.aliases);
  QStringList values;
  for (const auto& entry : OrderCardListDashboard::menuEntries(order, env.hasPermission)) {
    values << entry.value;
  }
  EXPECT_EQ(values, row.expected);
}

// The table stays open, unlike freeTable; the rows expect the same entries for both under the same
// permissions.
const auto asTable = [](Order& o) { o.orderType = OrderTypeEnum::table; };
const auto online = [](Order& o) { o.origin = QStringLiteral("online_menu"); };
// The permission that the removing entry depends on. The state rows further down grant it as well.
const QString kDelete = QStringLiteral("delete_order");
// Needed for "update" on a table; other order types offer "update" without it.
const QString kFixed = QStringLiteral("set_fixed_table");

// Two independent rules meet here. With delete_order the removing entry is "delete", or
// "inactivate" when the order came from the online menu. "update" is free for counter, delivery
// and online orders, but a table needs set_fixed_table. An open table with delete_order alone
// therefore has an empty menu.
INSTANTIATE_TEST_SUITE_P(
    Rows, CardMenu,
    ::testing::Values(MenuRow{"CounterWithDelete", [](Order&) {}, {kDelete}, {"delete", "update"}},
                      MenuRow{"CounterWithoutPermissions", [](Order&) {}, {}, {"update"}},
                      MenuRow{"DeliveryWithoutPermissions",
                              [](Order& o) { o.orderType = OrderTypeEnum::delivery; },
                              {},
                              {"update"}},
                      MenuRow{"TableWithDeleteOnly", asTable, {kDelete}, {}},
                      MenuRow{"TableWithFixedTableOnly", asTable, {kFixed}, {"update"}},
                      MenuRow{"TableWithBoth", asTable, {kDelete, kFixed}, {"delete", "update"}},
                      MenuRow{"FreeTableWithoutPermissions", freeTable, {}, {}},
                      MenuRow{
                          "FreeTableWithBoth", freeTable, {kDelete, kFixed}, {"delete", "update"}},
                      MenuRow{"OnlineWithDelete", online, {kDelete}, {"inactivate", "update"}},
                      MenuRow{"OnlineWithoutPermissions", online, {}, {"update"}},
                      MenuRow{"OnlineArchivedWithDelete",
                              [](Order& o) {
                                // Once archived, an online order cannot be inactivated again, so
                                // "inactivate" goes and "update" stays.
                                o.origin = QStringLiteral("online_menu");
                                o.archived = true;
                              },
                              {kDelete},
                              {"update"}},
                      MenuRow{"OnlineTableWithDelete",
                              [](Order& o) {
                                // Both rules at once: the origin turns "delete" into "inactivate",
                                // and the table type drops "update" because set_fixed_table is not
                                // held.
                                o.origin = QStringLiteral("online_menu");
                                o.orderType = OrderTypeEnum::table;
                              },
                              {kDelete},
                              {"inactivate"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Which orders get an options button at all.
struct ButtonRow {
  const char* name;
  std::function<void(Order&)> shape;
  // Passed as the last argument of layout; when false, even an open order gets no button.
  bool withCallback;
  bool expected;
};

class CardMenuButton : public ::testing::TestWithParam<ButtonRow> {};

// The environment holds no permissions. The open counter order still gets its button, in line with
// the menu rows, where "update" needs no permission for such an order.
TEST_P(CardMenuButton, ShowsOnlyOnChangeableOrders) {
  const ButtonRow& row = GetParam();
  Order order = baseOrder();
  row.shape(order);
  const OrderCardLayout card =
      OrderCardListDashboard::layout(order, environment(), {0, 0, 180, 198}, row.withCallback);
  EXPECT_EQ(card.has(OrderCardPart::MenuButton), row.expected);
}

// Each of the last four rows changes a single field, so deletion, closing, cancelling and locking
// are each shown to remove the button on their own.
INSTANTIATE_TEST_SUITE_P(
    Rows, CardMenuButton,
    ::testing::Values(ButtonRow{"OpenOrder", [](Order&) {}, true, true},
                      ButtonRow{"WithoutMenuCallback", [](Order&) {}, false, false},
                      ButtonRow{"Deleted", [](Order& o) { o.deletedAt = boardNow(); }, true, false},
                      ButtonRow{"Closed", [](Order& o) { o.closeDate = boardNow(); }, true, false},
                      ButtonRow{"Canceled", [](Order& o) { o.status = QStringLiteral("canceled"); },
                                true, false},
                      ButtonRow{"Locked", [](Order& o) { o.isLocked = true; }, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What a state shows: parts that must be there with a text, parts that
// must not.
struct StateRow {
  const char* name;
  std::function<void(Order&)> shape;
  // May be left empty, written as {} in the rows, to keep the default environment.
  std::function<void(OrderCardEnvironment&)> configure;
  std::vector<std::pair<OrderCardPart, QString>> shown;  // empty text: any
  // Parts that must be absent from the layout altogether; an element with empty text would still
  // fail.
  std::vector<OrderCardPart> hidden;
};

// Base of the parameterised rows. As a member, the kit scope is created before each row's test
// body and destroyed after it, so it covers both layout and painting.
class CardState : public ::testing::TestWithParam<StateRow> {
 protected:
  kit2::KitScope kit;
};

// Shapes the order, adjusts the environment, lays the card out once and runs all checks on that
// one layout, which is then painted. The environment grants delete_order and the menu is
// requested, so a missing button can be put down to the order's state.
TEST_P(CardState, ShowsWhatTheOrderNeeds) {
  const StateRow& row = GetParam();
  Order order = baseOrder();
  row.shape(order);
  OrderCardEnvironment env = environment({kDelete});
  // Calling an empty std::function throws, hence the test before the call.
  if (row.configure) row.configure(env);
  const OrderCardLayout card = OrderCardListDashboard::layout(order, env, {0, 0, 200, 220}, true);
  for (const auto& [part, text] : row.shown) {
    const auto* element = card.find(part);
    // Must be an ASSERT: the element is dereferenced right below, so the row has to stop here if
    // the part is missing.
    ASSERT_NE(element, nullptr) << "missing part " << static_cast<int>(part);
    if (!text.isEmpty()) {
      EXPECT_EQ(element->text, text) << static_cast<int>(part);
    }
    // A shared edge counts as inside, so a part may reach right up to the card's border.
    EXPECT_TRUE(card.rect.contains(element->rect))
        << "part outside the card " << static_cast<int>(part);
  }
  for (OrderCardPart part : row.hidden) {
    EXPECT_FALSE(card.has(part)) << "unexpected part " << static_cast<int>(part);
  }
  // Every state paints without trouble.
  QImage image(200, 220, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents until it is filled.
  image.fill(Qt::white);
  // Declared after the image, so it is destroyed first; a painter must not outlive its device. No
  // pixels are compared here.
  QPainter painter(&image);
  OrderCardPainter::paint(painter, card);
}

using P = OrderCardPart;
// A delivered line of 25 and a payment of 25, so nothing is left to pay. The check mark row relies
// on the two amounts being equal; the unpaid row has the same line without the payment.
const auto paid = [](Order& o) {
  addLine(o, Line::delivered, 25);
  zunaro::Payment payment;
  payment.value = 25;
  o.payments.push_back(payment);
};

INSTANTIATE_TEST_SUITE_P(
    Rows, CardState,
    ::testing::Values(
        StateRow{"FreeTable",
                 [](Order& o) {
                   o.orderType = OrderTypeEnum::table;
                   // A free table shows the "Livre" chip in place of value, event time and stay.
                   o.isOpen = false;
                   o.name = QStringLiteral("Mesa 4");
                 },
                 {},
                 {{P::Name, "Mesa 4"}, {P::FreeChip, "Livre"}, {P::TypeLabel, "Mesa"}},
                 {P::ValueChip, P::EventRow, P::StayChip, P::CloseRow}},
        StateRow{"CleaningTable",
                 [](Order& o) {
                   o.orderType = OrderTypeEnum::table;
                   // The chip needs both the flag and the table type; the next row sets the same
                   // flag on a counter order and expects no chip.
                   o.needsCleaning = true;
                 },
                 {},
                 {{P::CleaningChip, "Limpar"}},
                 {}},
        StateRow{"CleaningFlagOnCounterOrder",
                 [](Order& o) { o.needsCleaning = true; },
                 {},
                 {},
                 {P::CleaningChip}},
        StateRow{"WaiterCall",
                 [](Order& o) {
                   o.waiterCallPending = true;
                   // Nine minutes before boardNow(), yet the panel shows the date and time of the
                   // call, not the minutes since.
                   o.waiterCallCreatedAt = QDateTime(QDate(2025, 3, 5), QTime(14, 21));
                   o.origin = QStringLiteral("online_menu");
                   // Pending and online on purpose: the waiter panel has to win over the pending
                   // badge. The order's name moves from Name to WaiterName.
                   o.status = QStringLiteral("pending");
                 },
                 {},
                 {{P::WaiterPanel, ""},
                  {P::WaiterName, "Pedido 12"},
                  {P::WaiterText, "Atendimento solicitado"},
                  {P::WaiterTime, "05/03 14:21"}},
                 {P::Name, P::PendingBadge, P::ValueChip, P::EventRow, P::StayChip}},
        StateRow{"PendingOnlineOrderHidesItsClient",
                 [](Order& o) {
                   o.origin = QStringLiteral("online_menu");
                   // The client is set and the environment asks for it, so only the order's
                   // pending online state can be hiding the chip.
                   o.status = QStringLiteral("pending");
                   zunaro::Client client;
                   client.name = QStringLiteral("Ana Souza");
                   o.client = client;
                 },
                 [](OrderCardEnvironment& env) { env.showClientInDashboardCard = true; },
                 {{P::PendingBadge, "Pendente"}},
                 {P::ClientChip, P::StayChip}},
        StateRow{"ClientChipWhenAsked",
                 [](Order& o) {
                   // The same client and setting as in the row above, but on an ordinary open
                   // order, where the chip does appear.
                   zunaro::Client client;
                   client.name = QStringLiteral("Ana Souza");
                   o.client = client;
                 },
                 [](OrderCardEnvironment& env) { env.showClientInDashboardCard = true; },
                 {{P::ClientChip, "Ana Souza"}},
                 {P::PendingBadge}},
        StateRow{"NoClientChipByDefault",
                 [](Order& o) {
                   // The default environment has showClientInDashboardCard off, so having a client
                   // is not enough.
                   zunaro::Client client;
                   client.name = QStringLiteral("Ana Souza");
                   o.client = client;
                 },
                 {},
                 {},
                 {P::ClientChip}},
        StateRow{
            "ZeroTotalHasNoCheckMark", [](Order&) {}, {}, {{P::ValueChip, "R$\u00A00,00"}}, {}},
        StateRow{"UnpaidTotal",
                 [](Order& o) { addLine(o, Line::delivered, 25); },
                 {},
                 {{P::ValueChip, "R$\u00A025,00"}},
                 {}},
        StateRow{"PaidTotalHasCheckMark", paid, {}, {{P::ValueChip, "✅ R$\u00A025,00"}}, {}},
        StateRow{"EventRowAndStay",
                 [](Order& o) {
                   // From 12:25 to boardNow() at 14:30 is 2 hours 5 minutes, shown as "02h e 05m".
                   // Creation moves along with the event, so the event does not count as
                   // retroactive.
                   o.eventDate = QDateTime(QDate(2025, 3, 5), QTime(12, 25));
                   o.createdAt = o.eventDate;
                 },
                 {},
                 {{P::EventRow, "05/03 12:25"}, {P::StayChip, "02h e 05m"}},
                 {P::CloseRow}},
        StateRow{"StayOverADay",
                 [](Order& o) {
                   // From 11:30 the day before to 14:30 is 27 hours, which splits into 1 day, 3
                   // hours and 0 minutes: "1d 03h e 00m".
                   o.eventDate = QDateTime(QDate(2025, 3, 4), QTime(11, 30));
                   o.createdAt = o.eventDate;
                 },
                 {},
                 {{P::StayChip, "1d 03h e 00m"}},
                 {}},
        StateRow{"ClosedShowsCloseTimeNotStay",
                 [](Order& o) { o.closeDate = QDateTime(QDate(2025, 3, 5), QTime(13, 45)); },
                 {},
                 {{P::CloseRow, "05/03 13:45"}},
                 {P::StayChip, P::MenuButton}},
        StateRow{"OnlineOrderHasNoStay", online, {}, {{P::EventRow, ""}}, {P::StayChip}},
        StateRow{"StaySwitchedOff",
                 [](Order&) {},
                 [](OrderCardEnvironment& env) { env.showPermanenceTime = false; },
                 {},
                 {P::StayChip}},
        StateRow{"DeletedHasNoButton",
                 [](Order& o) { o.deletedAt = boardNow(); },
                 {},
                 {{P::Band, ""}},
                 {P::MenuButton}},
        StateRow{
            "Selected", [](Order& o) { o.isSelected = true; }, {}, {{P::SelectionBorder, ""}}, {}},
        StateRow{"LongNameStaysInsideTheCard",
                 [](Order& o) {
                   // Too long for a card 200 wide. The expected text is left empty, so the row
                   // checks that the name is there and that its rectangle stays inside the card,
                   // not how the text is shortened.
                   o.name = QStringLiteral(
                       "Comanda do aniversário da Maria com os amigos do trabalho e a família "
                       "inteira que chegou mais tarde");
                 },
                 {},
                 {{P::Name, ""}},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the limit for a late-entered event from both sides: 61 seconds before creation is
// retroactive, 60 seconds is not.
TEST(CardState, RetroactiveEventIsOrangeWithHistoryIcon) {
  Order order = baseOrder();
  order.eventDate = order.createdAt.addSecs(-61);
  const OrderCardLayout card =
      OrderCardListDashboard::layout(order, environment(), {0, 0, 200, 220}, false);
  // Fetched once and checked for null, since icon, colour and weight are all read from it.
  const auto* event = card.find(OrderCardPart::EventRow);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->icon, QStringLiteral("history"));
  EXPECT_EQ(event->color.rgba(), 0xFFFFAE71u);
  EXPECT_EQ(event->weight, 700);

  // Exactly one minute still counts as on time, so the comparison has to be strict.
  order.eventDate = order.createdAt.addSecs(-60);
  const OrderCardLayout onTime =
      OrderCardListDashboard::layout(order, environment(), {0, 0, 200, 220}, false);
  EXPECT_EQ(onTime.find(OrderCardPart::EventRow)->icon, QStringLiteral("calendar"));
}

TEST(CardState, SelectionBorderIsPaintedInToneFifty) {
  Order order = baseOrder();
  order.isSelected = true;
  // Kept in a variable because the layout and the expected colour must come from the same tone50.
  const OrderCardEnvironment env = environment();
  QImage image(200, 220, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    // The block ends the painter before the pixel is read.
    QPainter painter(&image);
    OrderCardPainter::paint(painter,
                            OrderCardListDashboard::layout(order, env, {0, 0, 200, 220}, false));
  }
  // Halfway down the left edge, inside the 2-pixel border.
  EXPECT_EQ(image.pixelColor(1, 110).rgb(), env.tone50.rgb());
}

// The card sits at (10, 10), not at the origin, so the test also shows that points are taken in
// the same coordinates as the card's rectangle and not relative to its corner.
TEST(CardHit, MenuButtonAndCardAndOutside) {
  Order order = baseOrder();
  const OrderCardLayout card =
      OrderCardListDashboard::layout(order, environment(), {10, 10, 180, 198}, true);
  const auto* button = card.find(OrderCardPart::MenuButton);
  ASSERT_NE(button, nullptr);
  // The button's centre also lies within the card, so the button has to take precedence over the
  // card.
  EXPECT_EQ(OrderCardListDashboard::hitTest(card, button->rect.center()),
            zunaro::OrderCardHit::MenuButton);
  // Inside the card, which spans 10 to 190 across and 10 to 208 down, and away from the button.
  EXPECT_EQ(OrderCardListDashboard::hitTest(card, {100, 150}), zunaro::OrderCardHit::Card);
  // The rounded corner is not the card.
  EXPECT_EQ(OrderCardListDashboard::hitTest(card, {10.5, 10.5}), zunaro::OrderCardHit::None);
  // Five pixels left of the card's edge, level with its middle part, so this miss has nothing to
  // do with the corners.
  EXPECT_EQ(OrderCardListDashboard::hitTest(card, {5, 100}), zunaro::OrderCardHit::None);
}

}  // namespace card_cases
}  // namespace board_test
