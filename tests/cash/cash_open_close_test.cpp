// Opening and closing a shift through the real routes, as the owner does
// it: the register's "abrir caixa" opens the opening screen with the
// server's proposal, the shift opens and the register shows it; "fechar
// caixa" checks the counted cash, asks, closes, and the result screen
// takes the closing screen's place; back on the register the closed shift
// heads the history without another request. A reply lost after the
// server opened or closed the shift is read back, never sent again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include "cash_test_json.h"
#include "main/app_scope.h"
#include "pages/cash_register/cash_register_close_result_screen.h"
#include "pages/cash_register/cash_register_shift_screen.h"
#include "pages/cash_register/cash_register_screen.h"
#include "provider/auth_provider.h"
#include "provider/cash_register_shift_form_provider.h"
#include "provider/cash_register_screen_provider.h"
#include "routes/navigation_service.h"
#include "routes/route_page.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "standin_cash_routes.h"
#include "standin_fault.h"
#include "standin_server.h"
#include "cash_route_fixture.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"

namespace cash_test {
namespace {

using namespace std::chrono_literals;
using standin::StandinFault;
using testing_support::waitUntil;
using zunaro::DialogService;

// Each test clicks real widgets and checks both ends: what the screens show, and what reached
// `server` or changed in `cash`. Those two, `window` and the navigation come from the base
// fixture.
class CashOpenCloseTest : public CashRouteFixture {
 protected:
  // A fatal failure in a called function only returns from that function, so the macro is what
  // stops the sign-in from running on a half-built fixture.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CashRouteFixture::SetUp());
    signIn();
  }

  template <typename Screen>
  Screen* top() {
    return topScreen<Screen>();
  }
  // It returns a value, so it can't use ASSERT: on a timeout the failure is recorded and a null
  // pointer comes back. Callers assert on the result before using it. QPointer also turns null by
  // itself once the screen is destroyed, which lets a test hold it across navigation.
  template <typename Screen>
  QPointer<Screen> waitFor() {
    EXPECT_TRUE(waitUntil([&] { return top<Screen>() != nullptr; }));
    return top<Screen>();
  }

  // Opens the register and returns it once it has settled, or null with a failure recorded. Both
  // loading flags must be down, since a click made earlier would act on a screen that is still
  // filling.
  QPointer<zunaro::CashRegisterScreen> openRegister() {
    // The push is not awaited here; the wait on the next line is what shows that the screen
    // arrived.
    zunaro::fireAndForget(navigation().push(QStringLiteral("/cash-flow/register")));
    QPointer<zunaro::CashRegisterScreen> screen = waitFor<zunaro::CashRegisterScreen>();
    // `screen` is tested first because it is null when the wait above timed out; the lambda then
    // stays false instead of dereferencing it.
    EXPECT_TRUE(waitUntil([&] {
      return screen && !screen->provider().isLoading() && !screen->provider().isLoadingState();
    }));
    return screen;
  }

  // Gives an empty object when the path had no request or its body is not a JSON object, so a
  // comparison with the expected body fails readably instead of reading past an empty list.
  QJsonObject lastBody(const QString& path) {
    const auto requests = server.requests(path);
    return requests.isEmpty() ? QJsonObject()
                              : QJsonDocument::fromJson(requests.last().body).object();
  }

  // Replaces the text with key presses, so the field's own input handling runs as it does for a
  // user. Amounts are typed as bare digits with the last two as cents: "14750" is later sent as
  // 147.5. An empty `text` leaves the field emptied.
  static void retype(zunaro::InputApp* field, const QString& text) {
    QLineEdit* line = field->lineEdit();
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(line, text);
  }
};

TEST_F(CashOpenCloseTest, AShiftOpensWithTheProposalAndClosesWithItsVerdictAtTheHeadOfTheHistory) {
  QPointer<zunaro::CashRegisterScreen> reg = openRegister();
  ASSERT_TRUE(reg);
  QTest::mouseClick(reg->currentTab()->openButton(), Qt::LeftButton);
  QPointer<zunaro::CashRegisterShiftScreen> opening = waitFor<zunaro::CashRegisterShiftScreen>();
  ASSERT_TRUE(opening);
  ASSERT_TRUE(waitUntil([&] { return !opening->provider().isLoading(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(opening->views()->currentWidget(), static_cast<QWidget*>(opening->formView()));
  // The text holds a no-break space (U+00A0) after the currency sign; an ordinary space would make
  // the comparison fail.
  EXPECT_EQ(opening->amountField()->lineEdit()->text(), QStringLiteral("R$\u00a0150,00"));
  // isVisibleTo asks whether the widget would show if the screen were shown, so the answer doesn't
  // depend on the state of the window itself.
  EXPECT_TRUE(opening->lastClosing()->isVisibleTo(opening));
  // Notes of blanks only are left out; the fund goes as proposed.
  QTest::keyClicks(opening->notesField()->textEdit(), QStringLiteral("   "));
  QTest::mouseClick(opening->actionButton(), Qt::LeftButton);
  // This second press comes before the reply to the first has been waited for; the request count
  // of 1 below shows that it sends nothing.
  QTest::mouseClick(opening->actionButton(), Qt::LeftButton);
  // Comparing with the pointer kept from the start shows that the same register is uncovered
  // again, not a new one pushed on top.
  ASSERT_TRUE(waitUntil([&] { return top<zunaro::CashRegisterScreen>() == reg.data(); }));
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-register/open")), 1);
  // The whole object is compared, so a notes key would fail the test even with an empty value.
  EXPECT_EQ(lastBody(QStringLiteral("cash-register/open")), (QJsonObject{{"opening_amount", 150}}));
  ASSERT_TRUE(
      waitUntil([&] { return reg->provider().summary() && !reg->provider().isLoadingState(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(reg->currentTab()->views()->currentWidget(), reg->currentTab()->openRegisterView());

  // Closing: an empty count is refused without a question.
  QTest::mouseClick(reg->currentTab()->closeButton(), Qt::LeftButton);
  QPointer<zunaro::CashRegisterShiftScreen> closing = waitFor<zunaro::CashRegisterShiftScreen>();
  ASSERT_TRUE(closing);
  ASSERT_TRUE(waitUntil([&] { return !closing->provider().isLoading(); }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(closing->amountField()->lineEdit()->text().isEmpty());
  QTest::mouseClick(closing->actionButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  // value_or turns a missing error into an empty string, so the check fails with a message instead
  // of reading an empty optional.
  EXPECT_EQ(closing->provider().amount().error.value_or(QString()),
            QStringLiteral("Informe o valor contado"));
  EXPECT_TRUE(DialogService::instance().openDialogs().isEmpty());
  // Cancelled: nothing is sent. The question is about the register, not orders.
  retype(closing->amountField(), QStringLiteral("14750"));
  QTest::mouseClick(closing->actionButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
  // The texts of all labels are collected, so the check doesn't depend on their order or nesting,
  // and a failure prints what the dialog really said.
  QStringList asked;
  for (const QLabel* label :
       DialogService::instance().openDialogs().first()->findChildren<QLabel*>())
    asked << label->text();
  EXPECT_TRUE(asked.contains(QStringLiteral("Confirmar fechamento")))
      << asked.join('|').toStdString();
  EXPECT_TRUE(asked.contains(QStringLiteral("Deseja realmente fechar o caixa?")))
      << asked.join('|').toStdString();
  // The dialog's buttons are found by object name, not by their translated caption.
  QTest::mouseClick(DialogService::instance().openDialogs().first()->findChild<QAbstractButton*>(
                        QStringLiteral("cancel")),
                    Qt::LeftButton);
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }));
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-register/close")), 0);
  // Confirmed: closed with the amount typed, 2.50 short of the 150 fund.
  server.clearRequests();
  QTest::mouseClick(closing->actionButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
  QTest::mouseClick(DialogService::instance().openDialogs().first()->findChild<QAbstractButton*>(
                        QStringLiteral("confirm")),
                    Qt::LeftButton);
  QPointer<zunaro::CashRegisterCloseResultScreen> result =
      waitFor<zunaro::CashRegisterCloseResultScreen>();
  ASSERT_TRUE(result);
  EXPECT_EQ(lastBody(QStringLiteral("cash-register/close")),
            (QJsonObject{{"counted_amount", 147.5}}));
  // 147.50 counted against the 150.00 fund is 2.50 short, hence Shortage; the icon carries the
  // verdict as an int property.
  EXPECT_EQ(result->bigIcon()->property("result").toInt(),
            int(zunaro::cash_cards::Result::Shortage));
  QStringList texts;
  for (const QLabel* label : result->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Falta de R$\u00a02,50")))
      << texts.join('|').toStdString();
  // Back: the register, with the shift closed at the head of its history.
  QTest::mouseClick(result->homeButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return top<zunaro::CashRegisterScreen>() == reg.data(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(reg->currentTab()->views()->currentWidget()->objectName(),
            QStringLiteral("_NoOpenRegister"));
  // Asserted, not expected, because the next line indexes the first card.
  ASSERT_FALSE(reg->historyTab()->cards().isEmpty());
  EXPECT_EQ(reg->historyTab()->cards()[0]->pillText(), QStringLiteral("Falta de R$\u00a02,50"));
  // Requests were last cleared just before the closing was confirmed, so zero covers the closing,
  // the result screen and the way back: the register's new state came without reading the summary.
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-register/summary")), 0);
}

TEST_F(CashOpenCloseTest, TheKeyboardGoesFromTheAmountThroughTheNotesToTheAction) {
  QPointer<zunaro::CashRegisterScreen> reg = openRegister();
  ASSERT_TRUE(reg);
  // On the screen the register's `button` opens: type 200,00, Enter to the
  // notes, Tab to the screen's action and Enter on it.
  const auto byKeyboard = [&](QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QPointer<zunaro::CashRegisterShiftScreen> form = waitFor<zunaro::CashRegisterShiftScreen>();
    EXPECT_TRUE(form && waitUntil([&] { return !form->provider().isLoading(); }));
    // The lambda returns a value and can't use ASSERT, so it hands back the null pointer and the
    // caller's ASSERT_TRUE ends the test.
    if (!form) return form;
    QCoreApplication::processEvents();
    // QApplication::focusWidget() needs an active window; without this line the focus checks below
    // could see null.
    QApplication::setActiveWindow(&window);
    retype(form->amountField(), QStringLiteral("20000"));
    QTest::keyClick(form->amountField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->notesField()->textEdit());
    QTest::keyClick(form->notesField()->textEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->actionButton());
    // The key goes to whatever holds the focus, not to a named button, so the press works only if
    // Tab really led to the action.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    return form;
  };
  // Opening: the shift opens with the fund typed.
  ASSERT_TRUE(byKeyboard(reg->currentTab()->openButton()));
  ASSERT_TRUE(waitUntil([&] { return top<zunaro::CashRegisterScreen>() == reg.data(); }));
  EXPECT_EQ(lastBody(QStringLiteral("cash-register/open")), (QJsonObject{{"opening_amount", 200}}));
  // The closing half needs an open shift on the register, so its reload is waited for before the
  // close button is pressed.
  ASSERT_TRUE(waitUntil([&] { return reg->provider().currentRegister().has_value(); }));
  // Closing: its question opens.
  QPointer<zunaro::CashRegisterShiftScreen> closing = byKeyboard(reg->currentTab()->closeButton());
  ASSERT_TRUE(closing);
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
  // Rejecting is a "no" to the question, so the closing form must still be on top, not the result
  // screen.
  DialogService::instance().openDialogs().first()->reject();
  EXPECT_EQ(top<zunaro::CashRegisterShiftScreen>(), closing.data());
}

// The form is loaded while no shift is open and a shift is then opened directly in `cash`, so the
// form's view is stale by the time it sends.
TEST_F(CashOpenCloseTest, OpeningAnsweredWithAConflictClosesAndTheRegisterReloads) {
  QPointer<zunaro::CashRegisterScreen> reg = openRegister();
  ASSERT_TRUE(reg);
  QTest::mouseClick(reg->currentTab()->openButton(), Qt::LeftButton);
  QPointer<zunaro::CashRegisterShiftScreen> opening = waitFor<zunaro::CashRegisterShiftScreen>();
  ASSERT_TRUE(opening);
  ASSERT_TRUE(waitUntil([&] { return !opening->provider().isLoading(); }));
  // Someone opened a shift meanwhile; an emptied fund would have sent 0.
  cash->openShift(1, 40.0);
  // An emptied amount is accepted when opening and goes out as 0, whereas closing refuses an empty
  // count.
  retype(opening->amountField(), QString());
  server.clearRequests();
  QTest::mouseClick(opening->actionButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return top<zunaro::CashRegisterScreen>() == reg.data(); }));
  EXPECT_EQ(lastBody(QStringLiteral("cash-register/open")), (QJsonObject{{"opening_amount", 0}}));
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
  ASSERT_TRUE(waitUntil([&] { return reg->provider().currentRegister().has_value(); }));
  // 40 is the fund of the shift opened meanwhile, so the register shows the server's shift and not
  // the 0 that was refused.
  EXPECT_DOUBLE_EQ(reg->provider().currentRegister()->openingAmount, 40.0);
}

// ---------------------------------------------------------------- lost replies

// A reply lost after the server opened or closed the shift: the screen
// reads the current shift and goes on as after a success; when the read
// fails too, a press reads again instead of sending; when the server never
// got the request, the failure is told and a press sends once more.
struct LostTillCase {
  // Used as the suffix of the test's name, so it must be unique in the table and hold only
  // characters googletest accepts there.
  const char* name;
  StandinFault fault;   // on the POST, once
  bool firstReadFails;  // the read of the current shift answers 500 once
  int posts;            // POSTs sent until the shift changed
};

// Keeps the screen helpers of the plain fixture and adds the case as a parameter, so the closing
// and opening tests run through the same faults.
class LostTillTest : public CashOpenCloseTest, public ::testing::WithParamInterface<LostTillCase> {
 protected:
  // Answers the one dialog open (the question or an alert) with `button`.
  static void answer(const char* button) {
    ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
    QTest::mouseClick(DialogService::instance().openDialogs().first()->findChild<QAbstractButton*>(
                          QString::fromLatin1(button)),
                      Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }));
  }
};

// `posts` follows from the fault: when the server applied the request, one POST is all there may
// be; when it was dropped unseen, the second press adds another. Each fault is used up after one
// request, so the retry goes through.
const LostTillCase kLostTillCases[] = {
    {"AppliedWithTheReplyCut", StandinFault::truncate().once(), false, 1},
    {"AppliedWithoutAReplyByte", StandinFault::applyThenDrop().once(), false, 1},
    {"AppliedAndTheFirstReadFailed", StandinFault::applyThenDrop().once(), true, 1},
    {"NeverReachedTheServer", StandinFault::drop().once(), false, 2},
};

std::string lostTillName(const ::testing::TestParamInfo<LostTillCase>& info) {
  return info.param.name;
}

TEST_P(LostTillTest, AClosingIsSentOncePerPressAndItsResultShown) {
  const LostTillCase& c = GetParam();
  cash->openShift(1, 150.0);
  // The server may already hold closed shifts, so the test later checks for one more than before,
  // not for a fixed total.
  const auto closedBefore = cash->closedShifts(1).size();
  QPointer<zunaro::CashRegisterScreen> reg = openRegister();
  ASSERT_TRUE(reg);
  QTest::mouseClick(reg->currentTab()->closeButton(), Qt::LeftButton);
  QPointer<zunaro::CashRegisterShiftScreen> closing = waitFor<zunaro::CashRegisterShiftScreen>();
  ASSERT_TRUE(closing);
  ASSERT_TRUE(waitUntil([&] { return !closing->provider().isLoading(); }));
  retype(closing->amountField(), QStringLiteral("15000"));
  // Cleared once both screens have loaded, so the counts below start at the press under test.
  server.clearRequests();
  server.setFault(QStringLiteral("POST cash-register/close"), c.fault);
  if (c.firstReadFails) {
    // Set only now because the error is served once: an earlier load of the summary would use it
    // up, and the read after the lost reply would succeed.
    server.setFault(QStringLiteral("GET cash-register/summary"),
                    StandinFault::error(500, QJsonObject{{"message", "fora"}}).once());
  }
  QTest::mouseClick(closing->actionButton(), Qt::LeftButton);
  answer("confirm");
  if (c.firstReadFails) {
    // Unsettled: the form stays, and the next press only reads.
    ASSERT_TRUE(waitUntil([&] {
      // `closing` is checked first because it turns null if the screen is replaced while waiting.
      return closing && closing->provider().mustReadBack() && !closing->provider().isSaving();
    }));
    // The server has already closed the shift although the form can't know it yet; sending again
    // here would be a second closing.
    EXPECT_TRUE(cash->openShiftOf(1).isEmpty());
    // No answer() follows this press: it reads back without asking, and the result screen comes
    // from that read.
    QTest::mouseClick(closing->actionButton(), Qt::LeftButton);
  } else if (c.posts == 2) {
    // Still open: the failure is told, the amount kept, and a press sends.
    ASSERT_TRUE(waitUntil(
        [&] { return server.requestCount(QStringLiteral("cash-register/summary")) == 1; }));
    // This "confirm" dismisses the failure alert; the closing question was already answered and
    // gone.
    answer("confirm");
    ASSERT_TRUE(closing);
    EXPECT_FALSE(closing->provider().isSaving());
    EXPECT_EQ(closing->amountField()->lineEdit()->text(), QStringLiteral("R$\u00a0150,00"));
    EXPECT_FALSE(cash->openShiftOf(1).isEmpty());
    // Sending anew asks anew, so the question has to be confirmed a second time.
    QTest::mouseClick(closing->actionButton(), Qt::LeftButton);
    answer("confirm");
  }
  QPointer<zunaro::CashRegisterCloseResultScreen> result =
      waitFor<zunaro::CashRegisterCloseResultScreen>();
  ASSERT_TRUE(result);
  // The dropped POST is counted too, which is why the case that never reached the shift expects 2.
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-register/close")), c.posts);
  EXPECT_EQ(cash->closedShifts(1).size(), closedBefore + 1);
  EXPECT_TRUE(cash->openShiftOf(1).isEmpty());
  QStringList texts;
  for (const QLabel* label : result->findChildren<QLabel*>()) texts << label->text();
  // 150.00 counted against a fund of 150.00 leaves no difference, so the verdict is that the till
  // matches.
  EXPECT_TRUE(texts.contains(QStringLiteral("Caixa bateu"))) << texts.join('|').toStdString();
  // Back on the register: nothing left to close, the shift heads the history.
  QTest::mouseClick(result->homeButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return top<zunaro::CashRegisterScreen>() == reg.data(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(reg->currentTab()->views()->currentWidget()->objectName(),
            QStringLiteral("_NoOpenRegister"));
  ASSERT_FALSE(reg->historyTab()->cards().isEmpty());
  EXPECT_EQ(reg->historyTab()->cards()[0]->pillText(), QStringLiteral("Caixa bateu"));
  // Counted again after the return, so a closing sent on the way back to the register would be
  // caught.
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-register/close")), c.posts);
}

// The proposed 150 is left untouched and opening asks no question, so a press sends at once and
// any dialog met here is a failure alert.
TEST_P(LostTillTest, AnOpeningIsSentOncePerPressAndTheShiftShown) {
  const LostTillCase& c = GetParam();
  QPointer<zunaro::CashRegisterScreen> reg = openRegister();
  ASSERT_TRUE(reg);
  QTest::mouseClick(reg->currentTab()->openButton(), Qt::LeftButton);
  QPointer<zunaro::CashRegisterShiftScreen> opening = waitFor<zunaro::CashRegisterShiftScreen>();
  ASSERT_TRUE(opening);
  ASSERT_TRUE(waitUntil([&] { return !opening->provider().isLoading(); }));
  server.clearRequests();
  server.setFault(QStringLiteral("POST cash-register/open"), c.fault);
  if (c.firstReadFails) {
    server.setFault(QStringLiteral("GET cash-register/summary"),
                    StandinFault::error(500, QJsonObject{{"message", "fora"}}).once());
  }
  QTest::mouseClick(opening->actionButton(), Qt::LeftButton);
  if (c.firstReadFails) {
    ASSERT_TRUE(waitUntil([&] { return opening && !opening->provider().isSaving(); }));
    EXPECT_TRUE(opening->provider().mustReadBack());
    // The shift exists on the server while the form still counts as unsettled, so the next press
    // must find it by reading, not open another.
    EXPECT_FALSE(cash->openShiftOf(1).isEmpty());
    QTest::mouseClick(opening->actionButton(), Qt::LeftButton);
  } else if (c.posts == 2) {
    answer("confirm");
    ASSERT_TRUE(opening);
    EXPECT_FALSE(opening->provider().isSaving());
    // The request never arrived, so no shift may exist before the second press sends it.
    EXPECT_TRUE(cash->openShiftOf(1).isEmpty());
    QTest::mouseClick(opening->actionButton(), Qt::LeftButton);
  }
  ASSERT_TRUE(waitUntil([&] { return top<zunaro::CashRegisterScreen>() == reg.data(); }));
  ASSERT_TRUE(
      waitUntil([&] { return reg->provider().summary() && !reg->provider().isLoadingState(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(reg->currentTab()->views()->currentWidget(), reg->currentTab()->openRegisterView());
  ASSERT_TRUE(reg->provider().currentRegister().has_value());
  EXPECT_DOUBLE_EQ(reg->provider().currentRegister()->openingAmount, 150.0);
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-register/open")), c.posts);
  // The fund is checked on the server as well as on the register, so neither side can hold a
  // different shift unnoticed.
  EXPECT_DOUBLE_EQ(cash->openShiftOf(1).value("opening_amount").toDouble(), 150.0);
  // No error was shown on the way.
  EXPECT_TRUE(DialogService::instance().openDialogs().isEmpty());
}

// Two tests over four cases make eight runs, with names such as
// Replies/LostTillTest.AClosingIsSentOncePerPressAndItsResultShown/NeverReachedTheServer.
INSTANTIATE_TEST_SUITE_P(Replies, LostTillTest, ::testing::ValuesIn(kLostTillCases), lostTillName);

}  // namespace
}  // namespace cash_test
