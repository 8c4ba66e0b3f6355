// The delivery page: which cards each store setting shows, the coupled
// switches, the automatic-acceptance warning, the error box over the
// signed-in company's facts, the text fields as typed, and the fee card's
// modes; everything goes out in the screen's one save.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QPlainTextEdit>

#include "settings_fixture.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_text.h"
#include "widgets/settings/settings_delivery_widget.h"
#include "widgets/settings/settings_side_menu_widget.h"

namespace settings_test {
namespace {

using zunaro::Configuration;
using zunaro::SettingsDeliveryWidget;
using zunaro::SettingsText;

class SettingsDeliveryTest : public SettingsFixture {
 protected:
  // The server's configuration and company changed, then signed in and the
  // page opened.
  void openWith(const QJsonObject& settings, const QJsonObject& company = {}) {
    // The given settings are laid over the current configuration key by key, so a key the test
    // doesn't name keeps the value serverConfiguration() returned. A test that depends on a
    // setting has to name it.
    QJsonObject configuration = serverConfiguration();
    for (auto it = settings.begin(); it != settings.end(); ++it)
      configuration.insert(it.key(), it.value());
    // Both writes come before signIn(), so the session and the page start from the changed data.
    // Seeding afterwards would leave the signed-in user with the old facts.
    setServerConfiguration(configuration);
    setCompany(company);
    signIn();
    // A fatal assertion in a helper returns from the helper alone. The calling test runs on unless
    // it wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(auth->isSignedIn());
    ASSERT_NE(open(QVariantMap{{"page", "delivery"}}), nullptr);
    page = screen->deliveryWidget();
    ASSERT_NE(page, nullptr);
  }
  // Merges at the top level: a given key replaces its old value whole, such as the entire hours
  // array, and other keys stay. The result remains in the store, so rows of a loop build on the
  // company the previous row left.
  void setCompany(const QJsonObject& facts) {
    QJsonObject company = server.store().value(QStringLiteral("company")).toObject();
    for (auto it = facts.begin(); it != facts.end(); ++it) company.insert(it.key(), it.value());
    server.store().set(QStringLiteral("company"), company);
  }
  // isVisibleTo(page) asks whether the widget would show if the page did, so the answer depends on
  // hidden flags between the two and not on the window being on screen. A null widget counts as
  // not shown.
  bool shown(QWidget* widget) const { return widget != nullptr && widget->isVisibleTo(page); }
  zunaro::SwitchApp* toggle(bool Configuration::*key) const { return page->switchFor(key); }
  // Returns a reference to the holder's working copy, which has the unsaved edits. The server's
  // and the session's configuration can differ from it until a save.
  const Configuration& copy() { return holder().configuration(); }
  // Searches the window's whole widget tree. The visibility check leaves out a dialog that has
  // been closed but not yet destroyed, which findChildren would still return.
  QList<zunaro::KitDialog*> warnings() const {
    QList<zunaro::KitDialog*> open;
    for (zunaro::KitDialog* dialog : window.findChildren<zunaro::KitDialog*>()) {
      if (dialog->objectName() == u"autoAcceptWarningModal" && dialog->isVisible()) open << dialog;
    }
    return open;
  }
  static void click(QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }

  // Null until openWith() succeeds, and set again by each later call. Widgets fetched from it
  // belong to that opening, so fetch them anew after opening again.
  SettingsDeliveryWidget* page{};
};

// The three flags are plain bools in the order menu, table orders, online orders, so a swapped
// pair compiles unnoticed. For example, (true, false, true) is a visible menu taking online orders
// but no table orders.
QJsonObject storeSettings(bool menu, bool table, bool online) {
  return QJsonObject{{"show_online_menu", menu},
                     {"accept_online_table_order", table},
                     {"accept_online_orders", online}};
}

// Three cards show in all the rows. Table orders add one card, online orders add three, and with
// both on the full list from cardNames() is expected, so a new card must either show in that state
// or change the last row.
TEST_F(SettingsDeliveryTest, TheCardsFollowTheStoreSettings) {
  struct Case {
    const char* name;
    QJsonObject settings;
    QStringList cards;
  } cases[] = {
      {"menu off",
       storeSettings(false, false, false),
       {"cardStore", "cardStockDisplay", "cardDeliveryFee"}},
      {"table orders",
       storeSettings(true, true, false),
       {"cardStore", "cardStockDisplay", "cardDeliveryFee", "cardTableSettings"}},
      {"online orders",
       storeSettings(true, false, true),
       {"cardStore", "cardStockDisplay", "cardDeliveryFee", "cardDeliveryTime",
        "cardAddressRegistration", "cardOrderType"}},
      {"both", storeSettings(true, true, true), SettingsDeliveryWidget::cardNames()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openWith(c.settings);
    QStringList visible;
    // Visible cards are gathered in cardNames() order and the lists are compared in order, so the
    // expected lists above must follow that order too.
    for (const QString& name : SettingsDeliveryWidget::cardNames()) {
      if (shown(page->card(name))) visible << name;
    }
    EXPECT_EQ(visible, c.cards);
  }
}

// The coupling runs one way: switching the menu off clears three dependent settings, and switching
// it on again restores none of them.
TEST_F(SettingsDeliveryTest, HidingTheMenuClearsWhatDependsOnIt) {
  openWith(QJsonObject{{"show_online_menu", true},
                       {"accept_online_table_order", true},
                       {"accept_online_orders", true},
                       {"is_delivery_open", true}});
  tap(toggle(&Configuration::showOnlineMenu));
  EXPECT_FALSE(copy().acceptOnlineOrders);
  EXPECT_FALSE(copy().acceptOnlineTableOrder);
  EXPECT_FALSE(copy().isDeliveryOpen);
  EXPECT_FALSE(shown(page->card("cardTableSettings")));
  EXPECT_FALSE(shown(page->card("cardOrderType")));
  // Greyed: taps change nothing. The store's open switch still toggles.
  EXPECT_TRUE(toggle(&Configuration::acceptOnlineOrders)->options().isDisabled);
  // Both settings are already false here, so a tap that got through the greyed switch would turn
  // one on and fail the checks below.
  tap(toggle(&Configuration::acceptOnlineOrders));
  tap(toggle(&Configuration::acceptOnlineTableOrder));
  EXPECT_FALSE(copy().acceptOnlineOrders);
  EXPECT_FALSE(copy().acceptOnlineTableOrder);
  tap(toggle(&Configuration::isDeliveryOpen));
  EXPECT_TRUE(copy().isDeliveryOpen);
  // Puts the open flag back to false, so that the check after the menu returns shows that the menu
  // switch doesn't turn it on by itself.
  tap(toggle(&Configuration::isDeliveryOpen));

  tap(toggle(&Configuration::showOnlineMenu));
  EXPECT_TRUE(copy().showOnlineMenu);
  EXPECT_FALSE(copy().acceptOnlineOrders);
  EXPECT_FALSE(copy().acceptOnlineTableOrder);
  EXPECT_FALSE(copy().isDeliveryOpen);
  EXPECT_FALSE(toggle(&Configuration::acceptOnlineOrders)->options().isDisabled);
}

// The warning answers the act of switching on, while the note follows the current value. Delivery
// acceptance is seeded on and so has its note from the start without a dialog; table acceptance
// starts off and is the one tapped.
TEST_F(SettingsDeliveryTest, EverySwitchOnToAutomaticAcceptanceWarns) {
  openWith(QJsonObject{{"show_online_menu", true},
                       {"accept_online_table_order", true},
                       {"accept_online_orders", true},
                       {"auto_accept_delivery_orders", true}});
  // Already on when the page is drawn: its box, no dialog.
  EXPECT_TRUE(warnings().isEmpty());
  EXPECT_TRUE(shown(page->noteFor(&Configuration::autoAcceptDeliveryOrders)));
  EXPECT_FALSE(shown(page->noteFor(&Configuration::autoAcceptTableOrders)));

  int opened = 0;
  // The taps go on, off, on: step 1 is the off tap and expects neither note nor dialog. Steps 0
  // and 2 each open one dialog, which makes the final count 2 and shows that the warning isn't
  // limited to the first time.
  for (int step = 0; step < 3; ++step) {
    tap(toggle(&Configuration::autoAcceptTableOrders));
    QCoreApplication::processEvents();
    const bool on = step != 1;
    EXPECT_EQ(copy().autoAcceptTableOrders, on);
    EXPECT_EQ(shown(page->noteFor(&Configuration::autoAcceptTableOrders)), on);
    const QList<zunaro::KitDialog*> open = warnings();
    if (!on) {
      EXPECT_TRUE(open.isEmpty());
      continue;
    }
    ASSERT_EQ(open.size(), 1);
    ++opened;
    // A tap outside the card leaves it open; its button closes it.
    zunaro::KitDialog* dialog = open.first();
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    click(dialog->findChild<zunaro::ButtonApp*>(QStringLiteral("entendido")));
    // Closing may take a few turns of the event loop. The wait matters for the next step, since a
    // dialog still visible would be counted there as a new one.
    ASSERT_TRUE(waitUntil([this] { return warnings().isEmpty(); }));
  }
  EXPECT_EQ(opened, 2);
}

TEST_F(SettingsDeliveryTest, TheErrorBoxNamesWhatTheCompanyLacks) {
  const QJsonArray hours{
      QJsonObject{{"id", 1}, {"week_day", 1}, {"start", "08:00"}, {"end", "18:00"}}};
  struct Case {
    const char* name;
    QJsonObject company;
    bool box;
    bool hoursLine;
    bool addressLine;
    bool paymentBlock;
  } cases[] = {
      {"hours and address, no payment method: the payment block only",
       {{"hours", hours}, {"has_payment_method", false}},
       true,
       false,
       false,
       true},
      {"no hours, an address and a payment method: the hours line only",
       {{"hours", QJsonArray{}}, {"has_payment_method", true}},
       true,
       true,
       false,
       false},
      {"no address: its line",
       {{"hours", hours},
        {"has_payment_method", true},
        {"street", ""},
        {"number", ""},
        {"neighborhood", ""},
        {"city", ""},
        {"uf", ""},
        {"cep", ""}},
       true,
       false,
       true,
       false},
      {"nothing missing: no box",
       {{"hours", hours},
        {"has_payment_method", true},
        {"street", "Avenida Paulista"},
        {"number", "1000"},
        {"neighborhood", "Bela Vista"},
        {"city", "São Paulo"},
        {"uf", "SP"},
        {"cep", "01310100"}},
       false,
       false,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openWith(storeSettings(true, false, true), c.company);
    EXPECT_EQ(shown(page->errorsBox()), c.box);
    // The inner lines are compared just when the box is expected. With the box hidden they are
    // hidden along with it, so their own state would say nothing.
    if (c.box) {
      EXPECT_EQ(shown(page->hoursLine()), c.hoursLine);
      EXPECT_EQ(shown(page->addressLine()), c.addressLine);
      // The hours and address lines sit in one company block, which shows when either is needed.
      // The payment block is judged separately.
      EXPECT_EQ(shown(page->companyBlock()), c.hoursLine || c.addressLine);
      EXPECT_EQ(shown(page->paymentBlock()), c.paymentBlock);
    }
  }
}

// Clicking a block opens another screen and then reads the user again from auth/me. The new
// company facts must reach the error box without overwriting the configuration edits still waiting
// to be saved.
TEST_F(SettingsDeliveryTest, TheErrorBoxShortcutsRefreshOnlyTheCompanysFacts) {
  openWith(storeSettings(true, false, true),
           {{"hours", QJsonArray{}}, {"has_payment_method", false}});
  ASSERT_TRUE(shown(page->companyBlock()));
  ASSERT_TRUE(shown(page->paymentBlock()));
  // Unsaved edits: a switch and a typed minimum order value.
  tap(toggle(&Configuration::isDeliveryOpen));
  // Taken after the tap, so the later comparison holds whichever way the switch started.
  const bool open = copy().isDeliveryOpen;
  // Money is typed in cents: 2500 becomes 25.00, the value the loop expects to find unchanged
  // after each refresh.
  retype(page->field(int(SettingsText::deliveryMinValue)), QStringLiteral("2500"));
  const QString typed = holder().text(SettingsText::deliveryMinValue).text();

  struct Case {
    const char* name;
    QWidget* block;
    const char* route;
    QJsonObject fixed;  // what the other screen fixed on the server
  } cases[] = {
      {"payment methods",
       page->paymentBlock(),
       "/paymentMethod/list",
       {{"has_payment_method", true}}},
      {"company profile",
       page->companyBlock(),
       "/company/myCompany",
       {{"hours", QJsonArray{QJsonObject{{"id", 1}, {"week_day", 1}}}}}},
  };
  // The rows keep block pointers taken before the first click, so the refresh has to update the
  // existing widgets and not rebuild them. The fixes add up: payment is settled in the first row
  // and hours in the second, after which the whole box must be gone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setCompany(c.fixed);
    // Counts are taken before the click so that the wait can ask for exactly one further read. It
    // also waits for canSave(), because the request being counted doesn't yet mean its answer has
    // been applied.
    const int reads = server.requestCount(QStringLiteral("auth/me"));
    const std::size_t routes = feedback->routes.size();
    click(c.block);
    ASSERT_TRUE(waitUntil([&] {
      return server.requestCount(QStringLiteral("auth/me")) == reads + 1 && holder().canSave();
    }));
    QCoreApplication::processEvents();
    ASSERT_EQ(feedback->routes.size(), routes + 1);
    EXPECT_EQ(feedback->routes.back().name, QString::fromLatin1(c.route));
    EXPECT_FALSE(shown(c.block));
    EXPECT_EQ(copy().isDeliveryOpen, open);
    EXPECT_DOUBLE_EQ(copy().deliveryMinValue, 25);
    EXPECT_EQ(holder().text(SettingsText::deliveryMinValue).text(), typed);
    // The holder must still see unsaved changes; a refresh that reset its baseline to the edited
    // values would make them look saved.
    EXPECT_TRUE(holder().isDirty());
  }
  EXPECT_FALSE(shown(page->errorsBox()));
}

TEST_F(SettingsDeliveryTest, TheAddressNoticeCountsUpTo250) {
  openWith(storeSettings(true, false, true));
  zunaro::InputApp* notice = page->field(int(SettingsText::addressRegisterMessage));
  ASSERT_NE(notice, nullptr);
  QPlainTextEdit* editor = notice->textEdit();
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  QTest::keyClicks(editor, QString(249, u'a'));
  EXPECT_EQ(page->noticeCounter()->fullText(), QStringLiteral("249/250"));
  // Sampled at 249, one below the limit, as the normal colour to compare with. The later bounds
  // ask for a strong red with little green and not an exact shade, so a small palette change
  // passes.
  const QColor dark = page->noticeCounter()->palette().color(QPalette::WindowText);
  // 300 characters pasted: cut at 250.
  editor->insertPlainText(QString(300, u'b'));
  QCoreApplication::processEvents();
  EXPECT_EQ(copy().addressRegisterMessage.value_or(QString()).size(), 250);
  EXPECT_EQ(page->noticeCounter()->fullText(), QStringLiteral("250/250"));
  const QColor red = page->noticeCounter()->palette().color(QPalette::WindowText);
  EXPECT_NE(red, dark);
  EXPECT_GT(red.red(), 180);
  EXPECT_LT(red.green(), 90);
}

TEST_F(SettingsDeliveryTest, TheCepWarningNeedsCepOffAndTheNeighbourhoodMode) {
  openWith(QJsonObject{{"show_online_menu", true},
                       {"accept_online_orders", true},
                       {"require_cep_on_address", true},
                       {"use_neighborhood_delivery_price", false}});
  // With the opening state the steps visit all four combinations: CEP on without neighbourhood
  // prices, both off, neighbourhood alone, both on. The third is the one that warns.
  struct Step {
    bool Configuration::*key;
    bool cep;
    bool neighbourhood;
  } steps[] = {
      {&Configuration::requireCepOnAddress, false, false},
      {&Configuration::useNeighborhoodDeliveryPrice, false, true},
      {&Configuration::requireCepOnAddress, true, true},
  };
  EXPECT_FALSE(shown(page->cepWarning()));
  for (const Step& step : steps) {
    tap(toggle(step.key));
    // Both settings are checked after each tap, so a tap that also moved the other switch stops
    // the test before the warning is judged.
    ASSERT_EQ(copy().requireCepOnAddress, step.cep);
    ASSERT_EQ(copy().useNeighborhoodDeliveryPrice, step.neighbourhood);
    EXPECT_EQ(shown(page->cepWarning()), !step.cep && step.neighbourhood);
  }
}

TEST_F(SettingsDeliveryTest, TheOrderTypeNoteShowsWhenNoTypeIsAccepted) {
  openWith(QJsonObject{{"show_online_menu", true},
                       {"accept_online_orders", true},
                       {"online_order_type", QJsonObject{{"accept_local", false},
                                                         {"accept_delivery", true},
                                                         {"accept_withdrawal", false}}}});
  EXPECT_FALSE(shown(page->orderTypeNote()));
  // Delivery is the one type seeded as accepted, so a single tap leaves none.
  tap(page->switchFor(&zunaro::OnlineOrderType::acceptDelivery));
  EXPECT_FALSE(copy().onlineOrderType.acceptDelivery);
  EXPECT_TRUE(shown(page->orderTypeNote()));
  // Table orders from the menu count too, though the page has no switch.
  holder().configuration().onlineOrderType.acceptLocal = true;
  // Writing straight into the configuration bypasses the switches, so the page learns of the
  // change through notify().
  holder().notify();
  EXPECT_FALSE(shown(page->orderTypeNote()));
}

TEST_F(SettingsDeliveryTest, TimesAreWholeMinutesAndMoneyIsTypedInCents) {
  openWith(QJsonObject{
      {"show_online_menu", true}, {"accept_online_orders", true}, {"min_delivery_time", 0}});
  // A stored time of 0 opens as the text "0", unlike the radius field, which opens empty for 0.
  EXPECT_EQ(holder().text(SettingsText::minDeliveryTime).text(), QStringLiteral("0"));
  struct Case {
    const char* name;
    SettingsText field;
    QString typed;
    QString shown;
    std::function<bool(const Configuration&)> stored;
  } cases[] = {
      {"45 minutes", SettingsText::minDeliveryTime, QStringLiteral("45"), QStringLiteral("45"),
       [](const Configuration& c) { return c.minDeliveryTime == 45; }},
      {"an empty time is 0", SettingsText::minDeliveryTime, QString(), QString(),
       [](const Configuration& c) { return c.minDeliveryTime == 0; }},
      {"a fourth character is refused", SettingsText::minPickupTime, QStringLiteral("1234"),
       QStringLiteral("123"), [](const Configuration& c) { return c.minPickupTime == 123; }},
      {"an exponent is no whole number", SettingsText::orderPreparationTime, QStringLiteral("1e2"),
       QStringLiteral("1e2"), [](const Configuration& c) { return c.orderPreparationTime == 0; }},
      {"a negative time is no whole number", SettingsText::orderPreparationTime,
       QStringLiteral("-5"), QStringLiteral("-5"),
       [](const Configuration& c) { return c.orderPreparationTime == 0; }},
      {"a pasted amount", SettingsText::deliveryMinValue, QStringLiteral("R$ 1.234,56"),
       zunaro::CurrencyInputMask::formatDouble(1234.56),
       [](const Configuration& c) { return c.deliveryMinValue == 1234.56; }},
  };
  // The rows share one opened page and run in order. The minimum time is first set to 45, so the
  // empty row shows that clearing the field writes 0 and doesn't just leave the seeded 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::InputApp* field = page->field(int(c.field));
    ASSERT_NE(field, nullptr);
    retype(field, c.typed);
    // Text and value are checked apart because they may disagree: "1e2" stays in the field as
    // typed while the stored time is 0.
    EXPECT_EQ(field->lineEdit()->text(), c.shown);
    EXPECT_TRUE(c.stored(copy()));
  }
}

// Fixed fee and orders without a fee exclude each other, so switching one on clears the other.
// Neighbourhood and per-km pricing can be combined with either state of that pair.
TEST_F(SettingsDeliveryTest, TheFeeCardsModes) {
  openWith(QJsonObject{{"use_fixed_delivery_price", false},
                       {"accept_order_without_freight", true},
                       {"use_neighborhood_delivery_price", false},
                       {"use_dynamic_delivery_price", false},
                       {"accept_order_without_freight_message", "Sem frete aqui"},
                       {"delivery_max_km_accept", 3}});
  EXPECT_EQ(holder().text(SettingsText::deliveryMaxKmAccept).text(), QStringLiteral("3.0"));
  EXPECT_TRUE(shown(page->withoutFreightBox()));
  EXPECT_FALSE(shown(page->fixedFeeBox()));
  EXPECT_FALSE(shown(page->perKmBox()));
  EXPECT_FALSE(shown(page->neighborhoodTile()));

  // Fixed and without a fee exclude each other; the message stays.
  tap(toggle(&Configuration::useFixedDeliveryPrice));
  EXPECT_TRUE(copy().useFixedDeliveryPrice);
  EXPECT_FALSE(copy().acceptOrderWithoutFreight);
  EXPECT_EQ(copy().acceptOrderWithoutFreightMessage, QStringLiteral("Sem frete aqui"));
  EXPECT_TRUE(shown(page->fixedFeeBox()));
  EXPECT_FALSE(shown(page->withoutFreightBox()));
  tap(toggle(&Configuration::acceptOrderWithoutFreight));
  EXPECT_FALSE(copy().useFixedDeliveryPrice);
  EXPECT_TRUE(copy().acceptOrderWithoutFreight);

  // Neighbourhood and per km sit beside it; the tile opens the price list.
  tap(toggle(&Configuration::useNeighborhoodDeliveryPrice));
  tap(toggle(&Configuration::useDynamicDeliveryPrice));
  EXPECT_TRUE(copy().useNeighborhoodDeliveryPrice);
  EXPECT_TRUE(copy().useDynamicDeliveryPrice);
  EXPECT_TRUE(copy().acceptOrderWithoutFreight);
  EXPECT_TRUE(shown(page->perKmBox()));
  ASSERT_TRUE(shown(page->neighborhoodTile()));
  click(page->neighborhoodTile());
  ASSERT_FALSE(feedback->routes.empty());
  EXPECT_EQ(feedback->routes.back().name, QStringLiteral("settings/neighborhoodPriceList"));

  struct Case {
    const char* name;
    QString typed;
    QString shown;
    double stored;
  } radius[] = {
      {"a comma", QStringLiteral("2,5"), QStringLiteral("2,5"), 2.5},
      {"two commas cannot be read", QStringLiteral("2,5,1"), QStringLiteral("2,5,1"), 0},
      {"letters are refused", QStringLiteral("7km"), QStringLiteral("7"), 7},
      {"empty", QString(), QString(), 0},
  };
  zunaro::InputApp* field = page->field(int(SettingsText::deliveryMaxKmAccept));
  EXPECT_EQ(field->options().hint, QStringLiteral("0"));
  // The last row leaves the field empty, so the save below is expected to send a radius of 0 and
  // not the 3 the page opened with.
  for (const Case& c : radius) {
    SCOPED_TRACE(c.name);
    retype(field, c.typed);
    EXPECT_EQ(field->lineEdit()->text(), c.shown);
    EXPECT_DOUBLE_EQ(copy().deliveryMaxKmAccept, c.stored);
  }
  retype(page->field(int(SettingsText::deliveryValuePerKm)), QStringLiteral("250"));
  EXPECT_DOUBLE_EQ(copy().deliveryValuePerKm, 2.5);

  save();
  const QJsonObject sent = lastPut();
  EXPECT_EQ(sent.value("use_dynamic_delivery_price"), QJsonValue(true));
  EXPECT_EQ(sent.value("use_neighborhood_delivery_price"), QJsonValue(true));
  EXPECT_EQ(sent.value("use_fixed_delivery_price"), QJsonValue(false));
  EXPECT_EQ(sent.value("accept_order_without_freight"), QJsonValue(true));
  EXPECT_DOUBLE_EQ(sent.value("delivery_value_per_km").toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(sent.value("delivery_max_km_accept").toDouble(), 0);
  // The save also has to update the signed-in user, so other readers of the session see the new
  // fee mode.
  EXPECT_TRUE(auth->user().company.configuration.useDynamicDeliveryPrice);
}

// The radius field is read back as typed: it opens with one decimal and a
// point in every language, and an untouched field saves the stored radius.
TEST_F(SettingsDeliveryTest, TheRadiusOpensWithOneDecimalAndAPointInEveryLanguage) {
  const struct {
    const char* language;
    const char* country;
    double stored;
    const char* shown;
  } rows[] = {
      {"pt", "BR", 3, "3.0"},   {"es", "", 3, "3.0"},     {"en", "", 3, "3.0"},
      {"pt", "BR", 2.5, "2.5"}, {"es", "", 12.5, "12.5"}, {"en", "", 4.04, "4.0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.language) + " " + row.shown);
    zunaro::LocalizationScope language;
    language.setLocale({QString::fromLatin1(row.language), QString::fromLatin1(row.country)});
    language.setContextProbe([] { return true; });
    // Stops the test if opening fails; otherwise the row would go on with a null page or the one
    // from the previous row.
    ASSERT_NO_FATAL_FAILURE(openWith(
        QJsonObject{{"use_dynamic_delivery_price", true}, {"delivery_max_km_accept", row.stored}},
        QJsonObject{{"latitude", -23.5}, {"longitude", -46.6}}));
    zunaro::InputApp* field = page->field(int(SettingsText::deliveryMaxKmAccept));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->lineEdit()->text(), QString::fromUtf8(row.shown));
    save();
    // The 4.04 row is the telling one: the field reads "4.0", so a save that parsed the text would
    // send 4 and lose the stored digits.
    EXPECT_DOUBLE_EQ(lastPut().value("delivery_max_km_accept").toDouble(), row.stored);
  }
}

TEST_F(SettingsDeliveryTest, PerKmNeedsTheStoresMapPin) {
  struct Case {
    const char* name;
    QJsonObject company;
    bool allowed;
  } cases[] = {
      {"latitude and longitude", {{"latitude", -23.5}, {"longitude", -46.6}}, true},
      {"latitude without longitude", {{"latitude", -23.5}, {"longitude", QJsonValue::Null}}, false},
      {"no pin at all", {{"latitude", QJsonValue::Null}, {"longitude", QJsonValue::Null}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The feedback recorder outlives a row, so alerts and routes from an earlier row would spoil
    // the count of one alert and the last-route check.
    feedback->alerts.clear();
    feedback->routes.clear();
    openWith(QJsonObject{{"use_dynamic_delivery_price", false}, {"delivery_max_km_accept", 0}},
             c.company);
    EXPECT_EQ(holder().text(SettingsText::deliveryMaxKmAccept).text(), QString());
    // The answer is queued before the tap because the alert may ask for it during the tap. The
    // allowed row raises no alert and leaves it unused, which is why the answers are cleared at
    // the end of the row.
    feedback->alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
    tap(toggle(&Configuration::useDynamicDeliveryPrice));
    QCoreApplication::processEvents();
    EXPECT_EQ(copy().useDynamicDeliveryPrice, c.allowed);
    // The switch's drawn value is checked beside the configuration, as a refused tap must not
    // leave it looking on.
    EXPECT_EQ(toggle(&Configuration::useDynamicDeliveryPrice)->options().value, c.allowed);
    EXPECT_EQ(shown(page->perKmBox()), c.allowed);
    if (c.allowed) {
      EXPECT_TRUE(feedback->alerts.empty());
      // Off is always taken, without an alert.
      tap(toggle(&Configuration::useDynamicDeliveryPrice));
      EXPECT_FALSE(copy().useDynamicDeliveryPrice);
      EXPECT_TRUE(feedback->alerts.empty());
    } else {
      ASSERT_EQ(feedback->alerts.size(), 1u);
      EXPECT_EQ(feedback->alerts.back().message,
                zunaro::Translations::tr(QStringLiteral("aviso_ativar_km_sem_coordenada")));
      // "Marcar local" leads to the company's screen.
      ASSERT_FALSE(feedback->routes.empty());
      EXPECT_EQ(feedback->routes.back().name, QStringLiteral("/company/myCompany"));
    }
    feedback->alertAnswers.clear();
  }
}

TEST_F(SettingsDeliveryTest, TheWholePageAsPictured) {
  openWith(QJsonObject{{"show_online_menu", true},
                       {"accept_online_table_order", true},
                       {"accept_online_orders", true},
                       {"use_fixed_delivery_price", true},
                       {"use_neighborhood_delivery_price", true},
                       {"use_dynamic_delivery_price", true}});
  EXPECT_EQ(screen->sideMenu()->current(), zunaro::SettingsPageEnum::delivery);
  for (const QString& name : SettingsDeliveryWidget::cardNames())
    EXPECT_TRUE(shown(page->card(name))) << name.toStdString();
  // heightForWidth() returns -1 when the layout has no such relation, and the size hint's height
  // is used then. The page gets its full height so that the picture takes in all the cards and not
  // just a scrolled part.
  page->resize(1100, page->heightForWidth(1100) > 0 ? page->heightForWidth(1100)
                                                    : page->sizeHint().height());
  QCoreApplication::processEvents();
  const QImage picture = page->grab().toImage();
  // The picture is written when the variable names a folder; the checks below run either way.
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    picture.save(out + QStringLiteral("/settings_delivery_page.png"));
  }
  // The store card's title is where its header says.
  const QString title = zunaro::Translations::tr(QStringLiteral("lojaOnline"));
  QWidget* label = nullptr;
  // Matches by text and visibility, so a hidden label with the same words isn't mistaken for the
  // title.
  for (auto* text : page->card("cardStore")->findChildren<QLabel*>()) {
    if (text->text() == title && text->isVisibleTo(page)) label = text;
  }
  ASSERT_NE(label, nullptr);
  // The position is mapped into page coordinates, since the label's own y is relative to its
  // parent and would say nothing about where it stands on the page.
  EXPECT_LT(label->mapTo(page, QPoint(0, 0)).y(), 60);
  EXPECT_GT(picture.height(), 1500);
}

}  // namespace
}  // namespace settings_test
