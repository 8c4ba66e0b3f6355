// The kit's own dialogs end in the kit's one cancel/confirm pair: the alert
// and the time picker paint the pair's colours and their buttons still do
// what they did.
#include "kit2_fixture.h"
#include "support/kit_pair.h"
#include "support/test_support.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/alert_dialog.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/time_picker_button_icon.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace zunaro;
using testing_support::isKitPair;
using testing_support::waitUntil;

namespace pair_dialogs {

// One alert to open, the button to click in it, and how it should report its closing.
struct AlertCase {
  const char* name;
  const char* cancelText;  // empty: no cancel
  bool destructive;
  const char* pressed;  // the button clicked
  // The alert's own record of which button closed it, checked apart from the QDialog result code
  // below.
  AlertDialog::Closed closed;
  int result;
};

class AlertPair : public testing::TestWithParam<AlertCase> {};

// Opens the alert, checks its buttons' texts and colours, clicks the one named in the row and
// reads how the alert closed.
TEST_P(AlertPair, PaintsThePairAndEachButtonClosesAsBefore) {
  const AlertCase& c = GetParam();
  kit2::KitScope kit;
  kit.signInWithBrand(QStringLiteral("FF1E487B"), QStringLiteral("FFD9A21B"));
  QWidget& window = kit.window();
  window.resize(1100, 700);
  AlertDialog::Content content;
  content.title = QStringLiteral("Atenção");
  content.message = QStringLiteral("Deseja realmente excluir o cupom PROMO10?");
  content.confirmText = QStringLiteral("Excluir");
  content.cancelText = QString::fromUtf8(c.cancelText);
  content.destructive = c.destructive;
  // Tracks the alert without owning it. The alert has to survive its closing, as closedBy() and
  // result() are read afterwards, and the test then deletes it.
  QPointer<AlertDialog> alert = new AlertDialog(content, &window);
  // open() returns at once, where exec() would block until the alert closed and the clicks below
  // would never run.
  alert->open();
  ASSERT_TRUE(waitUntil([&] { return alert->isVisible(); }));

  // The buttons are found by object name, so renaming them in the dialog breaks this lookup.
  auto* cancel = alert->findChild<QAbstractButton*>(QStringLiteral("cancel"));
  auto* confirm = alert->findChild<QAbstractButton*>(QStringLiteral("confirm"));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->text(), QStringLiteral("Excluir"));
  // An empty cancel text must leave the cancel button out altogether, not show one without a
  // caption.
  if (*c.cancelText != '\0') {
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QString::fromUtf8(c.cancelText));
    EXPECT_TRUE(isKitPair(cancel, confirm));
  } else {
    EXPECT_EQ(cancel, nullptr);
    // With a single button there is no pair to compare, so its fill is held against the confirm
    // fill of a reference pair.
    const auto fills = testing_support::referencePairFills();
    EXPECT_TRUE(
        testing_support::nearColour(testing_support::paintedButton(confirm).fill, fills.confirm))
        << testing_support::paintedButton(confirm).fill.name().toStdString();
  }
  // Pictures are written only when this variable names a folder, one for each window size, such as
  // alert_pair_NoticeOnly_800.png. The test result doesn't depend on whether they are saved.
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    for (const QSize size : {QSize(800, 600), QSize(1100, 700), QSize(1366, 768)}) {
      window.resize(size);
      QCoreApplication::processEvents();
      alert->grab().save(
          out +
          QStringLiteral("/alert_pair_%1_%2.png").arg(QLatin1String(c.name)).arg(size.width()));
    }
  }

  auto* pressed = alert->findChild<QAbstractButton*>(QString::fromLatin1(c.pressed));
  ASSERT_NE(pressed, nullptr);
  QTest::mouseClick(pressed, Qt::LeftButton, {}, pressed->rect().center());
  // Closing may take a moment, so the test waits up to two seconds for the alert to hide before it
  // reads the outcome.
  ASSERT_TRUE(waitUntil([&] { return !alert->isVisible(); }, 2000));
  EXPECT_EQ(alert->closedBy(), c.closed);
  EXPECT_EQ(alert->result(), c.result);
  delete alert;
}

// DeletionConfirmed is the one destructive row: a mouse click on its confirm must still accept.
// NoticeOnly has no cancel text and so takes the single-button branch.
INSTANTIATE_TEST_SUITE_P(
    Kit, AlertPair,
    testing::Values(AlertCase{"QuestionConfirmed", "Cancelar", false, "confirm",
                              AlertDialog::Closed::Confirm, QDialog::Accepted},
                    AlertCase{"QuestionCancelled", "Cancelar", false, "cancel",
                              AlertDialog::Closed::Cancel, QDialog::Rejected},
                    AlertCase{"DeletionConfirmed", "Cancelar", true, "confirm",
                              AlertDialog::Closed::Confirm, QDialog::Accepted},
                    AlertCase{"OwnCancelCaption", "Sair sem salvar", false, "cancel",
                              AlertDialog::Closed::Cancel, QDialog::Rejected},
                    AlertCase{"NoticeOnly", "", false, "confirm", AlertDialog::Closed::Confirm,
                              QDialog::Accepted}),
    [](const testing::TestParamInfo<AlertCase>& info) { return std::string(info.param.name); });

// An alert already open follows a change of the company's colours.
TEST(AlertPairLook, FollowsTheBrandWhileOpen) {
  kit2::KitScope kit;
  kit.signInWithBrand(QStringLiteral("FF1E487B"), QStringLiteral("FFD9A21B"));
  QWidget& window = kit.window();
  AlertDialog::Content content;
  content.title = QStringLiteral("Atenção");
  content.message = QStringLiteral("Sair sem salvar?");
  content.confirmText = QStringLiteral("Sair");
  content.cancelText = QStringLiteral("Cancelar");
  auto* alert = new AlertDialog(content, &window);
  alert->open();
  ASSERT_TRUE(waitUntil([&] { return alert->isVisible(); }));
  // The second sign-in happens while the alert is on screen. The new tertiary colour, 6A1B9A, must
  // show up as the cancel's fill without the alert being built again.
  kit.signInWithBrand(QStringLiteral("FF2E7D32"), QStringLiteral("FF6A1B9A"));
  auto* cancel = alert->findChild<QAbstractButton*>(QStringLiteral("cancel"));
  auto* confirm = alert->findChild<QAbstractButton*>(QStringLiteral("confirm"));
  EXPECT_TRUE(isKitPair(cancel, confirm));
  EXPECT_TRUE(testing_support::nearColour(testing_support::paintedButton(cancel).fill,
                                          QColor::fromRgb(0x6A1B9A)))
      << testing_support::paintedButton(cancel).fill.name().toStdString();
  alert->reject();
  // Deleting the alert here also takes it off its parent's list of children, so the window won't
  // delete it a second time.
  delete alert;
}

// New options for one button of the pair (a caption that follows a count,
// the loading dots) keep it as wide as the other, at most the pair's width.
TEST(AlertButtonsWidth, NewOptionsKeepThePairsWidth) {
  kit2::KitScope kit;
  AlertButtons buttons({.confirmText = QStringLiteral("Enviar"), .onConfirm = [] {}});
  // 900 leaves ample room for two buttons, so the 200 measured below is the pair's cap and not a
  // lack of space.
  buttons.resize(900, 90);
  buttons.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&buttons));
  EXPECT_EQ(buttons.confirmButton()->width(), 200);
  // Works on a copy of the current options, so the caption changes while the other settings go
  // back as they were.
  ButtonApp::Options send = buttons.confirmButton()->options();
  send.text = QStringLiteral("Enviar (3)");
  buttons.confirmButton()->setOptions(send);
  buttons.cancelButton()->setLoading(true);
  // The dots are awaited, so the widths are measured with the loading state really showing.
  ASSERT_TRUE(waitUntil([&] { return buttons.cancelButton()->dots() != nullptr; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(buttons.confirmButton()->width(), 200);
  EXPECT_EQ(buttons.cancelButton()->width(), 200);
  // A fixed width given and taken back again is undone.
  send.width = 260;
  buttons.confirmButton()->setOptions(send);
  EXPECT_EQ(buttons.confirmButton()->maximumWidth(), 260);
  // An empty width must lift the limit of 260 again; QWIDGETSIZE_MAX is Qt's value for no maximum.
  send.width.reset();
  buttons.confirmButton()->setOptions(send);
  EXPECT_EQ(buttons.confirmButton()->maximumWidth(), QWIDGETSIZE_MAX);
}

// A destructive pair never answers Enter with its confirm: it opens on
// cancel, where Enter cancels, Enter in a field of its dialog confirms
// nothing either, and neither does Enter on the confirm button reached
// with Tab, which Space presses.
struct DestructiveCase {
  const char* name;
  bool withField;
  int cancels;  // after Enter in the field, or on the focus it opened with
  // False unless a row sets it, so the first two rows can leave it out.
  bool tabToConfirm{false};
};

class DestructivePair : public testing::TestWithParam<DestructiveCase> {};

// Presses Enter from three places, the cancel button, a text field and the confirm button, and
// counts which callbacks run.
TEST_P(DestructivePair, EnterNeverConfirms) {
  const DestructiveCase& c = GetParam();
  kit2::KitScope kit;
  QWidget& window = kit.window();
  // Becomes null if the dialog is deleted on closing, so the checks and the clean-up at the end
  // can test it first.
  QPointer<KitDialog> dialog = new KitDialog(&window);
  auto* column = new QVBoxLayout(dialog->card());
  QLineEdit* field = nullptr;
  if (c.withField) {
    field = new QLineEdit(dialog->card());
    column->addWidget(field);
  }
  int confirms = 0;
  int cancels = 0;
  AlertButtons::Options pair;
  pair.confirmText = QStringLiteral("Excluir");
  // Confirming just counts and leaves the dialog open, while cancelling also closes it. A wrong
  // confirm therefore shows in the counter.
  pair.onConfirm = [&] { ++confirms; };
  pair.onCancel = [&] {
    ++cancels;
    dialog->reject();
  };
  pair.destructive = true;
  auto* buttons = new AlertButtons(std::move(pair), dialog->card());
  column->addWidget(buttons);
  dialog->open();
  ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
  dialog->activateWindow();
  // Key events go to the focused widget, and there is none until the window is active, so the test
  // waits for focus to land inside this dialog.
  ASSERT_TRUE(waitUntil([&] {
    return QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog;
  }));
  // Holds with a field too, although the field was added to the layout before the buttons.
  EXPECT_EQ(QApplication::focusWidget(), buttons->cancelButton())
      << QApplication::focusWidget()->metaObject()->className();
  if (field) {
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, QStringLiteral("segredo"));
  }
  if (c.tabToConfirm) {
    // Tab has to lead from cancel straight to confirm, otherwise Enter would be tried on the wrong
    // widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), buttons->confirmButton());
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(confirms, 0);
  // On the cancel button Enter cancels once; in the field or on confirm it does nothing, so the
  // count stays 0.
  EXPECT_EQ(cancels, c.cancels);
  if (c.tabToConfirm) {
    EXPECT_TRUE(dialog && dialog->isVisible());
    // Space must still press the button, so confirming by keyboard remains possible; the counter
    // goes from 0 to 1.
    QTest::keyClick(buttons->confirmButton(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(confirms, 1);
  }
  if (dialog) dialog->reject();
  delete dialog;
}

// The third row has no field and sets tabToConfirm, so it starts on cancel like the first and
// moves on before pressing Enter.
INSTANTIATE_TEST_SUITE_P(Kit, DestructivePair,
                         testing::Values(DestructiveCase{"WithoutAField", false, 1},
                                         DestructiveCase{"WithAField", true, 0},
                                         DestructiveCase{"OnTheConfirmButton", false, 0, true}),
                         [](const testing::TestParamInfo<DestructiveCase>& info) {
                           return std::string(info.param.name);
                         });

// The time picker's cancel and OK are the pair; OK stays the button Enter
// presses.
TEST(TimePickerPair, CancelAndOkAreThePair) {
  kit2::KitScope kit;
  kit.signInWithBrand(QStringLiteral("FF1E487B"), QStringLiteral("FFD9A21B"));
  QWidget& window = kit.window();
  std::vector<QTime> chosen;
  auto* icon = new TimePickerButtonIcon(
      {.initialTime = QTime(18, 30), .onTimeSelected = [&](QTime t) { chosen.push_back(t); }},
      &window);
  icon->show();
  // The click opens the picker, which is then fetched from the icon and must exist already at that
  // point.
  icon->triggerClick();
  QPointer<TimePickerDialog> picker = icon->picker();
  ASSERT_TRUE(picker);
  ASSERT_TRUE(waitUntil([&] { return picker->isVisible(); }));
  EXPECT_EQ(picker->cancelButton()->text(), QStringLiteral("Cancelar"));
  EXPECT_EQ(picker->okButton()->text(), QStringLiteral("OK"));
  EXPECT_TRUE(isKitPair(picker->cancelButton(), picker->okButton()));
  QTest::mouseClick(picker->okButton(), Qt::LeftButton, {}, picker->okButton()->rect().center());
  // Nothing was changed in the picker, so OK must report the initial 18:30, and exactly once.
  EXPECT_EQ(chosen, std::vector<QTime>{QTime(18, 30)});
}

}  // namespace pair_dialogs
