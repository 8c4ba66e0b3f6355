#pragma once

#include <QString>

namespace zunaro {

// The period rules of the report screens, on the filter's local texts
// "dd/MM/yyyy HH:mm:ss". Pure: no clock, no translation.
class ReportPeriod {
 public:
  // Both texts are real local date-times (Validations::isValidDateTime and
  // DateUtilsApp::isValidFullDateTime, so "99:99:99" and a skipped
  // daylight-saving hour fail) and the end does not precede the start.
  static bool isValid(const QString& start, const QString& end);

  // Why a period fails isValid: a text that is no real date-time, or two
  // real ones with the end before the start (the user gets told which).
  enum class Check { Valid, Unreadable, EndBeforeStart };
  static Check check(const QString& start, const QString& end);

  // The end is not after the start plus six calendar months, the day
  // carried into the next month when the target month is shorter
  // (31/08 + 6 months is 03/03, or 02/03 when February has 29 days); an end
  // equal to the limit passes. Texts that do not parse pass: the period
  // check above refuses them.
  static bool isRangeWithinSixMonths(const QString& start, const QString& end);

  // Fewer than `days` calendar days from the start's date to the end's
  // (QDate::daysTo, so a daylight-saving change counts nothing); times of
  // day play no part. Texts that do not parse fail.
  static bool isWithinDays(const QString& start, const QString& end, int days);
};

}  // namespace zunaro
