#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

#include "utils/clock.h"
#include "utils/json.h"

namespace zunaro {

// Looks a translation key up. Empty: Translations::tr, the application's
// texts in the current language.
using Translate = std::function<QString(const QString& key)>;

// Date-time texts for screens, request bodies and printouts. Every operation
// answers its fall-back instead of failing.
class DateUtilsApp {
 public:
  // "dd/MM/yyyy HH:mm:ss" local wall-clock text (out-of-range fields roll
  // over, anything after the seconds is ignored) as UTC "yyyy-MM-dd HH:mm:ss";
  // the text unchanged when it cannot be read.
  static QString convertToUtc(const QString& text);

  // Now, local, written by the pattern.
  static QString currentDate(const QString& pattern = QStringLiteral("dd/MM/yyyy HH:mm:ss"),
                             const Clock& clock = {});

  // The value in local time written by the pattern; "" for null.
  static QString parseDateTime(const std::optional<QDateTime>& value,
                               const QString& pattern = QStringLiteral("dd/MM/yyyy"));

  // Server date-time text as local "dd/MM/yyyy HH:mm"; the text itself when
  // it does not parse.
  static QString parseDate(const QString& text);

  // "-03:00" gives "UTC -03:00"; see the tests for the edge rules.
  static QString formatTimezoneOffset(const std::optional<QString>& text);

  // "45 minutos", "2 horas e 5 minutos", "1 dias e 0 horas" (translated).
  static QString calculateTimeDifference(const QDateTime& start, const QDateTime& end,
                                         const Translate& tr = {});

  // "03h:05m", "1d 01h:07m" with separator ":".
  static QString getDayHourMinuteDifference(const QDateTime& start, const QDateTime& end,
                                            const QString& separator);

  // Calendar days from the first value's date to the second's, each date as
  // the value shows it.
  static qint64 diferenceBetweenDays(const QDateTime& first, const QDateTime& second);
  // "hoje", "ontem" or "ha_x_dias" with the count (translated).
  static QString diferenceBetweenDaysAsString(const QDateTime& first, const QDateTime& second,
                                              const Translate& tr = {});

  // {"datestart": first, "dateend": last day of the current month}, "yyyy-MM-dd".
  static JsonObject firstAndLastDayOfMonth(const Clock& clock = {});

  // True only for a real local date-time typed as "dd/MM/yyyy HH:mm:ss".
  static bool isValidFullDateTime(const QString& text);
};

}  // namespace zunaro
