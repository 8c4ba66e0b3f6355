// The payment dialog's screen (what shows when, the two sides at 700
// pixels, a closed order), the registered payment card and the status pill,
// driven offscreen as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

#include <boost/json.hpp>

#include "translations/localization_scope.h"
#include "payment_api_fixture.h"
#include "service/api/order_service.h"
#include "support/fake_feedback.h"
#include "support/kit_pair.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/order_editing/retroactive_date_picker_field.h"
#include "widgets/order_view/total_order_widget.h"
#include "widgets/payments/order_payments_widget.h"
#include "widgets/payments/payment_card_order_payd.h"

namespace payments_test {
namespace {

using zunaro::AlertAnswer;
using zunaro::ButtonApp;
using zunaro::Json;
using zunaro::Order;
using zunaro::OrderPaymentsSession;
using zunaro::OrderPaymentsWidget;
using zunaro::OrderPaymentsWidgetProvider;
using zunaro::Payment;
using zunaro::PaymentCardOrderPayd;
using zunaro::PaymentMethod;
using zunaro::PaymentStatusPill;

// Drives the payment dialog through its own widgets and checks what comes of it in four places:
// the view, the provider behind it, the recorded toasts and the test server. The dialog tests
// share one fixture, whose open() builds a session, hands it with the order to a provider and puts
// a view on that provider. Clicks and typed keys enter through the view, while methods are mostly
// set on the provider, so both directions of the link between the two are exercised. Payments are
// sent asynchronously, so a test waits for a visible result before it reads figures or counts
// requests. The card and pill tests at the end of the first block need no server and build their
// widgets straight from table rows.
QString w_tr(const char* key) {
  return zunaro::Translations::tr(QString::fromUtf8(key));
}

std::string w_s(const QString& text) {
  return text.toStdString();
}

// Expected amounts go through the mask's own formatter, so the tests compare figures without
// spelling out separators or a currency sign.
QString w_money(double value) {
  return zunaro::CurrencyInputMask::formatDouble(value);
}

// The JSON must be well formed, as parse() throws on a syntax error and the test then ends as
// failed.
Order w_orderOf(const char* json) {
  return Order::fromMap(boost::json::parse(json));
}

// The increase is a percentage: 2.5 on an amount of 40 gives a surcharge of 1. With forAccounting
// the surcharge is still worked out but not added to what the client pays.
PaymentMethod w_method(double increase, bool forAccounting = false) {
  PaymentMethod m;
  m.id = 7;
  m.name = QStringLiteral("Visa crédito");
  m.increase = increase;
  m.taxForAccounting = forAccounting;
  return m;
}

// A fatal assertion in a helper leaves the helper alone, so after a null widget the calling test
// is marked failed but runs on without the click.
void w_click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Empties the field as a user does, then types the digits one by one at the
// end (the money mask reads them as cents).
void w_type(zunaro::InputApp* field, const QString& digits) {
  QLineEdit* edit = field->lineEdit();
  edit->setFocus();
  edit->selectAll();
  // With an empty digits string the work ends here, which is how a test leaves the amount blank.
  QTest::keyClick(edit, Qt::Key_Backspace);
  for (const QChar c : digits) {
    // The mask rewrites the text after a digit, so the cursor goes back to the end before the next
    // one. Typed this way, "2000" reads as 20.00.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QString(c));
  }
}

// Visibility is asked relative to the window, so the answer does not depend on the window itself
// being on screen. A null widget counts as not shown, which lets one check cover both a part that
// was not built and one that is hidden.
bool w_shown(const QWidget* widget) {
  return widget && widget->isVisibleTo(widget->window());
}

class OrderPaymentsWidgetTest : public PaymentApiFixture {
 protected:
  // The order of the members matters. They are destroyed from last to first, so the view goes
  // while the provider it holds by plain pointer is still alive.
  struct Dialog {
    std::unique_ptr<OrderPaymentsWidgetProvider> holder;
    std::unique_ptr<OrderPaymentsWidget> view;
  };

  // Starts from a session with the credit, delete and refund rights granted. The tweak runs before
  // the session is moved into the provider, so it can withdraw a right or add a Pix key but cannot
  // change a dialog that is already built.
  Dialog open(Order order, const std::function<void(OrderPaymentsSession&)>& tweak = {}) {
    OrderPaymentsSession session;
    session.feedback = &feedback;
    session.allowCreditSales = true;
    session.deletePartialPayments = true;
    session.refundOnlinePayment = true;
    if (tweak) tweak(session);
    Dialog d;
    d.holder = std::make_unique<OrderPaymentsWidgetProvider>(
        *api, [this](const Order& o) { handed.push_back(o); }, std::move(order),
        std::move(session));
    d.view = std::make_unique<OrderPaymentsWidget>(d.holder.get());
    // A width of 1200 is above the 700 pixel limit, so the dialog opens with its two sides next to
    // each other.
    d.view->resize(1200, 1000);
    d.view->show();
    return d;
  }

  // Records the toasts shown and answers alerts from a list that a test fills beforehand.
  testing_support::FakeFeedback feedback;
  // Orders the dialog gave back, in the order of the calls. An entry here is how a test sees that
  // the dialog has finished.
  std::vector<Order> handed;
};

// One unpaid item of 40. The order type brings up the cleaning switch and the client's
// allow_credit the credit switch, so tests that need either start from this order.
constexpr const char* kTableWithCredit = R"({
  "id": "a1", "name": "Mesa 9", "order_type": "table", "status": "opened",
  "items": [{"id": 1, "name": "Prato", "value": 40.0, "amount": 1}],
  "client": {"uuid": "c1", "name": "Carlos", "allow_credit": true, "prepaid_balance": 20.5}
})";

// Every row gets a dialog of its own, so nothing chosen in one row carries over to the next. The
// session hook runs before the dialog exists and the change hook after it is shown, so the rows
// with a change also check that the open view follows its provider.
TEST_F(OrderPaymentsWidgetTest, WhatShowsFollowsTheOrderTheMethodAndTheRights) {
  struct Row {
    const char* name;
    const char* order;
    std::function<void(OrderPaymentsSession&)> session;
    std::function<void(OrderPaymentsWidgetProvider&)> change;
    // The rows fill these by position, so a new flag has to go into each row at the same place.
    bool pix, credit, cleaning, tax, noTax, withIncrease, prepaid;
  };
  const char* counter = R"({"id": "a2", "name": "Balcão", "order_type": "local",
    "items": [{"id": 1, "name": "Prato", "value": 40.0, "amount": 1}]})";
  // The three surcharge rows differ in what they leave visible. A charged surcharge shows its box,
  // the waiver switch and the line with the raised amount; one for accounting drops that line, as
  // the client does not pay it; a waived one keeps just the switch, so the waiver can be taken
  // back.
  const Row rows[] = {
      {"a counter order without client, no Pix key", counter, nullptr, nullptr, false, false, false,
       false, false, false, false},
      {"a Pix key", counter, [](OrderPaymentsSession& s) { s.hasPixKey = true; }, nullptr, true,
       false, false, false, false, false, false},
      {"a table with a credit client", kTableWithCredit, nullptr, nullptr, false, true, true, false,
       false, false, false},
      {"credit refused by the rights", kTableWithCredit,
       [](OrderPaymentsSession& s) { s.allowCreditSales = false; }, nullptr, false, false, true,
       false, false, false, false},
      {"a method of increase 0", counter, nullptr,
       [](OrderPaymentsWidgetProvider& h) { h.setSelectedPaymentMethod(w_method(0)); }, false,
       false, false, false, false, false, false},
      {"a charged surcharge", counter, nullptr,
       [](OrderPaymentsWidgetProvider& h) { h.setSelectedPaymentMethod(w_method(2.5)); }, false,
       false, false, true, true, true, false},
      {"a surcharge for accounting", counter, nullptr,
       [](OrderPaymentsWidgetProvider& h) { h.setSelectedPaymentMethod(w_method(2.5, true)); },
       false, false, false, true, true, false, false},
      {"the surcharge waived", counter, nullptr,
       [](OrderPaymentsWidgetProvider& h) {
         // The method comes first, since the waiver switch has nothing to waive until a method
         // with a surcharge is chosen.
         h.setSelectedPaymentMethod(w_method(2.5));
         h.setNoTax(true);
       },
       false, false, false, false, true, false, false},
      {"a prepaid method", kTableWithCredit, nullptr,
       [](OrderPaymentsWidgetProvider& h) {
         // An increase of 0 keeps the surcharge parts out of the picture, so the prepaid box is
         // the one thing the method adds to what the credit client's table already shows.
         PaymentMethod prepaid = w_method(0);
         prepaid.type = zunaro::PaymentMethodTypeEnum::prepaidCredit;
         h.setSelectedPaymentMethod(prepaid);
       },
       false, true, true, false, false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Dialog d = open(w_orderOf(row.order), row.session);
    // A row without a change leaves this function empty, and calling an empty std::function would
    // throw.
    if (row.change) row.change(*d.holder);
    OrderPaymentsWidget& v = *d.view;
    // The Pix button is tested for existence, the parts below it for visibility: without a key the
    // button is not built at all.
    EXPECT_EQ(v.pixButton() != nullptr, row.pix);
    EXPECT_EQ(w_shown(v.creditSwitch()), row.credit);
    EXPECT_EQ(w_shown(v.cleaningSwitch()), row.cleaning);
    EXPECT_EQ(w_shown(v.taxBox()), row.tax);
    EXPECT_EQ(w_shown(v.noTaxSwitch()), row.noTax);
    EXPECT_EQ(w_shown(v.withIncreaseLine()), row.withIncrease);
    EXPECT_EQ(w_shown(v.prepaidBox()), row.prepaid);
    EXPECT_TRUE(w_shown(v.payByItemButton()));
    // The orders in the table are open, so inserting a payment must stay possible whatever the
    // method and the rights are.
    EXPECT_TRUE(v.insertButton()->options().onPressed != nullptr);
    EXPECT_FALSE(v.totals()->figure(QStringLiteral("total")).isEmpty());
    EXPECT_TRUE(v.totals()->details() == nullptr) << "no details in the dialog";
  }
}

// Runs as one sequence on a single dialog, so the steps depend on each other: the method chosen at
// the start still sets the surcharge after the amount is retyped.
TEST_F(OrderPaymentsWidgetTest, TheFormTalksToItsHolder) {
  Dialog d = open(w_orderOf(kTableWithCredit));
  OrderPaymentsWidget& v = *d.view;
  EXPECT_EQ(v.methodText()->text(), w_tr("toque_para_selecionar"));
  // The field starts with the whole open amount, here the single item of 40.
  EXPECT_EQ(v.valueInput()->lineEdit()->text(), w_money(40));
  d.holder->setSelectedPaymentMethod(w_method(2.5));
  EXPECT_EQ(v.methodText()->text(), QStringLiteral("Visa crédito"));
  // 2.5 % of 40 is 1.
  EXPECT_EQ(v.taxFigure()->text(), w_money(1));
  {
    // The amount takes the place of the text's "#".
    zunaro::LocalizationScope localization;
    localization.setContextProbe([] { return true; });
    localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    // The translations now point to a local object, so the pointer is set back to null before the
    // block ends and the object is destroyed.
    zunaro::Translations::setLocalization(&localization);
    // Choosing the same method again makes the form write its texts anew, this time with the
    // Portuguese locale in force.
    d.holder->setSelectedPaymentMethod(w_method(2.5));
    // The text is copied while the locale is on and compared after it is off, so a failed
    // comparison cannot leave the locale behind for later tests.
    const QString line = v.withIncreaseLine()->text();
    zunaro::Translations::setLocalization(nullptr);
    EXPECT_EQ(line, QStringLiteral("Valor com acréscimo: ") + w_money(41));
  }
  // Typing digits fills the amount as cents and recomputes the surcharge.
  w_type(v.valueInput(), QStringLiteral("2000"));
  EXPECT_EQ(v.valueInput()->lineEdit()->text(), w_money(20));
  // 2.5 % of the typed 20 is 0.5, so the surcharge follows the field and not the open amount of
  // 40.
  EXPECT_EQ(v.taxFigure()->text(), w_money(0.5));
  // Credit mode: only the credit button.
  w_click(v.creditSwitch());
  EXPECT_TRUE(d.holder->isCreditMode());
  EXPECT_FALSE(w_shown(v.insertButton()));
  EXPECT_FALSE(w_shown(v.methodField()));
  EXPECT_TRUE(w_shown(v.creditButton()));
  // Leaving credit mode brings the insert button back, which the next step has to click.
  w_click(v.creditSwitch());
  EXPECT_FALSE(d.holder->isCreditMode());
  // A bad amount: the error under the field, nothing sent.
  w_type(v.valueInput(), QString());
  w_click(v.insertButton());
  // Waiting until the provider is idle makes the request count below meaningful, since a payment
  // still on its way would not have been counted.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !d.holder->isBusy(); }));
  EXPECT_EQ(d.holder->valueError(), w_tr("informe_um_valor_valido"));
  ASSERT_NE(v.valueInput()->errorText(), nullptr);
  EXPECT_EQ(server.requestCount(QStringLiteral("payments/")), 0);
  // The close button and Esc hand the order back through the holder.
  QTest::keyClick(&v, Qt::Key_Escape);
  // Exactly one order: neither the credit switch nor the refused payment has handed anything back
  // before Esc.
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(OrderPaymentsWidgetTest, TheMethodFieldIsATabStopThatEnterAndSpaceOpen) {
  Dialog d = open(w_orderOf(kTableWithCredit));
  OrderPaymentsWidget& v = *d.view;
  int asked = 0;
  OrderPaymentsWidgetProvider::Openers openers;
  // This picker answers at once instead of opening a window, so the chosen method can be read
  // right after the key press.
  openers.methodPicker = [&asked](bool, std::function<void(const PaymentMethod&)> onPick) {
    ++asked;
    onPick(w_method(0));
  };
  d.holder->setOpeners(std::move(openers));
  // Qt reports a focus widget just for the active window, and showing a window offscreen does not
  // by itself guarantee that it becomes active.
  QApplication::setActiveWindow(d.view.get());
  // From the action in the card's header, Tab reaches the method before the
  // amount, as the fields stand.
  v.payByItemButton()->setFocus();
  QTest::keyClick(v.payByItemButton(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), v.methodField());
  QTest::keyClick(v.methodField(), Qt::Key_Return);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(v.methodText()->text(), QStringLiteral("Visa crédito"));
  // Space must ask again although a method is already chosen, hence the count of 2.
  QTest::keyClick(v.methodField(), Qt::Key_Space);
  EXPECT_EQ(asked, 2);
  QTest::keyClick(v.methodField(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), v.valueInput()->lineEdit());
}

TEST_F(OrderPaymentsWidgetTest, TheSidesStandNextToEachOtherFrom700Pixels) {
  // The limit is a static function, so both sides of it, 699 and 700, can be checked without
  // resizing a window.
  EXPECT_FALSE(OrderPaymentsWidget::sidesBesideAt(699));
  EXPECT_TRUE(OrderPaymentsWidget::sidesBesideAt(700));
  Dialog d = open(w_orderOf(kTableWithCredit));
  // The layout gets its turn here. Positions and widths read before it would not yet be the final
  // ones.
  QApplication::processEvents();
  EXPECT_TRUE(d.view->sideBySide());
  // An equal top edge is what tells sides next to each other from sides stacked, and equal widths
  // show that neither is favoured.
  EXPECT_EQ(d.view->leftSide()->y(), d.view->rightSide()->y());
  EXPECT_EQ(d.view->leftSide()->width(), d.view->rightSide()->width());
}

TEST_F(OrderPaymentsWidgetTest, AClosedOrderOffersOnlyWhatIsStillPossible) {
  Order order = w_orderOf(kTableWithCredit);
  // Date and status are both set before the dialog is built, so it opens on a closed order instead
  // of seeing one close.
  order.closeDate = QDateTime::currentDateTime();
  order.status = QStringLiteral("closed");
  // The online payment covers the 40 in full and gives the dialog something that can still be
  // refunded after closing.
  Payment online;
  online.id = 9;
  online.value = 40;
  online.isOnline = true;
  order.payments.push_back(online);
  Dialog d = open(order);
  OrderPaymentsWidget& v = *d.view;
  EXPECT_FALSE(w_shown(v.payByItemButton()));
  // These buttons keep their place but have no click handler, which is how a kit button is
  // switched off.
  for (ButtonApp* button : {v.insertButton(), v.closeOrderButton(), v.creditButton()}) {
    EXPECT_FALSE(button->options().onPressed) << w_s(button->objectName());
  }
  w_click(v.methodField());
  w_click(v.cleaningSwitch());
  w_click(v.creditSwitch());
  // One toast for each of the three clicks. The two checks that follow make sure that a refused
  // click has not flipped its switch all the same.
  EXPECT_EQ(feedback.toastTexts(), QStringList(3, w_tr("pedido_fechado_nao_pode_ser_alterado")));
  EXPECT_FALSE(d.holder->needsCleaning());
  EXPECT_FALSE(d.holder->isCreditMode());
  // Refunds stay reachable.
  ASSERT_EQ(v.paymentCards().size(), 1);
  // The button also needs the refund right, which open() grants by default.
  EXPECT_NE(v.paymentCards().front()->refundButton(), nullptr);
}

TEST_F(OrderPaymentsWidgetTest, PaymentsListAndTheEmptyText) {
  Dialog d = open(w_orderOf(kTableWithCredit));
  ASSERT_NE(d.view->emptyPayments(), nullptr);
  EXPECT_TRUE(d.view->paymentCards().isEmpty());
  // The dialog's own order is not on the stand-in: use a real one.
  auto reply = run(zunaro::OrderService::getById(*api, openOrderId()));
  ASSERT_TRUE(reply.ok());
  // A second dialog next to the first, with a provider and view of its own. Its order was loaded
  // from the test server, so a payment sent for it finds its order there.
  Dialog real = open(reply.value());
  // 1500 is read as 15.00. No method is picked, and the payment is expected to go through without
  // one.
  w_type(real.view->valueInput(), QStringLiteral("1500"));
  w_click(real.view->insertButton());
  ASSERT_TRUE(testing_support::waitUntil([&] { return real.view->paymentCards().size() == 1; }));
  EXPECT_EQ(real.view->emptyPayments(), nullptr);
  EXPECT_TRUE(real.view->valueInput()->lineEdit()->text().isEmpty())
      << "a success empties the field";
  EXPECT_EQ(real.view->paymentCards().front()->amountLabel()->text(), w_money(15));
  // The loaded order has 78 open, and 78 - 15 = 63.
  EXPECT_EQ(real.view->totals()->figure(QStringLiteral("valor_a_pagar")), w_money(63));

  // For the eye: the dialog with one payment made.
  real.view->resize(1100, 1000);
  // The picture is made just when the variable names a folder. This part holds no expectations, so
  // a normal run loses nothing by skipping it.
  const QString dir = qEnvironmentVariable("ZUNARO_SHOTS");
  if (!dir.isEmpty()) {
    real.holder->setSelectedPaymentMethod(w_method(2.5));
    w_type(real.view->valueInput(), QStringLiteral("6300"));
    QApplication::processEvents();
    real.view->grab().save(QDir(dir).filePath(QStringLiteral("order_payments.png")));
  }
}

// Each row builds one card from a payment and the two rights, then checks amount, tax line,
// gateway figures and buttons, and clicks whatever buttons there are.
TEST(PaymentCardOrderPayd, AmountsRowsAndActions) {
  struct Row {
    const char* name;
    const char* payment;
    // The first right is for deleting, the second for refunding. Deleting applies to payments made
    // at the counter and refunding to online ones, so a card shows at most one of the two buttons
    // here.
    PaymentCardOrderPayd::Rights rights;
    double amount;
    const char* tax;  // "" none
    bool gateway, remove, refund;
    // In these three an empty string stands for a figure that is not known, which the card shows
    // as a dash and not as zero.
    const char* fee;
    const char* commission;
    const char* net;
  };
  // A counter payment adds its surcharge, 50 + 2 = 52, unless it is for accounting. An online one
  // shows its value alone, even with a tax_value of 3. The net figure takes both fees off, 100 -
  // 3.49 - 1 = 95.51, but without a gateway fee it stays unknown instead of becoming 99.
  const Row rows[] = {
      {"cash 50 + 2",
       R"({"id": 1, "value": 50, "tax_value": 2})",
       {true, true},
       52,
       "2",
       false,
       true,
       false,
       "",
       "",
       ""},
      {"for accounting: the value, still the tax line",
       R"({"id": 1, "value": 50, "tax_value": 2, "tax_for_accounting": true})",
       {true, true},
       50,
       "2",
       false,
       true,
       false,
       "",
       "",
       ""},
      {"no delete right",
       R"({"id": 1, "value": 50})",
       {false, true},
       50,
       "",
       false,
       false,
       false,
       "",
       "",
       ""},
      {"online with fees",
       R"({"id": 2, "value": 100, "tax_value": 3, "is_online": true, "order_payment":
           {"gateway_provider": "asaas", "gateway_fee": 3.49, "platform_fee": 1.0}})",
       {true, true},
       100,
       "",
       true,
       false,
       true,
       "3.49",
       "1",
       "95.51"},
      {"online, no refund right",
       R"({"id": 2, "value": 100, "is_online": true, "order_payment":
           {"gateway_provider": "asaas", "gateway_fee": 3.49}})",
       {true, false},
       100,
       "",
       true,
       false,
       false,
       "3.49",
       "",
       "96.51"},
      {"online without a gateway fee",
       R"({"id": 2, "value": 100, "is_online": true, "order_payment":
           {"gateway_provider": "woovi", "platform_fee": 1.0}})",
       {true, true},
       100,
       "",
       true,
       false,
       true,
       "",
       "1",
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Payment payment = Payment::fromMap(boost::json::parse(row.payment));
    std::vector<int> deleted;
    std::vector<int> refunded;
    // The 3 is the card's position in its list. The callbacks must get this number back and not
    // the payment's id, and no row uses 3 as an id, so the two cannot be confused.
    PaymentCardOrderPayd card(
        3, payment, row.rights, [&](const Payment&, int i) { deleted.push_back(i); },
        [&](const Payment&, int i) { refunded.push_back(i); });
    card.resize(480, card.sizeHint().height());
    card.show();
    EXPECT_EQ(card.amountLabel()->text(), w_money(row.amount));
    if (*row.tax) {
      ASSERT_NE(card.taxLine(), nullptr);
      EXPECT_EQ(card.taxLine()->text(), w_tr("taxa") + QStringLiteral(": ") +
                                            w_money(QString::fromUtf8(row.tax).toDouble()));
    } else {
      EXPECT_EQ(card.taxLine(), nullptr);
    }
    EXPECT_EQ(card.gatewayBox() != nullptr, row.gateway);
    auto gatewayFigure = [&](const char* key) {
      auto* label = card.findChild<QLabel*>(QStringLiteral("gateway_") + QLatin1String(key));
      // A label that is not found gives an empty text, which differs from the dash, so a missing
      // label fails instead of passing as an unknown fee.
      return label ? label->text() : QString();
    };
    auto expected = [](const char* value) {
      return *value ? w_money(QString::fromUtf8(value).toDouble()) : QStringLiteral("—");
    };
    if (row.gateway) {
      EXPECT_EQ(gatewayFigure("taxa_do_provedor"), expected(row.fee));
      EXPECT_EQ(gatewayFigure("comissao_zunaro"), expected(row.commission));
      EXPECT_EQ(gatewayFigure("liquido"), expected(row.net));
    }
    EXPECT_EQ(card.deleteButton() != nullptr, row.remove);
    EXPECT_EQ(card.refundButton() != nullptr, row.refund);
    // The click depends on the button being there, while the lists are compared in either case.
    // One click must give one call, and a missing button must leave its list empty.
    if (card.deleteButton()) w_click(card.deleteButton());
    if (card.refundButton()) w_click(card.refundButton());
    EXPECT_EQ(deleted, row.remove ? std::vector<int>{3} : std::vector<int>{});
    EXPECT_EQ(refunded, row.refund ? std::vector<int>{3} : std::vector<int>{});
  }
}

TEST(PaymentCardOrderPayd, ProviderChipProgressAndTheRetroactiveMark) {
  Payment online =
      Payment::fromMap(boost::json::parse(R"({"id": 2, "value": 10, "is_online": true})"));
  PaymentCardOrderPayd plain(0, online, {true, true}, {}, {});
  // The payment is online but carries no order_payment data, so the chip falls back to a general
  // word and there is no gateway box.
  auto* chip = plain.findChild<QLabel*>(QStringLiteral("providerChip"));
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->text(), QStringLiteral("online"));
  EXPECT_EQ(plain.gatewayBox(), nullptr);

  // The first card was built before this change, so the running state is tested on a second card
  // made from the changed payment.
  online.isBusy = true;
  int refunds = 0;
  PaymentCardOrderPayd busy(0, online, {true, true}, {}, [&](const Payment&, int) { ++refunds; });
  busy.show();
  ASSERT_NE(busy.progress(), nullptr);
  // The button is still there while the refund runs, otherwise w_click would fail. It is the click
  // that must have no effect.
  w_click(busy.refundButton());
  EXPECT_EQ(refunds, 0) << "no second action while it runs";

  // The two values stand on either side of the limit: an event date 60 seconds after creation is
  // still an ordinary payment, 61 seconds make it retroactive.
  for (int seconds : {60, 61}) {
    const QDateTime created(QDate(2026, 12, 1), QTime(10, 0));
    Payment p;
    p.id = 5;
    p.value = 1;
    p.createdAt = created;
    p.eventDate = created.addSecs(seconds);
    PaymentCardOrderPayd card(0, p, {}, {}, {});
    const bool retroactive = seconds > 60;
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("retroactiveIcon")) != nullptr, retroactive)
        << seconds;
    // Either the bold flag or a weight from 700 up counts as bold, so the check does not depend on
    // how the style sets the font.
    EXPECT_EQ(card.dateLabel()->font().bold() || card.dateLabel()->font().weight() >= 700,
              retroactive)
        << seconds;
  }
}

TEST(PaymentStatusPill, PaidPartOrNothing) {
  struct Row {
    double amount, paid;
    PaymentStatusPill::State state;
    const char* figures;  // after "item_parcial "
  };
  // A remainder of half a cent, 3 - 2.995, counts as paid. In the partial text each number is
  // written by itself, whole ones without decimals and others with two, hence "1,50/2". An amount
  // of 0 gives no state at all, although nothing is left to pay.
  const Row rows[] = {
      {3, 3, PaymentStatusPill::State::paid, ""},
      {3, 2.995, PaymentStatusPill::State::paid, ""},
      {3, 1, PaymentStatusPill::State::partial, "1/3"},
      {2, 1.5, PaymentStatusPill::State::partial, "1,50/2"},
      {2.5, 0.25, PaymentStatusPill::State::partial, "0,25/2,50"},
      {3, 0, PaymentStatusPill::State::none, ""},
      {0, 0, PaymentStatusPill::State::none, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.amount) + " / " + std::to_string(row.paid));
    PaymentStatusPill pill(row.amount, row.paid);
    EXPECT_EQ(pill.state(), row.state);
    switch (row.state) {
      case PaymentStatusPill::State::paid:
        EXPECT_EQ(pill.text(), w_tr("item_pago"));
        break;
      case PaymentStatusPill::State::partial:
        EXPECT_EQ(pill.text(), w_tr("item_parcial") + u' ' + QString::fromUtf8(row.figures));
        break;
      case PaymentStatusPill::State::none:
        EXPECT_TRUE(pill.text().isEmpty());
        EXPECT_TRUE(pill.isHidden());
        // A hidden pill must also ask for no room, so a layout that reads its size hint leaves no
        // gap.
        EXPECT_EQ(pill.sizeHint(), QSize(0, 0));
        break;
    }
  }
}

}  // namespace
}  // namespace payments_test

namespace payments_test {
namespace {

// The main road: a free table is opened, two products go on it, part is paid
// in cash and the rest closed with a surcharged card, asking for cleaning.
// "inserir" confirms the dialog: painted as the kit pair's confirm, not in the
// brand's primary, and a click still sends the payment.
TEST_F(OrderPaymentsWidgetTest, InsertIsThePairsConfirmAndStillPays) {
  const QString table = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000107");  // "Mesa 1"
  // The steps build on each other: the table is opened, then gets its items, and is loaded last so
  // that the dialog starts from the server's figures.
  ASSERT_TRUE(run(zunaro::OrderService::startService(*api, table)).ok());
  zunaro::JsonObject batch;
  batch["items"] = boost::json::array{boost::json::object{
      {"name", "X-Burguer"}, {"value", 28.5}, {"amount", 2}, {"product_id", 11}}};
  ASSERT_TRUE(run(zunaro::OrderItemService::saveBatch(*api, Json(batch), table)).ok());
  auto loaded = run(zunaro::OrderService::getById(*api, table));
  ASSERT_TRUE(loaded.ok());

  Dialog d = open(loaded.value());
  OrderPaymentsWidget& v = *d.view;
  ASSERT_TRUE(w_shown(v.insertButton()));
  const QColor pairConfirm = testing_support::referencePairFills().confirm;
  // A guard for the check below: if the two colours were as close as the tolerance, a button in
  // the primary colour would pass as well.
  ASSERT_FALSE(testing_support::nearColour(pairConfirm, zunaro::KitTheme::current().primary, 3));
  const testing_support::PaintedButton shown = testing_support::paintedButton(v.insertButton());
  EXPECT_TRUE(testing_support::nearColour(shown.fill, pairConfirm, 3))
      << "filled " << shown.fill.name().toStdString() << ", the pair's confirm is "
      << pairConfirm.name().toStdString();
  // The caption is measured against the fill that was actually painted, not against the expected
  // colour.
  EXPECT_GE(testing_support::pairContrast(shown.caption, shown.fill), 4.5);

  PaymentMethod cash;
  cash.id = 1;
  cash.name = QStringLiteral("Dinheiro");
  d.holder->setSelectedPaymentMethod(cash);
  w_type(v.valueInput(), QStringLiteral("2000"));
  w_click(v.insertButton());
  // The card appears once the answer has arrived, so the request count after it is final for this
  // click.
  ASSERT_TRUE(testing_support::waitUntil([&] { return v.paymentCards().size() == 1; }));
  EXPECT_EQ(server.requestCount(QStringLiteral("payments/")), 1);
}

TEST_F(OrderPaymentsWidgetTest, PayPartInCashThenCloseWithACardAndCleaning) {
  const QString table = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000107");  // "Mesa 1"
  ASSERT_TRUE(run(zunaro::OrderService::startService(*api, table)).ok());
  zunaro::JsonObject batch;
  batch["items"] = boost::json::array{
      boost::json::object{
          {"name", "X-Burguer"}, {"value", 28.5}, {"amount", 2}, {"product_id", 11}},
      boost::json::object{{"name", "Suco"}, {"value", 9.0}, {"amount", 1}, {"product_id", 21}}};
  ASSERT_TRUE(run(zunaro::OrderItemService::saveBatch(*api, Json(batch), table)).ok());
  auto loaded = run(zunaro::OrderService::getById(*api, table));
  ASSERT_TRUE(loaded.ok());
  // 2 × 28.5 + 9 = 66. The later figures are worked out from this sum, so the test stops here if
  // it is off.
  ASSERT_DOUBLE_EQ(loaded.value().pendingTotal(), 66);

  Dialog d = open(loaded.value());
  OrderPaymentsWidget& v = *d.view;
  PaymentMethod cash;
  cash.id = 1;
  cash.name = QStringLiteral("Dinheiro");
  d.holder->setSelectedPaymentMethod(cash);  // as the picker hands it over
  w_type(v.valueInput(), QStringLiteral("3000"));
  w_click(v.insertButton());
  ASSERT_TRUE(testing_support::waitUntil([&] { return v.paymentCards().size() == 1; }));
  // The cash payment of 30 leaves 66 - 30 = 36.
  EXPECT_EQ(v.totals()->figure(QStringLiteral("valor_a_pagar")), w_money(36));

  d.holder->setSelectedPaymentMethod(w_method(2.5));  // "Visa crédito", id 7
  w_click(v.cleaningSwitch());
  EXPECT_TRUE(d.holder->needsCleaning());
  // Closing asks for confirmation, and the answer has to be in place before the click that raises
  // the question.
  feedback.alertAnswers = {AlertAnswer::Confirmed};
  // No amount is typed for the card: closing settles the 36 that are left.
  w_click(v.closeOrderButton());
  ASSERT_TRUE(testing_support::waitUntil([&] { return !handed.empty(); }));

  // The payments are read from the server's copy of the order, so the test sees what was stored
  // and not what the dialog believes.
  const QJsonObject closed = server.orders().order(table);
  const QJsonArray payments = closed.value(QStringLiteral("payments")).toArray();
  ASSERT_EQ(payments.size(), 2);
  EXPECT_DOUBLE_EQ(payments[0].toObject().value(QStringLiteral("value")).toDouble(), 30);
  EXPECT_DOUBLE_EQ(payments[1].toObject().value(QStringLiteral("value")).toDouble(), 36);
  // 2.5 % of 36 is 0.9. It is kept beside the value and not added to it.
  EXPECT_DOUBLE_EQ(payments[1].toObject().value(QStringLiteral("tax_value")).toDouble(), 0.9);
  // The one payments request is the cash payment. The card payment travels with the close request,
  // so a second one here would mean it was sent twice.
  EXPECT_EQ(server.requestCount(QStringLiteral("payments/")), 1);
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/close")), 1);
  EXPECT_TRUE(handed.front().closeDate.has_value());
  // The place is free again and waits for cleaning.
  bool waiting = false;
  for (const QString& id : server.orders().ids(1)) {
    const QJsonObject order = server.orders().order(id);
    // Closing leaves the old order under its id, and the free place is another order with the same
    // name. The id has to be excluded, or the closed order itself could satisfy the search.
    if (id != table && order.value(QStringLiteral("name")).toString() == QLatin1String("Mesa 1") &&
        order.value(QStringLiteral("needs_cleaning")).toBool()) {
      waiting = true;
    }
  }
  EXPECT_TRUE(waiting);
}

}  // namespace
}  // namespace payments_test
