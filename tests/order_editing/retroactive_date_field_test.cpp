// The launch date field: who sees it, what the box shows with and without a
// value, and picking through the calendar and the time dialog against both
// ends of the window on an injected clock (checked again after picking).
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>
#include <QVBoxLayout>

#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/order_editing/order_line_parts.h"
#include "widgets/order_editing/retroactive_date_picker_field.h"
#include "order_line_test_support.h"

namespace order_editing_test {
namespace {

using zunaro::RetroactiveDatePickerField;

// A shown window holding one field, with a clock the test moves.
class LaunchDateFixture : public ::testing::Test {
 protected:
  void make(QDateTime value = {}, bool allowed = true, bool hidden = false) {
    RetroactiveDatePickerField::Options options;
    options.label = QStringLiteral("Data do lançamento");
    options.description = QStringLiteral("Quando foi lançado");
    options.value = value;
    options.mayLaunchRetroactive = allowed;
    options.hideRetroactiveFields = hidden;
    options.feedback = &feedback;
    options.clock = [this] { return now; };
    options.onChanged = [this](QDateTime changed) { reported.push_back(changed); };
    host = std::make_unique<QWidget>();
    host->resize(700, 500);
    auto* layout = new QVBoxLayout(host.get());
    field = new RetroactiveDatePickerField(options, host.get());
    layout->addWidget(field);
    host->show();
  }

  // Picks a day and a time through the two dialogs; `before` runs between
  // opening and confirming (the clock may move meanwhile).
  void pickThroughDialogs(QDate day, QTime time, const std::function<void()>& before = {}) {
    QTest::mouseClick(field->field(), Qt::LeftButton);
    ASSERT_NE(field->datePicker(), nullptr);
    auto* calendar = field->datePicker()->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(day);
    QTest::mouseClick(field->datePicker()->findChild<zunaro::ButtonApp*>("confirmLaunchDate"),
                      Qt::LeftButton);
    ASSERT_NE(field->timePicker(), nullptr);
    auto* editor = field->timePicker()->findChild<QTimeEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setTime(time);
    if (before) before();
    QTest::mouseClick(field->timePicker()->findChild<zunaro::ButtonApp*>("confirmLaunchTime"),
                      Qt::LeftButton);
  }

  QString dateShown() const { return field->dateText()->fullText(); }

  testing_support::FakeFeedback feedback;
  QDateTime now{QDate(2026, 12, 15), QTime(10, 0, 30)};
  std::unique_ptr<QWidget> host;
  RetroactiveDatePickerField* field{};
  std::vector<QDateTime> reported;
};

TEST_F(LaunchDateFixture, HiddenWithoutTheRightOrWithThePreference) {
  make({}, false, false);
  EXPECT_TRUE(field->isHidden());
  make({}, true, true);
  EXPECT_TRUE(field->isHidden());
  make({}, true, false);
  EXPECT_FALSE(field->isHidden());
}

TEST_F(LaunchDateFixture, BoxShowsNowInGreyOrTheValueWithClear) {
  make();
  EXPECT_EQ(dateShown(), QStringLiteral("15/12/2026 10:00"));
  EXPECT_EQ(field->dateText()->palette().color(QPalette::WindowText).rgba(), 0xFF8A8A8Au);
  EXPECT_TRUE(field->clearButton()->isHidden());
  EXPECT_EQ(field->historyIcon()->color().rgba(), 0xFF8A8A8Au);

  // A UTC value shows in local time (UTC−3 in the tests).
  field->setValue(QDateTime(QDate(2026, 12, 13), QTime(21, 15), QTimeZone::utc()));
  EXPECT_EQ(dateShown(), QStringLiteral("13/12/2026 18:15"));
  EXPECT_EQ(field->dateText()->palette().color(QPalette::WindowText).rgba(), 0xFF232323u);
  EXPECT_FALSE(field->clearButton()->isHidden());
  EXPECT_EQ(field->clearButton()->toolTip(), tr("limpar_data_lancamento"));
  EXPECT_NE(field->historyIcon()->color().rgba(), 0xFF8A8A8Au);

  QTest::mouseClick(field->clearButton(), Qt::LeftButton);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FALSE(reported[0].isValid());
  // The owner hands the cleared value back.
  field->setValue({});
  EXPECT_TRUE(field->clearButton()->isHidden());
  EXPECT_EQ(dateShown(), QStringLiteral("15/12/2026 10:00"));
}

struct WindowCase {
  const char* name;
  int dayOffset;  // from today
  QTime time;
  bool accepted;
};

class LaunchDateWindow : public LaunchDateFixture,
                         public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LaunchDateWindow, PickedMomentAgainstTheWindow) {
  const WindowCase& c = GetParam();
  make();
  const QDate day = now.date().addDays(c.dayOffset);
  pickThroughDialogs(day, c.time);
  if (c.accepted) {
    ASSERT_EQ(reported.size(), 1u) << c.name;
    EXPECT_EQ(reported[0], QDateTime(day, c.time)) << c.name;
    EXPECT_TRUE(feedback.toasts.empty()) << c.name;
  } else {
    EXPECT_TRUE(reported.empty()) << c.name;
    ASSERT_EQ(feedback.toasts.size(), 1u) << c.name;
    EXPECT_EQ(feedback.toasts[0].message, tr("data_lancamento_fora_janela")) << c.name;
    EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::error) << c.name;
  }
  // The picked moment does not become the field's value by itself.
  EXPECT_FALSE(field->options().value.isValid()) << c.name;
}

// Now is 15/12/2026 10:00:30; the window runs from 08/12 10:00:30 to 10:01:30.
INSTANTIATE_TEST_SUITE_P(
    LaunchDate, LaunchDateWindow,
    ::testing::Values(WindowCase{"a_minute_ahead", 0, QTime(10, 1), true},
                      WindowCase{"two_minutes_ahead", 0, QTime(10, 2), false},
                      WindowCase{"earlier_today", 0, QTime(8, 30), true},
                      WindowCase{"earliest_day_later_time", -7, QTime(10, 1), true},
                      WindowCase{"earliest_day_earlier_time", -7, QTime(10, 0), false},
                      WindowCase{"yesterday_late", -1, QTime(23, 59), true}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(LaunchDateFixture, WindowIsCheckedAgainAfterPicking) {
  make();
  // Accepted when the pickers opened, more than 7 days back once confirmed.
  pickThroughDialogs(QDate(2026, 12, 8), QTime(10, 1), [this] { now = now.addSecs(120); });
  EXPECT_TRUE(reported.empty());
  ASSERT_EQ(feedback.toasts.size(), 1u);
  // Two minutes ahead when opened, inside once confirmed later.
  feedback.toasts.clear();
  EXPECT_EQ(field->datePicker(), nullptr);
  EXPECT_EQ(field->timePicker(), nullptr);
  pickThroughDialogs(QDate(2026, 12, 15), QTime(10, 4), [this] { now = now.addSecs(60); });
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_TRUE(feedback.toasts.empty());
}

TEST_F(LaunchDateFixture, PickersStartInsideTheWindow) {
  // A value left from more than 7 days ago starts at the lower bound.
  make(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
  QTest::mouseClick(field->field(), Qt::LeftButton);
  ASSERT_NE(field->datePicker(), nullptr);
  auto* calendar = field->datePicker()->findChild<QCalendarWidget*>();
  EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 8));
  EXPECT_EQ(calendar->minimumDate(), QDate(2026, 12, 8));
  EXPECT_EQ(calendar->maximumDate(), QDate(2026, 12, 15));
  QTest::mouseClick(field->datePicker()->findChild<zunaro::ButtonApp*>("confirmLaunchDate"),
                    Qt::LeftButton);
  ASSERT_NE(field->timePicker(), nullptr);
  EXPECT_EQ(field->timePicker()->findChild<QTimeEdit*>()->time(), QTime(10, 0));
  // Cancelling the time changes nothing.
  QTest::mouseClick(field->timePicker()->findChild<zunaro::ButtonApp*>("cancelLaunchDate"),
                    Qt::LeftButton);
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(feedback.toasts.empty());
  EXPECT_EQ(field->timePicker(), nullptr);

  // A value in the future starts at now; cancelling the calendar stops.
  make(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
  QTest::mouseClick(field->field(), Qt::LeftButton);
  calendar = field->datePicker()->findChild<QCalendarWidget*>();
  EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 15));
  QTest::mouseClick(field->datePicker()->findChild<zunaro::ButtonApp*>("cancelLaunchDate"),
                    Qt::LeftButton);
  EXPECT_EQ(field->timePicker(), nullptr);
  EXPECT_TRUE(reported.empty());
}

// A keyboard user reaches the box with Tab from the field before it and
// opens the pickers with Space or Enter, as a tap does.
TEST_F(LaunchDateFixture, TabReachesTheBoxAndTheKeyboardOpensThePickers) {
  make();
  auto* before = new QLineEdit(host.get());
  static_cast<QVBoxLayout*>(host->layout())->insertWidget(0, before);
  QWidget::setTabOrder(before, field->field());
  host->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
  before->setFocus();
  ASSERT_TRUE(testing_support::waitUntil([&] { return before->hasFocus(); }));
  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_TRUE(field->field()->hasFocus());
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    QTest::keyClick(field->field(), key);
    ASSERT_NE(field->datePicker(), nullptr);
    QTest::mouseClick(field->datePicker()->findChild<zunaro::ButtonApp*>("cancelLaunchDate"),
                      Qt::LeftButton);
    EXPECT_EQ(field->datePicker(), nullptr);
  }
  EXPECT_TRUE(reported.empty());
}

TEST(LaunchDateWindowRule, BothEndsIncluded) {
  const QDateTime now(QDate(2026, 12, 15), QTime(10, 0, 0));
  EXPECT_TRUE(RetroactiveDatePickerField::isInsideWindow(now.addSecs(60), now));
  EXPECT_FALSE(RetroactiveDatePickerField::isInsideWindow(now.addSecs(61), now));
  EXPECT_TRUE(RetroactiveDatePickerField::isInsideWindow(now.addSecs(-604800), now));
  EXPECT_FALSE(RetroactiveDatePickerField::isInsideWindow(now.addSecs(-604801), now));
  EXPECT_FALSE(RetroactiveDatePickerField::isInsideWindow(QDateTime(), now));
}

}  // namespace
}  // namespace order_editing_test
