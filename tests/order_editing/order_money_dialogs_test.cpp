// The order's money dialogs: discount, service percentage, cover charge,
// cash change and bill split, each holder driven against the stand-in.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "order_money_test_support.h"
#include "standin_fault.h"
#include "support/kit_pair.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_dialog.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "provider/artistic_couvert_widget_provider.h"
#include "provider/order_cash_change_value_widget_provider.h"
#include "widgets/order_money/order_discount_apply_widget.h"
#include "provider/order_discount_apply_widget_provider.h"
#include "widgets/order_money/service_percentage_widget.h"
#include "provider/service_percentage_widget_provider.h"
#include "provider/split_account_widget_provider.h"

namespace order_money_test {
namespace {

using zunaro::ArtisticCouvertWidgetProvider;
using zunaro::CurrencyInputMask;
using zunaro::Order;
using zunaro::OrderCashChangeValueWidgetProvider;
using zunaro::OrderDiscountApplyWidgetProvider;
using zunaro::ServicePercentageWidgetProvider;
using zunaro::SplitAccountWidgetProvider;

QString money(double value) {
  return CurrencyInputMask::formatDouble(value);
}

// 2 × 28.50 and 2 × 6.50: 70.00 of lines.
const char* kSeventy =
    R"({"id":"o-70","name":"Balcão","items":[{"id":1,"name":"Pizza","value":28.5,"amount":2},)"
    R"({"id":2,"name":"Suco","value":6.5,"amount":2}]})";

// ---- discount -------------------------------------------------------------------

TEST(DiscountDialogStart, ShowsTheOrdersDiscountInTheFieldOfItsKind) {
  // What the field opens with depends on the kind. A whole percentage has no decimals, a broken
  // one gets two and a point (12.5 becomes 12.50), and a percentage of 0 leaves the field empty.
  // An order without any discount counts as fixed and opens with zero in money format, not with an
  // empty field.
  struct Row {
    const char* name;
    const char* json;
    QString expected;
  };
  const Row rows[] = {
      {"a whole percentage", R"({"id":"a","discount":10,"discount_type":"percent"})",
       QStringLiteral("10")},
      {"a broken percentage", R"({"id":"a","discount":12.5,"discount_type":"percent"})",
       QStringLiteral("12.50")},
      {"no percentage", R"({"id":"a","discount":0,"discount_type":"percent"})", QString()},
      {"a fixed amount", R"({"id":"a","discount":7.5,"discount_type":"fixed"})", money(7.5)},
      {"no discount at all", R"({"id":"a"})", money(0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OrderDiscountApplyWidgetProvider provider({}, orderFrom(row.json), {});
    EXPECT_EQ(provider.discount().controller.text(), row.expected);
  }
}

TEST(DiscountDialogStart, SwitchingTheKindEmptiesTheFieldAndItsError) {
  OrderDiscountApplyWidgetProvider provider(
      {}, orderFrom(R"({"id":"a","discount":10,"discount_type":"percent"})"), {});
  // 150 is a number but above 100, so confirm leaves an error. That gives the switch below both a
  // text and an error to clear.
  provider.discount().controller.setText(QStringLiteral("150"));
  testing_support::drive(provider.confirm());
  ASSERT_EQ(provider.discount().error, tr("percentual_invalido"));
  provider.setDiscountType(QStringLiteral("percent"));  // the same kind: nothing
  EXPECT_EQ(provider.discount().controller.text(), QStringLiteral("150"));
  // A real change of kind drops text and error together: a typed 150 means something else as
  // money, and the old message would stand under an empty field.
  provider.setDiscountType(QStringLiteral("fixed"));
  EXPECT_EQ(provider.discountType(), QStringLiteral("fixed"));
  EXPECT_TRUE(provider.discount().controller.text().isEmpty());
  EXPECT_TRUE(provider.discount().error.isEmpty());
  provider.setDiscountType(QStringLiteral("percent"));
  // The order's discount never comes back by switching.
  EXPECT_TRUE(provider.discount().controller.text().isEmpty());
}

TEST(DiscountDialogStart, ThePercentFieldTakesDigitsPointAndCommaUpToSixCharacters) {
  // Each row gives the text before an edit and the text after it. A refused edit gives back the
  // whole earlier text, so pasting a line break and a 2 after the 1 keeps just the 1, not 12.
  struct Row {
    const char* name;
    QString before;
    QString typed;
    QString kept;
  };
  // Only the ASCII digits count as digits, so the Arabic ones are refused. The length limit works
  // the same way: 12.345 has six characters, and the edit that would make it seven is dropped.
  const Row rows[] = {
      {"digits", QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("12")},
      {"a comma", QStringLiteral("12"), QStringLiteral("12,"), QStringLiteral("12,")},
      {"a letter", QStringLiteral("1"), QStringLiteral("1e"), QStringLiteral("1")},
      {"a minus", QString(), QStringLiteral("-"), QString()},
      {"a pasted line break", QStringLiteral("1"), QStringLiteral("1\n2"), QStringLiteral("1")},
      {"arabic digits", QString(), QString::fromUtf8("\u0661\u0662"), QString()},
      {"a seventh character", QStringLiteral("12.345"), QStringLiteral("12.3456"),
       QStringLiteral("12.345")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(OrderDiscountApplyWidgetProvider::percentAccepted(row.before, row.typed), row.kept);
  }
}

class DiscountDialog : public MoneyFixture {};

TEST_F(DiscountDialog, ChecksWhatWasTypedAndSendsTheNumberWithItsKind) {
  const QString path = QStringLiteral("orders/%1/discount").arg(seedId(101));
  // A row with an error expects nothing sent; a row without one expects exactly the given body.
  // Bodies are compared byte for byte, so the order of the keys and the written decimal, 10.0 and
  // not 10, are part of the check.
  struct Row {
    const char* name;
    const char* kind;
    QString typed;
    const char* error;  // none: sent
    QByteArray body;
  };
  // The percentage is trimmed and may use a comma, so " 12,5 " is sent as 12.5, and both 0 and 100
  // are allowed. 1e3 does parse, as 1000, and so gets the range error, while 1.2.3 gets the error
  // for text that is no number. Empty text differs by kind: refused as a percentage, sent as 0 for
  // money. A fixed discount may not exceed the order.
  const Row rows[] = {
      {"a whole percentage", "percent", QStringLiteral("10"), nullptr,
       R"({"discount":10.0,"discount_type":"percent"})"},
      {"a decimal comma", "percent", QStringLiteral(" 12,5 "), nullptr,
       R"({"discount":12.5,"discount_type":"percent"})"},
      {"all of it", "percent", QStringLiteral("100"), nullptr,
       R"({"discount":100.0,"discount_type":"percent"})"},
      {"none", "percent", QStringLiteral("0"), nullptr,
       R"({"discount":0.0,"discount_type":"percent"})"},
      {"above all of it", "percent", QStringLiteral("100.5"), "percentual_invalido", {}},
      {"a thousand written short", "percent", QStringLiteral("1e3"), "percentual_invalido", {}},
      {"an empty percentage", "percent", QString(), "informe_um_numero_valido", {}},
      {"two points", "percent", QStringLiteral("1.2.3"), "informe_um_numero_valido", {}},
      {"ten in money", "fixed", money(10), nullptr, R"({"discount":10.0,"discount_type":"fixed"})"},
      {"an emptied money field", "fixed", QString(), nullptr,
       R"({"discount":0.0,"discount_type":"fixed"})"},
      {"more than the order", "fixed", money(5000), "informe_um_valor_valido", {}},
      {"fifteen digits of money", "fixed", money(9999999999999.99), "informe_um_valor_valido", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = count(path);
    std::optional<Order> confirmed;
    OrderDiscountApplyWidgetProvider provider([&](Order order) { confirmed = std::move(order); },
                                              load(seedId(101)), deps());
    // The kind is set before the text because changing it empties the field. It is always set,
    // since the order is loaded again for each row and may carry the discount that the row before
    // saved.
    provider.setDiscountType(QString::fromUtf8(row.kind));
    // Writing to the controller goes round the filter of the typed keys, so confirm itself must
    // cope with texts such as 1e3.
    provider.discount().controller.setText(row.typed);
    testing_support::drive(provider.confirm());
    if (row.error) {
      EXPECT_EQ(provider.discount().error, tr(row.error));
      EXPECT_EQ(count(path), before) << "nothing is sent";
      EXPECT_FALSE(confirmed);
      EXPECT_EQ(provider.discount().controller.text(), row.typed) << "the typed text stays";
    } else {
      EXPECT_TRUE(provider.discount().error.isEmpty());
      ASSERT_EQ(count(path), before + 1);
      EXPECT_EQ(lastBody(path), row.body);
      ASSERT_TRUE(confirmed);
      EXPECT_EQ(confirmed->discountType, QString::fromUtf8(row.kind));
    }
  }
}

TEST_F(DiscountDialog, AReplyWithoutTheOrderPatchesTheHeldCopy) {
  const QString path = QStringLiteral("orders/%1/discount").arg(seedId(101));
  // The reply succeeds, but its data is a plain word instead of an order. The provider then has to
  // build the result from the order it was opened with.
  server.setFault(QStringLiteral("PUT ") + path,
                  standin::StandinFault::error(
                      200, QJsonObject{{QStringLiteral("code"), 200},
                                       {QStringLiteral("message"), QStringLiteral("OK")},
                                       {QStringLiteral("data"), QStringLiteral("feito")}})
                      .once());
  std::optional<Order> confirmed;
  const Order held = load(seedId(101));
  OrderDiscountApplyWidgetProvider provider([&](Order order) { confirmed = std::move(order); },
                                            held, deps());
  provider.setDiscountType(QStringLiteral("percent"));
  provider.discount().controller.setText(QStringLiteral("15"));
  testing_support::drive(provider.confirm());
  ASSERT_TRUE(confirmed);
  // Identity and items come from the held order, while the discount and its kind come from what
  // was sent. Without the patch the caller would get an order without its lines or with the old
  // discount.
  EXPECT_EQ(confirmed->id, held.id);
  EXPECT_DOUBLE_EQ(confirmed->discount, 15);
  EXPECT_EQ(confirmed->discountType, QStringLiteral("percent"));
  EXPECT_EQ(confirmed->items.size(), held.items.size());
  EXPECT_FALSE(provider.hasError());
}

TEST_F(DiscountDialog, ARefusalKeepsTheDialogWithItsTextAndListsTheErrors) {
  const QString path = QStringLiteral("orders/%1/discount").arg(seedId(101));
  // The fault answers a single request on this method and path, so only the confirm below is
  // refused.
  server.setFault(QStringLiteral("PUT ") + path,
                  standin::StandinFault::error(
                      422, QJsonObject{{QStringLiteral("code"), 422},
                                       {QStringLiteral("message"), QStringLiteral("Não pode")}})
                      .once());
  bool confirmed = false;
  OrderDiscountApplyWidgetProvider provider([&](Order) { confirmed = true; }, load(seedId(101)),
                                            deps());
  provider.setDiscountType(QStringLiteral("fixed"));
  provider.discount().controller.setText(money(5));
  testing_support::drive(provider.confirm());
  EXPECT_FALSE(confirmed);
  EXPECT_TRUE(provider.hasError());
  // Loading must end after a refusal too, or the dialog would stay busy and the user could not try
  // again with the text that was kept.
  EXPECT_FALSE(provider.isLoading());
  EXPECT_EQ(provider.discount().controller.text(), money(5));
  ASSERT_EQ(errorReplies.size(), 1u);
}

TEST_F(DiscountDialog, TheServersOrderComesBackWithTheDiscount) {
  std::optional<Order> confirmed;
  OrderDiscountApplyWidgetProvider provider([&](Order order) { confirmed = std::move(order); },
                                            load(seedId(101)), deps());
  provider.setDiscountType(QStringLiteral("fixed"));
  provider.discount().controller.setText(money(7));
  testing_support::drive(provider.confirm());
  ASSERT_TRUE(confirmed);
  EXPECT_DOUBLE_EQ(confirmed->discount, 7);
  // Loading the order once more shows that the server stored the discount, not just that the
  // dialog handed back a patched copy.
  EXPECT_DOUBLE_EQ(load(seedId(101)).discount, 7);
  // The discount lowers what is pending and not total(): with 7 off, the pending amount is the
  // total less 7.
  EXPECT_DOUBLE_EQ(confirmed->pendingTotal(), confirmed->total() - 7);
}

TEST_F(DiscountDialog, ADialogClosedWhileSavingHearsNothingOfTheReply) {
  const QString path = QStringLiteral("orders/%1/discount").arg(seedId(101));
  // The delay keeps the reply away long enough for the provider to be destroyed while its request
  // is still open.
  server.setFault(QStringLiteral("PUT ") + path, standin::StandinFault::delay(200).once());
  bool confirmed = false;
  auto provider = std::make_unique<OrderDiscountApplyWidgetProvider>(
      [&](Order) { confirmed = true; }, load(seedId(101)), deps());
  provider->setDiscountType(QStringLiteral("percent"));
  provider->discount().controller.setText(QStringLiteral("5"));
  // The task is kept instead of driven at once, because the provider has to go before the task
  // ends.
  QCoro::Task<void> saving = provider->confirm();
  ASSERT_TRUE(QTest::qWaitFor([&] { return count(path) == 1; }, 3000));
  provider.reset();
  // The coroutine runs to its end with its provider already gone. It may then neither call the
  // callback nor show a toast.
  testing_support::drive(std::move(saving));
  EXPECT_FALSE(confirmed);
  EXPECT_TRUE(feedback.toasts.empty());
}

TEST(DiscountDialogView, TheFieldFollowsTheChosenKind) {
  auto* provider = new OrderDiscountApplyWidgetProvider({}, orderFrom(kSeventy), {});
  zunaro::OrderDiscountApplyWidget view(provider);
  QLineEdit* edit = view.field()->lineEdit();
  ASSERT_NE(edit, nullptr);
  // Fixed: digits fill from the right as cents, fifteen characters at most.
  edit->selectAll();
  // The selected opening text is replaced by the first digit, and the rest push it left: 1, 12,
  // 123, 1234 cents, which is 12.34.
  QTest::keyClicks(edit, QStringLiteral("1234"));
  EXPECT_EQ(provider->discount().controller.text(), money(12.34));
  // Fourteen more digits would run past the limit, so this checks that the formatted text,
  // separators included, stays within the maximum length.
  QTest::keyClicks(edit, QStringLiteral("99999999999999"));
  EXPECT_LE(provider->discount().controller.text().size(),
            OrderDiscountApplyWidgetProvider::kFixedMaxLength);
  // Percent: a letter or sign is refused with the message, and so is what is
  // typed after it until a Backspace, so "1a2" never becomes 12; six
  // characters at most.
  QTest::mouseClick(view.percentChip(), Qt::LeftButton);
  EXPECT_TRUE(provider->isPercent());
  EXPECT_TRUE(edit->text().isEmpty());
  QTest::keyClicks(edit, QStringLiteral("1a2"));
  EXPECT_EQ(provider->discount().controller.text(), QStringLiteral("1"));
  ASSERT_NE(view.field()->errorText(), nullptr);
  EXPECT_EQ(view.field()->errorText()->fullText(),
            zunaro::Translations::tr(QStringLiteral("informe_um_numero_valido")));
  // The Backspace does two things: it takes away the refusal, so typing works again, and it
  // deletes the 1 that was kept. The next keys therefore start from an empty field.
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(view.field()->errorText(), nullptr);
  // Seven characters are typed and the last 9 is dropped, leaving the six of 12,599.
  QTest::keyClicks(edit, QStringLiteral("12,5999"));
  EXPECT_EQ(provider->discount().controller.text(), QStringLiteral("12,599"));
  EXPECT_TRUE(view.percentChip()->isChecked());
  EXPECT_FALSE(view.fixedChip()->isChecked());
}

// ---- service percentage ------------------------------------------------------------

TEST(ServicePercentageStart, ShowsThePercentageWithAPointAndAtLeastOneDecimal) {
  // An order without the percentage opens as 0.0 and not empty. Unlike the discount field, this
  // one keeps a decimal on whole numbers too, so 10 opens as 10.0.
  EXPECT_EQ(ServicePercentageWidgetProvider({}, orderFrom(R"({"id":"a"})"), {})
                .percentage()
                .controller.text(),
            QStringLiteral("0.0"));
  EXPECT_EQ(
      ServicePercentageWidgetProvider({}, orderFrom(R"({"id":"a","service_percentage":10})"), {})
          .percentage()
          .controller.text(),
      QStringLiteral("10.0"));
  EXPECT_EQ(
      ServicePercentageWidgetProvider({}, orderFrom(R"({"id":"a","service_percentage":12.5})"), {})
          .percentage()
          .controller.text(),
      QStringLiteral("12.5"));
}

class ServicePercentageDialog : public MoneyFixture {};

TEST_F(ServicePercentageDialog, AcceptsZeroToTwentyWithAPointOnly) {
  const QString path = QStringLiteral("orders/%1/service-percentage").arg(seedId(101));
  struct Row {
    const char* name;
    QString typed;
    QByteArray body;  // empty: refused
  };
  // The range is 0 to 20 with both ends allowed; 20.5 is already refused. A decimal comma is
  // refused here, although the discount accepts it. The exponent passes because 1e1 parses as 10,
  // which is in range, while Arabic digits do not parse.
  const Row rows[] = {
      {"twenty", QStringLiteral("20"), R"({"service_percentage":20.0})"},
      {"zero removes it", QStringLiteral("0"), R"({"service_percentage":0.0})"},
      {"a point", QStringLiteral("12.5"), R"({"service_percentage":12.5})"},
      {"above twenty", QStringLiteral("20.5"), {}},
      {"a decimal comma", QStringLiteral("12,5"), {}},
      {"two separators", QStringLiteral("1,2.5"), {}},
      {"empty", QString(), {}},
      {"negative", QStringLiteral("-1"), {}},
      {"exponent", QStringLiteral("1e1"), R"({"service_percentage":10.0})"},
      {"arabic digits", QString::fromUtf8("\u0661\u0660"), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = count(path);
    std::optional<Order> confirmed;
    ServicePercentageWidgetProvider provider([&](Order order) { confirmed = std::move(order); },
                                             load(seedId(101)), deps());
    provider.percentage().controller.setText(row.typed);
    testing_support::drive(provider.confirm());
    if (row.body.isEmpty()) {
      // Every refusal gives the same message, whether the text is no number or a number out of
      // range.
      EXPECT_EQ(provider.percentage().error, tr("informe_um_numero_valido"));
      EXPECT_EQ(count(path), before);
      EXPECT_FALSE(confirmed);
    } else {
      EXPECT_EQ(lastBody(path), row.body);
      ASSERT_TRUE(confirmed);
      // The expected percentage is read from the row's own body, so each row states its number
      // once and the returned order is held to what was sent.
      EXPECT_DOUBLE_EQ(confirmed->servicePercentage,
                       QJsonDocument::fromJson(row.body)
                           .object()
                           .value(QStringLiteral("service_percentage"))
                           .toDouble());
    }
  }
}

TEST(ServicePercentageView, FiveCharactersCannotBeTyped) {
  auto* provider = new ServicePercentageWidgetProvider({}, orderFrom(R"({"id":"a"})"), {});
  zunaro::ServicePercentageWidget view(provider);
  QLineEdit* edit = view.field()->lineEdit();
  // The field opens with 0.0, so it is selected first; otherwise the keys would be added to that
  // text and meet the limit sooner.
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("12.55"));
  // Four characters fit: of 12.55 the last 5 is dropped, leaving 12.5.
  EXPECT_EQ(provider->percentage().controller.text(), QStringLiteral("12.5"));
}

// ---- cover charge ------------------------------------------------------------------

TEST(CouvertStart, TheOrdersValueOrTheCompanysDefault) {
  zunaro::OrderDialogDeps deps;
  // The company's value is used only when the order has none: the first provider opens with 12,
  // the second with the order's own 15. People have no such default and start at 0.
  deps.companyCouvertValue = 12;
  ArtisticCouvertWidgetProvider none({}, orderFrom(R"({"id":"a"})"), deps);
  EXPECT_EQ(none.value().controller.text(), money(12));
  EXPECT_EQ(none.people().controller.text(), QStringLiteral("0"));
  ArtisticCouvertWidgetProvider own(
      {}, orderFrom(R"({"id":"a","couvert_value":15,"peoples_couvert":3})"), deps);
  EXPECT_EQ(own.value().controller.text(), money(15));
  EXPECT_EQ(own.people().controller.text(), QStringLiteral("3"));
}

TEST(CouvertStart, PeopleCountsAreWholeNumbersOnly) {
  // An empty text means nobody and gives 0, while text that is not a whole number gives no value
  // at all. The two must stay apart, because save accepts the first and refuses the second.
  EXPECT_EQ(ArtisticCouvertWidgetProvider::parsePeople(QString()), 0);
  EXPECT_EQ(ArtisticCouvertWidgetProvider::parsePeople(QStringLiteral(" 7 ")), 7);
  // A negative count does parse. The range is checked later by save, where -1 gets its error in
  // the sheet's table below.
  EXPECT_EQ(ArtisticCouvertWidgetProvider::parsePeople(QStringLiteral("-1")), -1);
  // These results are optionals, so false means that there is no value, not that the count is 0.
  EXPECT_FALSE(ArtisticCouvertWidgetProvider::parsePeople(QStringLiteral("2.5")));
  EXPECT_FALSE(ArtisticCouvertWidgetProvider::parsePeople(QStringLiteral("1e3")));
  EXPECT_FALSE(ArtisticCouvertWidgetProvider::parsePeople(QStringLiteral("dois")));
  EXPECT_FALSE(ArtisticCouvertWidgetProvider::parsePeople(QString::fromUtf8("\u0663")));
}

class CouvertSheet : public MoneyFixture {};

TEST_F(CouvertSheet, SendsTheValueAsTextAndThePeopleAsANumber) {
  const QString path = QStringLiteral("orders/%1/artistic-couvert").arg(seedId(101));
  // The two fields have separate errors, so a row says which of them must complain; a null error
  // means that this field must stay clean.
  struct Row {
    const char* name;
    QString value;
    QString people;
    const char* valueError;
    const char* peopleError;
    QByteArray body;
  };
  // The value travels as text with two decimals and a point, 12.5 as "12.50", but an emptied field
  // as plain "0"; the people travel as a number. Counts from 0 to 99 are allowed, so -1 and 100
  // lie just outside on either side. A negative value is refused under its own field.
  const Row rows[] = {
      {"twelve and a half for three", money(12.5), QStringLiteral("3"), nullptr, nullptr,
       R"({"couvert_value":"12.50","peoples_couvert":3})"},
      {"an emptied value", QString(), QStringLiteral("2"), nullptr, nullptr,
       R"({"couvert_value":"0","peoples_couvert":2})"},
      {"ninety-nine people", money(1), QStringLiteral("99"), nullptr, nullptr,
       R"({"couvert_value":"1.00","peoples_couvert":99})"},
      {"nobody charged", money(10), QStringLiteral("0"), nullptr, nullptr,
       R"({"couvert_value":"10.00","peoples_couvert":0})"},
      {"minus one person", money(10), QStringLiteral("-1"), nullptr, "informe_a_quantidade", {}},
      {"people in words", money(10), QStringLiteral("dois"), nullptr, "informe_a_quantidade", {}},
      {"a hundred people", money(10), QStringLiteral("100"), nullptr, "informe_a_quantidade", {}},
      {"a negative value",
       QStringLiteral("-5"),
       QStringLiteral("1"),
       "informe_um_valor_valido",
       nullptr,
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = count(path);
    // The recorder of toasts is shared by all rows, and the check at the end compares the whole
    // list, so older toasts must go first.
    feedback.toasts.clear();
    std::optional<Order> updated;
    ArtisticCouvertWidgetProvider provider([&](Order order) { updated = std::move(order); },
                                           load(seedId(101)), deps());
    provider.value().controller.setText(row.value);
    provider.people().controller.setText(row.people);
    testing_support::drive(provider.save());
    EXPECT_FALSE(provider.isLoading());
    // Both errors are compared in every row, with an empty text where none is expected, so a
    // message under the wrong field fails as well.
    EXPECT_EQ(provider.value().error, row.valueError ? tr(row.valueError) : QString());
    EXPECT_EQ(provider.people().error, row.peopleError ? tr(row.peopleError) : QString());
    if (row.body.isEmpty()) {
      EXPECT_EQ(count(path), before);
      EXPECT_FALSE(updated);
      continue;
    }
    EXPECT_EQ(lastBody(path), row.body);
    ASSERT_TRUE(updated);
    EXPECT_EQ(feedback.toastTexts(), QStringList{tr("sucesso")});
  }
}

TEST_F(CouvertSheet, ARefusalWithoutMessageShowsTheGenericText) {
  const QString path = QStringLiteral("orders/%1/artistic-couvert").arg(seedId(101));
  // The body has a code but no message, so there is no server text to show and the toast must fall
  // back to the general one.
  server.setFault(
      QStringLiteral("PUT ") + path,
      standin::StandinFault::error(422, QJsonObject{{QStringLiteral("code"), 422}}).once());
  bool updated = false;
  ArtisticCouvertWidgetProvider provider([&](Order) { updated = true; }, load(seedId(101)), deps());
  provider.value().controller.setText(money(5));
  provider.people().controller.setText(QStringLiteral("2"));
  testing_support::drive(provider.save());
  EXPECT_FALSE(updated);
  EXPECT_EQ(feedback.toastTexts(), QStringList{tr("falha_ao_executar_operacao")});
  EXPECT_EQ(provider.value().controller.text(), money(5));
}

TEST_F(CouvertSheet, ZeroPeopleKeepTheValueButChargeNothing) {
  std::optional<Order> updated;
  ArtisticCouvertWidgetProvider provider([&](Order order) { updated = std::move(order); },
                                         load(seedId(101)), deps());
  provider.value().controller.setText(money(10));
  provider.people().controller.setText(QStringLiteral("0"));
  testing_support::drive(provider.save());
  ASSERT_TRUE(updated);
  EXPECT_DOUBLE_EQ(updated->couvertValue, 10);
  // The value of 10 is stored, but 10 × 0 people adds nothing, so the total stays at the sum of
  // the items.
  EXPECT_DOUBLE_EQ(updated->total(), updated->totalItems());
}

// ---- cash change ---------------------------------------------------------------

TEST(CashChange, FollowsEveryKeystrokeFromWhatIsStillDue) {
  // 42.50 due: 40.00 of lines and 2.50 of delivery.
  OrderCashChangeValueWidgetProvider provider(
      {}, orderFrom(R"({"id":"a","delivery_value":2.5,"items":[{"id":1,"value":40,"amount":1}]})"),
      {});
  // Before anything is typed the change is 0, although the field is empty. The same empty text
  // counts as no cash once it comes from an edit, as a row below shows.
  EXPECT_DOUBLE_EQ(provider.value(), 0);
  EXPECT_TRUE(provider.cash().controller.text().isEmpty());
  struct Row {
    QString cash;
    double change;
  };
  // Change is cash less the 42.50 due: 50 gives 7.50 and 100.10 gives 57.60. Too little cash gives
  // a negative number and not 0, and an emptied field counts as 0 in cash, so -42.50. That row
  // follows a filled one, which makes the clearing a real change of the text.
  const Row rows[] = {
      {money(50), 7.5},   {money(42.5), 0},     {money(0.01), -42.49},
      {QString(), -42.5}, {money(100.1), 57.6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cash.toStdString());
    // Nothing is saved here: the change must follow from setting the text alone.
    provider.cash().controller.setText(row.cash);
    EXPECT_DOUBLE_EQ(provider.value(), row.change);
  }
}

TEST(CashChange, OpensWithTheStoredChangeOverWhatIsDue) {
  OrderCashChangeValueWidgetProvider provider(
      {},
      orderFrom(R"({"id":"a","cash_change_value":7.5,"items":[{"id":1,"value":42.5,"amount":1}]})"),
      {});
  // The order stores the change, not the cash, so the field is worked out backwards: 42.50 due
  // plus 7.50 of change gives 50.
  EXPECT_EQ(provider.cash().controller.text(), money(50));
  EXPECT_DOUBLE_EQ(provider.value(), 7.5);
}

TEST(CashChange, CountsTheDiscountAndThePaymentsAlreadyMade) {
  // 100 of lines, 10 % off, 30 paid: 60 still due.
  OrderCashChangeValueWidgetProvider provider(
      {},
      orderFrom(R"({"id":"a","discount":10,"discount_type":"percent",)"
                R"("items":[{"id":1,"value":100,"amount":1}],"payments":[{"id":1,"value":30}]})"),
      {});
  provider.cash().controller.setText(money(70));
  // 70 in cash less the 60 due gives 10. Leaving out the discount would give 0, as 70 would be
  // due, and leaving out the payment would give -20, as 90 would be due.
  EXPECT_DOUBLE_EQ(provider.value(), 10);
}

class CashChangeSheet : public MoneyFixture {};

TEST_F(CashChangeSheet, RefusesANegativeChangeAndSavesTheChangeAsANumber) {
  const QString path = QStringLiteral("orders/%1/cash-change").arg(seedId(101));
  std::optional<Order> updated;
  const Order held = load(seedId(101));
  OrderCashChangeValueWidgetProvider provider([&](Order order) { updated = std::move(order); },
                                              held, deps());
  // The amounts are built from the pending total, so the test does not depend on what the seed
  // order costs. One less than that makes the change -1.
  provider.cash().controller.setText(money(held.pendingTotal() - 1));
  testing_support::drive(provider.save());
  EXPECT_EQ(provider.cash().error, tr("valor_do_troco_nao_pode_ser_negativo"));
  // No request has been made in this test so far, so the count can be compared with 0 directly.
  EXPECT_EQ(count(path), 0);
  EXPECT_FALSE(updated);

  // The same provider is used again: a corrected amount must clear the earlier error and go
  // through.
  provider.cash().controller.setText(money(held.pendingTotal() + 7.5));
  testing_support::drive(provider.save());
  EXPECT_TRUE(provider.cash().error.isEmpty());
  // What is sent is the change, 7.5, and not the cash that was typed.
  EXPECT_EQ(lastBody(path), QByteArray(R"({"cash_change_value":7.5})"));
  ASSERT_TRUE(updated);
  EXPECT_DOUBLE_EQ(updated->cashChangeValue, 7.5);
  EXPECT_EQ(updated->items.size(), held.items.size());
}

TEST_F(CashChangeSheet, CashEqualToWhatIsDueSavesNoChange) {
  const QString path = QStringLiteral("orders/%1/cash-change").arg(seedId(101));
  const Order held = load(seedId(101));
  bool updated = false;
  OrderCashChangeValueWidgetProvider provider([&](Order) { updated = true; }, held, deps());
  provider.cash().controller.setText(money(held.pendingTotal()));
  testing_support::drive(provider.save());
  EXPECT_TRUE(updated);
  // Exact cash is the lower limit: a change of 0 is not negative, so it is saved, written as 0.0.
  EXPECT_EQ(lastBody(path), QByteArray(R"({"cash_change_value":0.0})"));
}

// ---- bill split ------------------------------------------------------------------

TEST(SplitAccount, DividesWhatIsDueByWholeCountsOfOneOrMore) {
  SplitAccountWidgetProvider provider(
      orderFrom(R"({"id":"a","items":[{"id":1,"value":100,"amount":1}]})"));
  // There is no result until the first split, which differs from the 0 that a refused count leaves
  // behind.
  EXPECT_FALSE(provider.result());
  struct Row {
    const char* name;
    QString typed;
    double share;
    bool refused;
  };
  // One provider goes through all rows, so each starts from what the last one left. A refused
  // count must replace the 33.33 of the first row by 0, and the final " 4 " must clear the error
  // and give 100 / 4 = 25. A count of 0 is refused before it could divide.
  const Row rows[] = {
      {"three people", QStringLiteral("3"), 100.0 / 3, false},
      {"empty", QString(), 0, true},
      {"nobody", QStringLiteral("0"), 0, true},
      {"not whole", QStringLiteral("2.5"), 0, true},
      {"negative", QStringLiteral("-2"), 0, true},
      {"in words", QStringLiteral("dois"), 0, true},
      {"a corrected count", QStringLiteral(" 4 "), 25, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    provider.people().setText(row.typed);
    provider.splitAccount();
    ASSERT_TRUE(provider.result());
    EXPECT_DOUBLE_EQ(*provider.result(), row.share);
    EXPECT_EQ(provider.error(), row.refused ? tr("informe_um_numero_valido") : QString());
  }
}

TEST(SplitAccount, APaidOrderSharesNothing) {
  SplitAccountWidgetProvider provider(orderFrom(
      R"({"id":"a","items":[{"id":1,"value":50,"amount":1}],"payments":[{"id":1,"value":50}]})"));
  provider.people().setText(QStringLiteral("5"));
  provider.splitAccount();
  // The fallback of -1 tells a missing result from a true share of 0: 50 less 50 paid leaves 0,
  // and 0 / 5 is 0 without an error.
  EXPECT_DOUBLE_EQ(provider.result().value_or(-1), 0);
  EXPECT_TRUE(provider.error().isEmpty());
}

}  // namespace
}  // namespace order_money_test

namespace order_money_test {
namespace {

// ---- the dialogs' confirm -------------------------------------------------------

class MoneyDialogConfirm : public MoneyFixture {};

// Each dialog opened as the order screen opens it: its lone confirm wears the
// confirm colour of the kit's cancel/confirm pair (not the brand's primary,
// which marks chosen chips), its caption reads on it, and a click still sends
// what was typed.
TEST_F(MoneyDialogConfirm, TheLoneConfirmIsThePairsConfirmAndStillSends) {
  using Opener = QDialog* (*)(QWidget*, Order, zunaro::OrderDialogDeps, std::function<void(Order)>);
  // The opener is a plain function pointer, which works because the lambdas in the table capture
  // nothing. Their declared QDialog* return type gives both dialogs the same signature.
  struct Row {
    const char* name;
    Opener open;
    const char* button;
    QString typed;
    QString path;
    QByteArray body;
  };
  const Row rows[] = {
      {"discount",
       [](QWidget* c, Order o, zunaro::OrderDialogDeps d,
          std::function<void(Order)> f) -> QDialog* {
         return zunaro::OrderDiscountApplyWidget::create(c, std::move(o), std::move(d),
                                                         std::move(f));
       },
       "confirm", QStringLiteral("15"), QStringLiteral("orders/%1/discount").arg(seedId(101)),
       R"({"discount":15.0,"discount_type":"percent"})"},
      {"service",
       [](QWidget* c, Order o, zunaro::OrderDialogDeps d,
          std::function<void(Order)> f) -> QDialog* {
         return zunaro::ServicePercentageWidget::create(c, std::move(o), std::move(d),
                                                        std::move(f));
       },
       "confirm", QStringLiteral("12"),
       QStringLiteral("orders/%1/service-percentage").arg(seedId(101)),
       R"({"service_percentage":12.0})"},
  };
  const QColor pairConfirm = testing_support::referencePairFills().confirm;
  // If the theme gave both roles nearly the same colour, the check of the fill below would pass
  // for either, so the test stops here in that case.
  ASSERT_FALSE(testing_support::nearColour(pairConfirm, zunaro::KitTheme::current().primary, 3))
      << "the theme must tell the two apart for this test to mean anything";
  QWidget window;
  window.resize(1100, 760);
  window.show();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::optional<Order> confirmed;
    // A guarded pointer, because the dialog may be deleted once it is confirmed; it then reads as
    // null and the close at the end of the loop is skipped.
    QPointer<QDialog> dialog =
        row.open(&window, load(seedId(101)), deps(), [&](Order order) { confirmed = order; });
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    auto* confirm = dialog->findChild<zunaro::ButtonApp*>(QLatin1String(row.button));
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->isVisible());
    // Fill and caption are taken from the button as painted, so a style that overrides the
    // configured colours would be noticed.
    const testing_support::PaintedButton shown = testing_support::paintedButton(confirm);
    EXPECT_TRUE(testing_support::nearColour(shown.fill, pairConfirm, 3))
        << "filled " << shown.fill.name().toStdString() << ", the pair's confirm is "
        << pairConfirm.name().toStdString();
    EXPECT_GE(testing_support::pairContrast(shown.caption, shown.fill), 4.5);
    EXPECT_EQ(confirm->height(), 50);
    // With ZUNARO_RENDER_DIR set, the dialog over the 1100 wide window is kept
    // as a picture to look at.
    const QByteArray dir = qgetenv("ZUNARO_RENDER_DIR");
    if (!dir.isEmpty()) {
      dialog->grab().save(QString::fromUtf8(dir) +
                          QStringLiteral("/confirm_%1_1100.png").arg(QString::fromUtf8(row.name)));
    }

    // The discount's kind as a user picks it, whatever the order held.
    if (auto* discount = dialog->findChild<zunaro::OrderDiscountApplyWidget*>()) {
      // This comes before the typing, since a change of kind empties the field, and the expected
      // body names percent.
      QTest::mouseClick(discount->percentChip(), Qt::LeftButton, {},
                        discount->percentChip()->rect().center());
    }
    auto* field = dialog->findChild<zunaro::InputApp*>();
    ASSERT_NE(field, nullptr);
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    // Selecting all and deleting removes the opening text, so what is sent comes from the typed
    // keys alone.
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    // Real key events pass through the field's own filter and limits, which setting the text on
    // the controller would skip.
    for (QChar c : row.typed) QTest::keyClicks(field->lineEdit(), QString(c));
    const int before = count(row.path);
    QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
    // The click only starts the saving; the reply comes through the event loop, so the test has to
    // wait for the callback.
    ASSERT_TRUE(testing_support::waitUntil([&] { return confirmed.has_value(); }));
    EXPECT_EQ(count(row.path), before + 1);
    EXPECT_EQ(lastBody(row.path), row.body);
    if (dialog) dialog->close();
  }
}

// What the discount and service fields open with and what they refuse, in
// each interface language: both are read back as typed, so they keep a point
// (the discount two decimals when broken, the service at least one) and the
// service field refuses a decimal comma without sending anything.
class MoneyDialogFields : public MoneyFixture {};

TEST_F(MoneyDialogFields, OpenWithAPointAndRefuseACommaInEveryLanguage) {
  enum class Kind { discount, service };
  struct Row {
    const char* name;
    const char* language;
    const char* country;
    Kind kind;
    double stored;    // the order's percent discount or service percentage
    QString opens;    // the field's text when the dialog opens
    QString typed;    // typed key by key over it; empty: confirmed as opened
    QByteArray body;  // what the stand-in receives; empty: nothing, refused
  };
  // The opening text is the same whatever the language: 12.50 even in pt_BR, where a comma is
  // usual. The rows with nothing typed confirm the field as it opened, which shows that the dialog
  // can read back its own text. The rows with 12,5 expect the service field to refuse the comma in
  // each of the three languages.
  const Row rows[] = {
      {"discount pt_BR", "pt", "BR", Kind::discount, 12.5, QStringLiteral("12.50"), QString(),
       R"({"discount":12.5,"discount_type":"percent"})"},
      {"discount es", "es", "", Kind::discount, 7.25, QStringLiteral("7.25"), QString(),
       R"({"discount":7.25,"discount_type":"percent"})"},
      {"service pt_BR",
       "pt",
       "BR",
       Kind::service,
       10,
       QStringLiteral("10.0"),
       QStringLiteral("12,5"),
       {}},
      {"service es",
       "es",
       "",
       Kind::service,
       10,
       QStringLiteral("10.0"),
       QStringLiteral("12,5"),
       {}},
      {"service en",
       "en",
       "",
       Kind::service,
       10,
       QStringLiteral("10.0"),
       QStringLiteral("12,5"),
       {}},
      {"service untouched pt_BR", "pt", "BR", Kind::service, 12.5, QStringLiteral("12.5"),
       QString(), R"({"service_percentage":12.5})"},
      {"service untouched en", "en", "", Kind::service, 0, QStringLiteral("0.0"), QString(),
       R"({"service_percentage":0.0})"},
  };
  QWidget window;
  window.resize(1100, 760);
  window.show();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Made anew for each row and gone at its end, so the dialog has to be opened after the locale
    // is set.
    zunaro::LocalizationScope language;
    language.setLocale({QString::fromLatin1(row.language), QString::fromLatin1(row.country)});
    language.setContextProbe([] { return true; });
    // The stored value is put into the loaded copy only. The server is not told, so no request is
    // added to the path that is counted below.
    Order order = load(seedId(101));
    if (row.kind == Kind::discount) {
      order.discount = row.stored;
      order.discountType = QStringLiteral("percent");
    } else {
      order.servicePercentage = row.stored;
    }
    const QString path =
        QString::fromLatin1(row.kind == Kind::discount ? "orders/%1/discount"
                                                       : "orders/%1/service-percentage")
            .arg(seedId(101));
    std::optional<Order> confirmed;
    const auto onConfirm = [&](Order done) { confirmed = std::move(done); };
    QPointer<QDialog> dialog =
        row.kind == Kind::discount
            ? zunaro::OrderDiscountApplyWidget::create(&window, order, deps(), onConfirm)
            : zunaro::ServicePercentageWidget::create(&window, order, deps(), onConfirm);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    auto* field = dialog->findChild<zunaro::InputApp*>();
    auto* confirm = dialog->findChild<zunaro::ButtonApp*>(QStringLiteral("confirm"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(field->lineEdit()->text(), row.opens);
    if (!row.typed.isEmpty()) {
      field->lineEdit()->setFocus();
      field->lineEdit()->selectAll();
      QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
      for (QChar c : row.typed) QTest::keyClicks(field->lineEdit(), QString(c));
      // The comma does reach the field: it is confirm that refuses it, not the keyboard filter.
      EXPECT_EQ(field->lineEdit()->text(), row.typed);
    }
    const int before = count(path);
    QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
    if (row.body.isEmpty()) {
      // The wait is tested by an if so that a missing error is recorded without reading a null
      // label. The test then goes on, and the dialog is still closed before the next row.
      if (testing_support::waitUntil([&] { return field->errorText() != nullptr; })) {
        EXPECT_EQ(field->errorText()->fullText(), tr("informe_um_numero_valido"));
      } else {
        ADD_FAILURE() << "no refusal under the field";
      }
      // A message under the field is not enough: the refused text must not have been sent either.
      EXPECT_EQ(count(path), before);
      EXPECT_FALSE(confirmed);
    } else {
      ASSERT_TRUE(testing_support::waitUntil([&] { return confirmed.has_value(); }));
      EXPECT_EQ(count(path), before + 1);
      EXPECT_EQ(lastBody(path), row.body);
    }
    if (dialog) dialog->close();
  }
}

// The dialogs as drawn; with ZUNARO_RENDER_DIR set they are also written
// there as pictures to look at.
void keep(QWidget& widget, const char* name) {
  // Without the variable this does nothing, so the tests write no files in an ordinary run. The
  // result of the save is not looked at, so a directory that cannot be written fails no test.
  const QByteArray dir = qgetenv("ZUNARO_RENDER_DIR");
  if (!dir.isEmpty()) widget.grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + name);
}

TEST(MoneyDialogPictures, TheChosenKindIsFilledWithThePrimaryColour) {
  auto* provider = new OrderDiscountApplyWidgetProvider(
      {}, orderFrom(R"({"id":"a","discount":10,"discount_type":"percent"})"), {});
  zunaro::OrderDiscountApplyWidget view(provider);
  view.resize(480, view.sizeHint().height());
  view.show();
  // 150 per cent is refused by confirm before anything is sent, which puts the error under the
  // field in time for the picture.
  provider->discount().controller.setText(QStringLiteral("150"));
  testing_support::drive(provider->confirm());
  const QImage picture = view.grab().toImage();
  keep(view, "discount.png");
  // Points inside each chip near its left edge, at the same offset in both, so the two colours are
  // compared at like places.
  const QPoint inPercent = view.percentChip()->geometry().topLeft() + QPoint(12, 19);
  const QPoint inFixed = view.fixedChip()->geometry().topLeft() + QPoint(12, 19);
  const QColor primary = zunaro::KitTheme::current().primary;
  // The picture is in device pixels while the geometry is in logical ones, so the point is scaled:
  // at a ratio of 2, (30, 40) is read at (60, 80). Without this the sample would miss the chip on
  // a high-density screen.
  EXPECT_EQ(picture.pixelColor(inPercent * picture.devicePixelRatio()).rgb(), primary.rgb());
  // The other chip must differ, or a view filled with the primary colour throughout would pass as
  // well.
  EXPECT_NE(picture.pixelColor(inFixed * picture.devicePixelRatio()).rgb(), primary.rgb());
  ASSERT_NE(view.field()->errorText(), nullptr);
  EXPECT_TRUE(view.field()->errorText()->isVisible());

  auto* service = new ServicePercentageWidgetProvider({}, orderFrom(R"({"id":"a"})"), {});
  zunaro::ServicePercentageWidget serviceView(service);
  serviceView.resize(460, serviceView.sizeHint().height());
  keep(serviceView, "service.png");
}

}  // namespace
}  // namespace order_money_test
