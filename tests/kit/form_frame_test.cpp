/*
 * Exercises the frame that surrounds a form: its save and cancel buttons, busy state, error bar,
 * unsaved changes question, dialog shell, scrolling to refused fields and Tab order. Each frame is
 * built from options whose callbacks count presses, so a dropped press shows as an unchanged
 * number. A click and a direct save() lead to the same onSave callback, and the busy state must
 * stop both. Tests that need focus or a scroll position wait for a real window before they act.
 */
#include "routes/route_page.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zunaro;
using testing_support::drive;
using testing_support::FakeFeedback;

// Without a localization the texts are their keys: the frame's own keys are
// checked.
namespace {

// Counts the calls that got through the frame, not the clicks that were sent.
struct FramePresses {
  int saves{0};
  int cancels{0};
};

// The callbacks hold a reference to `presses`, so the counter has to be declared before the frame
// and outlive it.
FormFrameOptions counted(FormButtons buttons, FramePresses& presses) {
  FormFrameOptions options;
  options.buttons = buttons;
  options.onSave = [&presses] { ++presses.saves; };
  options.onCancel = [&presses] { ++presses.cancels; };
  return options;
}

}  // namespace

TEST(FormFrame, PairSavesAndCancelsAndIsDeadWhileBusy) {
  FramePresses presses;
  FormFrame frame(counted(FormButtons::alert, presses));
  frame.body()->addWidget(new QLabel(QStringLiteral("field")));
  // Sizing and showing the frame lays it out, which the comparison of the buttons' positions
  // relies on.
  frame.resize(400, 300);
  frame.show();
  ASSERT_NE(frame.saveButton(), nullptr);
  ASSERT_NE(frame.cancelButton(), nullptr);
  EXPECT_EQ(frame.saveButton()->text(), QStringLiteral("salvar"));
  EXPECT_EQ(frame.cancelButton()->text(), QStringLiteral("cancelar"));
  // The pair sits under the body, cancel on the left.
  EXPECT_LT(frame.cancelButton()->x(), frame.saveButton()->x());

  QTest::mouseClick(frame.saveButton(), Qt::LeftButton);
  QTest::mouseClick(frame.cancelButton(), Qt::LeftButton);
  EXPECT_EQ(presses.saves, 1);
  EXPECT_EQ(presses.cancels, 1);

  // Busy disables both buttons and puts dots on each. Since save() does not pass through a button,
  // disabling alone would not stop it, so the frame must check the state itself.
  frame.setBusy(true);
  EXPECT_FALSE(frame.saveButton()->isEnabled());
  EXPECT_FALSE(frame.cancelButton()->isEnabled());
  EXPECT_NE(frame.saveButton()->dots(), nullptr);
  EXPECT_NE(frame.cancelButton()->dots(), nullptr);
  frame.save();  // the Enter key's way in
  QTest::mouseClick(frame.saveButton(), Qt::LeftButton);
  QTest::mouseClick(frame.cancelButton(), Qt::LeftButton);
  // Both counts still stand at 1 from the clicks made before the frame was busy.
  EXPECT_EQ(presses.saves, 1);
  EXPECT_EQ(presses.cancels, 1);

  frame.setBusy(false);
  EXPECT_TRUE(frame.saveButton()->isEnabled());
  // Leaving the busy state must also remove the dots and keep the caption, so the same button can
  // be used again.
  EXPECT_EQ(frame.saveButton()->dots(), nullptr);
  EXPECT_EQ(frame.saveButton()->text(), QStringLiteral("salvar"));
}

// The lone save: busy always drops presses; it shows the loading dots unless
// the editor keeps its caption (then it is greyed).
struct SaveBusyCase {
  // `showsDots` is the expected look and `busyDots` the option that asks for it.
  const char* name;
  bool busyDots;
  bool showsDots;
};

// Runs the lone save once for each look. What a press does is the same in both; only the
// appearance while busy differs.
class FormFrameSaveBusy : public testing::TestWithParam<SaveBusyCase> {};

TEST_P(FormFrameSaveBusy, GreysAndShowsItsCaption) {
  FramePresses presses;
  FormFrameOptions options = counted(FormButtons::save, presses);
  options.busyDots = GetParam().busyDots;
  FormFrame frame(options);
  frame.show();
  ASSERT_NE(frame.saveButton(), nullptr);
  // The lone save has no partner, so code that handles either kind of frame must expect a null
  // cancel button.
  EXPECT_EQ(frame.cancelButton(), nullptr);

  frame.setBusy(true);
  EXPECT_FALSE(frame.saveButton()->isEnabled());
  EXPECT_EQ(frame.saveButton()->dots() != nullptr, GetParam().showsDots);
  // Exactly one of the two signs of being busy is used: dots without grey, or grey without dots.
  EXPECT_EQ(frame.saveButton()->isGrey(), !GetParam().showsDots);
  // The caption stays set even where the dots are shown, so nothing has to be restored afterwards.
  EXPECT_EQ(frame.saveButton()->text(), QStringLiteral("salvar"));
  QTest::mouseClick(frame.saveButton(), Qt::LeftButton);
  frame.save();
  // Neither the click nor the direct call was kept for later. The single press after the busy
  // state makes the count 1, not 2 or 3.
  EXPECT_EQ(presses.saves, 0);

  frame.setBusy(false);
  EXPECT_TRUE(frame.saveButton()->isEnabled());
  EXPECT_EQ(frame.saveButton()->text(), QStringLiteral("salvar"));
  QTest::mouseClick(frame.saveButton(), Qt::LeftButton);
  EXPECT_EQ(presses.saves, 1);
}

INSTANTIATE_TEST_SUITE_P(Looks, FormFrameSaveBusy,
                         testing::Values(SaveBusyCase{"Dots", true, true},
                                         SaveBusyCase{"CaptionKept", false, false}),
                         [](const testing::TestParamInfo<SaveBusyCase>& info) {
                           // The name becomes part of the test's name, so it may hold only
                           // letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(FormFrame, AlertButtonsSpinWhileBusyAndIgnoreSave) {
  FramePresses presses;
  FormFrameOptions options = counted(FormButtons::alert, presses);
  options.saveText = QStringLiteral("Gravar");
  FormFrame frame(options);
  frame.show();
  ASSERT_NE(frame.alertButtons(), nullptr);
  ButtonApp* confirm = frame.alertButtons()->confirmButton();
  ButtonApp* cancel = frame.alertButtons()->cancelButton();
  EXPECT_EQ(confirm->options().text, QStringLiteral("Gravar"));
  // In the paired form saveButton() is the confirm button of the alert buttons, not a second
  // widget.
  EXPECT_EQ(frame.saveButton(), confirm);

  frame.setBusy(true);
  EXPECT_TRUE(confirm->options().isLoading);
  EXPECT_TRUE(cancel->options().isLoading);
  // Calling the callback directly goes round the button's own disabled state. The count stays 0
  // only because the callback itself checks whether the frame is busy.
  confirm->options().onPressed();
  EXPECT_EQ(presses.saves, 0);

  frame.setBusy(false);
  EXPECT_FALSE(confirm->options().isLoading);
  confirm->options().onPressed();
  cancel->options().onPressed();
  EXPECT_EQ(presses.saves, 1);
  EXPECT_EQ(presses.cancels, 1);
}

TEST(FormFrame, ErrorBarShowsOnlyWithAMessage) {
  FramePresses presses;
  FormFrameOptions options = counted(FormButtons::save, presses);
  options.title = QStringLiteral("Cadastro");
  FormFrame frame(options);
  frame.show();
  ASSERT_NE(frame.bar(), nullptr);
  // The bar exists from the start and is merely hidden, so it can be asked for before there has
  // been an error.
  EXPECT_FALSE(frame.errorBar()->isVisible());
  frame.setError(QStringLiteral("Falha ao salvar"));
  EXPECT_TRUE(frame.errorBar()->isVisible());
  EXPECT_EQ(frame.errorBar()->text(), QStringLiteral("Falha ao salvar"));
  // Between the body and the save button.
  EXPECT_LT(frame.errorBar()->y(), frame.appSaveButton()->y());
  // An empty message is how an error is cleared; there is no separate call for it here.
  frame.setError(QString());
  EXPECT_FALSE(frame.errorBar()->isVisible());
}

TEST(FormFrame, DirtyFrameAsksBeforeItsRouteLeaves) {
  FakeFeedback feedback;
  FramePresses presses;
  // Created without a parent, because the page takes it in on the next line. The feedback is
  // declared earlier and so outlives the guard that uses it.
  auto* frame = new FormFrame(counted(FormButtons::save, presses));
  RoutePage page(QStringLiteral("/form"), {}, frame);  // lays the frame out itself
  frame->guardUnsavedChanges(&feedback, QStringLiteral("Sair sem salvar?"));
  page.show();
  ASSERT_TRUE(page.hasLeaveGuard());

  EXPECT_TRUE(drive(page.mayLeave()));  // clean: no question
  EXPECT_TRUE(feedback.alerts.empty());

  frame->setDirty(true);
  // The answers are used up in order: the first attempt is dismissed and the page stays, the
  // second is confirmed and the page may go.
  feedback.alertAnswers = {AlertAnswer::Dismissed, AlertAnswer::Confirmed};
  EXPECT_FALSE(drive(page.mayLeave()));
  EXPECT_TRUE(drive(page.mayLeave()));
  // Two questions for three attempts, since the first came while the frame was clean. The frame
  // stays dirty after a dismissal, so the next attempt asks again.
  ASSERT_EQ(feedback.alerts.size(), 2u);
  EXPECT_EQ(feedback.alerts[0].message, QStringLiteral("Sair sem salvar?"));
  EXPECT_EQ(feedback.alerts[0].options.titleOk, QStringLiteral("sair"));
  EXPECT_EQ(feedback.alerts[0].options.cancelText, QStringLiteral("cancelar"));
}

TEST(FormFrame, DialogCloseButtonRejectsWithoutSaving) {
  QWidget window;
  window.resize(900, 700);
  window.show();
  FramePresses presses;
  FormFrame::DialogOptions options;
  options.objectName = QStringLiteral("someRegister");
  options.title = QStringLiteral("Cadastro");
  options.closeName = QStringLiteral("closeSomeRegister");
  options.minWidth = 400;
  options.maxWidth = 600;
  // The dialog is opened first and passed to the builder, which makes the frame a child of the
  // shell's card. The QPointer guards against the dialog being deleted once it closes.
  QPointer<KitDialog> dialog = FormFrame::openDialog(&window, options, [&](KitDialog* shell) {
    return new FormFrame(counted(FormButtons::alert, presses), shell->card());
  });
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->objectName(), QStringLiteral("someRegister"));
  // A click beside the dialog must not throw away what was typed; leaving takes an explicit
  // button.
  EXPECT_FALSE(dialog->barrierDismissible());
  auto* close = dialog->findChild<KitIconButton*>(QStringLiteral("closeSomeRegister"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->toolTip(), QStringLiteral("fechar"));
  QSignalSpy rejected(dialog.data(), &QDialog::rejected);
  QTest::mouseClick(close, Qt::LeftButton);
  // Closing counts as a rejection and happens exactly once, without passing through the frame's
  // save.
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_EQ(presses.saves, 0);
}

namespace {

// A frame whose body scrolls through `count` fields; a save refuses the
// fields named in `refused` and hides those in `hidden`.
struct ScrolledForm {
  // Owns the rest: the scroll area and the fields are its descendants through Qt's parent chain,
  // so the plain pointers below are valid only while this frame lives.
  std::unique_ptr<FormFrame> frame;
  QScrollArea* area{};
  QList<InputApp*> fields;
};

ScrolledForm scrolledForm(int count, QList<int> refused, QList<int> hidden) {
  ScrolledForm made;
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  for (int i = 0; i < count; ++i) {
    InputApp::Options field;
    field.hint = QStringLiteral("campo %1").arg(i);
    made.fields.append(new InputApp(field, content));
    column->addWidget(made.fields.last());
    // An explicit hide() before the frame is shown survives the showing of its parents, so the
    // field stays hidden.
    if (hidden.contains(i)) made.fields.last()->hide();
  }
  FormFrameOptions options;
  options.buttons = FormButtons::save;
  // The checks set their errors before the save's first wait, as holders do.
  options.onSave = [fields = made.fields, refused] {
    for (int i : refused) fields.at(i)->setError(QStringLiteral("informe_um_valor_valido"));
  };
  made.frame = std::make_unique<FormFrame>(options);
  made.area = new QScrollArea;
  made.area->setWidgetResizable(true);
  made.area->setWidget(content);
  made.frame->body()->addWidget(made.area, 1);
  // Small enough that the later fields start below the visible part; the test asserts this before
  // it saves.
  made.frame->resize(420, 360);
  made.frame->show();
  return made;
}

// Whether `widget` lies wholly inside the visible part of `area`.
bool wholeInView(QScrollArea* area, QWidget* widget) {
  // The mapped position is relative to the viewport, so it goes negative once the widget has
  // scrolled past the top. Containing the whole rectangle means that a field cut by an edge does
  // not count as in view.
  const QRect at(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
  return area->viewport()->rect().contains(at);
}

}  // namespace

// A refused field below the fold is brought into view with its error; the
// first one in reading order wins, and a hidden field's error does not
// count.
TEST(FormFrame, SaveBringsTheFirstRefusedFieldIntoView) {
  // The cases separate the possible rules. {14, 11} sets the lower field's error first, yet 11
  // must win, so position decides and not the order of the errors. {0, 13} leaves the view alone,
  // because the first refused field is already visible even though 13 is not. With field 10
  // hidden, 12 is next in line.
  struct Case {
    const char* name;
    QList<int> refused;
    QList<int> hidden;
    int expectedInView;  // -1: nothing scrolls
  };
  const std::vector<Case> cases = {
      {"two below the fold: the upper one", {14, 11}, {}, 11},
      {"one in view: nothing moves", {0, 13}, {}, -1},
      {"a hidden one is skipped", {10, 12}, {10}, 12},
      {"none refused", {}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrolledForm form = scrolledForm(16, c.refused, c.hidden);
    // Positions and the scroll range are final only once the window has been laid out and exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.frame.get()));
    ASSERT_EQ(form.area->verticalScrollBar()->value(), 0);
    // Confirms that the target really starts out of view; otherwise the case would pass without
    // any scrolling.
    ASSERT_FALSE(wholeInView(form.area, form.fields.at(11)));

    QTest::mouseClick(form.frame->saveButton(), Qt::LeftButton);

    if (c.expectedInView < 0) {
      // Zero is the starting value asserted above, so this means the view did not move.
      EXPECT_EQ(form.area->verticalScrollBar()->value(), 0);
      continue;
    }
    InputApp* field = form.fields.at(c.expectedInView);
    ASSERT_NE(field->errorText(), nullptr);
    EXPECT_TRUE(wholeInView(form.area, field));
    // The message is a widget of its own, so it is checked separately: a field in view with its
    // error cut off would not do.
    EXPECT_TRUE(wholeInView(form.area, field->errorText()));
  }
}

// Fields an editor builds after its frame come before the frame's buttons
// in the Tab order once the buttons are placed last: Tab from the last field
// reaches the first button, and what the window builds after the form comes
// after the buttons.
TEST(FormFrame, ButtonsPlacedLastFollowTheFieldsInTabOrder) {
  // Both kinds of buttons are tried, since the pair has to keep its inner order while the lone
  // save is a single stop.
  struct Case {
    const char* name;
    FormButtons buttons;
  };
  const Case cases[] = {{"the pair: cancel first", FormButtons::alert},
                        {"the lone save", FormButtons::save}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramePresses presses;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* frame = new FormFrame(counted(c.buttons, presses), &window);
    auto* first = new QLineEdit(frame);
    auto* last = new QLineEdit(frame);
    frame->body()->addWidget(first);
    frame->body()->addWidget(last);
    // Qt's Tab order follows the order in which widgets were created, and the frame made its
    // buttons before these fields. The call therefore has to come after the last field has been
    // built.
    frame->placeButtonsLast(frame->body());
    column->addWidget(frame);
    // Built after the buttons were placed, so it should be the stop that follows them.
    auto* after = new QLineEdit(&window);
    column->addWidget(after);
    window.resize(400, 400);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The cancel button stands first in the pair, so it is the one Tab should reach from the last
    // field.
    QWidget* firstButton = c.buttons == FormButtons::alert
                               ? static_cast<QWidget*>(frame->cancelButton())
                               : static_cast<QWidget*>(frame->saveButton());
    EXPECT_GT(firstButton->mapTo(&window, QPoint(0, 0)).y(),
              last->mapTo(&window, QPoint(0, 0)).y());

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), last);
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), firstButton);
    // Jumps to the last button directly, so the same step works for both cases: with the pair,
    // focus was on cancel and not on save.
    frame->saveButton()->setFocus();
    QTest::keyClick(frame->saveButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    // Still the frame's buttons: a press saves.
    QTest::mouseClick(frame->saveButton(), Qt::LeftButton);
    // Moving the buttons to the body must not cut their connection to the frame's callbacks.
    EXPECT_EQ(presses.saves, 1);
  }
}
