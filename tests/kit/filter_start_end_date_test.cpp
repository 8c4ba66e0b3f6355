/*
 * Follows a period filter from its provider, which holds four masked texts and reports a start and
 * an end, to the fields that edit them. The provider reports the default period from its
 * constructor, so callbacks must be ready before it is built. Typing in a field changes its mask,
 * and the side it belongs to is reported again as date, space, time and seconds. A fixed clock
 * stands in for today, so the expected texts do not depend on the day of the run.
 */
#include "kit2_fixture.h"
#include "widgets/kit/filter_start_end_date.h"
#include "provider/filter_start_end_date_provider.h"

#include <QLineEdit>

#include <stdexcept>
#include <vector>

using namespace zunaro;

namespace {

// Always returns the same moment. The 14:20 must not turn up in any report, because the default
// period runs from 00:00:00 to 23:59:59.
Clock fixedDay(int year, int month, int day) {
  return [=] { return QDateTime(QDate(year, month, day), QTime(14, 20)); };
}

// Records both sides in one list, so the order between start and end can be checked and not only
// their texts.
struct Owner {
  std::vector<std::pair<char, QString>> reports;
  // The lambdas keep a pointer to this Owner. It must outlive the provider and stay where it is
  // once they have been handed out.
  FilterPeriodCallbacks callbacks() {
    return {.onStart = [this](const QString& s) { reports.emplace_back('S', s); },
            .onEnd = [this](const QString& e) { reports.emplace_back('E', e); }};
  }
};

using Reports = std::vector<std::pair<char, QString>>;

TEST(FilterStartEndDateProvider, DefaultIsTheMonthSoFarReportedStartFirst) {
  kit2::KitScope kit;
  Owner owner;
  FilterStartEndDateProvider provider(owner.callbacks(), false, fixedDay(2026, 3, 15));
  EXPECT_EQ(owner.reports, (Reports{{'S', QStringLiteral("01/03/2026 00:00:00")},
                                    {'E', QStringLiteral("15/03/2026 23:59:59")}}));
  EXPECT_EQ(provider.startDateMask().text(), QStringLiteral("01/03/2026"));
  // The time masks show hours and minutes only. The seconds in the reports are added per side: 00
  // for the start, 59 for the end.
  EXPECT_EQ(provider.startTimeMask().text(), QStringLiteral("00:00"));
  EXPECT_EQ(provider.endDateMask().text(), QStringLiteral("15/03/2026"));
  EXPECT_EQ(provider.endTimeMask().text(), QStringLiteral("23:59"));
}

TEST(FilterStartEndDateProvider, JustTodayAndTheFirstOfTheMonthGiveOneDay) {
  kit2::KitScope kit;
  Owner today;
  // With the flag set the start moves from the first of the month to today.
  FilterStartEndDateProvider a(today.callbacks(), true, fixedDay(2026, 3, 15));
  EXPECT_EQ(today.reports, (Reports{{'S', QStringLiteral("15/03/2026 00:00:00")},
                                    {'E', QStringLiteral("15/03/2026 23:59:59")}}));
  Owner first;
  // On the first of a month the default needs no flag to cover one day, as both ends fall on it.
  FilterStartEndDateProvider b(first.callbacks(), false, fixedDay(2026, 4, 1));
  EXPECT_EQ(first.reports, (Reports{{'S', QStringLiteral("01/04/2026 00:00:00")},
                                    {'E', QStringLiteral("01/04/2026 23:59:59")}}));
}

// A mask pattern in which each # takes one digit, the raw typed text, and what the field should
// show.
struct MaskCase {
  const char* name;
  const char* pattern;
  const char* typed;
  const char* shown;
};

class FieldMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FieldMasks, KeepDigitsInTheirPlacesAndWriteTheSeparators) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(FieldMask::format(QString::fromUtf8(c.typed), QString::fromLatin1(c.pattern)),
            QString::fromUtf8(c.shown));
}

// A separator is written only when a digit follows it: "010" becomes "01/0", but "01" stays as it
// is. This lets a backspace remove the last digit without a separator coming back. Characters
// other than digits are skipped, and digits beyond the last # are dropped.
INSTANTIATE_TEST_SUITE_P(
    Typing, FieldMasks,
    ::testing::Values(MaskCase{"FullDate", "##/##/####", "01032026", "01/03/2026"},
                      MaskCase{"PartDate", "##/##/####", "010", "01/0"},
                      MaskCase{"SeparatorOnlyBeforeADigit", "##/##/####", "01", "01"},
                      MaskCase{"LettersDropped", "##:##", "0a8x3b0", "08:30"},
                      MaskCase{"TooLong", "##:##", "123456", "12:34"},
                      MaskCase{"Empty", "##:##", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The order of the members matters. The provider reports into the owner while it is being built,
// and the window, which owns the filter, is destroyed before the provider the filter uses.
struct Screen {
  Owner owner;
  FilterStartEndDateProvider provider;
  QWidget window;
  FilterStartEndDate* filter;
  Screen() : provider(owner.callbacks(), false, fixedDay(2026, 3, 15)) {
    filter = new FilterStartEndDate(&provider, &window);
    window.resize(900, 120);
    filter->resize(900, 100);
    window.show();
    // Drops the default period's reports, so a test sees only those caused by its own typing.
    owner.reports.clear();
  }
};

TEST(FilterStartEndDate, FieldsShowTheDefaultPeriodWithTheirLabels) {
  kit2::KitScope kit;
  Screen screen;
  EXPECT_EQ(screen.filter->startDateField()->text(), QStringLiteral("01/03/2026"));
  EXPECT_EQ(screen.filter->startTimeField()->text(), QStringLiteral("00:00"));
  EXPECT_EQ(screen.filter->endDateField()->text(), QStringLiteral("15/03/2026"));
  EXPECT_EQ(screen.filter->endTimeField()->text(), QStringLiteral("23:59"));
  // Date fields are one and a half times as wide as time fields.
  const double ratio =
      double(screen.filter->startDateField()->width()) / screen.filter->startTimeField()->width();
  EXPECT_NEAR(ratio, 1.5, 0.05);
}

TEST(FilterStartEndDate, TypingTheStartTimeReportsOnlyTheStart) {
  kit2::KitScope kit;
  Screen screen;
  QLineEdit* time = screen.filter->startTimeField();
  // Selecting the text first makes the first key replace it; otherwise the mask is already full
  // and the digits would not fit.
  time->selectAll();
  QTest::keyClicks(time, QStringLiteral("0830"));
  EXPECT_EQ(time->text(), QStringLiteral("08:30"));
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(screen.owner.reports.empty());
  for (const auto& [side, text] : screen.owner.reports) EXPECT_EQ(side, 'S');
  EXPECT_EQ(screen.owner.reports.back().second, QStringLiteral("01/03/2026 08:30:00"));
}

TEST(FilterStartEndDate, PartialAndEmptyTextsAreReportedUnchanged) {
  kit2::KitScope kit;
  Screen screen;
  QLineEdit* endTime = screen.filter->endTimeField();
  endTime->selectAll();
  QTest::keyClicks(endTime, QStringLiteral("1"));
  // No check or completion is made on the way: the time "1" is joined with ":59" as it stands,
  // giving "1:59".
  EXPECT_EQ(screen.owner.reports.back(), std::make_pair('E', QStringLiteral("15/03/2026 1:59")));

  QLineEdit* startDate = screen.filter->startDateField();
  startDate->selectAll();
  QTest::keyClick(startDate, Qt::Key_Backspace);
  // An emptied date leaves its place blank, so the text begins with the space that separates date
  // and time.
  EXPECT_EQ(screen.owner.reports.back(), std::make_pair('S', QStringLiteral(" 00:00:00")));
}

TEST(FilterStartEndDate, EnterMovesToTheNextField) {
  kit2::KitScope kit;
  Screen screen;
  QApplication::setActiveWindow(&screen.window);
  // Qt gives keyboard focus only within the active window, so hasFocus() would be false without
  // this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen.window));
  screen.filter->startDateField()->setFocus();
  QTest::keyClick(screen.filter->startDateField(), Qt::Key_Return);
  EXPECT_TRUE(screen.filter->startTimeField()->hasFocus());
}

TEST(FilterStartEndDateProvider, AFailingOperationBecomesAnErrorToast) {
  kit2::KitScope kit;
  // Held by reference, as the list keeps growing while the test runs.
  const QStringList& toasts = kit.recordToasts();
  std::vector<QString> ends;
  FilterStartEndDateProvider provider(
      {.onStart = [](const QString&) { throw std::runtime_error("filtro inválido"); },
       .onEnd = [&](const QString& e) { ends.push_back(e); }},
      false, fixedDay(2026, 3, 15), kit.scope.find<zunaro::Feedback>());
  EXPECT_EQ(toasts, QStringList{QStringLiteral("filtro inválido")});
  // The end is still reported and the fields keep their texts.
  EXPECT_EQ(ends, std::vector<QString>{QStringLiteral("15/03/2026 23:59:59")});
  EXPECT_EQ(provider.startDateMask().text(), QStringLiteral("01/03/2026"));

  FilterStartEndDateProvider unset({}, false, fixedDay(2026, 3, 15),
                                   kit.scope.find<zunaro::Feedback>());
  // With no callbacks set, both sides fail on their own: one toast from before plus two new ones.
  EXPECT_EQ(toasts.size(), 3);
}

}  // namespace
