/*
 * Judges a start and end text by parsing both with one shared pattern and comparing the results as
 * local date-times. Only check looks at their order; the two length rules set just an upper bound,
 * so an end before the start can pass them. They also differ on text that does not parse, so their
 * answers mean little unless check has passed first.
 */
#include "utils/report_period.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

#include "utils/date_utils_app.h"
#include "utils/validations.h"

namespace zunaro {

namespace {

const QString& reportPeriodPattern() {
  static const QString pattern = QStringLiteral("dd/MM/yyyy HH:mm:ss");
  return pattern;
}

std::optional<QDateTime> reportPeriodParse(const QString& text) {
  const QDateTime value = QDateTime::fromString(text, reportPeriodPattern());
  if (!value.isValid()) return std::nullopt;
  return value;
}

// Day `day` of the month `months` after (year, month), a day past the end
// of that month running into the next one, as calendar arithmetic does
// (QDate::addMonths clamps to the month's last day instead).
QDate reportPeriodAddMonths(const QDate& date, int months) {
  // Months are counted from zero so that division carries into the year: August plus 6 gives index
  // 13, hence next year and month 2. The sum must not be negative, as C++ division rounds towards
  // zero.
  const int index = date.month() - 1 + months;
  const int year = date.year() + index / 12;
  const int month = index % 12 + 1;
  const QDate first(year, month, 1);
  return first.addDays(date.day() - 1);
}

}  // namespace

bool ReportPeriod::isValid(const QString& start, const QString& end) {
  return check(start, end) == Check::Valid;
}

ReportPeriod::Check ReportPeriod::check(const QString& start, const QString& end) {
  if (!Validations::isValidDateTime(start) || !Validations::isValidDateTime(end)) {
    return Check::Unreadable;
  }
  if (!DateUtilsApp::isValidFullDateTime(start) || !DateUtilsApp::isValidFullDateTime(end)) {
    return Check::Unreadable;
  }
  const std::optional<QDateTime> from = reportPeriodParse(start);
  const std::optional<QDateTime> to = reportPeriodParse(end);
  if (!from || !to) return Check::Unreadable;
  return *to >= *from ? Check::Valid : Check::EndBeforeStart;
}

bool ReportPeriod::isRangeWithinSixMonths(const QString& start, const QString& end) {
  const std::optional<QDateTime> from = reportPeriodParse(start);
  const std::optional<QDateTime> to = reportPeriodParse(end);
  if (!from || !to) return true;
  // The limit keeps the start's time of day, so an end on the last day but later in the day fails.
  const QDateTime limit(reportPeriodAddMonths(from->date(), 6), from->time(), Qt::LocalTime);
  return *to <= limit;
}

bool ReportPeriod::isWithinDays(const QString& start, const QString& end, int days) {
  const std::optional<QDateTime> from = reportPeriodParse(start);
  const std::optional<QDateTime> to = reportPeriodParse(end);
  if (!from || !to) return false;
  // Strictly fewer: with days = 7, 01/05 to 07/05 is 6 and passes, 08/05 does not.
  return from->date().daysTo(to->date()) < days;
}

}  // namespace zunaro
