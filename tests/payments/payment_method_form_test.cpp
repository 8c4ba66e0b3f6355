// The payment method form: its body, its checks, the type chips' effects,
// the save against the stand-in and the gateway card.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "payment_api_fixture.h"
#include "support/fake_feedback.h"
#include "utils/json.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/switch_app.h"
#include "widgets/payments/payment_method_register_widget.h"
#include "provider/payment_method_register_widget_provider.h"
#include "translations/translations.h"

namespace payments_test {
namespace {

using testing_support::waitUntil;
using zunaro::PaymentMethod;
using zunaro::PaymentMethodRegisterWidgetProvider;
using zunaro::PaymentMethodTypeEnum;
using Type = PaymentMethodTypeEnum;

// Tests use the form's holder alone where the rules matter, or wrapped in its widget where clicks
// and visibility do. In both, `keep()` collects what is handed back and `writes()` counts what was
// sent.
class PaymentMethodFormTest : public PaymentApiFixture {
 protected:
  // One call of the form's save callback. `index` is the position the form was opened with, and
  // has no value for a new method.
  struct Saved {
    PaymentMethod method;
    std::optional<int> index;
    // False when the form handed back no method (a new one that may be stored).
    bool held{true};
  };

  // What the form hands back lands in `saved`.
  PaymentMethodRegisterWidgetProvider::OnSave keep() {
    // Captures the fixture, so a holder made with it must not outlive the test. A call without a
    // method stores a default one, and `held` is what tells the two apart.
    return [this](const std::optional<PaymentMethod>& m, std::optional<int> at) {
      saved.push_back({m.value_or(PaymentMethod{}), at, m.has_value()});
    };
  }

  // Without arguments this is the form for a new method; with a method and its index, the one for
  // an edit. The wait lets the gateway check that starts with the holder finish, so its request
  // cannot mix with those a test looks at.
  std::unique_ptr<PaymentMethodRegisterWidgetProvider> form(
      std::optional<PaymentMethod> method = std::nullopt, std::optional<int> index = std::nullopt) {
    auto holder = std::make_unique<PaymentMethodRegisterWidgetProvider>(api.get(), &feedback, index,
                                                                        std::move(method), keep());
    EXPECT_TRUE(waitUntil([&holder] { return !holder->isCheckingGateway(); }));
    return holder;
  }

  // The two fixed flags are the reverse of what a new form starts with, which is shown on the menu
  // and not requiring online payment. An edit form that ignored the stored values would therefore
  // give a different body.
  static PaymentMethod stored(qint64 id, double increase, Type type, bool cash) {
    PaymentMethod method;
    method.id = id;
    method.name = QStringLiteral("Cartão");
    method.increase = increase;
    method.type = type;
    method.isCash = cash;
    method.showOnMenu = false;
    method.requiresOnlinePayment = true;
    return method;
  }

  // Counts by path and not by method: whatever goes to "payment-method/" or below it, except the
  // list. The gateway check uses another path and is not included.
  int writes() {
    int count = 0;
    for (const standin::StandinRequest& request : server.requests()) {
      count += request.path.startsWith(QStringLiteral("payment-method/")) &&
               request.path != QStringLiteral("payment-method/list");
    }
    return count;
  }

  testing_support::FakeFeedback feedback;
  std::vector<Saved> saved;
};

// `body` is the complete JSON text expected for the two typed values, with the other keys at a new
// form's defaults.
struct BodyCase {
  const char* name;
  const char* typedName;
  const char* typedIncrease;
  const char* body;
};

// An empty surcharge goes out as the number 0, a typed one as a string: "0" stays "0" and " 2.5 "
// becomes "2.5". The form does not turn typed text into a number.
TEST_F(PaymentMethodFormTest, BodyTakesTheTrimmedNameAndTheSurchargeAsTyped) {
  const BodyCase cases[] = {
      {"empty surcharge is the number 0", "  Pix  ", "",
       R"({"name":"Pix","increase":0,"is_cash":false,"type":"other","show_on_menu":true,)"
       R"("tax_for_accounting":false,"requires_online_payment":false})"},
      {"typed 0 stays text", "Pix", "0",
       R"({"name":"Pix","increase":"0","is_cash":false,"type":"other","show_on_menu":true,)"
       R"("tax_for_accounting":false,"requires_online_payment":false})"},
      {"blanks around the surcharge go", "Vale", " 2.5 ",
       R"({"name":"Vale","increase":"2.5","is_cash":false,"type":"other","show_on_menu":true,)"
       R"("tax_for_accounting":false,"requires_online_payment":false})"},
  };
  auto holder = form();
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.name);
    holder->name().controller.setText(QString::fromUtf8(c.typedName));
    holder->increase().controller.setText(QString::fromUtf8(c.typedIncrease));
    // Compares the written text and not the parsed values, so the order of the keys and the
    // difference between 0 and "0" are both checked.
    EXPECT_EQ(zunaro::writeJsonString(holder->body()), QString::fromUtf8(c.body));
  }
  // An edited method shows its stored values; 4 reads "4.0" and is sent so.
  auto edit = form(stored(12, 4, Type::creditCard, true), 3);
  // The stored number 4 is put in the input as "4.0". As the input is not touched, the body
  // carries that text back, as a string.
  EXPECT_EQ(edit->increase().controller.text(), QStringLiteral("4.0"));
  EXPECT_EQ(zunaro::writeJsonString(edit->body()),
            QStringLiteral(R"({"name":"Cartão","increase":"4.0","is_cash":true,)"
                           R"("type":"credit_card","show_on_menu":false,)"
                           R"("tax_for_accounting":false,"requires_online_payment":true})"));
}

// The typed values and the error expected on each field, where an empty text stands for no error.
struct CheckCase {
  const char* name;
  const char* typedName;
  const char* typedIncrease;
  const char* nameError;      // "" none
  const char* increaseError;  // "" none
};

// The name needs more than one letter after trimming, so "  a " counts as "a" and is refused. The
// surcharge must be plain digits with an optional decimal point: no sign, exponent or comma, and
// not a point alone.
TEST_F(PaymentMethodFormTest, ChecksRefuseBeforeAnythingIsSent) {
  const CheckCase cases[] = {
      {"one letter between blanks", "  a ", "1", "informe_um_nome_valido", ""},
      {"negative surcharge", "Pix", "-1", "", "informe_porcentagem_valida"},
      {"words", "Pix", "abc", "", "informe_porcentagem_valida"},
      {"exponent", "Pix", "1e2", "", "informe_porcentagem_valida"},
      {"decimal comma", "Pix", "2,5", "", "informe_porcentagem_valida"},
      {"a bare point", "Pix", ".", "", "informe_porcentagem_valida"},
  };
  auto holder = form();
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    holder->name().controller.setText(QString::fromUtf8(c.typedName));
    holder->increase().controller.setText(QString::fromUtf8(c.typedIncrease));
    run(holder->save());
    // A field without an error has no value; `value_or` turns that into the empty text used in the
    // rows. As one holder serves all the rows, this also shows that the name's error from the
    // first row is cleared by the next save.
    EXPECT_EQ(holder->name().error.value_or(QString()), QString::fromUtf8(c.nameError));
    EXPECT_EQ(holder->increase().error.value_or(QString()), QString::fromUtf8(c.increaseError));
    // A refused save must not leave the form in its loading state, or the user could not correct
    // the field and try again.
    EXPECT_FALSE(holder->isLoading());
    // What was typed stays.
    EXPECT_EQ(holder->increase().controller.text(), QString::fromUtf8(c.typedIncrease));
  }
  // Counted once after the loop, so it covers the six refused saves together.
  EXPECT_EQ(writes(), 0);
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(PaymentMethodRegisterWidgetProvider::isValidIncrease(QStringLiteral("12.5")));
  EXPECT_TRUE(PaymentMethodRegisterWidgetProvider::isValidIncrease(QStringLiteral("0")));
}

TEST_F(PaymentMethodFormTest, TypeChipsApplyTheirEffectsInOrder) {
  // A credit card marked as cash is a combination the chips do not produce. Opening the form must
  // keep it as stored, since the effects belong to choosing a chip and not to loading.
  auto holder = form(stored(12, 0, Type::creditCard, true));
  // The stored cash flag stays until a chip is chosen.
  EXPECT_TRUE(holder->isCash());
  holder->setType(Type::pix);
  EXPECT_FALSE(holder->isCash());
  // The stored method already required online payment, so this shows that pix keeps the flag, not
  // that it sets it. Moving on to the credit card then turns it off.
  EXPECT_TRUE(holder->requiresOnlinePayment());
  holder->setType(Type::creditCard);
  EXPECT_FALSE(holder->requiresOnlinePayment());
  // The stored method is hidden from the menu, so the flag is switched on first; otherwise the
  // effect of the prepaid chip could not be seen.
  holder->setShowOnMenu(true);
  holder->setType(Type::prepaidCredit);
  EXPECT_FALSE(holder->showOnMenu());
  holder->setType(Type::other);
  // The effect is not undone: leaving the prepaid type does not put the method back on the menu.
  EXPECT_FALSE(holder->showOnMenu());
  holder->setType(Type::cash);
  EXPECT_TRUE(holder->isCash());
}

TEST_F(PaymentMethodFormTest, SavePostsANewMethodAndPutsAnEditedOne) {
  auto holder = form();
  QSignalSpy closed(holder.get(), &PaymentMethodRegisterWidgetProvider::closeRequested);
  holder->name().controller.setText(QStringLiteral(" Ticket "));
  holder->increase().controller.setText(QStringLiteral("3"));
  holder->setType(Type::other);
  // Two presses, one request.
  QCoro::Task<void> first = holder->save();
  // Called while the first save waits for its reply. It must end without a request, a second
  // callback or a second close, which the counts below check.
  QCoro::Task<void> second = holder->save();
  run(std::move(second));
  run(std::move(first));
  EXPECT_EQ(writes(), 1);
  EXPECT_EQ(server.lastRequest().method, "POST");
  EXPECT_EQ(server.lastRequest().path, QStringLiteral("payment-method/"));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].method.name, QStringLiteral("Ticket"));
  // The surcharge left as the text "3" and comes back as a number, taken from the saved method
  // that was handed over.
  EXPECT_DOUBLE_EQ(saved[0].method.increase, 3.0);
  EXPECT_FALSE(saved[0].index.has_value());
  EXPECT_EQ(closed.count(), 1);

  // 7 is an arbitrary position. The form does not use it in the request and gives it back with the
  // saved method, so the caller knows which entry to replace.
  auto edit = form(saved[0].method, 7);
  edit->name().controller.setText(QStringLiteral("Ticket VR"));
  run(edit->save());
  EXPECT_EQ(server.lastRequest().method, "PUT");
  // An edit differs from a new method by the PUT and by the id at the end of the path.
  EXPECT_EQ(server.lastRequest().path,
            QStringLiteral("payment-method/") + QString::number(saved[0].method.id));
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].index, 7);
  EXPECT_EQ(saved[1].method.name, QStringLiteral("Ticket VR"));
}

TEST_F(PaymentMethodFormTest, ARefusalKeepsTheFormAndShowsTheServersMessage) {
  auto holder = form();
  QSignalSpy closed(holder.get(), &PaymentMethodRegisterWidgetProvider::closeRequested);
  holder->name().controller.setText(QStringLiteral("Caro"));
  holder->increase().controller.setText(QStringLiteral("150"));
  run(holder->save());
  EXPECT_TRUE(saved.empty());
  // No close and nothing handed back: the form stays open with what was typed, ready for a
  // correction.
  EXPECT_EQ(closed.count(), 0);
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Acréscimo inválido"));
  EXPECT_EQ(holder->increase().controller.text(), QStringLiteral("150"));

  server.setFault(QStringLiteral("POST payment-method/"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  holder->increase().controller.setText(QStringLiteral("1"));
  run(holder->save());
  // This reply has no message, so the form shows its own general one.
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("erro_acao_tente_novamente"));

  // A waiter is refused by the stand-in.
  signInAs(3);
  // The fault was for one request and is used up. The values are valid, so what stops this save is
  // the signed-in user.
  run(holder->save());
  EXPECT_TRUE(saved.empty());
}

// A new method whose reply is cut may be stored already: the form closes as
// after a success that handed back no method (the list reads itself again)
// and warns once, so a second press cannot store it twice. A change sent
// again stores nothing twice: its cut reply stays a failure, the form open.
TEST_F(PaymentMethodFormTest, ANewMethodWhoseReplyIsLostIsNotLeftToBeSentAgain) {
  // A normal save first, to get a method with a real id for the edit case. What it hands back is
  // cleared before the cases start.
  auto first = form();
  first->name().controller.setText(QStringLiteral("Ticket"));
  run(first->save());
  ASSERT_EQ(saved.size(), 1u);
  const PaymentMethod existing = saved.front().method;
  const QString changed = QStringLiteral("payment-method/") + QString::number(existing.id);
  // `fault` names the request whose reply is cut, as method and path; `closes` is whether the form
  // may treat the save as done.
  const struct {
    const char* name;
    std::optional<PaymentMethod> method;
    QString fault;
    bool closes;
  } cases[] = {
      {"a new method", std::nullopt, QStringLiteral("POST payment-method/"), true},
      {"a change", existing, QStringLiteral("PUT ") + changed, false},
  };
  const QString warning = zunaro::Translations::tr(QStringLiteral("cadastro_pode_ter_sido_salvo"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    saved.clear();
    feedback.toasts.clear();
    // Both cases count requests, toasts and callbacks from zero, and the first save of the test
    // has left some of each kind.
    server.clearRequests();
    auto holder = form(c.method, c.method ? std::optional<int>(0) : std::nullopt);
    QSignalSpy closed(holder.get(), &PaymentMethodRegisterWidgetProvider::closeRequested);
    holder->name().controller.setText(QStringLiteral("Vale"));
    // Set for two requests although one is expected: if anything sent the save again, the repeat
    // would be cut as well and show up in the count, and not quietly succeed.
    server.setFault(c.fault, standin::StandinFault::truncate().repeat(2));
    run(holder->save());
    // The second use of the fault is still waiting and is removed, so it cannot hit a later
    // request.
    server.clearFault(c.fault);
    // The part after the blank is the path: "PUT payment-method/5" gives "payment-method/5". A
    // count of one means that neither the form nor the layer below it sent the save again.
    EXPECT_EQ(server.requests(c.fault.section(u' ', 1)).size(), 1);
    EXPECT_FALSE(holder->isLoading());
    if (c.closes) {
      ASSERT_EQ(saved.size(), 1u);
      // The callback was called, but without a method: there is no reply to take one from.
      EXPECT_FALSE(saved.front().held);
      EXPECT_EQ(closed.count(), 1);
      EXPECT_EQ(feedback.toastTexts(), QStringList{warning});
    } else {
      EXPECT_TRUE(saved.empty());
      EXPECT_EQ(closed.count(), 0);
      // The edit also gives one toast, but an ordinary failure and not the warning, because a
      // second press is harmless there.
      EXPECT_EQ(feedback.toasts.size(), 1u);
      EXPECT_FALSE(feedback.toastTexts().contains(warning));
      EXPECT_EQ(holder->name().controller.text(), QStringLiteral("Vale"));
    }
  }
}

struct CardCase {
  const char* name;
  const char* country;
  Type type;
  bool requiresOnline;
  bool gatewayActive;
  bool switchShown;
  bool cardShown;
};

TEST_F(PaymentMethodFormTest, OnlinePaymentSwitchAndGatewayCard) {
  // The switch needs pix and a company in Brazil, where "BR", "brasil" and an empty country all
  // count. The card needs the switch plus the requirement itself: the third row has the switch but
  // no card.
  const CardCase cases[] = {
      {"pix, Brazil, not connected", "BR", Type::pix, true, false, true, true},
      {"pix, Brazil, connected", "brasil", Type::pix, true, true, true, true},
      {"pix, no requirement", "", Type::pix, false, false, true, false},
      {"card, Brazil", "BR", Type::creditCard, false, false, false, false},
      {"pix, Portugal", "PT", Type::pix, true, false, false, false},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored before the holder is made, because the holder checks the gateway as it is
    // constructed.
    server.store().set(
        QStringLiteral("payment_gateway_1"),
        QJsonObject{{"configured", c.gatewayActive}, {"is_active", c.gatewayActive}});
    auto* holder = new PaymentMethodRegisterWidgetProvider(api.get(), &feedback, std::nullopt,
                                                           std::nullopt, nullptr);
    zunaro::PaymentMethodRegisterWidget widget(holder, &feedback, QString::fromUtf8(c.country));
    widget.resize(620, 900);
    widget.show();
    ASSERT_TRUE(waitUntil([holder] { return !holder->isCheckingGateway(); }));
    // The type comes first: choosing a chip can change the online requirement, so the row's own
    // value has to be set after it.
    holder->setType(c.type);
    holder->setRequiresOnlinePayment(c.requiresOnline);
    EXPECT_EQ(widget.onlineSwitch()->isVisibleTo(&widget), c.switchShown);
    // The widget may have no card at all, so the pointer is tested before it is asked for its
    // visibility.
    EXPECT_EQ(widget.gatewayCard() != nullptr && widget.gatewayCard()->isVisibleTo(&widget),
              c.cardShown);
    if (c.cardShown) {
      EXPECT_EQ(widget.gatewayCard()->connected(), c.gatewayActive);
      if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
          !out.isEmpty() && !c.gatewayActive) {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        widget.grab().save(out + QStringLiteral("/payment_method_form.png"));
      }
      if (!c.gatewayActive) {
        QSignalSpy closed(&widget, &zunaro::PaymentMethodRegisterWidget::closeRequested);
        // A card without a connection acts as a link: it asks the form to close and opens the
        // settings on their pix page. The connected card is not clicked here.
        QTest::mouseClick(widget.gatewayCard(), Qt::LeftButton);
        EXPECT_EQ(closed.count(), 1);
        ASSERT_FALSE(feedback.routes.empty());
        EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/settings"));
        EXPECT_EQ(feedback.routes.back().arguments.toMap().value(QStringLiteral("page")),
                  QStringLiteral("pix"));
      }
    }
  }
}

TEST_F(PaymentMethodFormTest, TheFormIsDrivenByItsChipsAndButtons) {
  auto* holder = new PaymentMethodRegisterWidgetProvider(api.get(), &feedback, std::nullopt,
                                                         std::nullopt, keep());
  zunaro::PaymentMethodRegisterWidget widget(holder, &feedback, QStringLiteral("BR"));
  widget.show();
  ASSERT_TRUE(waitUntil([holder] { return !holder->isCheckingGateway(); }));
  QTest::mouseClick(widget.findChild<QPushButton*>(QStringLiteral("typeChip_cash")),
                    Qt::LeftButton);
  EXPECT_EQ(holder->type(), Type::cash);
  EXPECT_TRUE(holder->isCash());
  // The chip marks its choice with a property named "selected", so the test reads that and not the
  // chip's look.
  EXPECT_TRUE(widget.findChild<QPushButton*>(QStringLiteral("typeChip_cash"))
                  ->property("selected")
                  .toBool());
  // Without a name the save would stop at the local check and the wait below would run out.
  holder->name().controller.setText(QStringLiteral("Dinheiro 2"));
  QTest::mouseClick(widget.findChild<QAbstractButton*>(QStringLiteral("saveForm")), Qt::LeftButton);
  // A click gives no task to wait on, unlike calling `save()` directly, so the test waits for the
  // callback.
  ASSERT_TRUE(waitUntil([this] { return !saved.empty(); }));
  EXPECT_TRUE(saved.front().method.isCash);
  EXPECT_EQ(saved.front().method.type, Type::cash);
}

// The form in a sheet too short for it, scrolled down to its buttons: a
// refused "salvar" brings the refused name back into view, a slow save
// keeps the pair busy and a second press sends nothing more, "cancelar"
// asks the sheet to close.
TEST_F(PaymentMethodFormTest, TheFrameShowsTheRefusedFieldAndHoldsTheSaveWhileItRuns) {
  auto* holder = new PaymentMethodRegisterWidgetProvider(api.get(), &feedback, std::nullopt,
                                                         std::nullopt, keep());
  QScrollArea sheet;
  sheet.setWidgetResizable(true);
  sheet.resize(620, 300);
  // Created with new because `setWidget` hands it to the scroll area, which deletes it.
  auto* widget = new zunaro::PaymentMethodRegisterWidget(holder, &feedback, QStringLiteral("BR"));
  sheet.setWidget(widget);
  sheet.show();
  ASSERT_TRUE(waitUntil([holder] { return !holder->isCheckingGateway(); }));
  // The cast through `QWidget` makes the check happen at run time: the widget must really be a
  // `FormFrame`, or the pointer is null and the test stops.
  auto* frame = qobject_cast<zunaro::FormFrame*>(static_cast<QWidget*>(widget));
  ASSERT_NE(frame, nullptr);
  auto* name = widget->findChild<zunaro::InputApp*>(QStringLiteral("nameField"));
  auto* save = widget->findChild<zunaro::ButtonApp*>(QStringLiteral("saveForm"));
  ASSERT_NE(name, nullptr);
  ASSERT_NE(save, nullptr);
  QScrollBar* bar = sheet.verticalScrollBar();
  // The premise of the test: the form must be taller than the 300 pixel sheet. If everything
  // fitted, the name would be in view all along and the checks would mean nothing.
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  // The scroll value is the first visible row of the form, so the field must lie between it and it
  // plus the viewport's height. Scrolled to 200 with 280 visible, that is from 200 to 480.
  const auto nameInView = [&] {
    const int top = name->mapTo(widget, QPoint(0, 0)).y();
    return top >= bar->value() && top + name->height() <= bar->value() + sheet.viewport()->height();
  };
  // Makes sure the name really is out of view before the click that should bring it back.
  ASSERT_FALSE(nameInView());

  QTest::mouseClick(save, Qt::LeftButton);
  // No waiting needed: the empty name is refused inside the click, before any request.
  EXPECT_EQ(holder->name().error.value_or(QString()), QStringLiteral("informe_um_nome_valido"));
  EXPECT_TRUE(nameInView());
  EXPECT_EQ(writes(), 0);

  holder->name().controller.setText(QStringLiteral("Vale refeição"));
  // The delay keeps the save running long enough to look at the busy state and to press again.
  server.setFault(QStringLiteral("POST payment-method/"), standin::StandinFault::delay(300).once());
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_TRUE(frame->isBusy());
  EXPECT_TRUE(save->options().isLoading);
  // The second press goes through the frame and not the button, so the guard must hold even when a
  // disabled button is not what stops it.
  frame->save();
  ASSERT_TRUE(waitUntil([this] { return !saved.empty(); }));
  EXPECT_FALSE(frame->isBusy());
  EXPECT_EQ(writes(), 1);

  // Attached after the save has finished, so the one signal it counts comes from "cancelar".
  QSignalSpy closed(widget, &zunaro::PaymentMethodRegisterWidget::closeRequested);
  QTest::mouseClick(widget->findChild<zunaro::ButtonApp*>(QStringLiteral("cancelForm")),
                    Qt::LeftButton);
  EXPECT_EQ(closed.count(), 1);
}

}  // namespace
}  // namespace payments_test
