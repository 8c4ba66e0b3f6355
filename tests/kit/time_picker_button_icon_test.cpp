/*
 * Opens the time picker from its icon button and checks what reaches the owner on OK and on
 * cancel. Form holds the window, the button and the list of chosen times. The tests reach the open
 * dialog through icon->picker(), so a click or triggerClick() has to come first. The list is
 * compared as a whole, so a second report of one choice would fail too.
 */
#include "kit2_fixture.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/time_picker_button_icon.h"

#include <QSpinBox>

#include <vector>

using namespace zunaro;

namespace {

// The callback captures this, so a Form must not be moved or copied. The icon is a child of
// window, which deletes it.
struct Form {
  QWidget window;
  TimePickerButtonIcon* icon{};
  std::vector<QTime> chosen;
  explicit Form(QTime initial) {
    icon = new TimePickerButtonIcon(
        {.initialTime = initial, .onTimeSelected = [this](QTime t) { chosen.push_back(t); }},
        &window);
    window.resize(400, 300);
    window.show();
  }
};

TEST(TimePickerButtonIcon, TapOpensThePickerAtTheInitialTimeAndOkHandsTheTimeOver) {
  kit2::KitScope kit;
  Form form(QTime(18, 30));
  QTest::mouseClick(form.icon->button(), Qt::LeftButton);
  TimePickerDialog* picker = form.icon->picker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->windowModality(), Qt::WindowModal);
  EXPECT_EQ(picker->time(), QTime(18, 30));
  EXPECT_EQ(picker->hourBox()->text(), QStringLiteral("18"));
  // The user types a new hour and minute.
  picker->hourBox()->selectAll();
  QTest::keyClicks(picker->hourBox(), QStringLiteral("22"));
  picker->minuteBox()->selectAll();
  QTest::keyClicks(picker->minuteBox(), QStringLiteral("5"));
  EXPECT_EQ(picker->minuteBox()->value(), 5);
  QTest::mouseClick(picker->okButton(), Qt::LeftButton);
  EXPECT_EQ(form.chosen, std::vector<QTime>{QTime(22, 5)});
}

TEST(TimePickerButtonIcon, CancelCallsNothing) {
  kit2::KitScope kit;
  Form form(QTime(8, 0));
  form.icon->triggerClick();
  ASSERT_NE(form.icon->picker(), nullptr);
  // A changed hour makes the check meaningful: a time handed over in spite of the cancel would
  // show up in chosen.
  form.icon->picker()->hourBox()->setValue(11);
  QTest::mouseClick(form.icon->picker()->cancelButton(), Qt::LeftButton);
  EXPECT_TRUE(form.chosen.empty());
  QPointer<TimePickerDialog> picker = form.icon->picker();
  EXPECT_TRUE(kit2::closedAndGone(picker));
}

TEST(TimePickerButtonIcon, TriggerClickOpensTheSameDialogAsATap) {
  kit2::KitScope kit;
  Form form(QTime(9, 45));
  form.icon->triggerClick();
  QPointer<TimePickerDialog> first = form.icon->picker();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->time(), QTime(9, 45));
  first->reject();
  // The first dialog has to be gone before the second tap, so that the picker found afterwards is
  // a new one, again at the initial time.
  ASSERT_TRUE(kit2::closedAndGone(first));
  QTest::mouseClick(form.icon->button(), Qt::LeftButton);
  ASSERT_NE(form.icon->picker(), nullptr);
  EXPECT_EQ(form.icon->picker()->objectName(), QStringLiteral("timePicker"));
  EXPECT_EQ(form.icon->picker()->time(), QTime(9, 45));
  form.icon->picker()->reject();
}

}  // namespace
