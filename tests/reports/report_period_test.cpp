/*
 * Pins down the rules for a report's start and end texts, written as day/month/year and a time
 * with seconds: which pairs are valid, why a pair is refused, and whether it stays within six
 * months or a number of days. Three parameterised suites share one case struct and hand its texts
 * to static functions of ReportPeriod, so no server or widget takes part. The functions treat an
 * unreadable text differently: the validity and day checks refuse it, while the six-month check
 * lets it pass and so cannot replace a validity check.
 */
#include <gtest/gtest.h>

#include <QString>

#include "utils/report_period.h"

namespace {

using zunaro::ReportPeriod;

// The expected answer in valid belongs to whichever function the suite calls. The name becomes
// part of the gtest name, so it must be unique within its table and hold nothing but letters,
// digits and underscores.
struct PeriodCase {
  const char* name;
  const char* start;
  const char* end;
  bool valid;
};

class ReportPeriodValid : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(ReportPeriodValid, AcceptsOnlyRealPeriods) {
  const PeriodCase& c = GetParam();
  EXPECT_EQ(ReportPeriod::isValid(QString::fromUtf8(c.start), QString::fromUtf8(c.end)), c.valid);
}

// The order rule is exact to the second: equal moments pass, an end one second earlier fails.
// Dates must exist in the calendar, so 29/02/2024 passes and 31/02/2025 fails instead of rolling
// over into March. Hour 24, a missing seconds part and the year 0999 count as unreadable too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportPeriodValid,
    ::testing::Values(
        PeriodCase{"month_default", "01/12/2026 00:00:00", "16/12/2026 23:59:59", true},
        PeriodCase{"leap_day", "01/02/2024 00:00:00", "29/02/2024 10:00:00", true},
        PeriodCase{"same_moment", "05/05/2025 10:00:00", "05/05/2025 10:00:00", true},
        PeriodCase{"day_31_of_february", "01/02/2025 00:00:00", "31/02/2025 23:59:59", false},
        PeriodCase{"month_13", "01/13/2025 00:00:00", "02/01/2026 00:00:00", false},
        PeriodCase{"impossible_time", "01/10/2025 00:00:00", "10/10/2025 99:99:99", false},
        PeriodCase{"hour_24", "01/10/2025 24:00:00", "10/10/2025 10:00:00", false},
        PeriodCase{"end_before_start", "10/10/2025 10:00:00", "10/10/2025 09:59:59", false},
        PeriodCase{"blank_start", "", "10/10/2025 09:59:59", false},
        PeriodCase{"only_spaces", "   ", "   ", false},
        PeriodCase{"no_seconds", "01/10/2025 00:00", "10/10/2025 10:00:00", false},
        PeriodCase{"year_below_1000", "01/01/0999 00:00:00", "10/10/2025 10:00:00", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Why a period is refused: the user is told which of the two it is.
TEST(ReportPeriodCheck, TellsAnUnreadableTextFromAnEndBeforeTheStart) {
  using Check = ReportPeriod::Check;
  struct Case {
    const char* name;
    const char* start;
    const char* end;
    Check check;
  };
  // Readability is decided before order. The pair 31/02/2025 and 01/01/2025 looks reversed, yet
  // the answer must be Unreadable because its start is no real date.
  const Case cases[] = {
      {"valid", "01/12/2026 00:00:00", "16/12/2026 23:59:59", Check::Valid},
      {"same_moment", "05/05/2025 10:00:00", "05/05/2025 10:00:00", Check::Valid},
      {"end_a_second_before", "10/10/2025 10:00:00", "10/10/2025 09:59:59", Check::EndBeforeStart},
      {"end_a_day_before", "11/10/2025 00:00:00", "10/10/2025 23:59:59", Check::EndBeforeStart},
      {"impossible_end", "01/10/2025 00:00:00", "10/10/2025 99:99:99", Check::Unreadable},
      {"impossible_start_after_end", "31/02/2025 10:00:00", "01/01/2025 00:00:00",
       Check::Unreadable},
      {"blank_start", "", "10/10/2025 09:59:59", Check::Unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString start = QString::fromUtf8(c.start);
    const QString end = QString::fromUtf8(c.end);
    EXPECT_EQ(ReportPeriod::check(start, end), c.check);
    // Ties the two functions together: isValid may say true just where check says Valid, so a
    // change to one that skips the other fails here.
    EXPECT_EQ(ReportPeriod::isValid(start, end), c.check == Check::Valid);
  }
}

class ReportPeriodSixMonths : public ::testing::TestWithParam<PeriodCase> {};

// The limit is the start with its month moved on by six, and days the target month lacks spill
// over into the next one. 31/08/2025 becomes 31 February 2026; February has 28 days, so the limit
// is 03/03/2026 at the same time of day. From 31/08/2023 it meets a leap February of 29 days,
// which gives 02/03/2024.
TEST_P(ReportPeriodSixMonths, CarriesTheDayIntoTheNextMonth) {
  const PeriodCase& c = GetParam();
  EXPECT_EQ(
      ReportPeriod::isRangeWithinSixMonths(QString::fromUtf8(c.start), QString::fromUtf8(c.end)),
      c.valid);
}

// The limit itself still passes and one second more fails. A reversed or unreadable pair passes as
// well, since this check answers false just for a range that is too long.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportPeriodSixMonths,
    ::testing::Values(
        PeriodCase{"equal_to_limit", "01/01/2025 00:00:00", "01/07/2025 00:00:00", true},
        PeriodCase{"one_second_over", "01/01/2025 00:00:00", "01/07/2025 00:00:01", false},
        PeriodCase{"aug31_limit_mar3", "31/08/2025 10:00:00", "03/03/2026 10:00:00", true},
        PeriodCase{"aug31_past_mar3", "31/08/2025 10:00:00", "03/03/2026 10:00:01", false},
        // QDate::addMonths would stop at 28/02 and refuse this one.
        PeriodCase{"aug31_on_mar1", "31/08/2025 10:00:00", "01/03/2026 23:00:00", true},
        PeriodCase{"aug31_leap_limit_mar2", "31/08/2023 10:00:00", "02/03/2024 10:00:00", true},
        PeriodCase{"aug31_leap_past_mar2", "31/08/2023 10:00:00", "02/03/2024 10:00:01", false},
        PeriodCase{"year_turn", "15/09/2025 08:00:00", "15/03/2026 08:00:00", true},
        PeriodCase{"year_turn_over", "15/09/2025 08:00:00", "16/03/2026 08:00:00", false},
        PeriodCase{"end_before_start", "10/10/2025 10:00:00", "01/10/2025 10:00:00", true},
        PeriodCase{"unreadable_passes", "xx", "01/10/2025 10:00:00", true}),
    [](const auto& info) { return std::string(info.param.name); });

class ReportPeriodDays : public ::testing::TestWithParam<PeriodCase> {};

// Dates are subtracted without their times, and the limit of 63 is exclusive. From 01/01/2025 to
// 04/03/2025 is 31 + 28 + 3 = 62 days and passes. 01/01 at 23:59:59 to 05/03 at 00:00:00 is barely
// over 62 days of elapsed time, but counts as 63 and fails.
TEST_P(ReportPeriodDays, CountsCalendarDaysBelow63) {
  const PeriodCase& c = GetParam();
  EXPECT_EQ(ReportPeriod::isWithinDays(QString::fromUtf8(c.start), QString::fromUtf8(c.end), 63),
            c.valid);
}

// Unlike the six-month check, an unreadable text gives false here.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportPeriodDays,
    ::testing::Values(
        PeriodCase{"sixty_two_days", "01/01/2025 00:00:00", "04/03/2025 23:59:59", true},
        PeriodCase{"sixty_three_days", "01/01/2025 23:59:59", "05/03/2025 00:00:00", false},
        PeriodCase{"same_day", "01/01/2025 00:00:00", "01/01/2025 23:59:59", true},
        PeriodCase{"unreadable_fails", "", "01/01/2025 23:59:59", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
