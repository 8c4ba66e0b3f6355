// The quick sale's holder: the cart and its stale indexes, the sale's local
// id, the payment sheet's figures and the setters' rules, submit's refusals
// in their order, the request body key by key, and what a refused, lost or
// broken reply leaves behind.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimeZone>

#include "quick_sale_test_support.h"
#include "service/api/order_service.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/money.h"

namespace quick_sale_test {
namespace {

using testing_support::drive;
using zunaro::OrderItem;
using zunaro::PaymentMethodTypeEnum;

// Expected texts go through the same lookup as the app's, so a check holds for the translation key
// and survives a change of wording. The key literal is read as UTF-8.
QString tr(const char* key) {
  return zunaro::Translations::tr(QString::fromUtf8(key));
}

// Two burgers at 20 (category 1) and a drink at 10 (no product record).
const char* const kBurger =
    R"({"id":0,"name":"X-Burguer","value":20,"cost":8,"amount":2,"product_id":1,
        "product":{"id":1,"name":"X-Burguer","category_id":1,
                   "category":{"id":1,"name":"Lanches"}}})";
// Carries a product_id but no "product" object, which is what makes addAdditional ask without a
// category later on. One unit at 10 adds 10 to a total.
const char* const kDrink =
    R"({"id":0,"name":"Suco","value":10,"cost":3,"amount":1,"product_id":4})";

// The add-on as the picker hands it over. Its id 1, value 4 and cost 1.5 are the numbers the
// add-on test looks for in the cart line and in the total.
zunaro::Additional bacon() {
  zunaro::Additional additional;
  additional.id = 1;
  additional.name = QStringLiteral("Bacon");
  additional.value = 4;
  additional.cost = 1.5;
  return additional;
}

using QuickSaleCart = QuickSaleFixture;

// The picker is played by hand: openProductPicker leaves its callback in `dialogs`, and the test
// calls it with the chosen lines. The same callback serves three calls, so a picker may deliver
// more than once.
TEST_F(QuickSaleCart, LinesAreAppendedEditedAndRemovedByIndex) {
  auto sale = holder();
  int changes = 0;
  QObject::connect(sale.get(), &zunaro::NotifierDefault::changed, [&changes] { ++changes; });
  sale->openProductPicker();
  ASSERT_EQ(dialogs.productPickers, 1);
  dialogs.onItems({line(kBurger), line(kDrink)});
  // The same product picked again is a line of its own.
  dialogs.onItems({line(kBurger)});
  ASSERT_EQ(sale->items().size(), 3);
  EXPECT_EQ(changes, 2);
  EXPECT_DOUBLE_EQ(sale->total(), 40 + 10 + 40);
  // The picker closed without a choice: nothing changes, nobody is told.
  dialogs.onItems({});
  EXPECT_EQ(changes, 2);

  // -1 twice on the drink: amount 0 stays in the cart with total 0.
  OrderItem drink = sale->items().at(1);
  // `drink` is a copy, so the cart changes only when updateAmountCart writes it back at index 1.
  // With the drink at 10 × 0 the total is the two burger lines, 40 + 40.
  drink.amount = 0;
  sale->updateAmountCart(drink, 1);
  EXPECT_DOUBLE_EQ(sale->items().at(1).amount, 0);
  EXPECT_DOUBLE_EQ(sale->total(), 80);

  // Stale indexes change nothing.
  const int before = changes;
  // With three lines the last valid index is 2: -1 lies below the range, 3 is the first past its
  // end and 99 is far outside. Both calls must check the index before they touch the list, and
  // must not notify either.
  for (int stale : {-1, 3, 99}) {
    sale->updateAmountCart(line(kDrink), stale);
    sale->cartDelete(stale);
  }
  EXPECT_EQ(sale->items().size(), 3);
  EXPECT_EQ(changes, before);

  // Removing the drink moves the second burger from index 2 to 1. The two deletions at 0 below
  // work for the same reason: after the first, the remaining line has moved to the front.
  sale->cartDelete(1);
  ASSERT_EQ(sale->items().size(), 2);
  EXPECT_EQ(sale->items().at(1).name, QStringLiteral("X-Burguer"));
  sale->cartDelete(0);
  sale->cartDelete(0);
  EXPECT_FALSE(sale->hasItems());
  EXPECT_DOUBLE_EQ(sale->total(), 0);
}

// editItem gives the sheet the line and a save callback bound to its index. The callback returns a
// task, which `drive` runs to its end; a result of true lets the sheet close.
TEST_F(QuickSaleCart, TheEditSheetReplacesItsLineOrNothingWhenTheLineLeft) {
  auto sale = holder();
  sale->appendItems({line(kBurger), line(kDrink)});
  sale->editItem(sale->items().at(1), 1);
  EXPECT_EQ(dialogs.edited.name, QStringLiteral("Suco"));
  OrderItem edited = dialogs.edited;
  edited.amount = 3;
  EXPECT_TRUE(drive(dialogs.onSave(edited)));
  EXPECT_DOUBLE_EQ(sale->items().at(1).amount, 3);

  // The line left the cart while its sheet was open: the sheet still closes.
  sale->editItem(sale->items().at(1), 1);
  // The cart now has one line, so the saved index 1 equals its size. The save must neither write
  // past the end, append the drink again nor overwrite the burger; it still answers true, or the
  // sheet would stay open over a line that is gone.
  sale->cartDelete(1);
  EXPECT_TRUE(drive(dialogs.onSave(edited)));
  ASSERT_EQ(sale->items().size(), 1);
  EXPECT_EQ(sale->items().at(0).name, QStringLiteral("X-Burguer"));
}

// Follows an add-on from the picker into the line and out again. The category offered to the
// picker comes from the line's product record, here category 1 of the burger.
TEST_F(QuickSaleCart, AnAddOnCountsOncePerUnitOfItsLineAndGoesAfterAConfirmation) {
  auto sale = holder();
  sale->appendItems({line(kBurger), line(kDrink)});
  sale->addAdditional(sale->items().at(0), 0);
  ASSERT_TRUE(dialogs.additionalAsked);
  ASSERT_TRUE(dialogs.category.has_value());
  EXPECT_EQ(dialogs.category->id, 1);
  dialogs.onAdditional({bacon()});
  // A reference into the cart's own line, not a copy. The second deletion below reads the list
  // afresh from the sale instead of relying on it.
  const auto& added = sale->items().at(0).additionals;
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].name, QStringLiteral("Bacon"));
  // The picked add-on's id moves to additionalId, while the entry's own id stays 0, as it has not
  // been stored yet. The amount starts at 1 per unit of the line.
  EXPECT_EQ(added[0].additionalId, 1);
  EXPECT_EQ(added[0].amount, 1);
  EXPECT_EQ(added[0].id, 0);
  EXPECT_DOUBLE_EQ(added[0].cost, 1.5);
  // 4 × the line's 2 units.
  EXPECT_DOUBLE_EQ(sale->total(), 40 + 8 + 10);

  // A line without a product record: no category; a closed picker adds none.
  sale->addAdditional(sale->items().at(1), 1);
  EXPECT_FALSE(dialogs.category.has_value());
  dialogs.onAdditional({});
  EXPECT_TRUE(sale->items().at(1).additionals.empty());

  // Deleting asks first; "cancelar" keeps it.
  feedback.alertAnswers = {zunaro::AlertAnswer::Cancelled, zunaro::AlertAnswer::Confirmed};
  // The two queued answers are used up in order: this call gets the cancel, the next one the
  // confirmation. Both calls ask, so swapping the answers would break the checks between them.
  drive(sale->deleteAdditional(sale->items().at(0), 0, added[0], 0));
  EXPECT_EQ(sale->items().at(0).additionals.size(), 1u);
  ASSERT_EQ(feedback.alerts.size(), 1u);
  QString asked = tr("confirmar_exclusao_adicional");
  // The translated question holds a '#' where the add-on's name goes, so the expected text is
  // built by the same replacement.
  asked.replace(QLatin1Char('#'), QStringLiteral("Bacon"));
  EXPECT_EQ(feedback.alerts[0].message, asked);
  EXPECT_EQ(feedback.alerts[0].options.title, tr("excluir_adicional"));
  EXPECT_EQ(feedback.alerts[0].options.titleOk, tr("excluir"));
  EXPECT_EQ(feedback.alerts[0].options.cancelText, tr("cancelar"));
  // It deletes: it opens on cancel and Enter does not confirm it.
  EXPECT_TRUE(feedback.alerts[0].options.destructive);
  drive(sale->deleteAdditional(sale->items().at(0), 0, sale->items().at(0).additionals[0], 0));
  EXPECT_TRUE(sale->items().at(0).additionals.empty());
  // Without the add-on its 4 × 2 = 8 leaves the total, and 40 + 10 remains.
  EXPECT_DOUBLE_EQ(sale->total(), 50);
}

// An exception from the dialog's opener must not escape openProductPicker. It is caught there and
// its own text becomes the message of the toast.
TEST_F(QuickSaleCart, AFailingOpenerIsAnErrorToast) {
  auto sale = holder();
  dialogs.throwOnOpen = true;
  sale->openProductPicker();
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts[0].message, QStringLiteral("picker broke"));
  EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::error);
}

TEST_F(QuickSaleCart, EachSaleHasItsOwnIdForItsWholeLife) {
  auto first = holder();
  auto second = holder();
  // Lowercase hex without braces; the third group starts with the version digit 4 and the fourth
  // with 8, 9, a or b, the variant bits of a random UUID.
  const QRegularExpression v4(
      QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
  EXPECT_TRUE(v4.match(first->localId()).hasMatch()) << first->localId().toStdString();
  EXPECT_NE(first->localId(), second->localId());
  const QString id = first->localId();
  // Emptying and refilling the cart or choosing a method must not renew the id. The server
  // recognises a repeated sale by it, so a new id in mid-sale would let the same sale be
  // registered twice.
  first->appendItems({line(kBurger)});
  first->cartDelete(0);
  first->appendItems({line(kDrink)});
  first->setSelectedPaymentMethod(cash());
  EXPECT_EQ(first->localId(), id);
  EXPECT_EQ(QString::fromStdString(std::string(first->buildBody().at("local_id").as_string())), id);
}

// The cart is checked before the sheet's opener runs, hence no sheet and one warning. The second
// half shows that the refusal leaves nothing behind: with a line in the cart the same call opens
// the sheet.
TEST_F(QuickSaleCart, ChargingAnEmptyCartWarns) {
  auto sale = holder();
  sale->openPaymentSheet();
  EXPECT_EQ(dialogs.sheets, 0);
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts[0].message, tr("nenhum_produto_no_carrinho"));
  EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::warn);
  sale->appendItems({line(kDrink)});
  sale->openPaymentSheet();
  EXPECT_EQ(dialogs.sheets, 1);
}

// ---- the sheet's figures ---------------------------------------------------------

struct FigureCase {
  const char* name;
  // Becomes the unit value of a single drink line with amount 1, so it is the cart's total as it
  // stands.
  double cartTotal;
  double increase;
  // The fee is worked out and sent but not charged to the customer: the total stays at the cart's
  // and the rows are hidden.
  bool taxForAccounting;
  bool noTax;
  bool rows;
  // The fee itself, which may differ from what is added to the total: in the accounting case it is
  // 10 while the total stays 100.
  double increaseValue;
  double totalWithIncrease;
  // Follows noTax alone. A method with a 0 % increase still sends true.
  bool applyTax;
  // Read only when noTax is off; a waived fee is checked as an integer in the test body instead.
  double taxValue;
};

class QuickSaleFigures : public QuickSaleFixture,
                         public ::testing::WithParamInterface<FigureCase> {};

// Sets up one line and one method per case, then compares the getters the sheet shows with the
// keys buildBody writes. If the two sides computed the fee separately, a rounding difference would
// show up here.
TEST_P(QuickSaleFigures, RowsTotalAndFeeKeysShowOneValue) {
  const FigureCase& c = GetParam();
  auto sale = holder();
  OrderItem one = line(kDrink);
  one.value = c.cartTotal;
  sale->appendItems({one});
  sale->setSelectedPaymentMethod(
      method(7, "Cartão", "credit_card", c.increase, c.taxForAccounting));
  sale->setNoTax(c.noTax);
  EXPECT_EQ(sale->showsIncreaseRows(), c.rows);
  EXPECT_DOUBLE_EQ(sale->increaseValue(), c.increaseValue);
  EXPECT_DOUBLE_EQ(sale->totalWithIncrease(), c.totalWithIncrease);
  const zunaro::Json body = sale->buildBody();
  EXPECT_EQ(body.at("apply_tax").as_bool(), c.applyTax);
  EXPECT_EQ(body.at("tax_for_accounting").as_bool(), c.taxForAccounting);
  // The two branches differ in JSON type, not just in value: a waived fee is an integer, any other
  // a double, even when it is 0 as in the no_surcharge case.
  if (c.noTax) {
    // The integer 0 under noTax.
    EXPECT_TRUE(body.at("tax_value").is_int64());
    EXPECT_EQ(body.at("tax_value").as_int64(), 0);
  } else {
    EXPECT_DOUBLE_EQ(body.at("tax_value").as_double(), c.taxValue);
  }
  // The percentage is the method's own even when the fee is waived: the waived case sends 10 here
  // beside a tax_value of 0.
  EXPECT_DOUBLE_EQ(body.at("tax_percentage").as_double(), c.increase);
}

// The values follow the order of FigureCase's fields. The first case is 100 × 10 % = 10, so 110 is
// charged; in the rounded one 0.38 is added to 10.99 for 11.37. The lambda turns each name into
// part of the test's name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    QuickSale, QuickSaleFigures,
    ::testing::Values(
        FigureCase{"surcharged", 100, 10, false, false, true, 10, 110, true, 10},
        FigureCase{"waived", 100, 10, false, true, false, 0, 100, false, 0},
        FigureCase{"booked_for_accounts", 100, 10, true, false, false, 10, 100, true, 10},
        // 10.99 × 3.5 % = 0.38465: one rounding, shown and sent alike.
        FigureCase{"rounded_once", 10.99, 3.5, false, false, true, 0.38, 11.37, true, 0.38},
        FigureCase{"no_surcharge", 100, 0, false, false, false, 0, 100, true, 0}),
    [](const ::testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

TEST_F(QuickSaleCart, HiddenTypesFollowTheClientAndTheCreditChoice) {
  auto sale = holder();
  sale->appendItems({line(kDrink)});
  // Prepaid credit needs a client to draw from and makes no sense for a sale on credit. So the
  // type is hidden without a client, shown once one is set, and hidden again when credit is
  // switched on.
  const QList<PaymentMethodTypeEnum> prepaidHidden{PaymentMethodTypeEnum::prepaidCredit};
  EXPECT_EQ(sale->hiddenPaymentTypes(), prepaidHidden);  // no client
  sale->setSelectedClient(carla());
  EXPECT_TRUE(sale->hiddenPaymentTypes().isEmpty());
  sale->setSellAsCredit(true);
  EXPECT_EQ(sale->hiddenPaymentTypes(), prepaidHidden);
  // The picker is asked with them; its first method is taken.
  sale->selectPaymentMethod();
  EXPECT_EQ(dialogs.hidden, prepaidHidden);
  dialogs.onMethod({cash(), creditCard()});
  ASSERT_TRUE(sale->selectedPaymentMethod().has_value());
  // Cash has id 1 and the card id 2, so id 1 proves that the first entry of the picker's list was
  // taken.
  EXPECT_EQ(sale->selectedPaymentMethod()->id, 1);
  // A picker closed without a choice keeps the method.
  sale->selectPaymentMethod();
  dialogs.onMethod({});
  EXPECT_EQ(sale->selectedPaymentMethod()->id, 1);
}

struct SetterCase {
  const char* name;
  bool startCredit;   // a credit client with sellAsCredit on
  bool startPrepaid;  // the prepaid method chosen
  // The client handed to the setter under test; nullopt removes the current one.
  std::optional<zunaro::Client> next;
  bool credit;  // sellAsCredit after
  // Whether a method is still chosen afterwards. Only prepaid with the client removed loses it.
  bool methodKept;
};

class QuickSaleClientSetter : public QuickSaleFixture,
                              public ::testing::WithParamInterface<SetterCase> {};

// Each case starts from a client who may buy on credit, sets credit and method, then swaps the
// client. Credit and method are corrected inside the client's setter, so listeners never see a
// prepaid sale without a client.
TEST_P(QuickSaleClientSetter, DropsWhatTheClientNoLongerAllows) {
  const SetterCase& c = GetParam();
  auto sale = holder();
  sale->appendItems({line(kDrink)});
  sale->setSelectedClient(carla());
  if (c.startCredit) sale->setSellAsCredit(true);
  sale->setSelectedPaymentMethod(c.startPrepaid ? prepaid() : cash());
  int changes = 0;
  // Connected after the preparation, so the counter holds only what the next setter call emits.
  QObject::connect(sale.get(), &zunaro::NotifierDefault::changed, [&changes] { ++changes; });
  sale->setSelectedClient(c.next);
  // One signal even when the client and the method or the credit switch change together. The case
  // that sets the same client again also expects one, so this setter does not skip equal values as
  // the others do.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(sale->sellAsCredit(), c.credit);
  EXPECT_EQ(sale->selectedPaymentMethod().has_value(), c.methodKept);
  EXPECT_EQ(sale->selectedClient().has_value(), c.next.has_value());
}

// Two rules meet here. Prepaid needs just some client, so another client keeps it and removal
// clears it. Credit needs a client allowed to buy on credit, so both removal and a client without
// that right end it, while the cash method stays.
INSTANTIATE_TEST_SUITE_P(
    QuickSale, QuickSaleClientSetter,
    ::testing::Values(
        SetterCase{"removed_with_prepaid_clears_method", false, true, std::nullopt, false, false},
        SetterCase{"removed_with_cash_keeps_method", false, false, std::nullopt, false, true},
        SetterCase{"removed_ends_credit", true, false, std::nullopt, false, true},
        SetterCase{"client_without_credit_ends_credit", true, false, diego(), false, true},
        SetterCase{"credit_client_keeps_credit", true, false, carla(), true, true},
        SetterCase{"other_client_keeps_prepaid", false, true, diego(), false, true}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

// The first three calls repeat the starting values and must stay silent. Then come three real
// changes; the second cash() is a new object with the same content and is not counted, so the sum
// is 3 and not 4. Clearing the method makes it 4.
TEST_F(QuickSaleCart, SettersNotifyOnlyOnChange) {
  auto sale = holder();
  int changes = 0;
  QObject::connect(sale.get(), &zunaro::NotifierDefault::changed, [&changes] { ++changes; });
  sale->setNoTax(false);
  sale->setSellAsCredit(false);
  sale->setSelectedPaymentMethod(std::nullopt);
  EXPECT_EQ(changes, 0);
  sale->setNoTax(true);
  sale->setSellAsCredit(true);
  sale->setSelectedPaymentMethod(cash());
  sale->setSelectedPaymentMethod(cash());
  EXPECT_EQ(changes, 3);
  sale->clearPaymentMethod();
  EXPECT_FALSE(sale->selectedPaymentMethod().has_value());
  EXPECT_EQ(changes, 4);
}

// ---- submit ----------------------------------------------------------------------

struct RefusalCase {
  const char* name;
  // The setting that demands a payment method; a sale on credit is exempt from it.
  bool methodRequired;
  std::optional<zunaro::PaymentMethod> method;
  std::optional<zunaro::Client> client;
  bool credit;
  // Decides whether the sale is built with the allow_credit_sales permission or with none.
  bool creditPermission;
  // Unit value of a single drink line. A negative number means that no line is added; 0 would
  // still add one.
  double cartTotal;
  const char* toast;  // "" when the sale goes
  zunaro::ToastOverlayTypeEnum type;
};

class QuickSaleRefusals : public QuickSaleFixture,
                          public ::testing::WithParamInterface<RefusalCase> {};

// Runs submit once per case. A refused sale must show exactly one toast, so later checks may not
// add theirs, and must send no request.
TEST_P(QuickSaleRefusals, FirstFailingCheckOnlyAndNothingSent) {
  const RefusalCase& c = GetParam();
  methodRequired = c.methodRequired;
  auto sale = holder(c.creditPermission ? QStringList{QStringLiteral("allow_credit_sales")}
                                        : QStringList{});
  if (c.cartTotal >= 0) {
    OrderItem one = line(kDrink);
    one.value = c.cartTotal;
    sale->appendItems({one});
  }
  // Choices are set in the order the sheet allows them.
  if (c.client) sale->setSelectedClient(c.client);
  if (c.credit) sale->setSellAsCredit(true);
  sale->setSelectedPaymentMethod(c.method);
  drive(sale->submit());
  // The sale requests that reached the server, which tells a refusal made in the app from one made
  // by the server.
  const QList<QJsonObject> sent = saleBodies();
  if (!*c.toast) {
    EXPECT_EQ(sent.size(), 1) << c.name;
    return;
  }
  EXPECT_TRUE(sent.isEmpty()) << c.name;
  ASSERT_EQ(feedback.toasts.size(), 1u) << c.name;
  EXPECT_EQ(feedback.toasts[0].options.type, c.type) << c.name;
  // This text carries two placeholders, the client's balance and the sale's value. Both are fixed
  // to the figures of the one case that uses it, 50 and 50.01; a further case with other figures
  // would need its own.
  if (QLatin1String(c.toast) == QLatin1String("saldo_pre_pago_insuficiente")) {
    QString text = tr(c.toast);
    text.replace(QStringLiteral("{balance}"), zunaro::CurrencyInputMask::formatDouble(50));
    text.replace(QStringLiteral("{value}"), zunaro::CurrencyInputMask::formatDouble(50.01));
    EXPECT_EQ(feedback.toasts[0].message, text);
  } else {
    EXPECT_EQ(feedback.toasts[0].message, tr(c.toast)) << c.name;
  }
  EXPECT_FALSE(sale->isLoading());
  // The checks run before the loading indicator is opened, so a refusal never flashes it.
  EXPECT_EQ(loading->shown, 0);
}

using Toast = zunaro::ToastOverlayTypeEnum;
// Around a balance of 50, a total of 50.004 is the same amount in cents and goes through, while
// 50.01 is a whole cent more and is refused. The credit case without a method passes although one
// is required, as the amount is not paid now.
INSTANTIATE_TEST_SUITE_P(
    QuickSale, QuickSaleRefusals,
    ::testing::Values(RefusalCase{"method_required", true, std::nullopt, std::nullopt, false, true,
                                  10, "forma_pagamento_obrigatoria_mensagem", Toast::warn},
                      RefusalCase{"method_required_but_on_credit", true, std::nullopt, carla(),
                                  true, true, 10, "", Toast::ok},
                      // The method check comes first: the prepaid check never sees this.
                      RefusalCase{"prepaid_without_client", false, prepaid(), std::nullopt, false,
                                  true, 10, "cliente_necessario_pre_pago", Toast::error},
                      RefusalCase{"prepaid_within_half_a_cent", false, prepaid(), diego(), false,
                                  true, 50.004, "", Toast::ok},
                      RefusalCase{"prepaid_above_balance", false, prepaid(), diego(), false, true,
                                  50.01, "saldo_pre_pago_insuficiente", Toast::error},
                      RefusalCase{"credit_without_permission", false, std::nullopt, carla(), true,
                                  false, 10, "sem_permissao_vender_fiado", Toast::error},
                      RefusalCase{"empty_cart", false, cash(), std::nullopt, false, true, -1,
                                  "nenhum_produto_no_carrinho", Toast::warn}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The switch's setter does not look at the client (the sheet shows it only
// for a credit client), so submit checks again.
TEST_F(QuickSaleCart, CreditNeedsAClientThatMayBuyOnCredit) {
  auto sale = holder();
  sale->appendItems({line(kDrink)});
  sale->setSellAsCredit(true);
  drive(sale->submit());
  // Setting a client who may not buy on credit switches credit off, so it has to be switched on
  // again below. Without that the second submit would be an ordinary sale and never reach the
  // check.
  sale->setSelectedClient(diego());
  sale->setSellAsCredit(true);
  drive(sale->submit());
  ASSERT_EQ(feedback.toasts.size(), 2u);
  EXPECT_EQ(feedback.toasts[0].message, tr("cliente_necessario_fiado"));
  EXPECT_EQ(feedback.toasts[1].message, tr("cliente_nao_habilitado_fiado"));
  EXPECT_TRUE(saleBodies().isEmpty());
}

// Builds one sale and changes it twice, reading the body after each step. The keys are collected
// into vectors, so the comparison covers their order as well as their presence, and an extra key
// fails too.
TEST_F(QuickSaleCart, TheBodyKeyByKey) {
  auto sale = holder();
  OrderItem burger = line(kBurger);
  burger.observations = QStringLiteral("sem cebola");
  burger.additionals.push_back([] {
    zunaro::OrderItemAdditional a;
    a.name = QStringLiteral("Bacon");
    a.value = 4;
    a.additionalId = 1;
    return a;
  }());
  sale->appendItems({burger, line(kDrink)});
  sale->setSelectedClient(carla());
  sale->setSelectedPaymentMethod(creditCard());
  // The spaces around the text are trimmed before it is sent as `name`.
  sale->setDescription(QStringLiteral("  Mesa da varanda  "));
  // 14:07:09 at UTC-3 (the tests' zone).
  sale->setCloseDate(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
  const zunaro::JsonObject body = sale->buildBody().as_object();
  std::vector<std::string> keys;
  for (const auto& field : body) keys.emplace_back(field.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"local_id", "items", "payment_method_id", "apply_tax",
                                            "tax_for_accounting", "tax_value", "tax_percentage",
                                            "client_id", "name", "event_date"}));
  EXPECT_EQ(body.at("payment_method_id").as_int64(), 2);
  // (40 + 8 + 10) × 2.5 % = 1.45
  EXPECT_DOUBLE_EQ(body.at("tax_value").as_double(), 1.45);
  EXPECT_EQ(body.at("client_id").as_string(), "7a1e4c20-3b5d-4f6a-8c9e-0d1f2a3b4c03");
  EXPECT_EQ(body.at("name").as_string(), "Mesa da varanda");
  EXPECT_EQ(body.at("event_date").as_string(), "2024-03-05 17:07:09");
  const auto& items = body.at("items").as_array();
  ASSERT_EQ(items.size(), 2u);
  std::vector<std::string> lineKeys;
  for (const auto& field : items[0].as_object()) lineKeys.emplace_back(field.key());
  // The full set is written even for fields this line never set, such as delivery_date or
  // combo_items. A key added to or dropped from the line's map has to be matched here.
  EXPECT_EQ(lineKeys, (std::vector<std::string>{"name", "value", "amount", "observations", "cost",
                                                "delivery_date", "product_id", "event_date",
                                                "additionals", "flavors", "combo_items", "options",
                                                "option_groups", "amount_paid"}));
  EXPECT_EQ(items[0].at("observations").as_string(), "sem cebola");
  EXPECT_EQ(items[0].at("additionals").as_array().size(), 1u);
  EXPECT_EQ(items[1].at("name").as_string(), "Suco");

  // Credit: `is_credit` after the fee keys, the method still sent; blanks
  // send no name.
  sale->setSellAsCredit(true);
  // A description of blanks is empty once trimmed, and the close date is removed as well, so both
  // `name` and `event_date` must leave the body instead of being sent empty.
  sale->setDescription(QStringLiteral("   "));
  sale->setCloseDate(std::nullopt);
  const zunaro::JsonObject credit = sale->buildBody().as_object();
  keys.clear();
  for (const auto& field : credit) keys.emplace_back(field.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"local_id", "items", "payment_method_id", "apply_tax",
                                            "tax_for_accounting", "tax_value", "tax_percentage",
                                            "is_credit", "client_id"}));

  // No method, no client: only the sale and its lines.
  sale->setSelectedClient(std::nullopt);
  // Removing the client has already ended the credit, so is_credit goes without being switched off
  // here. The four fee keys depend on the method and go with it.
  sale->clearPaymentMethod();
  keys.clear();
  const zunaro::Json bare = sale->buildBody();
  for (const auto& field : bare.as_object()) keys.emplace_back(field.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"local_id", "items"}));
}

// The first two moments are local times three hours behind UTC: 22:30 on 31 December becomes 01:30
// on 1 January, with day, month and year all moving. The third is in UTC already and must not be
// shifted again.
TEST_F(QuickSaleCart, CloseDatesAreSentInUtc) {
  struct Case {
    QDateTime moment;
    const char* text;
  } cases[] = {
      {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "2024-03-05 17:07:09"},
      // Past midnight in UTC: the next day.
      {QDateTime(QDate(2024, 12, 31), QTime(22, 30, 0)), "2025-01-01 01:30:00"},
      {QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc()), "2024-01-02 03:04:05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zunaro::QuickSaleScreenProvider::eventDateText(c.moment), QString::fromUtf8(c.text));
  }
}

// The whole successful path: the indicator opens and closes once, the sheet closes, the order from
// the reply is opened and a success toast follows. The fee on the stored payment shows that the
// server took over the figure sent.
TEST_F(QuickSaleCart, ARegisteredSaleOpensItsOrder) {
  auto sale = holder();
  sale->appendItems({line(kBurger)});
  sale->setSelectedPaymentMethod(creditCard());
  const int before = server.orders().count();
  drive(sale->submit());
  EXPECT_EQ(loading->shown, 1);
  EXPECT_EQ(loading->closed, 1);
  ASSERT_EQ(dialogs.opened.size(), 1u);
  EXPECT_EQ(dialogs.sheetCloses, 1);
  EXPECT_EQ(server.orders().count(), before + 1);
  const zunaro::Order& order = dialogs.opened[0];
  EXPECT_FALSE(order.id.isEmpty());
  ASSERT_EQ(order.payments.size(), 1u);
  EXPECT_DOUBLE_EQ(order.payments[0].taxValue, 1.0);  // 40 × 2.5 %
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, tr("venda_registrada_com_sucesso"));
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::ok);
  EXPECT_FALSE(sale->isLoading());
}

// Three submits of one unchanged sale: refused, stored with a broken reply, then repeated. The
// faults are set with once(), so each hits a single request and the third submit gets a normal
// answer.
TEST_F(QuickSaleCart, ARefusedOrLostReplyKeepsTheSaleReadyToRepeat) {
  auto sale = holder();
  sale->appendItems({line(kBurger)});
  sale->setSelectedClient(carla());
  sale->setSelectedPaymentMethod(cash());
  sale->setDescription(QStringLiteral("Balcão"));
  const QString id = sale->localId();
  const int before = server.orders().count();

  // Refused: the server's list of errors, nothing stored.
  server.setFault(QStringLiteral("POST orders/quick-sale"),
                  standin::StandinFault::error(
                      422, QJsonObject{{QStringLiteral("code"), 422},
                                       {QStringLiteral("message"), QStringLiteral("Caixa fechado")},
                                       {QStringLiteral("data"), QJsonObject{}}})
                      .once());
  drive(sale->submit());
  ASSERT_EQ(dialogs.replyErrors.size(), 1u);
  EXPECT_EQ(dialogs.replyErrors[0].at("message").as_string(), "Caixa fechado");
  // Applied, then the reply cut: the same message route, the sale stored.
  server.setFault(QStringLiteral("POST orders/quick-sale"),
                  standin::StandinFault::truncate().once());
  drive(sale->submit());
  ASSERT_EQ(dialogs.replyErrors.size(), 2u);
  EXPECT_TRUE(dialogs.replyErrors[1].at("message").is_string());
  // Only the second submit added an order. The app cannot tell this from a refusal, so it must
  // keep the whole sale, id included, for the cashier to confirm again.
  EXPECT_EQ(server.orders().count(), before + 1);
  // Everything kept; nothing opened, the sheet still there.
  EXPECT_TRUE(dialogs.opened.empty());
  EXPECT_EQ(dialogs.sheetCloses, 0);
  EXPECT_EQ(sale->localId(), id);
  EXPECT_TRUE(sale->selectedClient().has_value());
  EXPECT_EQ(sale->selectedPaymentMethod()->id, 1);
  EXPECT_EQ(sale->description(), QStringLiteral("Balcão"));
  EXPECT_EQ(sale->items().size(), 1);
  EXPECT_FALSE(sale->isLoading());
  EXPECT_EQ(loading->closed, 2);

  // Confirmed again: the first registration, as a duplicate.
  drive(sale->submit());
  ASSERT_EQ(dialogs.opened.size(), 1u);
  // The count has not moved: the server found the local id and answered with the order it already
  // had, so the app warns of a sale registered before and opens it.
  EXPECT_EQ(server.orders().count(), before + 1);
  EXPECT_EQ(feedback.toasts.back().message, tr("venda_ja_registrada"));
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::warn);
  const QList<QJsonObject> bodies = saleBodies();
  ASSERT_EQ(bodies.size(), 3);
  // Three bodies for three confirmations, so nothing was resent behind the cashier's back. The
  // repeat must equal the first body, or it would no longer be the same sale to compare with the
  // stored one.
  EXPECT_EQ(bodies[0], bodies[2]);
}

// The local id alone does not prove that a duplicate is this sale. The answered order must also
// match the cart, or the cashier would believe a line added later had been registered.
TEST_F(QuickSaleCart, ADuplicateOfAnotherCartIsNoSuccess) {
  auto sale = holder();
  sale->appendItems({line(kBurger)});
  sale->setSelectedPaymentMethod(creditCard());
  const int before = server.orders().count();
  server.setFault(QStringLiteral("POST orders/quick-sale"),
                  standin::StandinFault::applyThenDrop().once());
  drive(sale->submit());
  EXPECT_EQ(server.orders().count(), before + 1) << "sent once, registered";
  EXPECT_TRUE(dialogs.opened.empty());

  // The cashier adds a line and confirms: the key is the sale's, so the
  // server answers the first cart, which is not this one.
  sale->appendItems({line(kBurger)});
  drive(sale->submit());
  EXPECT_EQ(server.orders().count(), before + 1) << "never two sales for one cart";
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, tr("venda_registrada_difere"));
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::error);
  ASSERT_EQ(dialogs.opened.size(), 1u) << "the order the server holds is shown";
  // The stored order has one line and the cart two, which is the difference the error toast
  // reports.
  EXPECT_EQ(dialogs.opened[0].items.size(), 1u);
}

// The status says success but `data` is a text instead of an order. The reply must take the error
// route, since there is no order to open, and the cart must survive.
TEST_F(QuickSaleCart, AReplyWithoutAnOrderIsShownAndLeavesTheSale) {
  auto sale = holder();
  sale->appendItems({line(kDrink)});
  server.setFault(
      QStringLiteral("POST orders/quick-sale"),
      standin::StandinFault::error(201, QJsonObject{{QStringLiteral("code"), 201},
                                                    {QStringLiteral("data"), QStringLiteral("ok")}})
          .once());
  drive(sale->submit());
  ASSERT_EQ(dialogs.replyErrors.size(), 1u);
  EXPECT_TRUE(dialogs.opened.empty());
  EXPECT_FALSE(sale->isLoading());
  EXPECT_TRUE(sale->hasItems());
}

TEST_F(QuickSaleCart, AnExceptionAfterTheSendClosesOnlyTheIndicator) {
  // Showing a refusal fails: the sheet stays open with the sale.
  zunaro::QuickSaleDeps deps{*api, feedback};
  // A lambda cannot capture a fixture member by name, so the counters are copied into a local that
  // the callback keeps by value.
  auto log = loading;
  deps.showLoading = [log](bool, std::function<void()>) {
    ++log->shown;
    return std::unique_ptr<zunaro::OrderViewLoading>(std::make_unique<FakeLoading>(log));
  };
  deps.replyErrors = [](const zunaro::Json&) { throw std::runtime_error("alerta falhou"); };
  int sheetCloses = 0;
  deps.dialogs.closePaymentSheet = [&sheetCloses] { ++sheetCloses; };
  // The dependencies are moved into the sale, so each callback has to be in place before this
  // line. The sale is built by hand because the reply handler must throw here.
  zunaro::QuickSaleScreenProvider sale(std::move(deps));
  sale.appendItems({line(kDrink)});
  server.setFault(QStringLiteral("POST orders/quick-sale"),
                  standin::StandinFault::error(
                      422, QJsonObject{{QStringLiteral("code"), 422},
                                       {QStringLiteral("message"), QStringLiteral("Recusada")}})
                      .once());
  drive(sale.submit());
  // The indicator must close although the handler threw, and the exception's text reaches the user
  // as an error toast instead of leaving the task.
  EXPECT_EQ(loading->closed, 1);
  EXPECT_EQ(sheetCloses, 0);
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("alerta falhou"));
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::error);
  EXPECT_FALSE(sale.isLoading());
  EXPECT_TRUE(sale.hasItems());

  // Opening the order view fails after the sheet closed: reported, the
  // indicator closed once.
  auto other = holder();
  other->appendItems({line(kDrink)});
  onOpen = [] { throw std::runtime_error("a vista falhou"); };
  drive(other->submit());
  // One closing from the first sale and one from this. A third would mean that the error path
  // closed again an indicator that was already closed.
  EXPECT_EQ(loading->closed, 2);
  // Counts only the second sale, as the first one closed its sheet through a counter of its own.
  // The sheet goes before the order view is opened, so the failure cannot bring it back.
  EXPECT_EQ(dialogs.sheetCloses, 1);
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("a vista falhou"));
  EXPECT_FALSE(other->isLoading());
}

// What the server refuses of a sale: shown as its reply, the cart and the
// choices kept, nothing stored.
TEST_F(QuickSaleCart, TheServerRefusesBadSalesAndStoresNothing) {
  struct Case {
    const char* name;
    // Applied after the line is in the cart. Each choice has to pass the app's own checks,
    // otherwise submit would stop early and the server's message would never be seen.
    std::function<void(zunaro::QuickSaleScreenProvider&)> choose;
    const char* message;
  } cases[] = {
      {"a client without uuid",
       [](zunaro::QuickSaleScreenProvider& sale) {
         sale.setSelectedClient(client("", "Sem cadastro", false, 0));
       },
       "Cliente não encontrado"},
      {"a description of 2,000 characters",
       [](zunaro::QuickSaleScreenProvider& sale) { sale.setDescription(QString(2000, u'x')); },
       "O nome do pedido deve ter no máximo 255 caracteres"},
      // The client's balance is read on the server, whatever this machine
      // believes.
      {"a prepaid sale above the stored balance",
       [](zunaro::QuickSaleScreenProvider& sale) {
         // The local balance of 500 covers the line of 60, so the app lets the sale go and the
         // refusal comes from the balance stored on the server.
         sale.setSelectedClient(
             client("8b2f5d31-4c6e-4a7b-9d0f-1e2a3b4c5d04", "Diego", false, 500));
         sale.setSelectedPaymentMethod(prepaid());
       },
       "Saldo pré-pago insuficiente"},
      {"credit for a client the server does not allow",
       [](zunaro::QuickSaleScreenProvider& sale) {
         // The same client id, now marked locally as allowed to buy on credit, so the app's check
         // passes and the server's own record decides.
         sale.setSelectedClient(client("8b2f5d31-4c6e-4a7b-9d0f-1e2a3b4c5d04", "Diego", true, 0));
         sale.setSellAsCredit(true);
       },
       "Cliente não habilitado para venda fiado"},
  };
  const int before = server.orders().count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's record is shared by the four rounds; without clearing it the count of one
    // reply would fail from the second round on.
    dialogs.replyErrors.clear();
    auto sale = holder();
    OrderItem big = line(kDrink);
    big.value = 60;
    sale->appendItems({big});
    c.choose(*sale);
    drive(sale->submit());
    ASSERT_EQ(dialogs.replyErrors.size(), 1u);
    EXPECT_EQ(QString::fromUtf8(dialogs.replyErrors[0].at("message").as_string().c_str()),
              QString::fromUtf8(c.message));
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_TRUE(sale->hasItems());
  }
  EXPECT_EQ(server.orders().count(), before);
}

// Line maps carry only what a new line may: a key the server gives lines is
// refused.
TEST_F(QuickSaleCart, TheStandInRefusesLineKeysOutsideTheSalesOwn) {
  zunaro::JsonObject item;
  item["name"] = "Coxinha";
  item["value"] = 7.0;
  item["amount"] = 1;
  item["kds_status"] = "pending";
  zunaro::JsonArray items;
  items.push_back(item);
  zunaro::JsonObject body;
  body["local_id"] = "caixa-extra-1";
  body["items"] = items;
  auto reply = drive(zunaro::OrderService::quickSale(*api, zunaro::Json(body)));
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().httpStatus, 422);
  EXPECT_TRUE(reply.message().contains(QStringLiteral("kds_status")));
}

TEST_F(QuickSaleCart, ASecondConfirmWhileSendingIsIgnored) {
  auto sale = holder();
  sale->appendItems({line(kDrink)});
  server.setFault(QStringLiteral("POST orders/quick-sale"),
                  standin::StandinFault::delay(300).once());
  // The task runs up to its first wait before submit returns, so the loading flag is already set
  // on the next line. The delayed reply keeps the request open while the second confirmation is
  // made.
  QCoro::Task<void> first = sale->submit();
  EXPECT_TRUE(sale->isLoading());
  // Ends without a request of its own because the sale is loading. Two requests here would be two
  // confirmations of one sale.
  drive(sale->submit());
  drive(std::move(first));
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/quick-sale")), 1);
  EXPECT_EQ(dialogs.opened.size(), 1u);
}

TEST_F(QuickSaleCart, LeavingWhileTheRequestRunsStillReportsTheSale) {
  auto sale = holder();
  sale->appendItems({line(kDrink)});
  server.setFault(QStringLiteral("POST orders/quick-sale"),
                  standin::StandinFault::delay(200).once());
  // The task outlives the sale: the sale is disposed and destroyed while the reply is still
  // pending. Whatever runs after the wait must not use the sale's members without knowing that it
  // is still there.
  QCoro::Task<void> sending = sale->submit();
  sale->dispose();
  sale.reset();
  drive(std::move(sending));
  // With the screen gone no order view is opened, but the sale is registered, so the cashier still
  // gets the toast and the indicator is closed.
  EXPECT_TRUE(dialogs.opened.empty());
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, tr("venda_registrada_com_sucesso"));
  EXPECT_EQ(loading->closed, 1);
}

}  // namespace
}  // namespace quick_sale_test
