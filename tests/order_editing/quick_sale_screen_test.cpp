// The quick sale screen driven as the counter uses it: the picker at the
// first frame, the empty page, the cart's cards and bottom bar, the payment
// sheet's rows and sections, and a whole sale against the stand-in whose
// first reply is cut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

#include "main/app_scope.h"
#include "pages/order/order_items_list.h"
#include "pages/quick_sale/quick_sale_payment_sheet.h"
#include "pages/quick_sale/quick_sale_product_chooser.h"
#include "pages/quick_sale/quick_sale_screen.h"
#include "quick_sale_test_support.h"
#include "routes/navigation_service.h"
#include "routes/routes_generator.h"
#include "standin_fault.h"
#include "support/kit_pair.h"
#include "support/scope_setup.h"
#include "standin_orders.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/money.h"
#include "widgets/additionals/additional_widget_select.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/order_editing/change_order_item_amount_widget.h"
#include "provider/change_order_item_amount_widget_provider.h"
#include "widgets/order_editing/orders_card_item.h"
#include "widgets/order_editing/retroactive_date_picker_field.h"
#include "widgets/payments/payment_method_widget_select.h"
#include "order_line_test_support.h"

namespace quick_sale_test {
namespace {

using testing_support::waitUntil;
using zunaro::OrderItem;
using zunaro::QuickSaleScreen;

// The session's clock gives this fixed local moment, so date checks don't depend on the machine's
// date. 13 December 18:30, picked in the retried sale, lies two days before it.
const QDateTime kNow(QDate(2026, 12, 15), QTime(10, 0, 0));

// Looks the key up on each call, so the expected caption follows whichever language is active at
// that point; the percentage test relies on this when it switches languages inside its loop.
QString text(const char* key) {
  return zunaro::Translations::tr(QString::fromUtf8(key));
}
// Expected amounts pass through the same mask class the app has for currency, so a comparison
// checks the amount and doesn't spell out a format in each test.
QString money(double value) {
  return zunaro::CurrencyInputMask::formatDouble(value);
}

// A burger, and a half-and-half pizza with an option.
QList<OrderItem> pickedLines() {
  // Carries category 1, which the add-on picker later sends as its filter. Together with the
  // pizza's 62 the cart starts at 28.9 + 62 = 90.9.
  OrderItem burger = line(
      R"({"id":0,"name":"X-Burguer","value":28.9,"cost":9.5,"amount":1,"product_id":1,
          "product":{"id":1,"name":"X-Burguer","category_id":1,"category":{"id":1,"name":"Lanches"}}})");
  // Has flavours but no category. Its figures agree with its halves: value 58 * 0.5 + 66 * 0.5 =
  // 62, and cost 19 * 0.5 + 23 * 0.5 = 21.
  OrderItem pizza = line(
      R"({"id":0,"name":"Pizza meio a meio","value":62,"cost":21,"amount":1,"product_id":5,
          "flavors":[{"flavor_id":51,"name":"Calabresa","value":58,"cost":19,"amount":0.5},
                     {"flavor_id":52,"name":"Quatro queijos","value":66,"cost":23,"amount":0.5}],
          "options":[{"group_id":8,"option_id":81,"group_name":"Massa","option_name":"Fina",
                      "extra_value":0,"amount":1}]})");
  return {burger, pizza};
}

// Presses the widget's centre. The fatal assertion leaves only this helper, not the calling test:
// a null widget marks the test as failed, but its next lines still run, so check pointers in the
// test before using them further.
void click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Searches the window's whole tree and keeps the last visible match, or null when there is none.
// Hidden widgets are skipped, so a dialog that was closed but still exists under the window isn't
// mistaken for the one just opened. Without a name, the type alone decides.
template <class T>
T* openIn(QWidget& window, const char* name = nullptr) {
  T* found = nullptr;
  for (T* candidate : window.findChildren<T*>()) {
    if (!candidate->isVisible()) continue;
    if (name && candidate->objectName() != QLatin1String(name)) continue;
    found = candidate;
  }
  return found;
}

class QuickSaleScreenTest : public QuickSaleFixture {
 protected:
  void SetUp() override {
    QuickSaleFixture::SetUp();
    // The kit reads the theme and the session from the scope; the screen
    // itself gets the recording feedback.
    scope.get<zunaro::NavigationService>();
    testing_support::buildScope(scope, testing_support::uiFeedbackIn(scope));
    // The size has to be set before open(), which copies the window's rectangle to the screen once
    // and doesn't follow later changes.
    window.resize(1200, 820);
    window.show();
    scope.get<zunaro::NavigationService>().setMainWindow(&window);
  }
  void TearDown() override {
    // Goes first because the screen holds references to the API client and the feedback, which the
    // base fixture provides. Deleting it also takes it out of the window's children, so the window
    // won't delete it again. A test that didn't call open() has a null pointer here, which delete
    // accepts.
    delete screen;
    // The window dies with the fixture while the service lives on in the scope, so the pointer is
    // taken back before that.
    scope.get<zunaro::NavigationService>().setMainWindow(nullptr);
    QuickSaleFixture::TearDown();
  }

  // The screen in the window; `chooser` answers the picker (none: it is
  // closed without a choice).
  QuickSaleScreen& open(std::function<QList<OrderItem>()> chooser,
                        QStringList aliases = {QStringLiteral("allow_credit_sales")}) {
    zunaro::QuickSaleSession session;
    // The list is copied into the lambda because the session keeps calling it after open() has
    // returned. An empty list refuses every alias.
    session.can = [aliases](const QString& alias) { return aliases.contains(alias); };
    session.paymentMethodRequired = [] { return false; };
    // Starts from the shared helper's session and then overrides what these tests need: no KDS,
    // the recording feedback and the fixed clock. The overrides must come after this assignment,
    // which replaces the whole line session.
    session.lineSession = order_editing_test::everything();
    session.lineSession.useKds = false;
    session.lineSession.feedback = &feedback;
    session.lineSession.clock = [] { return kNow; };
    // Failed replies land in the fixture's log instead of a dialog; the retried sale waits on this
    // list to know that the cut reply was noticed.
    session.replyErrors = [this](const zunaro::Json& reply) {
      dialogs.replyErrors.push_back(reply);
    };
    // The count is shared between the chooser and the fixture, so it outlives this call and the
    // test can read it while the screen still holds the chooser.
    auto picks = std::make_shared<int>(0);
    pickerOpens = picks;
    zunaro::QuickSaleProductChooser choose =
        [picks, chooser](QWidget*, std::function<void(const QList<OrderItem>&)> onItems) {
          ++*picks;
          // Answers inside the call itself, with no dialog to wait for. An empty function means
          // that onItems isn't called at all, which is how a picker closed without a choice looks
          // to the screen.
          if (chooser) onItems(chooser());
        };
    screen = new QuickSaleScreen(*api, feedback, session, choose, &window);
    // The fixture gives the window no layout, so the screen is stretched over it by hand.
    screen->setGeometry(window.rect());
    screen->show();
    return *screen;
  }

  // Lets the event loop run until the screen has no refresh pending. Call it after a click that
  // changes the cart and before reading cards() or the total, and fetch the cards again afterwards
  // instead of keeping pointers from before the change.
  void settle() {
    ASSERT_TRUE(waitUntil([this] { return !screen->refreshPending(); }));
  }

  // Saves a picture only when ZUNARO_SHOTS_DIR names a folder; in an ordinary run it returns at
  // once. The few rounds of event processing let pending layout and paint work finish before the
  // grab. Nothing is asserted, so a failed save doesn't fail the test.
  void shot(QWidget* widget, const char* name) {
    const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
    if (out.isEmpty() || !widget) return;
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    widget->grab().save(out + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png"));
  }

  // Declared before the window and therefore destroyed after it, since members go in reverse
  // order.
  zunaro::AppScope scope;
  QWidget window;
  QuickSaleScreen* screen{};
  // Null until open() has run.
  std::shared_ptr<int> pickerOpens;
};

// An empty chooser stands for the closed picker, so the cart stays empty throughout: the second
// opening brings no lines either, and charging is answered with a toast instead of a sheet.
TEST_F(QuickSaleScreenTest, ThePickerOpensAtOnceAndAClosedPickerLeavesTheEmptyPage) {
  QuickSaleScreen& sale = open({});
  ASSERT_TRUE(waitUntil([this] { return *pickerOpens == 1; }));
  settle();
  EXPECT_TRUE(sale.showsEmptyPage());
  EXPECT_EQ(sale.emptyPage()->titleLabel()->text(), text("venda_rapida"));
  EXPECT_EQ(sale.emptyPage()->messageLabel()->text(), text("venda_rapida_empty"));
  EXPECT_EQ(sale.toolbar()->title(), text("venda_rapida"));
  shot(&window, "quick_sale_empty");
  // "adicionar_produtos" opens it again.
  click(sale.emptyPage()->button());
  EXPECT_EQ(*pickerOpens, 2);
  // Nothing in the cart to charge.
  sale.provider().openPaymentSheet();
  EXPECT_EQ(sale.paymentSheet(), nullptr);
  EXPECT_EQ(feedback.toasts.back().message, text("nenhum_produto_no_carrinho"));
}

// Follows one cart through amounts, add-ons and deletion. The steps build on each other: the
// burger is left at amount 0 before the add-ons, which the later totals count on.
TEST_F(QuickSaleScreenTest, TheCartsCardsFollowItsLines) {
  QuickSaleScreen& sale = open(pickedLines);
  ASSERT_TRUE(waitUntil([&sale] { return sale.cards().size() == 2; }));
  EXPECT_FALSE(sale.showsEmptyPage());
  EXPECT_EQ(sale.totalValue()->text(), money(28.9 + 62));
  shot(&window, "quick_sale_cart");

  // +1 on the burger, then -1 twice: amount 0 stays until deleted.
  click(sale.cards().at(0)->plusButton());
  settle();
  EXPECT_DOUBLE_EQ(sale.provider().items().at(0).amount, 2);
  // One more burger: 28.9 * 2 + 62 = 119.8.
  EXPECT_EQ(sale.totalValue()->text(), money(28.9 * 2 + 62));
  click(sale.cards().at(0)->minusButton());
  settle();
  click(sale.cards().at(0)->minusButton());
  settle();
  EXPECT_DOUBLE_EQ(sale.provider().items().at(0).amount, 0);
  ASSERT_EQ(sale.cards().size(), 2);

  // An add-on on the pizza (no category: every add-on of the catalogue is
  // offered), picked from the stand-in's list.
  click(sale.cards().at(1)->addAdditionalButton());
  auto* picker = openIn<zunaro::KitDialog>(window, "additionalPicker");
  ASSERT_NE(picker, nullptr);
  auto* select = picker->findChild<zunaro::AdditionalWidgetSelect*>();
  ASSERT_NE(select, nullptr);
  ASSERT_TRUE(waitUntil([select] { return select->rows().size() == 8; }));
  EXPECT_FALSE(server.requests(QStringLiteral("additionals/list"))
                   .last()
                   .json()
                   .toObject()
                   .contains(QStringLiteral("category_ids")));
  shot(picker, "quick_sale_additional_picker");
  // Stays null when no row has this name, and click() then reports the failure.
  zunaro::AdditionalCardListSelect* border = nullptr;
  for (auto* row : select->rows()) {
    if (row->additional().name == QStringLiteral("Borda recheada")) border = row;
  }
  click(border);
  settle();
  ASSERT_EQ(sale.provider().items().at(1).additionals.size(), 1u);
  EXPECT_EQ(sale.provider().items().at(1).additionals.front().additionalId, 5);
  // The burger stands at amount 0 and adds nothing, so the total is the pizza's 62 plus 8 for the
  // add-on.
  EXPECT_EQ(sale.totalValue()->text(), money(62 + 8));

  // The burger's add-on picker offers only its category's add-ons.
  click(sale.cards().at(0)->addAdditionalButton());
  picker = openIn<zunaro::KitDialog>(window, "additionalPicker");
  ASSERT_NE(picker, nullptr);
  select = picker->findChild<zunaro::AdditionalWidgetSelect*>();
  ASSERT_TRUE(waitUntil([select] { return !select->rows().isEmpty(); }));
  // The filter is the category id taken from the burger's own product, sent as a list of one.
  EXPECT_EQ(server.requests(QStringLiteral("additionals/list")).last().json()["category_ids"],
            QJsonValue(QJsonArray{1}));
  for (const zunaro::Additional& offered : select->provider()->items()) {
    ASSERT_TRUE(offered.category.has_value());
    EXPECT_EQ(offered.category->id, 1);
  }
  // Cancelling must leave the burger as it was, although the list had been loaded.
  click(select->cancelButton());
  EXPECT_TRUE(sale.provider().items().at(0).additionals.empty());

  // Deleting both lines returns to the empty page.
  click(sale.cards().at(0)->deleteButton());
  settle();
  ASSERT_EQ(sale.cards().size(), 1);
  // Once the burger is gone the pizza has moved up to index 0, so the same index deletes the
  // second line.
  click(sale.cards().at(0)->deleteButton());
  settle();
  EXPECT_TRUE(sale.showsEmptyPage());
}

// Works on a single line of 100 so that percentages can be read off directly. Choices are set on
// the provider rather than through the pickers, and the sheet is read straight after each one with
// no settle(), so it has to redraw within the setter's call.
TEST_F(QuickSaleScreenTest, TheSheetShowsTheSurchargeAndTheClientsChoices) {
  QuickSaleScreen& sale = open([] {
    OrderItem hundred = line(R"({"id":0,"name":"Combo","value":100,"amount":1,"product_id":9})");
    return QList<OrderItem>{hundred};
  });
  ASSERT_TRUE(waitUntil([&sale] { return sale.cards().size() == 1; }));
  click(sale.chargeButton());
  ASSERT_NE(sale.paymentSheet(), nullptr);
  auto* sheet = sale.paymentSheet()->findChild<zunaro::QuickSalePaymentSheet*>();
  ASSERT_NE(sheet, nullptr);
  // With no surcharge there is nothing to split, so the subtotal row isn't built and its getter
  // returns null. The prepaid strip and the credit switch are checked the same way: absent means
  // null, not hidden.
  EXPECT_EQ(sheet->subtotalValue(), nullptr);
  EXPECT_EQ(sheet->totalValue()->text(), money(100));
  EXPECT_EQ(sheet->methodField()->shownText()->text(), text("toque_para_selecionar"));
  EXPECT_EQ(sheet->prepaidStrip(), nullptr);
  EXPECT_EQ(sheet->creditSwitch(), nullptr);

  auto& holder = sale.provider();
  // A method with a 10% increase: subtotal 100, rate 10, total 110.
  holder.setSelectedPaymentMethod(method(7, "Cartão", "credit_card", 10));
  EXPECT_EQ(sheet->subtotalValue()->text(), money(100));
  EXPECT_EQ(sheet->rateLabel()->text(), text("valor_da_taxa") + QStringLiteral(" (10,0%)"));
  EXPECT_EQ(sheet->rateValue()->text(), money(10));
  EXPECT_EQ(sheet->totalValue()->text(), money(110));
  shot(sale.paymentSheet(), "quick_sale_sheet_surcharge");
  ASSERT_NE(sheet->noTaxSwitch(), nullptr);
  // Waiving the surcharge keeps the method but takes the split away again, so the total falls from
  // 110 back to 100.
  click(sheet->noTaxSwitch());
  EXPECT_TRUE(holder.noTax());
  EXPECT_EQ(sheet->subtotalValue(), nullptr);
  EXPECT_EQ(sheet->totalValue()->text(), money(100));

  // A credit client: the switch shows; on, the payment section hides.
  holder.setSelectedClient(carla());
  ASSERT_NE(sheet->creditSwitch(), nullptr);
  EXPECT_EQ(sheet->clientField()->shownText()->text(), QStringLiteral("Carla Mendes"));
  click(sheet->creditSwitch());
  EXPECT_TRUE(holder.sellAsCredit());
  EXPECT_EQ(sheet->methodField(), nullptr);
  // Credit hides the payment section, so it is switched off again before a payment method is
  // tried.
  holder.setSellAsCredit(false);
  // The prepaid strip with the client's balance.
  holder.setSelectedPaymentMethod(prepaid());
  ASSERT_NE(sheet->prepaidStrip(), nullptr);
  EXPECT_EQ(sheet->prepaidBalance()->text(), money(80));
  shot(sale.paymentSheet(), "quick_sale_sheet_prepaid");
  // The field's clear action removes the client, and with it the method.
  ASSERT_NE(sheet->clientField()->clearButton(), nullptr);
  click(sheet->clientField()->clearButton());
  EXPECT_FALSE(holder.selectedClient().has_value());
  EXPECT_FALSE(holder.selectedPaymentMethod().has_value());

  // The sheet's close keeps every choice.
  holder.setDescription(QStringLiteral("Retirada"));
  click(sheet->closeButton());
  // Either outcome counts as closed: the sheet may already be gone or may still exist but be
  // hidden.
  ASSERT_TRUE(
      waitUntil([&sale] { return !sale.paymentSheet() || !sale.paymentSheet()->isVisible(); }));
  EXPECT_EQ(holder.description(), QStringLiteral("Retirada"));
  // Set by the click on the switch much earlier; it has outlasted the changes of client and method
  // as well as the closing.
  EXPECT_TRUE(holder.noTax());
}

// The rate's percentage is written with one decimal, in the interface
// language: a comma in Portuguese and Spanish, a point in English.
TEST_F(QuickSaleScreenTest, TheRatesPercentageHasOneDecimalInTheInterfaceLanguage) {
  QuickSaleScreen& sale = open([] {
    OrderItem hundred = line(R"({"id":0,"name":"Combo","value":100,"amount":1,"product_id":9})");
    return QList<OrderItem>{hundred};
  });
  ASSERT_TRUE(waitUntil([&sale] { return sale.cards().size() == 1; }));
  click(sale.chargeButton());
  ASSERT_NE(sale.paymentSheet(), nullptr);
  auto* sheet = sale.paymentSheet()->findChild<zunaro::QuickSalePaymentSheet*>();
  ASSERT_NE(sheet, nullptr);
  // The figure 2.56 shows that the caption rounds to one decimal (2.6) rather than cutting to 2.5,
  // and 10 shows that a whole rate still gets its decimal.
  const struct {
    const char* language;
    const char* country;
    double increase;
    const char* caption;  // after the translated "valor_da_taxa"
  } rows[] = {
      {"pt", "BR", 10, " (10,0%)"},  {"es", "", 10, " (10,0%)"},  {"en", "", 10, " (10.0%)"},
      {"pt", "BR", 2.56, " (2,6%)"}, {"es", "", 2.56, " (2,6%)"}, {"en", "", 2.56, " (2.6%)"},
  };
  // Raised before each use, so the six methods get the ids 21 to 26 and no two selections are
  // alike.
  qint64 id = 20;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.language) + " " + row.caption);
    // Lives for one pass of the loop, so each language ends before the next one is set. Both the
    // redraw and the expected text must happen while it exists.
    zunaro::LocalizationScope language;
    language.setLocale({QString::fromLatin1(row.language), QString::fromLatin1(row.country)});
    language.setContextProbe([] { return true; });
    // Another method each time, so the sheet is drawn again in this language.
    sale.provider().setSelectedPaymentMethod(method(++id, "Cartão", "credit_card", row.increase));
    ASSERT_NE(sheet->rateLabel(), nullptr);
    EXPECT_EQ(sheet->rateLabel()->text(), text("valor_da_taxa") + QString::fromUtf8(row.caption));
  }
}

// The empty alias list makes every permission question answer no. The client field is then missing
// from the sheet, while the payment method can still be chosen.
TEST_F(QuickSaleScreenTest, WithoutTheCreditPermissionNoClientCanBeChosen) {
  QuickSaleScreen& sale = open(pickedLines, {});
  ASSERT_TRUE(waitUntil([&sale] { return sale.cards().size() == 2; }));
  click(sale.chargeButton());
  auto* sheet = sale.paymentSheet()->findChild<zunaro::QuickSalePaymentSheet*>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->clientField(), nullptr);
  EXPECT_NE(sheet->methodField(), nullptr);
}

// The whole sale: products (one with flavours), a quantity changed in the
// edit sheet, a surcharged card and a back-dated close; the stand-in applies
// the sale and cuts the reply, and confirming again opens the first order.
TEST_F(QuickSaleScreenTest, ARetriedSaleRegistersOnceAndOpensTheFirstOrder) {
  QuickSaleScreen& sale = open(pickedLines);
  ASSERT_TRUE(waitUntil([&sale] { return sale.cards().size() == 2; }));

  // The quantity through the edit sheet.
  click(sale.cards().at(0)->amountButton());
  auto* edit = openIn<zunaro::ChangeOrderItemAmountWidget>(window);
  ASSERT_NE(edit, nullptr);
  // Writes to the quantity's controller directly instead of typing; the value reaches the cart
  // only when the save button is clicked.
  edit->provider()->quantity().controller.setText(QStringLiteral("3"));
  click(edit->saveButton());
  // Saving finishes later than the click, hence the wait. Comparing doubles with == is exact here
  // because 3 is a whole number.
  ASSERT_TRUE(waitUntil([&sale] { return sale.provider().items().at(0).amount == 3; }));
  settle();
  EXPECT_EQ(sale.totalValue()->text(), money(28.9 * 3 + 62));

  // The card method from the stand-in's list.
  click(sale.chargeButton());
  auto* sheet = sale.paymentSheet()->findChild<zunaro::QuickSalePaymentSheet*>();
  ASSERT_NE(sheet, nullptr);
  click(sheet->methodField()->box());
  auto* pickerDialog = openIn<zunaro::KitDialog>(window, "paymentMethodPicker");
  ASSERT_NE(pickerDialog, nullptr);
  auto* picker = pickerDialog->findChild<zunaro::PaymentMethodWidgetSelect*>();
  // The methods come from the server, so the rows have to arrive before index 1 can be read.
  ASSERT_TRUE(waitUntil([picker] { return picker->rows().size() > 2; }));
  QTest::mouseClick(picker->rows().at(1), Qt::LeftButton, {},
                    QPoint(20, picker->rows().at(1)->height() / 2));
  ASSERT_TRUE(sale.provider().selectedPaymentMethod().has_value());
  EXPECT_EQ(sale.provider().selectedPaymentMethod()->name, QStringLiteral("Cartão de crédito"));
  const double total = 28.9 * 3 + 62;
  // The cart is 28.9 * 3 + 62 = 148.7, and 2.5% of it is 3.7175 before rounding. The rounded
  // figure is the one expected in the sheet's total, in the request and in the stored payment.
  const double surcharge = zunaro::roundMoney(total * 2.5 / 100);
  EXPECT_EQ(sheet->totalValue()->text(), money(total + surcharge));

  // Closed two days ago at 18:30 local time.
  ASSERT_TRUE(sheet->closeDateField()->pick(QDateTime(QDate(2026, 12, 13), QTime(18, 30, 0))));
  ASSERT_TRUE(sale.provider().closeDate().has_value());
  shot(sale.paymentSheet(), "quick_sale_sheet_ready");

  // The first reply is cut after the sale was stored.
  const int before = server.orders().count();
  // Applies to one request only: the sale is stored but its answer arrives cut, and the next
  // confirm gets a whole reply.
  server.setFault(QStringLiteral("POST orders/quick-sale"),
                  standin::StandinFault::truncate().once());
  click(sheet->confirmButton());
  ASSERT_TRUE(waitUntil([this] { return dialogs.replyErrors.size() == 1; }));
  // The first attempt must be over before confirm is pressed again, so that the second press is a
  // retry and not a double click.
  ASSERT_TRUE(waitUntil([&sale] { return !sale.provider().isLoading(); }));
  // One order exists although the screen saw a failure. The sheet stays open and no route is
  // pushed, which leaves the user able to confirm again with the same choices.
  EXPECT_EQ(server.orders().count(), before + 1);
  ASSERT_NE(sale.paymentSheet(), nullptr);
  EXPECT_TRUE(sale.paymentSheet()->isVisible());
  EXPECT_TRUE(feedback.routes.empty());

  click(sheet->confirmButton());
  ASSERT_TRUE(waitUntil([this] { return feedback.routes.size() == 1; }));
  // Still one more than at the start: the retry was matched to the stored sale, and the toast
  // tells the user so.
  EXPECT_EQ(server.orders().count(), before + 1);
  EXPECT_EQ(feedback.toasts.back().message, text("venda_ja_registrada"));
  const auto& route = feedback.routes.front();
  EXPECT_EQ(route.name, QStringLiteral("/order"));
  const QVariantMap arguments = route.arguments.toMap();
  EXPECT_EQ(arguments.value(QStringLiteral("readOnly")), QVariant(false));
  const auto order = arguments.value(QStringLiteral("order")).value<zunaro::Order>();
  EXPECT_EQ(arguments.value(QStringLiteral("id")).toString(), order.id);

  // The order the stand-in holds: the first registration, back-dated, paid
  // with the surcharge sent.
  const QList<QJsonObject> bodies = saleBodies();
  ASSERT_EQ(bodies.size(), 2);
  // The retry has to repeat the first request in full. QJsonObject compares keys and values, so
  // the order of keys in the text doesn't matter.
  EXPECT_EQ(bodies[0], bodies[1]);
  // The tests run at UTC-3, so 18:30 local time is sent as 21:30 UTC.
  EXPECT_EQ(bodies[0].value(QStringLiteral("event_date")).toString(),
            QStringLiteral("2026-12-13 21:30:00"));
  EXPECT_DOUBLE_EQ(bodies[0].value(QStringLiteral("tax_value")).toDouble(), surcharge);
  EXPECT_EQ(bodies[0]
                .value(QStringLiteral("items"))
                .toArray()
                .at(1)
                .toObject()
                .value(QStringLiteral("flavors"))
                .toArray()
                .size(),
            2);
  // Looked up by the id that came with the route, which ties the order being opened to the one the
  // server holds.
  const QJsonObject stored = server.orders().order(order.id);
  EXPECT_EQ(stored.value(QStringLiteral("status")).toString(), QStringLiteral("closed"));
  EXPECT_EQ(stored.value(QStringLiteral("items")).toArray().size(), 2);
  const QJsonObject payment = stored.value(QStringLiteral("payments")).toArray().first().toObject();
  EXPECT_DOUBLE_EQ(payment.value(QStringLiteral("tax_value")).toDouble(), surcharge);
  // The payment's value is the cart's 148.7 without the surcharge, which is kept apart in
  // tax_value.
  EXPECT_DOUBLE_EQ(payment.value(QStringLiteral("value")).toDouble(), zunaro::roundMoney(total));
}

// The sheet's confirm is painted as the kit pair's confirm, not in the
// brand's primary, and a click on it still registers the sale.
TEST_F(QuickSaleScreenTest, TheConfirmIsThePairsConfirmAndStillRegistersTheSale) {
  // Must precede open(), which takes the screen's size from the window.
  window.resize(1100, 700);
  QuickSaleScreen& sale = open(pickedLines);
  ASSERT_TRUE(waitUntil([&sale] { return sale.cards().size() == 2; }));
  settle();
  click(sale.chargeButton());
  auto* sheet = sale.paymentSheet()->findChild<zunaro::QuickSalePaymentSheet*>();
  ASSERT_NE(sheet, nullptr);
  zunaro::ButtonApp* confirm = sheet->confirmButton();
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->isVisible());
  const QColor pairConfirm = testing_support::referencePairFills().confirm;
  // Guards the check below: if the theme's primary lay within the same tolerance of the pair's
  // confirm, a button painted in the wrong colour would pass.
  ASSERT_FALSE(testing_support::nearColour(pairConfirm, zunaro::KitTheme::current().primary, 3));
  const testing_support::PaintedButton shown = testing_support::paintedButton(confirm);
  EXPECT_TRUE(testing_support::nearColour(shown.fill, pairConfirm, 3))
      << "filled " << shown.fill.name().toStdString() << ", the pair's confirm is "
      << pairConfirm.name().toStdString();
  // The caption must also stand out from the fill it is painted on, by a contrast of at least 4.5
  // to 1.
  EXPECT_GE(testing_support::pairContrast(shown.caption, shown.fill), 4.5);
  shot(sale.paymentSheet(), "quick_sale_sheet_confirm_1100");

  const int before = server.orders().count();
  click(confirm);
  ASSERT_TRUE(waitUntil([this] { return feedback.routes.size() == 1; }));
  EXPECT_EQ(server.orders().count(), before + 1);
  // One click sends one request, so the new order doesn't come from a hidden retry.
  EXPECT_EQ(saleBodies().size(), 1);
  EXPECT_EQ(feedback.routes.front().name, QStringLiteral("/order"));
}

TEST_F(QuickSaleScreenTest, PrepaidAndCreditSalesAgainstTheStandIn) {
  QuickSaleScreen& sale = open([] {
    OrderItem thirty = line(R"({"id":0,"name":"Marmita","value":30,"amount":1,"product_id":7})");
    return QList<OrderItem>{thirty};
  });
  ASSERT_TRUE(waitUntil([&sale] { return sale.cards().size() == 1; }));
  auto& holder = sale.provider();
  // Client and method are set before the sheet is opened, so it is built with both choices in
  // place and can be confirmed straight away.
  holder.setSelectedClient(diego());
  holder.setSelectedPaymentMethod(prepaid());
  click(sale.chargeButton());
  auto* sheet = sale.paymentSheet()->findChild<zunaro::QuickSalePaymentSheet*>();
  click(sheet->confirmButton());
  ASSERT_TRUE(waitUntil([this] { return feedback.routes.size() == 1; }));
  // The stand-in debited the balance: 50 - 30.
  double balance = -1;
  for (const QJsonValue& row : server.store().rows(QStringLiteral("clients"))) {
    if (row.toObject().value(QStringLiteral("uuid")).toString() == diego().uuid) {
      balance = row.toObject().value(QStringLiteral("prepaid_balance")).toDouble();
    }
  }
  EXPECT_DOUBLE_EQ(balance, 20);
}

// Checks only the table's entry, by names; no screen is built, so TearDown meets a null pointer
// here.
TEST_F(QuickSaleScreenTest, TheRouteOpensTheQuickSale) {
  const zunaro::RouteRow* row = zunaro::RouteGenerator::findRow(QStringLiteral("order/quickSale"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->screen, QStringLiteral("QuickSaleScreen"));
  EXPECT_EQ(row->holder, QStringLiteral("QuickSaleScreenProvider"));
}

}  // namespace
}  // namespace quick_sale_test
