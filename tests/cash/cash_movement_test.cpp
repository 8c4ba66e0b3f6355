// Cash-in entries, withdrawals and the cash-fund popup against the stand-in
// over loopback: the forms' rules as one table run on both twins, one
// request per press, a lost reply that is never sent again, the cards put
// back when a delete fails, and the popup that can always be closed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <optional>
#include <type_traits>

#include "cash_screen_fixture.h"
#include "pages/cash_register/cash_flow_balance_widget.h"
#include "pages/cash_register/cash_movement_screens.h"
#include "provider/cash_flow_balance_widget_provider.h"
#include "provider/cash_movement_providers.h"
#include "service/api/cash_movement_service.h"
#include "service/api/cash_register_service.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "routes/navigation_service.h"
#include "standin_fault.h"
#include "translations/localization_scope.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/switch_app.h"

namespace cash_test {
namespace {

using standin::StandinCash;
using standin::StandinFault;
using testing_support::drive;
using testing_support::waitUntil;
using zunaro::CashDeposit;
using zunaro::CashWithdrawal;

// The refusal text of the value field, shared by the form table and the lost-reply test and
// compared in full.
const QString kValueError = QStringLiteral("Informe um valor válido");

// Lets one test body serve both record types. Any type other than `CashWithdrawal` is treated as
// an entry by the helpers below.
template <typename Record>
constexpr bool isWithdrawal = std::is_same_v<Record, CashWithdrawal>;

// The path without its slash. Callers add '/' to name the save request, which the server counts
// apart from the "/list" request of the same resource.
template <typename Record>
QString resource() {
  return isWithdrawal<Record> ? QStringLiteral("cash-withdrawal") : QStringLiteral("cash-deposit");
}

template <typename Record>
StandinCash::Kind kindOf() {
  return isWithdrawal<Record> ? StandinCash::Kind::Withdrawal : StandinCash::Kind::Deposit;
}

// Uses the mask's own formatting, so expected texts and typed values follow the same rules as the
// input field.
QString money(double value) {
  return zunaro::CurrencyInputMask::formatDouble(value);
}

class CashMovementTest : public CashScreenFixture {
 public:
  // Dialogs and translated texts need a shown window to stand in.
  void SetUp() override {
    // Comes first, because the scope and the window used below are members of the base fixture.
    CashScreenFixture::SetUp();
    // The tests compare Portuguese texts word for word, so the locale is fixed and not taken from
    // the machine.
    scope.get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    window->show();
    scope.get<zunaro::NavigationService>().setMainWindow(window.get());
  }
  void TearDown() override {
    // A test stopped by an assert can leave a dialog open. It is rejected while the window beneath
    // it still exists.
    for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->reject();
    // The service was given a raw pointer, so it is cleared before the base fixture takes its
    // window down.
    scope.get<zunaro::NavigationService>().setMainWindow(nullptr);
    CashScreenFixture::TearDown();
  }

  // With no request recorded this gives an empty object, so a comparison fails cleanly; `last()`
  // on an empty list would not be allowed.
  QJsonObject lastBody(const QString& path) {
    const auto requests = server.requests(path);
    return requests.isEmpty() ? QJsonObject()
                              : QJsonDocument::fromJson(requests.last().body).object();
  }

  template <typename Record>
  zunaro::CashMovementListScreen<Record>* openList() {
    // The concrete screen type is picked at compile time from the record type, while the caller
    // gets the common base that both screens share.
    auto* screen =
        show(new typename std::conditional_t<isWithdrawal<Record>, zunaro::CashWithdrawalListScreen,
                                             zunaro::CashDepositListScreen>(deps()));
    // EXPECT and not ASSERT, because googletest's ASSERT macros need a function returning void and
    // this one returns the screen.
    EXPECT_TRUE(waitUntil([&] { return !screen->provider().isLoading(); }));
    // Runs the events still queued after loading, so that callers can count the cards at once.
    QCoreApplication::processEvents();
    return screen;
  }

  // Opens the form the way a user does, by the add button. Returns null if the dialog does not
  // come up or holds no such view, so every caller asserts on the result before using it.
  template <typename Record>
  zunaro::CashMovementRegisterView* openForm(zunaro::CashMovementListScreen<Record>* screen) {
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return screen->formDialog() != nullptr; }));
    if (!screen->formDialog()) return nullptr;
    // The `template` keyword is required here because the type of `screen` depends on `Record`.
    return screen->formDialog()->template findChild<zunaro::CashMovementRegisterView*>();
  }

  // Sends real key presses instead of setting the text, so the field's mask takes part: "4000"
  // typed into the value field becomes 40,00. The focus set here also matters to the Esc tests,
  // which press the key where the keyboard is.
  static void type(zunaro::InputApp* field, const QString& text) {
    QWidget* editor = field->editor();
    editor->setFocus();
    QTest::keyClicks(editor, text);
  }

  // The form's dialog closed and then deleted, so that the screen holds no
  // form: a deletion posted while a key sent from outside any event loop is
  // handled waits for that level, so it is let through here.
  template <typename Record>
  static bool closedAndGone(zunaro::CashMovementListScreen<Record>* screen,
                            const QPointer<QDialog>& dialog) {
    // Closing and deleting are two steps and are awaited in that order. The QPointer turns null by
    // itself when the dialog is deleted, so this check does not touch a dead object.
    if (!waitUntil([&] { return !dialog || !dialog->isVisible(); })) return false;
    return waitUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return screen->formDialog() == nullptr;
    });
  }

  // Esc where the keyboard is: on the widget with the focus in `dialog`,
  // else on the dialog.
  static void pressEscapeIn(QWidget* dialog) {
    // `focusWidget` can be null, or can belong to another window. In both cases the key goes to
    // the dialog itself, so the press is not lost on the main window.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == dialog ? focus : dialog, Qt::Key_Escape);
    QCoreApplication::processEvents();
  }
};

// ---------------------------------------------------------------- the form

struct FormCase {
  const char* name;
  QString value;  // as the field shows it
  QString reason;
  // These flags say which error is shown, not which field is wrong: with both fields wrong, just
  // the value is reported.
  bool valueRefused;
  bool reasonRefused;
  // Read together with `sentReason` when neither flag is set. Refused cases leave them at 0 and
  // empty, because nothing is sent.
  double sentValue;
  QString sentReason;
};

// Runs the provider without any widget: fills the two controllers, waits for the save, then checks
// the errors, the request and the record handed to the hook.
template <typename Record>
void runFormCase(CashMovementTest& t, const FormCase& c) {
  SCOPED_TRACE(std::string(c.name) + (isWithdrawal<Record> ? " (withdrawal)" : " (entry)"));
  // The cases share one server, so the counts below must start from zero each time.
  t.server.clearRequests();
  // Declared before the provider, so it outlives it. The save hook writes here by reference.
  std::optional<Record> saved;
  zunaro::CashMovementFormHooks<Record> hooks;
  hooks.onSave = [&](const Record& record) { saved = record; };
  zunaro::CashMovementRegisterWidgetProvider<Record> form(&t.api(), t.feedback, hooks);
  form.value().controller.setText(c.value);
  form.description().controller.setText(c.reason);
  drive(form.save());
  EXPECT_EQ(form.value().error.has_value(), c.valueRefused);
  if (c.valueRefused) {
    EXPECT_EQ(*form.value().error, kValueError);
  }
  EXPECT_EQ(form.description().error.has_value(), c.reasonRefused);
  if (c.reasonRefused) {
    EXPECT_EQ(*form.description().error, isWithdrawal<Record>
                                             ? QStringLiteral("Informe o motivo da retirada")
                                             : QStringLiteral("Informe o motivo do depósito"));
  }
  EXPECT_FALSE(form.isLoading());
  const bool sent = !c.valueRefused && !c.reasonRefused;
  // A refused form must stop before the network, hence the 0. The assert leaves this helper, and
  // the remaining cases still run.
  ASSERT_EQ(t.server.requestCount(resource<Record>() + u'/'), sent ? 1 : 0);
  if (!sent) return;
  // The value travels as a number, not as the masked text: the field's one cent becomes 0.01. The
  // reason travels without its outer blanks.
  QJsonObject expected{{"value", c.sentValue}, {"description", c.sentReason}};
  // A withdrawal always says whether it comes from the fund.
  if (isWithdrawal<Record>) expected.insert("remove_cashier", false);
  // Whole objects are compared, so an extra key fails as well as a missing one.
  EXPECT_EQ(t.lastBody(resource<Record>() + u'/'), expected);
  ASSERT_TRUE(saved.has_value());
  // The form has no id to give, so a positive one shows that the hook received the server's
  // record.
  EXPECT_GT(saved->id, 0);
  EXPECT_DOUBLE_EQ(saved->value, c.sentValue);
  EXPECT_EQ(saved->description, c.sentReason);
}

TEST_F(CashMovementTest, TheFormsCheckTheValueAndTheReasonAlike) {
  // The limit of ten characters applies after trimming. "Dez letras" has exactly ten and passes;
  // "Nove letr" has nine and is refused, although its blanks bring the raw text to fifteen. In the
  // last case the reason is too short as well, but its flag is false because the check stops at
  // the value.
  const FormCase cases[] = {
      {"empty value", QString(), QStringLiteral("Troco para o caixa"), true, false, 0, {}},
      {"formatted zero", money(0), QStringLiteral("Troco para o caixa"), true, false, 0, {}},
      {"one cent with ten characters inside blanks", money(0.01), QStringLiteral("  Dez letras  "),
       false, false, 0.01, QStringLiteral("Dez letras")},
      {"nine characters inside blanks",
       money(12.5),
       QStringLiteral("   Nove letr   "),
       false,
       true,
       0,
       {}},
      {"both wrong: the value is told first",
       QString(),
       QStringLiteral("curto"),
       true,
       false,
       0,
       {}},
  };
  for (const FormCase& c : cases) {
    runFormCase<CashDeposit>(*this, c);
    runFormCase<CashWithdrawal>(*this, c);
  }
}

TEST_F(CashMovementTest, AWithdrawalFromTheFundSaysSoAndLowersTheFund) {
  auto* screen = openList<CashWithdrawal>();
  // Read before the withdrawal, so the check below measures the change and does not depend on the
  // seeded amount.
  const double fundBefore = cash->fundOf(1).value("value").toDouble();
  const qsizetype before = screen->cards().size();
  zunaro::CashMovementRegisterView* form = openForm(screen);
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->removeCashierSwitch(), nullptr);
  // The last two digits are cents, so 4000 stands for 40.00.
  type(form->valueField(), QStringLiteral("4000"));
  type(form->descriptionField(), QStringLiteral("Sangria para o cofre"));
  // Turns the switch on; left alone, the form sends `remove_cashier` as false.
  QTest::mouseClick(form->removeCashierSwitch(), Qt::LeftButton);
  QTest::mouseClick(form->buttons()->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return screen->formDialog() == nullptr; }));
  EXPECT_EQ(lastBody(QStringLiteral("cash-withdrawal/")),
            (QJsonObject{{"value", 40.0},
                         {"description", QStringLiteral("Sangria para o cofre")},
                         {"remove_cashier", true}}));
  // Looks at the server's own fund, not at the screen, to see that the flag had its effect there.
  EXPECT_DOUBLE_EQ(cash->fundOf(1).value("value").toDouble(), fundBefore - 40.0);
  // The new record is the last card; the seeded one not from the fund has
  // no pill.
  ASSERT_TRUE(waitUntil([&] { return screen->cards().size() == before + 1; }));
  // The pill goes with the fund flag: the new card has it, the first seeded one does not.
  EXPECT_TRUE(screen->cards().last()->showsPill());
  EXPECT_EQ(screen->cards().last()->amountText(), QStringLiteral("- ") + money(40));
  EXPECT_FALSE(screen->cards().first()->showsPill());
  picture(*window, QStringLiteral("withdrawals"));
}

TEST_F(CashMovementTest, ADoubleClickSendsOneEntry) {
  auto* screen = openList<CashDeposit>();
  const qsizetype before = screen->cards().size();
  zunaro::CashMovementRegisterView* form = openForm(screen);
  ASSERT_NE(form, nullptr);
  picture(*screen->formDialog(), QStringLiteral("deposit_form"));
  type(form->valueField(), QStringLiteral("1250"));
  // Four digits typed and two of them cents: 1250 reads as 12,50.
  EXPECT_EQ(form->valueField()->lineEdit()->text(), money(12.5));
  type(form->descriptionField(), QStringLiteral("Troco trazido do banco"));
  // Holds the first save for 300 milliseconds, so that the presses below arrive while it is still
  // running. With an instant reply the dialog could be gone before the second press, and the test
  // would prove little.
  server.setFault(QStringLiteral("POST cash-deposit/"), StandinFault::delay(300).once());
  zunaro::ButtonApp* save = form->buttons()->confirmButton();
  QTest::mouseClick(save, Qt::LeftButton);
  QTest::mouseClick(save, Qt::LeftButton);
  QTest::mouseDClick(save, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return screen->formDialog() == nullptr; }));
  // The two clicks and the double click after them must come to a single request.
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-deposit/")), 1);
  ASSERT_TRUE(waitUntil([&] { return screen->cards().size() == before + 1; }));
  // At the end of the list, not at its head, and without a reload: the
  // list was read once more only by the look at it before sending.
  EXPECT_EQ(screen->cards().last()->reasonText(), QStringLiteral("Troco trazido do banco"));
  // One read when the screen opened and one before sending. A third would mean that the list was
  // reloaded to show the new card.
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-deposit/list")), 2);
  picture(*window, QStringLiteral("deposits"));
}

TEST_F(CashMovementTest, ALostReplyIsNeverSentAgainAndTheListIsReadFirst) {
  auto* screen = openList<CashDeposit>();
  // Counted on the server before the form is used, as the base for both comparisons below.
  const int stored = int(cash->entries(1, StandinCash::Kind::Deposit).size());
  zunaro::CashMovementRegisterView* form = openForm(screen);
  ASSERT_NE(form, nullptr);
  type(form->valueField(), QStringLiteral("2000"));
  type(form->descriptionField(), QStringLiteral("Reforco do caixa da noite"));
  // The server stores the entry and then drops the connection, so the client cannot tell this from
  // a save that failed.
  server.setFault(QStringLiteral("POST cash-deposit/"), StandinFault::applyThenDrop().once());
  QTest::mouseClick(form->buttons()->confirmButton(), Qt::LeftButton);
  // Read before sending, read back after the lost reply, and the list shown
  // read again.
  ASSERT_TRUE(waitUntil([&] {
    // The four reads are the opening of the screen, the look before sending, the read back after
    // the lost reply, and the reload of the shown list. The other conditions wait for the screen
    // and the button to settle, since the count rises before the replies are handled.
    return server.requestCount(QStringLiteral("cash-deposit/list")) == 4 &&
           !screen->provider().isLoading() && screen->formDialog() &&
           !form->buttons()->confirmButton()->options().isLoading;
  }));
  QCoreApplication::processEvents();
  // Stored once, shown once (read back), and the form says so.
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-deposit/")), 1);
  // One more and not two: a blind second attempt would show up here.
  EXPECT_EQ(cash->entries(1, StandinCash::Kind::Deposit).size(), stored + 1);
  EXPECT_EQ(screen->cards().size(), stored + 1);
  EXPECT_EQ(screen->cards().last()->reasonText(), QStringLiteral("Reforco do caixa da noite"));
  // The dialog stays open with its note, unlike after an ordinary save, because the user has to
  // learn what happened.
  EXPECT_TRUE(form->uncertainNote()->isVisible());
  EXPECT_TRUE(screen->formDialog() != nullptr);
}

// A save the server applied but whose reply was lost, on both twins: one
// press stores one movement; the list read back shows it, so the form says
// it was recorded and clears; another press sends nothing, and a movement
// typed after that is stored once. With more movements than a page the new
// one stands on the last page, and is found there.
struct LostSaveCase {
  const char* name;
  // Added before the screen opens. The list reads 45 rows a page, so with 60 more the new movement
  // falls on a later page than the first.
  int olderMovements;
};

// One press whose reply is lost, one press on the cleared form, then a fresh movement. All counts
// are relative to `stored`, because the cases and both record types share one server and its data
// keeps growing.
template <typename Record>
void runLostSave(CashMovementTest& t, const LostSaveCase& c) {
  SCOPED_TRACE(std::string(c.name) + (isWithdrawal<Record> ? " (withdrawal)" : " (entry)"));
  t.server.clearRequests();
  // Has to come before the screen is opened and before `stored` is read, so that both include the
  // older movements.
  if (c.olderMovements > 0) t.cash->generateEntries(1, kindOf<Record>(), c.olderMovements);
  auto* screen = t.openList<Record>();
  const qsizetype stored = t.cash->entries(1, kindOf<Record>()).size();
  zunaro::CashMovementRegisterView* form = t.openForm(screen);
  ASSERT_NE(form, nullptr);
  CashMovementTest::type(form->valueField(), QStringLiteral("2000"));
  CashMovementTest::type(form->descriptionField(), QStringLiteral("Reforco do caixa da noite"));
  const QString save = resource<Record>() + u'/';
  // The fault serves one request. The second movement further down meets a normal server.
  t.server.setFault(QStringLiteral("POST ") + save, StandinFault::applyThenDrop().once());
  zunaro::ButtonApp* press = form->buttons()->confirmButton();
  // The button's loading state tells whether a save is running, including the reads around it.
  const auto idle = [&] { return !press->options().isLoading; };
  QTest::mouseClick(press, Qt::LeftButton);
  // The request count alone is not enough: it reaches 1 while the form is still reading the list
  // back.
  ASSERT_TRUE(waitUntil([&] { return t.server.requestCount(save) == 1 && idle(); }));
  ASSERT_TRUE(waitUntil([&] { return form->uncertainNote()->isVisible(); }));
  EXPECT_EQ(form->uncertainNote()->text(),
            QStringLiteral("A resposta se perdeu, mas o lançamento foi registrado: ele está na "
                           "lista. O formulário foi limpo."));
  EXPECT_EQ(t.cash->entries(1, kindOf<Record>()).size(), stored + 1);
  // The fields are emptied because the movement is known to be stored; leaving them filled would
  // invite a second one.
  EXPECT_TRUE(form->valueField()->lineEdit()->text().isEmpty());
  EXPECT_TRUE(form->descriptionField()->textEdit()->toPlainText().isEmpty());
  EXPECT_NE(screen->formDialog(), nullptr);
  // Pressed again: the empty form is refused, nothing is sent.
  QTest::mouseClick(press, Qt::LeftButton);
  ASSERT_TRUE(waitUntil(idle));
  QCoreApplication::processEvents();
  // The refusal comes from the ordinary check of the empty value, so the cleared form needs no
  // lock of its own.
  EXPECT_EQ(form->valueField()->options().error, kValueError);
  EXPECT_EQ(t.server.requestCount(save), 1);
  EXPECT_EQ(t.cash->entries(1, kindOf<Record>()).size(), stored + 1);
  // A new movement typed: sent once, and the dialog closes as usual.
  CashMovementTest::type(form->valueField(), QStringLiteral("1000"));
  CashMovementTest::type(form->descriptionField(), QStringLiteral("Segundo reforco da noite"));
  QTest::mouseClick(press, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return screen->formDialog() == nullptr; }));
  // The total since the start of this run: the lost one and the new one. The refused press in
  // between added nothing.
  EXPECT_EQ(t.server.requestCount(save), 2);
  EXPECT_EQ(t.cash->entries(1, kindOf<Record>()).size(), stored + 2);
  // The next run opens another screen in the same fixture, so this one is removed first.
  delete screen;
}

TEST_F(CashMovementTest, ALostReplyFoundInTheListIsShownDoneAndNotStoredTwice) {
  // Each case runs for both record types, first with the seeded movements alone and then with more
  // than a page of them.
  const LostSaveCase cases[] = {
      {"one page", 0},
      {"the new one on the last page", 60},
  };
  for (const LostSaveCase& c : cases) {
    runLostSave<CashDeposit>(*this, c);
    runLostSave<CashWithdrawal>(*this, c);
  }
}

// Esc does what "cancelar" does, on both twins: from a typed form (the
// keyboard in the reason's lines) it closes with nothing sent; while a save
// runs it does nothing, and once the save is over it closes again.
template <typename Record>
void runEscapeOnForm(CashMovementTest& t) {
  SCOPED_TRACE(isWithdrawal<Record> ? "withdrawal" : "entry");
  t.server.clearRequests();
  auto* screen = t.openList<Record>();
  const qsizetype cards = screen->cards().size();
  const qsizetype stored = t.cash->entries(1, kindOf<Record>()).size();
  const QString save = resource<Record>() + u'/';

  zunaro::CashMovementRegisterView* form = t.openForm(screen);
  ASSERT_NE(form, nullptr);
  // Kept as a QPointer because the dialog is deleted during the test; a plain pointer could not
  // tell that it is gone.
  QPointer<QDialog> dialog = screen->formDialog();
  CashMovementTest::type(form->valueField(), QStringLiteral("3000"));
  CashMovementTest::type(form->descriptionField(), QStringLiteral("Troco para o caixa"));
  // The key goes to the multi-line editor itself, so the editor must let Esc through to the dialog
  // instead of swallowing it.
  QTest::keyClick(form->descriptionField()->textEdit(), Qt::Key_Escape);
  ASSERT_TRUE(CashMovementTest::closedAndGone(screen, dialog));
  EXPECT_EQ(t.server.requestCount(save), 0);
  EXPECT_EQ(t.cash->entries(1, kindOf<Record>()).size(), stored);
  EXPECT_EQ(screen->cards().size(), cards);

  // The first view went away with its dialog, so the pointer is taken anew from the second one.
  form = t.openForm(screen);
  ASSERT_NE(form, nullptr);
  dialog = screen->formDialog();
  CashMovementTest::type(form->valueField(), QStringLiteral("3000"));
  CashMovementTest::type(form->descriptionField(), QStringLiteral("Troco para o caixa"));
  // The request is held without an answer until `releaseHung`, so the save lasts as long as the
  // test needs and no timing is involved.
  t.server.setFault(QStringLiteral("POST ") + save, StandinFault::hang().once());
  zunaro::ButtonApp* press = form->buttons()->confirmButton();
  QTest::mouseClick(press, Qt::LeftButton);
  // Waits until the server holds the request; before that, the save might not have reached the
  // network.
  ASSERT_TRUE(waitUntil([&] { return t.server.hungCount() == 1; }));
  ASSERT_TRUE(press->options().isLoading);
  // Esc is tried twice, once where the focus is and once on the dialog directly, since the two
  // take different ways to the dialog's key handling.
  CashMovementTest::pressEscapeIn(dialog);
  QTest::keyClick(dialog, Qt::Key_Escape);
  QCoreApplication::processEvents();
  ASSERT_TRUE(dialog && dialog->isVisible());
  // The same dialog, not one closed and opened again.
  EXPECT_EQ(screen->formDialog(), dialog.data());
  // Answered (a gateway time-out): the form is idle and Esc closes it.
  t.server.releaseHung();
  // The form is still usable here because its dialog stayed open, as the checks above have shown.
  ASSERT_TRUE(waitUntil([&] { return !form->buttons()->confirmButton()->options().isLoading; }));
  ASSERT_TRUE(dialog && dialog->isVisible());
  CashMovementTest::pressEscapeIn(dialog);
  ASSERT_TRUE(CashMovementTest::closedAndGone(screen, dialog));
  // Counted over both forms since the start of the run: the first sent nothing, and the second
  // sent its one request without a repeat.
  EXPECT_EQ(t.server.requestCount(save), 1);
  delete screen;
}

TEST_F(CashMovementTest, EscClosesTheFormLikeCancelButNotWhileItSaves) {
  runEscapeOnForm<CashDeposit>(*this);
  runEscapeOnForm<CashWithdrawal>(*this);
}

// The form on the kit's frame: while a slow save runs the frame is busy,
// neither its save nor its "cancelar" does anything, and one record is
// sent; the saved form closes.
template <typename Record>
void runSlowSaveOnFrame(CashMovementTest& t) {
  SCOPED_TRACE(isWithdrawal<Record> ? "withdrawal" : "entry");
  t.server.clearRequests();
  auto* screen = t.openList<Record>();
  const QString save = resource<Record>() + u'/';
  zunaro::CashMovementRegisterView* form = t.openForm(screen);
  ASSERT_NE(form, nullptr);
  // The view is first taken as a plain QWidget, so that the cast checks at run time whether it
  // really is a form frame.
  auto* frame = qobject_cast<zunaro::FormFrame*>(static_cast<QWidget*>(form));
  ASSERT_NE(frame, nullptr);
  QPointer<QDialog> dialog = screen->formDialog();
  CashMovementTest::type(form->valueField(), QStringLiteral("2000"));
  CashMovementTest::type(form->descriptionField(), QStringLiteral("Moedas do banco"));
  // Long enough for the three actions below to happen while the save is still running.
  t.server.setFault(QStringLiteral("POST ") + save, StandinFault::delay(300).once());
  QTest::mouseClick(form->buttons()->confirmButton(), Qt::LeftButton);
  // Checked with no event processing in between: the frame must already be busy when the click
  // returns, or a second press in the same moment could get through.
  EXPECT_TRUE(frame->isBusy());
  // Calls the save directly, past the button. A disabled button alone would not stop this; the
  // frame has to refuse by itself.
  frame->save();
  QTest::mouseClick(form->buttons()->cancelButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  // The cancel press had its events processed and the dialog must still be there. It closes below,
  // when the delayed reply arrives.
  EXPECT_TRUE(dialog && dialog->isVisible());
  ASSERT_TRUE(CashMovementTest::closedAndGone(screen, dialog));
  EXPECT_EQ(t.server.requestCount(save), 1);
}

TEST_F(CashMovementTest, TheFrameHoldsTheFormWhileASlowSaveRuns) {
  runSlowSaveOnFrame<CashDeposit>(*this);
  runSlowSaveOnFrame<CashWithdrawal>(*this);
}

TEST_F(CashMovementTest, AReadBeforeTheNextSaveWhenTheListCouldNotBeRead) {
  std::optional<CashDeposit> saved;
  int reloads = 0;
  zunaro::CashMovementFormHooks<CashDeposit> hooks;
  hooks.onSave = [&](const CashDeposit& record) { saved = record; };
  // Counts how often the form asks the screen to read its list again; there is no screen in this
  // test.
  hooks.reloadList = [&] { ++reloads; };
  zunaro::CashDepositRegisterWidgetProvider form(&api(), feedback, hooks);
  form.value().controller.setText(money(20));
  form.description().controller.setText(QStringLiteral("Reforço do caixa da noite"));
  const QString list = QStringLiteral("POST cash-deposit/list");
  // Unlike the fault that applies the request first, this one loses the request itself, so the
  // entry is absent from the list when it can finally be read.
  server.setFault(QStringLiteral("POST cash-deposit/"), StandinFault::drop().once());
  // The look before sending passes; the reads after the lost reply fail.
  server.setFault(list, StandinFault::error(500, QJsonObject{{"message", "fora"}}).after(1));
  // Three steps in one call: the first read of the list succeeds, the POST is dropped, and the
  // read back gets the 500. The form then knows neither that the entry was stored nor that it was
  // not.
  drive(form.save());
  EXPECT_TRUE(form.mayHaveBeenRecorded());
  EXPECT_TRUE(form.mustReload());
  EXPECT_EQ(reloads, 1);
  // The list still unread: a press reads it instead of sending.
  drive(form.save());
  // The list still answers 500, so the form remains in doubt and the number of POSTs stays at 1.
  EXPECT_TRUE(form.mustReload());
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-deposit/")), 1);
  server.clearFault(list);
  // This press spends itself on the read, which now succeeds. It clears the need to reload without
  // sending, so the user sees the list before deciding to send again.
  drive(form.save());
  EXPECT_FALSE(form.mustReload());
  EXPECT_FALSE(form.wasRecorded());
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-deposit/")), 1);
  // Read, and the entry is not there: the next press sends.
  drive(form.save());
  // The first POST was dropped by the fault and the second is the deliberate retry, so the total
  // is 2.
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-deposit/")), 2);
  // Filled by the save hook, which shows that the retry ended as an ordinary save.
  EXPECT_TRUE(saved.has_value());
}

TEST_F(CashMovementTest, ASaveWithoutARecordReloadsTheListWithoutABlankCard) {
  auto* screen = openList<CashWithdrawal>();
  const qsizetype before = screen->cards().size();
  zunaro::CashMovementRegisterView* form = openForm(screen);
  ASSERT_NE(form, nullptr);
  type(form->valueField(), QStringLiteral("500"));
  type(form->descriptionField(), QStringLiteral("Compra de guardanapos"));
  // A reply that reports success but carries null in place of the record, so there is nothing from
  // which to build a card.
  server.setFault(QStringLiteral("POST cash-withdrawal/"),
                  StandinFault::error(
                      200, QJsonObject{{"code", 201}, {"message", "Salvo"}, {"data", QJsonValue()}})
                      .once());
  QTest::mouseClick(form->buttons()->confirmButton(), Qt::LeftButton);
  // The three reads are the opening, the look before sending and the reload that stands in for the
  // missing record.
  ASSERT_TRUE(waitUntil([&] {
    return screen->formDialog() == nullptr &&
           server.requestCount(QStringLiteral("cash-withdrawal/list")) == 3 &&
           !screen->provider().isLoading();
  }));
  QCoreApplication::processEvents();
  // The fault answers instead of the server's own handling, so nothing was stored and the number
  // of cards stays the same.
  EXPECT_EQ(screen->cards().size(), before);
  // A card made from the null data would have no id of its own; a positive id on each card rules
  // that out.
  for (const zunaro::CashMovementCard* card : screen->cards()) EXPECT_GT(card->facts().id, 0);
}

TEST_F(CashMovementTest, ARefusedSaveKeepsTheFormAndShowsTheErrors) {
  struct Case {
    const char* name;
    StandinFault fault;
    QString shown;  // the alert's message or the list's first error
  };
  // In the first case the entry in the error list must win over the general message "Dados
  // inválidos". In the second there is no body to quote.
  const Case cases[] = {
      {"validation errors",
       StandinFault::error(
           422,
           QJsonObject{{"code", 422},
                       {"message", "Dados inválidos"},
                       {"data", QJsonObject{{"errors", QJsonArray{"O motivo é obrigatório"}}}}}),
       QStringLiteral("O motivo é obrigatório")},
      {"a refusal without a body", StandinFault::error(400, QByteArray(), "application/json"),
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The feedback object is shared by the cases, and the count of alerts below must cover this
    // case alone.
    feedback->errorAlerts.clear();
    zunaro::CashMovementFormHooks<CashDeposit> hooks;
    bool closed = false;
    hooks.onSave = [&](const CashDeposit&) { closed = true; };
    zunaro::CashDepositRegisterWidgetProvider form(&api(), feedback, hooks);
    form.value().controller.setText(money(15));
    form.description().controller.setText(QStringLiteral("Troco para o caixa"));
    server.setFault(QStringLiteral("POST cash-deposit/"), c.fault.once());
    drive(form.save());
    EXPECT_FALSE(closed);
    EXPECT_FALSE(form.isLoading());
    // The typed value stays in the field, so the user can correct the form without typing it
    // again.
    EXPECT_EQ(form.value().controller.text(), money(15));
    ASSERT_EQ(feedback->errorAlerts.size(), 1u);
    const zunaro::Json& shown = feedback->errorAlerts.front();
    if (c.shown.isEmpty()) {
      // Nothing of its own: the error list says its generic failure text.
      EXPECT_TRUE(shown.is_object() && shown.as_object().empty());
    } else {
      // The path `data`, then `errors`, then the first item is where the alert looks for its text,
      // so the server's reply must reach it with that structure intact.
      EXPECT_EQ(zunaro::Convert::textForm(shown.at("data").at("errors").as_array().front()),
                c.shown);
    }
  }
}

// ---------------------------------------------------------------- the list

TEST_F(CashMovementTest, ADeleteRefusedOrThrownPutsTheCardBack) {
  auto* screen = openList<CashDeposit>();
  // The test works on the second card; this guards the `at(1)` calls below.
  ASSERT_GE(screen->cards().size(), 2);
  // A copy and not a reference: the row leaves the list during the delete, and its id and value
  // are still needed afterwards.
  const CashDeposit second = screen->provider().items().at(1);
  // Refused: back in its place, with the server's message.
  server.setFault(QStringLiteral("DELETE cash-deposit/{id}"),
                  StandinFault::error(
                      409, QJsonObject{{"code", 409}, {"message", "Lançamento de caixa fechado"}})
                      .once());
  // Queued before the click, so that the question about deleting finds its answer ready.
  feedback->alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  // The bin is drawn by the card and is no widget of its own, so the click is sent to the card at
  // the middle of the bin's rectangle.
  QTest::mouseClick(screen->cards().at(1), Qt::LeftButton, {},
                    screen->cards().at(1)->deleteRect().center());
  ASSERT_TRUE(waitUntil([&] { return !feedback->toasts.empty(); }));
  EXPECT_EQ(feedback->alerts.back().message,
            QStringLiteral("Deseja realmente excluir esse lançamento no valor de ") +
                money(second.value) + QStringLiteral("? Não será possível reverter."));
  EXPECT_EQ(feedback->toasts.back().message,
            QStringLiteral("Não foi possível excluir.\nLançamento de caixa fechado"));
  ASSERT_GE(screen->provider().items().size(), 2);
  // Checks the position as well as the presence: the row must be back at index 1 and not at the
  // end.
  EXPECT_EQ(screen->provider().items().at(1).id, second.id);
  // Thrown (no client): back as well.
  zunaro::CashDepositListScreenProvider orphan(nullptr, feedback);
  // This provider has a null client, so the delete fails without a reply from a server. It holds
  // one row, at index 0, which is the position passed on below.
  orphan.addItems({second});
  // The name says withdrawal, but the method is shared: here it deletes a cash-in entry.
  drive(orphan._deleteCashWithdrawal(second, 0));
  ASSERT_EQ(orphan.items().size(), 1);
  EXPECT_EQ(orphan.items().front().id, second.id);
  // Accepted: gone for good.
  feedback->toasts.clear();
  feedback->alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  // Lets the cards be rebuilt after the row was put back; the card pointers from before the first
  // delete may be out of date.
  QCoreApplication::processEvents();
  QTest::mouseClick(screen->cards().at(1), Qt::LeftButton, {},
                    screen->cards().at(1)->deleteRect().center());
  ASSERT_TRUE(waitUntil([&] { return !feedback->toasts.empty(); }));
  EXPECT_EQ(feedback->toasts.back().message, QStringLiteral("Registro excluido com sucesso!"));
  for (const CashDeposit& row : screen->provider().items()) EXPECT_NE(row.id, second.id);
  // The server's list is checked too, since a row missing from the screen alone would not prove
  // the delete.
  for (const QJsonValue& row : cash->entries(1, StandinCash::Kind::Deposit)) {
    EXPECT_NE(row.toObject().value("id").toInteger(), second.id);
  }
}

TEST_F(CashMovementTest, OnlyTheCardsBinAsksToDeleteByClickOrKey) {
  auto* screen = openList<CashDeposit>();
  ASSERT_GE(screen->cards().size(), 1);
  zunaro::CashMovementCard* card = screen->cards().first();
  const QRect bin = card->deleteRect();
  // The number on the server before any press; the last check compares with it.
  const auto stored = cash->entries(1, StandinCash::Kind::Deposit).size();
  ASSERT_TRUE(card->rect().contains(bin));
  // The bin is the card's one target for clicks and keys, and its name doubles as the tool tip.
  EXPECT_EQ(card->targets().size(), 1);
  EXPECT_EQ(card->targets().first().name, QStringLiteral("Excluir"));
  EXPECT_EQ(card->targets().first().toolTip, QStringLiteral("Excluir"));
  struct Press {
    const char* name;
    std::function<void()> press;
    bool asks;
  };
  // The lambdas hold the card and its bin by reference. That works because the questions raised
  // here are not confirmed, so the card lives through the whole table. The points given for the
  // amount and the reason must lie outside the bin.
  const Press presses[] = {
      {"a click on the bin", [&] { QTest::mouseClick(card, Qt::LeftButton, {}, bin.center()); },
       true},
      {"a click on the amount",
       [&] { QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(90, 40)); }, false},
      {"a click on the reason",
       [&] { QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 90)); }, false},
      {"Space on the card Tab reached",
       [&] {
         // Puts the focus on the target as Tab would, so that the key press has something to act
         // on.
         card->focusTarget(0, Qt::TabFocusReason);
         QTest::keyClick(card, Qt::Key_Space);
       },
       true},
      {"Enter on the card Tab reached",
       [&] {
         card->focusTarget(0, Qt::TabFocusReason);
         QTest::keyClick(card, Qt::Key_Return);
       },
       true},
  };
  for (const Press& p : presses) {
    // Measured for each press, because earlier presses have already added their alerts to the same
    // list.
    const size_t before = feedback->alerts.size();
    // Dismissed: nothing is deleted.
    p.press();
    QCoreApplication::processEvents();
    // Exactly one question for a press on the bin and none elsewhere; a press that asked twice
    // would fail as well.
    EXPECT_EQ(feedback->alerts.size(), before + (p.asks ? 1 : 0)) << p.name;
  }
  EXPECT_EQ(cash->entries(1, StandinCash::Kind::Deposit).size(), stored);
}

TEST_F(CashMovementTest, AnyFailedPageShowsTheErrorPageAndItsRetryAppends) {
  // Sixty on top of the seeded ones is more than a page of 45, so there is a second page to fail.
  cash->generateEntries(1, StandinCash::Kind::Withdrawal, 60);
  const int total = int(cash->entries(1, StandinCash::Kind::Withdrawal).size());
  auto* screen = openList<CashWithdrawal>();
  // One full page, although the server has more. The fault set below therefore hits the second
  // page and not the first.
  ASSERT_EQ(screen->cards().size(), 45);
  server.setFault(QStringLiteral("POST cash-withdrawal/list"),
                  StandinFault::error(500, QJsonObject{{"message", "Falha interna"}}).once());
  screen->provider().loadMore();
  ASSERT_TRUE(waitUntil([&] { return screen->provider().hasError(); }));
  QCoreApplication::processEvents();
  // The error page takes the place of the list even though 45 rows are already loaded.
  EXPECT_EQ(screen->views()->currentWidget(), static_cast<QWidget*>(screen->errorPage()));
  EXPECT_EQ(feedback->errorAlerts.size(), 1u);
  QAbstractButton* retry = screen->errorPage()->findChild<QAbstractButton*>();
  ASSERT_NE(retry, nullptr);
  QTest::mouseClick(retry, Qt::LeftButton);
  // The rows of the first page are kept and the rest are added, which brings the cards to the
  // server's total.
  ASSERT_TRUE(waitUntil([&] { return screen->cards().size() == total; }));
  // The retry asks for page 2, the page that failed. Starting again at page 1 would load rows that
  // are already there.
  EXPECT_EQ(lastBody(QStringLiteral("cash-withdrawal/list")),
            (QJsonObject{{"page", 2}, {"per_page", 45}}));
}

TEST_F(CashMovementTest, AUserWithoutTheTillsPermissionGetsTheErrorPage) {
  // Signs in before the screen opens, because the list is requested as soon as it does.
  signIn("garcom@zunaro.test", "Garcom123");
  auto* screen = openList<CashDeposit>();
  EXPECT_TRUE(screen->provider().hasError());
  EXPECT_TRUE(screen->provider().items().isEmpty());
  EXPECT_EQ(screen->views()->currentWidget(), static_cast<QWidget*>(screen->errorPage()));
}

// ---------------------------------------------------------------- the fund

zunaro::CashFundPopupDeps fundDeps(CashMovementTest& t) {
  zunaro::CashFundPopupDeps made;
  made.api = &t.api();
  made.feedback = t.feedback;
  // A fixed time, 4 March 2026 at 09:15, so that the "loaded at" text can be compared in full.
  made.clock = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 15)); };
  return made;
}

TEST_F(CashMovementTest, TheFundPopupRetriesAfterAFailureAndShowsTheBalance) {
  cash->setFund(1, 1234.5, false);
  server.setFault(QStringLiteral("GET cash-flow/fund"),
                  StandinFault::error(500, QJsonObject{{"message", "Falha interna"}}).once());
  QPointer<zunaro::KitDialog> dialog =
      zunaro::CashFlowBalanceWidget::open(window.get(), fundDeps(*this));
  auto* popup = dialog->findChild<zunaro::CashFlowBalanceWidget*>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !popup->provider().isLoading(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(popup->views()->currentWidget(), static_cast<QWidget*>(popup->errorPage()));
  EXPECT_EQ(feedback->errorAlerts.size(), 1u);
  // The shown time has no seconds: a read at 09:15:40 is shown as 09:15 and parsed back as
  // 09:15:00. The minute of slack keeps that from falling before the start.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
  QAbstractButton* retry = popup->errorPage()->findChild<QAbstractButton*>();
  ASSERT_NE(retry, nullptr);
  QTest::mouseClick(retry, Qt::LeftButton);
  // Waits for the view itself and not for the loading flag, because the labels read below belong
  // to the balance view.
  ASSERT_TRUE(waitUntil([&] { return popup->views()->currentWidget() == popup->balanceView(); }));
  EXPECT_EQ(popup->valueLabel()->text(), money(1234.5));
  EXPECT_EQ(popup->loadedLabel()->text(), QStringLiteral("Dados carregados em: 04/03/2026 09:15"));
  // No time of change: the moment it was read.
  const QString updated = popup->updatedLabel()->text();
  const QString prefix = QStringLiteral("Última alteração: ");
  ASSERT_TRUE(updated.startsWith(prefix)) << updated.toStdString();
  // Parsed back from the label, since the moment of reading comes from the real clock and cannot
  // be written here in advance.
  const QDateTime shown =
      QDateTime::fromString(updated.mid(prefix.size()), QStringLiteral("dd/MM/yyyy HH:mm"));
  EXPECT_GE(shown, before);
  EXPECT_LE(shown, QDateTime::currentDateTime());
  picture(*dialog, QStringLiteral("fund_popup"));
}

// In every state a press outside leaves the popup open, while its close
// button and Esc close it, with nothing more asked of the server.
TEST_F(CashMovementTest, TheFundPopupClosesInEveryStateByItsButtonOrEsc) {
  enum class State { Loading, Failed, Shown };
  struct Case {
    const char* name;
    // The state the popup must have reached before it is closed; it also chooses the fault set for
    // the request.
    State state;
    bool byEscape;
  };
  const Case cases[] = {
      {"while loading, by Esc", State::Loading, true},
      {"while loading, by its button", State::Loading, false},
      {"on the error page, by Esc", State::Failed, true},
      {"on the error page, by its button", State::Failed, false},
      {"with the balance, by Esc", State::Shown, true},
  };
  cash->setFund(1, 80.0, false);
  const QString fund = QStringLiteral("cash-flow/fund");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fault has to be set before the popup opens, as opening it sends the request. `Shown`
    // sets none and gets the normal reply.
    if (c.state == State::Loading) {
      server.setFault(QStringLiteral("GET ") + fund, StandinFault::hang().once());
    } else if (c.state == State::Failed) {
      server.setFault(QStringLiteral("GET ") + fund,
                      StandinFault::error(503, QByteArray("fora"), "text/plain").once());
    }
    QPointer<zunaro::KitDialog> dialog =
        zunaro::CashFlowBalanceWidget::open(window.get(), fundDeps(*this));
    auto* popup = dialog->findChild<zunaro::CashFlowBalanceWidget*>();
    ASSERT_NE(popup, nullptr);
    switch (c.state) {
      case State::Loading:
        // Waits until the server holds the request, so that the popup is truly closed in the
        // middle of loading.
        ASSERT_TRUE(waitUntil([&] { return server.hungCount() == 1; }));
        EXPECT_TRUE(popup->provider().isLoading());
        break;
      case State::Failed:
        ASSERT_TRUE(waitUntil([&] { return popup->provider().hasError(); }));
        break;
      case State::Shown:
        ASSERT_TRUE(
            waitUntil([&] { return popup->views()->currentWidget() == popup->balanceView(); }));
        EXPECT_EQ(popup->valueLabel()->text(), money(80));
        break;
    }
    QCoreApplication::processEvents();
    // A point close to the dialog's top left corner, which lies outside the popup's panel. The
    // press must change nothing.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog && dialog->isVisible());
    ASSERT_TRUE(popup->closeButton()->isVisible());
    // Stays at one request for the whole case: neither the press outside nor the closing may ask
    // for the fund again.
    const int asked = server.requestCount(fund);
    EXPECT_EQ(asked, 1);
    if (c.byEscape) {
      pressEscapeIn(dialog);
    } else {
      QTest::mouseClick(popup->closeButton(), Qt::LeftButton);
    }
    // The dialog may be deleted as well as hidden, and the QPointer covers both outcomes.
    EXPECT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
    EXPECT_EQ(server.requestCount(fund), asked);
    // Frees the held request, because the next loading case waits for exactly one. Clearing the
    // recorded requests afterwards lets the next case expect 1 again.
    server.releaseHung();
    server.clearRequests();
  }
}

// ---------------------------------------------------------------- the stand-in

TEST_F(CashMovementTest, TheCloseExpectsTheFundWithSalesEntriesAndWithdrawals) {
  // The shift starts at 100. With 20 put in and 5.50 taken out, the close must expect 114.50; no
  // sales are made here.
  cash->openShift(1, 100.0);
  cash->addEntry(1, StandinCash::Kind::Deposit, 20.0, QStringLiteral("Reforço de caixa"));
  cash->addEntry(1, StandinCash::Kind::Withdrawal, 5.5, QStringLiteral("Compra de gelo"));
  // 110 is the counted amount. Against the expected 114.50 the difference is -4.50, so the sign is
  // negative when money is missing.
  const zunaro::ApiReply<zunaro::Json> closed =
      drive(zunaro::CashRegisterService::close(api(), 110.0, QString()));
  // Asserted before the value is read, with the server's message printed if the close was refused.
  ASSERT_TRUE(closed.ok()) << closed.message().toStdString();
  EXPECT_DOUBLE_EQ(closed.value().at("expected_amount").to_number<double>(), 114.5);
  EXPECT_DOUBLE_EQ(closed.value().at("difference").to_number<double>(), -4.5);
  // None open now: refused.
  const zunaro::ApiReply<zunaro::Json> again =
      drive(zunaro::CashRegisterService::close(api(), 110.0, QString()));
  ASSERT_FALSE(again.ok());
  // An error without a code reads as 0 and fails the comparison, where reading an empty optional
  // directly would not be allowed.
  EXPECT_EQ(again.error().code.value_or(0), 422);
}

}  // namespace
}  // namespace cash_test
