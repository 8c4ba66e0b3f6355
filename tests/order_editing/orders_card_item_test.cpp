// The order line card: which actions it shows and enables (editable, the
// kitchen lock, use_kds, rights, the preference, busy), the copies that -1
// and +1 hand on, the check mark, the sections, the footer and the
// delivered mark; and the seeded line shapes drawn together.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>
#include <limits>

#include "models/order.h"
#include "standin_orders.h"
#include "standin_server.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_editing/order_item_badges.h"
#include "widgets/order_editing/order_line_parts.h"
#include "widgets/order_editing/orders_card_detail_lines.h"
#include "widgets/order_editing/orders_card_item.h"
#include "order_line_test_support.h"

namespace order_editing_test {
namespace {

using zunaro::ButtonApp;
using zunaro::OrderItem;
using zunaro::OrderLineSession;
using zunaro::OrdersCardItem;

// What the card's callbacks received.
struct Calls {
  // Holds whole copies of the line, since the quantity test looks at the copy's amount, id and
  // marks. Entries stand in tap order, which lets that test read entry 0 as the -1 tap and entry 1
  // as the +1 tap.
  std::vector<std::pair<OrderItem, int>> amountChanged;
  std::vector<int> deleted, addAdditional, edited;
  std::vector<std::pair<QString, int>> deletedAdditional;  // add-on name, its index
  // The line's id, not its place in the list: onPrint is called without an index.
  std::vector<qint64> printed;
  std::vector<std::pair<int, bool>> checked;
};

// The callbacks hold calls by reference, so it has to be alive whenever a card built from these
// options is tapped. Leaving canDelete out is not the same as passing false: the card then decides
// by itself, and the can_delete_absent rows show it following editable.
OrdersCardItem::Options cardOptions(OrderItem item, int index, Calls& calls, bool editable = true,
                                    std::optional<bool> canDelete = std::nullopt) {
  OrdersCardItem::Options options;
  options.item = std::move(item);
  options.index = index;
  options.editable = editable;
  options.canDelete = canDelete;
  options.onAmountChanged = [&calls](const OrderItem& line, int at) {
    calls.amountChanged.emplace_back(line, at);
  };
  options.onDelete = [&calls](const OrderItem&, int at) { calls.deleted.push_back(at); };
  options.onAddAdditional = [&calls](const OrderItem&, int at) {
    calls.addAdditional.push_back(at);
  };
  options.onEdit = [&calls](const OrderItem&, int at) { calls.edited.push_back(at); };
  // Two indexes arrive here, the line's and the add-on's; the first is dropped. In
  // HeaderFiguresAndSections the card sits at index 1 and the recorded pair is ("Bacon", 0), so a
  // mix-up of the two would show.
  options.onDeleteAdditional = [&calls](const OrderItem&, int, const zunaro::OrderItemAdditional& a,
                                        int at) {
    calls.deletedAdditional.emplace_back(a.name, at);
  };
  options.onPrint = [&calls](const OrderItem& line) { calls.printed.push_back(line.id); };
  options.onCheck = [&calls](int at, bool selected) { calls.checked.emplace_back(at, selected); };
  return options;
}

// Whether a button is usable now, as a user sees it (not grey, not loading).
bool usable(ButtonApp* button) {
  // A missing button counts as unusable. For -1, +1, print and delete the table therefore checks
  // presence on its own, or a button that was not drawn would pass for a grey one.
  return button && button->isActive();
}

// The four lines differ only in ticket and kitchen status, so with equal options and session a
// different outcome comes from those two. The amount of 2 is what the amount button must read.
const char* const kUnsent = R"({"id":7,"name":"X-Burguer","value":28.5,"amount":2})";
const char* const kPreparing =
    R"({"id":7,"name":"X-Burguer","value":28.5,"amount":2,"ticket_id":3,"kds_status":"preparing"})";
const char* const kPending =
    R"({"id":7,"name":"X-Burguer","value":28.5,"amount":2,"ticket_id":3,"kds_status":"pending"})";
const char* const kReady =
    R"({"id":7,"name":"X-Burguer","value":28.5,"amount":2,"ticket_id":3,"kds_status":"ready"})";

// Filled by position: the fields up to individualPrinting are inputs, the rest expected results.
// Nearly all are bool, so a field added or moved in the middle shifts the rows' meaning while they
// may still compile; change the rows and the column header with it.
struct EnablingCase {
  const char* name;
  const char* line;
  bool editable;
  std::optional<bool> canDelete;
  bool useKds;
  // Either editAlias false or hideEditButton true takes -1 and +1 off the card, but the amount,
  // add-on and edit buttons stay usable. That is why quantityShown and quantityUsable are separate
  // and may be false and true in one row.
  bool editAlias;
  bool hideEditButton;
  bool deleteAlias;
  bool individualPrinting;
  // What the user sees.
  bool quantityShown;
  bool quantityUsable;  // -1, the amount, +1, add add-ons, edit
  bool printShown;
  bool printUsable;
  bool deleteShown;
  // Compared only when deleteShown is true; in without_delete_alias the button is absent and the
  // value just has to be filled in.
  bool deleteUsable;
  // Independent of deleteUsable: with canDelete true a locked line keeps a working delete button
  // that still carries the kitchen tooltip.
  bool locked;  // the kitchen tooltips
};

class CardEnabling : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(CardEnabling, ActionRowFollowsTheRules) {
  const EnablingCase& c = GetParam();
  // Starts from the session everything() gives and overwrites the five fields the table varies, so
  // the other session settings are the same in all rows.
  OrderLineSession session = everything();
  session.useKds = c.useKds;
  session.editOrderItem = c.editAlias;
  session.hideEditOrderButton = c.hideEditButton;
  session.deleteOrderItemAdditional = c.deleteAlias;
  session.individualPrinting = c.individualPrinting;
  Calls calls;
  OrdersCardItem card(cardOptions(lineFrom(c.line), 4, calls, c.editable, c.canDelete), session);

  EXPECT_EQ(card.checkBox() != nullptr, c.editable) << c.name;
  EXPECT_EQ(card.minusButton() != nullptr, c.quantityShown) << c.name;
  EXPECT_EQ(card.plusButton() != nullptr, c.quantityShown) << c.name;
  // Must stop the test on failure, because the next line dereferences the button.
  ASSERT_NE(card.amountButton(), nullptr) << c.name;
  EXPECT_EQ(card.amountButton()->options().text, QStringLiteral("2")) << c.name;
  if (c.quantityShown) {
    EXPECT_EQ(usable(card.minusButton()), c.quantityUsable) << c.name;
    EXPECT_EQ(usable(card.plusButton()), c.quantityUsable) << c.name;
  }
  EXPECT_EQ(usable(card.amountButton()), c.quantityUsable) << c.name;
  EXPECT_EQ(usable(card.addAdditionalButton()), c.quantityUsable) << c.name;
  EXPECT_EQ(usable(card.editButton()), c.quantityUsable) << c.name;
  EXPECT_EQ(card.printButton() != nullptr, c.printShown) << c.name;
  if (c.printShown) {
    EXPECT_EQ(usable(card.printButton()), c.printUsable) << c.name;
  }
  EXPECT_EQ(card.deleteButton() != nullptr, c.deleteShown) << c.name;
  if (c.deleteShown) {
    EXPECT_EQ(usable(card.deleteButton()), c.deleteUsable) << c.name;
    // Drawn in the error colour only when usable.
    EXPECT_EQ(card.deleteButton()->fillColor() == zunaro::KitTheme::current().error, c.deleteUsable)
        << c.name;
    EXPECT_EQ(card.deleteButton()->toolTip(),
              c.locked ? tr("item_bloqueado_pela_cozinha") : tr("excluir_item"))
        << c.name;
  }
  // The tooltip follows the kitchen lock, not whether the button is grey. In order_cannot_change
  // this button is unusable and still shows its ordinary text.
  EXPECT_EQ(card.addAdditionalButton()->toolTip(),
            c.locked ? tr("item_bloqueado_pela_cozinha") : tr("incluir_adicionais"))
      << c.name;
  EXPECT_EQ(card.editButton()->toolTip(),
            c.locked ? tr("item_bloqueado_pela_cozinha") : tr("alterar_item"))
      << c.name;
  if (card.printButton()) {
    EXPECT_EQ(card.printButton()->toolTip(), tr("imprimir")) << c.name;
  }

  // A tap does what is enabled and nothing else.
  for (ButtonApp* button : card.actionButtons()) QTest::mouseClick(button, Qt::LeftButton);
  // One report from -1 and one from +1. Both conditions matter: kitchen_lock shows the buttons but
  // greys them, without_edit_alias has usable editing but no such buttons, and both rows expect 0.
  const size_t quantityTaps = c.quantityShown && c.quantityUsable ? 2 : 0;
  EXPECT_EQ(calls.amountChanged.size(), quantityTaps) << c.name;
  // Tapping the amount asks for the same edit as the edit button, so one round over the buttons
  // gives two reports.
  EXPECT_EQ(calls.edited.size(), c.quantityUsable ? 2u : 0u) << c.name;  // amount and edit
  EXPECT_EQ(calls.addAdditional.size(), c.quantityUsable ? 1u : 0u) << c.name;
  EXPECT_EQ(calls.deleted.size(), c.deleteShown && c.deleteUsable ? 1u : 0u) << c.name;
  EXPECT_EQ(calls.printed.size(), c.printShown && c.printUsable ? 1u : 0u) << c.name;
  // Grey buttons are controls too: tapping them marks nothing.
  EXPECT_TRUE(calls.checked.empty()) << c.name;
}

// Rows are best read against a neighbour. kitchen_lock and kitchen_lock_may_delete_locked differ
// only in canDelete, and only the delete button's usability changes. ready_is_locked and
// kds_off_no_lock use the same ready line, and with useKds off the lock is gone. The lock leaves
// printing usable, while an order that is not editable greys it.
INSTANTIATE_TEST_SUITE_P(
    Card, CardEnabling,
    ::testing::Values(
        //           name  line  edit canDel kds  editA hide delA print | qS qU pS pU dS dU lock
        EnablingCase{"editable", kUnsent, true, true, true, true, false, true, true, true, true,
                     true, true, true, true, false},
        EnablingCase{"order_cannot_change", kUnsent, false, false, true, true, false, true, true,
                     true, false, true, false, true, false, false},
        EnablingCase{"kitchen_lock", kPreparing, true, false, true, true, false, true, true, true,
                     false, true, true, true, false, true},
        EnablingCase{"kitchen_lock_may_delete_locked", kPreparing, true, true, true, true, false,
                     true, true, true, false, true, true, true, true, true},
        EnablingCase{"ready_is_locked", kReady, true, false, true, true, false, true, false, true,
                     false, false, false, true, false, true},
        EnablingCase{"pending_is_not_locked", kPending, true, true, true, true, false, true, false,
                     true, true, false, false, true, true, false},
        EnablingCase{"kds_off_no_lock", kReady, true, true, false, true, false, true, false, true,
                     true, false, false, true, true, false},
        EnablingCase{"without_edit_alias", kUnsent, true, true, true, false, false, true, false,
                     false, true, false, false, true, true, false},
        EnablingCase{"hide_edit_preference", kUnsent, true, true, true, true, true, true, false,
                     false, true, false, false, true, true, false},
        EnablingCase{"without_delete_alias", kUnsent, true, true, true, true, false, false, false,
                     true, true, false, false, false, false, false},
        EnablingCase{"can_delete_absent_editable", kUnsent, true, std::nullopt, true, true, false,
                     true, false, true, true, false, false, true, true, false},
        EnablingCase{"can_delete_absent_closed", kUnsent, false, std::nullopt, true, true, false,
                     true, false, true, false, false, false, true, false, false}),
    [](const ::testing::TestParamInfo<EnablingCase>& info) {
      // Becomes part of the test's name in GoogleTest, so it has to be unique and made of letters,
      // digits and underscores; a space or hyphen is refused when the tests are registered.
      return std::string(info.param.name);
    });

TEST(Card, BusyLineShowsLoadingAndIgnoresTaps) {
  Calls calls;
  OrderItem item = lineFrom(kUnsent);
  OrdersCardItem card(cardOptions(item, 0, calls), everything());
  const auto buttons = card.actionButtons();
  // Seven needs a session that grants both quantity buttons, printing and deleting. Stopping here
  // keeps the checks below from passing over an incomplete row.
  ASSERT_EQ(buttons.size(), 7);  // -1, amount, +1, print, delete, add-ons, edit
  // The pointers gathered above are used again after this call, so setBusy has to change the
  // buttons in place and not rebuild them.
  card.setBusy(true);
  for (ButtonApp* button : buttons) {
    EXPECT_TRUE(button->options().isLoading) << button->objectName().toStdString();
    EXPECT_NE(button->dots(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  EXPECT_TRUE(calls.amountChanged.empty());
  EXPECT_TRUE(calls.edited.empty());
  EXPECT_TRUE(calls.deleted.empty());
  EXPECT_TRUE(calls.printed.empty());
  // Only the buttons changed: the same widgets, back to normal.
  card.setBusy(false);
  // Compares pointers, not looks: the row must hold the same widgets in the same order.
  EXPECT_EQ(card.actionButtons(), buttons);
  QTest::mouseClick(card.plusButton(), Qt::LeftButton);
  EXPECT_EQ(calls.amountChanged.size(), 1u);
  // A line that arrives busy is drawn busy.
  item.isBusy = true;
  // Here the busy state comes in with the item instead of through setBusy. The buttons are asked
  // for again, so the check does not rely on setItem keeping the old widgets.
  card.setItem(item, 0, true, std::nullopt);
  for (ButtonApp* button : card.actionButtons()) EXPECT_TRUE(button->options().isLoading);
}

TEST(Card, QuantityButtonsHandOnCopies) {
  Calls calls;
  OrderItem item = lineFrom(
      R"({"id":9,"name":"Suco","value":9.5,"amount":1,"observations":"sem gelo",
          "created_at":"2026-12-10T12:00:00.000000Z","event_date":"2026-12-08T12:00:00.000000Z"})");
  // Set on the source so that the false expected on the copy below proves the mark was dropped and
  // was not merely never there.
  item.isSelected = true;
  OrdersCardItem card(cardOptions(item, 3, calls), everything());
  QTest::mouseClick(card.minusButton(), Qt::LeftButton);
  QTest::mouseClick(card.plusButton(), Qt::LeftButton);
  ASSERT_EQ(calls.amountChanged.size(), 2u);
  // Taken after both taps, since another entry added to the vector may move its elements and leave
  // this reference dangling.
  const OrderItem& lowered = calls.amountChanged[0].first;
  EXPECT_EQ(calls.amountChanged[0].second, 3);
  // The line stands at 1, so -1 hands on 0: the card reports the zero and does not stop at 1.
  EXPECT_DOUBLE_EQ(lowered.amount, 0);
  EXPECT_EQ(lowered.id, 9);
  EXPECT_EQ(lowered.observations, QStringLiteral("sem gelo"));
  EXPECT_EQ(lowered.eventDate, item.eventDate);
  EXPECT_FALSE(lowered.isSelected);  // a copy starts without the local marks
  // 2 and not 1: both taps count from the card's own amount of 1, because handing on a lowered
  // copy does not change the line the card holds.
  EXPECT_DOUBLE_EQ(calls.amountChanged[1].first.amount, 2);
  // The card's own line is untouched.
  EXPECT_DOUBLE_EQ(card.item().amount, 1);

  // With nothing to count from, both buttons stay silent, +1 as well as -1. NaN is listed because
  // it compares false with any number, so a plain "amount <= 0" test would let it through.
  for (double amount : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
    OrderItem empty = item;
    empty.amount = amount;
    card.setItem(empty, 3, true, std::nullopt);
    QTest::mouseClick(card.minusButton(), Qt::LeftButton);
    QTest::mouseClick(card.plusButton(), Qt::LeftButton);
  }
  // Still the two reports from the taps at amount 1; the six taps in the loop added none.
  EXPECT_EQ(calls.amountChanged.size(), 2u);
}

TEST(Card, TapsMarkTheLine) {
  Calls calls;
  OrderItem item = lineFrom(kUnsent);
  OrdersCardItem card(cardOptions(item, 5, calls), everything());
  // The card gets a size first so that the tap point (300, 4) falls inside it, near the top edge.
  card.resize(600, card.sizeHint().height());
  QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(300, 4));
  ASSERT_EQ(calls.checked.size(), 1u);
  // The flag is the state being asked for, the opposite of the current one: an unmarked line
  // reports true.
  EXPECT_EQ(calls.checked[0], std::make_pair(5, true));
  // The check box asks; the mark stays the owner's until it answers.
  card.checkBox()->click();
  // Asks for true a second time, because the owner has not answered the first tap and the line
  // still counts as unmarked.
  ASSERT_EQ(calls.checked.size(), 2u);
  EXPECT_EQ(calls.checked[1], std::make_pair(5, true));
  EXPECT_FALSE(card.checkBox()->isChecked());
  card.setSelected(true);
  EXPECT_TRUE(card.checkBox()->isChecked());
  QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(300, 4));
  // After setSelected(true) the same tap asks for the opposite, false.
  EXPECT_EQ(calls.checked.back(), std::make_pair(5, false));

  // An order that cannot change: no check box, the tap still marks.
  OrdersCardItem closed(cardOptions(item, 2, calls, false, false), everything());
  // This card reports into the same calls under index 2, which tells its tap apart from those of
  // the card at index 5.
  closed.resize(600, closed.sizeHint().height());
  EXPECT_EQ(closed.checkBox(), nullptr);
  QTest::mouseClick(&closed, Qt::LeftButton, {}, QPoint(300, 4));
  EXPECT_EQ(calls.checked.back(), std::make_pair(2, true));
}

TEST(Card, HeaderFiguresAndSections) {
  Calls calls;
  OrderLineSession session = everything();
  OrdersCardItem single(
      cardOptions(lineFrom(R"({"id":1,"name":"Água","value":5,"amount":1})"), 0, calls), session);
  // With an amount of 1 the total equals the unit value, and the unit value's text stays empty.
  EXPECT_EQ(single.totalText(), money(5));
  EXPECT_TRUE(single.unitValueText().isEmpty());
  EXPECT_FALSE(single.hasPaymentBadge());
  EXPECT_TRUE(single.sectionTitles().isEmpty());

  // Fills all five sections at once. The observation is two blanks, and amount_paid is 0 beside
  // one payment item, to reach the edge cases checked below.
  const OrderItem full = lineFrom(R"({"id":2,"name":"Combo","value":10,"amount":2,"amount_paid":0,
      "payment_items":[{"id":1}],"observations":"  ",
      "product":{"id":3,"is_combo":true},"combo_items":[{"name":"Coca","quantity":1}],
      "flavors":[{"id":1,"name":"A","value":1,"amount":1}],
      "additionals":[{"id":1,"name":"Bacon","value":4,"amount":1}],
      "options":[{"id":1,"group_name":"G","option_name":"o","extra_value":1,"amount":2}]})");
  OrdersCardItem card(cardOptions(full, 1, calls), session);
  // (10 + 4 + 2) × 2, the unit value beneath.
  EXPECT_EQ(card.totalText(), money(32));
  // The bare value of 10, without the add-on's 4 or the options' 1 × 2. The flavour's value of 1
  // enters neither this figure nor the total.
  EXPECT_EQ(card.unitValueText(), money(10));
  // Payment items alone: the card makes room, the chip shows nothing.
  ASSERT_TRUE(card.hasPaymentBadge());
  // The chip depends on an amount paid, which is 0 here; the room for it was made by the payment
  // item.
  EXPECT_FALSE(card.paymentChip().has_value());
  // A blank observation is still an observation; an empty one is none.
  EXPECT_EQ(card.sectionTitles(), (QStringList{tr("combo"), tr("variacoes"), tr("adicionais"),
                                               tr("opcionais"), tr("observacoes")}));

  OrderItem noCombo = full;
  // combo_items stays filled, so losing the combo section shows that the product's combo flag is
  // needed too.
  noCombo.product.reset();
  noCombo.observations = QString();
  card.setItem(noCombo, 1, true, std::nullopt);
  EXPECT_EQ(card.sectionTitles(),
            (QStringList{tr("variacoes"), tr("adicionais"), tr("opcionais")}));

  // Add-on delete icons: editable and not locked, and the alias.
  auto deleteIcons = [](const OrdersCardItem& shown) {
    // Converted to int to compare with plain numbers without a signed and unsigned mismatch.
    return int(shown.additionalDeleteButtons().size());
  };
  EXPECT_EQ(deleteIcons(card), 1);
  QTest::mouseClick(card.additionalDeleteButtons().value(0), Qt::LeftButton);
  ASSERT_EQ(calls.deletedAdditional.size(), 1u);
  // The 0 is the add-on's index within the line; the line itself is at 1.
  EXPECT_EQ(calls.deletedAdditional[0], std::make_pair(QStringLiteral("Bacon"), 0));
  OrderItem locked = noCombo;
  locked.ticketId = 4;
  locked.kdsStatus = QStringLiteral("ready");
  // canDelete is true here and the icons still go: permission to delete a locked line does not
  // reach its add-ons.
  card.setItem(locked, 1, true, true);
  EXPECT_EQ(deleteIcons(card), 0);
  card.setItem(noCombo, 1, false, false);
  EXPECT_EQ(deleteIcons(card), 0);
  session.deleteOrderItemAdditional = false;
  // A new card takes the changed session, so the result does not depend on whether the first card
  // would notice a change made after it was built.
  OrdersCardItem noAlias(cardOptions(noCombo, 1, calls), session);
  EXPECT_EQ(deleteIcons(noAlias), 0);
}

TEST(Card, FooterTellsWhoAndWhenInLocalTime) {
  // Tests run with TZ=America/Sao_Paulo (UTC−3).
  Calls calls;
  OrdersCardItem plain(cardOptions(lineFrom(R"({"id":1,"name":"Água","value":5,"amount":1,
          "created_at":"2026-12-15T13:05:00.000000Z","user":{"id":2,"name":"Bruno Gerente",
          "photo":"https://f.example/2.jpg","photo_thumb":"https://f.example/2t.jpg"}})"),
                                   0, calls),
                       everything());
  // 13:05 UTC less three hours. In another time zone this and the other local times in the file
  // would differ.
  EXPECT_EQ(plain.footerDate(), QStringLiteral("15/12/2026 10:05"));
  EXPECT_EQ(plain.footerIcon(), QStringLiteral("clock"));
  EXPECT_EQ(plain.footerUser(), QStringLiteral("Bruno Gerente"));
  // The user has both a full photo and a thumbnail; the footer takes the thumbnail.
  EXPECT_EQ(plain.footerPhotoThumb(), QStringLiteral("https://f.example/2t.jpg"));

  // 61 seconds apart: back-dated; the event date is shown, orange and bold.
  OrdersCardItem retro(cardOptions(lineFrom(R"({"id":1,"name":"Água","value":5,"amount":1,
          "created_at":"2026-12-15T13:05:00.000000Z","event_date":"2026-12-15T13:03:59.000000Z"})"),
                                   0, calls),
                       everything());
  // 13:03:59 UTC becomes 10:03, so the seconds are cut off and not rounded up to 10:04.
  EXPECT_EQ(retro.footerDate(), QStringLiteral("15/12/2026 10:03"));
  EXPECT_EQ(retro.footerDateStyle().color.rgba(), 0xFFFFAE71u);
  EXPECT_EQ(retro.footerDateStyle().weight, 700);
  EXPECT_EQ(retro.footerIcon(), QStringLiteral("history"));
  // The line carries no user, which gives an empty name.
  EXPECT_TRUE(retro.footerUser().isEmpty());

  // 60 seconds apart is not back-dated.
  OrdersCardItem minute(cardOptions(lineFrom(R"({"id":1,"name":"Água","value":5,"amount":1,
          "created_at":"2026-12-15T13:05:00.000000Z","event_date":"2026-12-15T13:04:00.000000Z"})"),
                                    0, calls),
                        everything());
  // Together with the 61-second case this fixes the limit: the gap must be more than 60 seconds,
  // and exactly 60 still counts as the same time.
  EXPECT_EQ(minute.footerIcon(), QStringLiteral("clock"));
}

TEST(Card, DeliveredMarkTellsWhen) {
  testing_support::FakeFeedback feedback;
  OrderLineSession session = everything();
  // The session keeps only a pointer, so feedback is declared before the card and outlives it.
  session.feedback = &feedback;
  Calls calls;
  OrdersCardItem card(
      cardOptions(lineFrom(R"({"id":1,"name":"Suco","value":9,"amount":1,"ticket_id":2,
          "kds_status":"ready","delivery_date":"2026-12-15T15:30:00.000000Z"})"),
                  0, calls),
      session);
  ASSERT_NE(card.deliveredMark(), nullptr);
  // The line's status is still ready, but once a delivery date is set the mark stands in place of
  // the kitchen chip.
  EXPECT_FALSE(card.kdsChip().has_value());
  QTest::mouseClick(card.deliveredMark(), Qt::LeftButton);
  ASSERT_EQ(feedback.toasts.size(), 1u);
  // The translated text holds a # where the date goes. 15:30 UTC is shown as 12:30 local time.
  EXPECT_EQ(feedback.toasts[0].message,
            QString(tr("item_entregue_em")).replace(QLatin1Char('#'), "15/12/2026 12:30"));
  EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::ok);
  EXPECT_EQ(feedback.toasts[0].options.duration, std::chrono::milliseconds(5000));
  // The mark's tap is its own, not the card's.
  EXPECT_TRUE(calls.checked.empty());
}

TEST(Card, OddLinesDrawWithoutFailing) {
  Calls calls;
  const QString longName(300, QLatin1Char('M'));
  // Text where a number belongs, null for lists and objects, and an option with amount 0: the line
  // has to come out of parsing usable.
  const QByteArray json =
      QStringLiteral(R"({"id":1,"name":"%1","value":"abc","amount":null,"additionals":null,
      "flavors":null,"options":[{"id":1,"option_name":"x","extra_value":null,"amount":0}],
      "combo_items":null,"product":null,"user":null,"payment_items":null})")
          .arg(longName)
          .toUtf8();
  OrderItem odd = lineFrom(json.constData());
  // Set by hand after parsing because JSON has no way to write NaN; it replaces whatever "abc" was
  // read as.
  odd.value = std::numeric_limits<double>::quiet_NaN();
  odd.amountPaid = -1;
  OrdersCardItem card(cardOptions(odd, 0, calls), everything());
  // Falls back to 400 when the card gives no positive height for this width, so the grab below has
  // an area to draw.
  card.resize(500, card.heightForWidth(500) > 0 ? card.heightForWidth(500) : 400);
  card.show();
  EXPECT_EQ(card.nameText(), longName);
  // A NaN value must not reach the text; the total reads as zero money.
  EXPECT_EQ(card.totalText(), money(0));
  EXPECT_FALSE(card.hasPaymentBadge());
  // grab() paints the card, so this also runs the drawing code with the overlong name and the odd
  // numbers.
  EXPECT_FALSE(card.grab().isNull());
}

// The stand-in's every-shape order, one card per line as the order view
// draws them; the picture goes to ZUNARO_CARDS_PNG when it is set.
TEST(Card, SeededShapesDrawAsCards) {
  standin::StandinServer server;
  const QString id = server.orders().addLineShapes(1);
  ASSERT_FALSE(id.isEmpty());
  const QJsonObject stored = server.orders().order(id);
  // Goes through JSON text and the app's own parser, so the cards are built from what a server
  // reply would give.
  const zunaro::Order order =
      zunaro::Order::fromMap(*zunaro::parseJson(QJsonDocument(stored).toJson()));
  // The checks below index cards up to 10, so a different number of lines must stop the test here.
  ASSERT_EQ(order.items.size(), 11u);

  QScrollArea area;
  auto* list = new QWidget();
  auto* column = new QVBoxLayout(list);
  column->setSpacing(10);
  Calls calls;
  std::vector<OrdersCardItem*> cards;
  for (size_t i = 0; i < order.items.size(); ++i) {
    auto* card = new OrdersCardItem(cardOptions(order.items[i], int(i), calls), everything(), list);
    column->addWidget(card);
    cards.push_back(card);
  }
  // The scroll area takes ownership of list, and the cards are its children, so none of them is
  // deleted by hand.
  area.setWidget(list);
  area.setWidgetResizable(true);
  // Sized to the full hinted height so that the picture holds all the cards and not just what a
  // viewport would show.
  list->resize(640, list->sizeHint().height());
  list->show();

  // Each shape shows what makes it one.
  EXPECT_EQ(cards[1]->sectionTitles().value(0), tr("combo"));
  auto kdsText = [&cards](size_t at) {
    // Gives an empty text when there is no chip, so a missing one fails as a plain mismatch
    // instead of reading an empty optional.
    return cards[at]->kdsChip() ? cards[at]->kdsChip()->text : QString();
  };
  EXPECT_EQ(kdsText(1), tr("na_fila"));
  EXPECT_EQ(kdsText(2), tr("preparando"));
  // Needed before the next check: value(0) of an empty list is also empty, so without this a line
  // with no prices would pass as a flavour with a blank one.
  ASSERT_FALSE(cards[3]->flavorPrices().isEmpty());
  EXPECT_TRUE(cards[3]->flavorPrices().value(0).isEmpty());
  EXPECT_EQ(kdsText(4), tr("cancelado"));
  EXPECT_EQ(cards[4]->additionalCount(), 2);
  EXPECT_EQ(cards[5]->sectionTitles(), (QStringList{tr("opcionais"), tr("observacoes")}));
  EXPECT_NE(cards[6]->deliveredMark(), nullptr);
  auto paymentText = [&cards](size_t at) {
    return cards[at]->paymentChip() ? cards[at]->paymentChip()->text : QString();
  };
  // 1.5 of 3 units paid, written with a decimal comma and no decimals on the whole number.
  EXPECT_EQ(paymentText(7), tr("item_parcial") + QStringLiteral(" 1,5/3"));
  EXPECT_EQ(paymentText(8), tr("item_pago"));
  EXPECT_EQ(cards[9]->footerIcon(), QStringLiteral("history"));
  EXPECT_EQ(cards[10]->amountButton()->options().text, QStringLiteral("1,5"));
  EXPECT_TRUE(usable(cards[0]->editButton()));
  EXPECT_FALSE(usable(cards[2]->editButton()));  // preparing: locked

  // Grabs list and not the scroll area, so the cards' geometry, which is relative to list, can be
  // used as pixel positions below.
  const QImage shot = list->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // A selected-looking tint nowhere, white card surfaces everywhere.
  EXPECT_EQ(shot.pixelColor(cards[0]->geometry().center().x(), cards[0]->geometry().top() + 3),
            QColor(Qt::white));
  const QByteArray path = qgetenv("ZUNARO_CARDS_PNG");
  if (!path.isEmpty()) shot.save(QString::fromLocal8Bit(path));
}

}  // namespace
}  // namespace order_editing_test
