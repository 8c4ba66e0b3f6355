/*
 * Converts date-times between typed, server and display forms and puts the distance between two of
 * them into words. Typed and server texts are parsed first and come back unchanged when that
 * fails, while invalid values give a fixed or empty text, or zero. Differences are taken either as
 * elapsed milliseconds or as calendar days, and the two can disagree around midnight. Worded
 * results go through translate, which fills the gap when the caller brings no translator, and then
 * have their "#" placeholders replaced.
 */
#include "utils/date_utils_app.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QtDebug>

#include "translations/translations.h"
#include "utils/logging/log_categories.h"
#include "utils/server_date.h"

namespace zunaro {
namespace {

constexpr qint64 kMsPerMinute = 60'000;
constexpr qint64 kMsPerHour = 3'600'000;
constexpr qint64 kMsPerDay = 86'400'000;

// Without a translator of the caller's, the application's translations of
// the moment (keys only while no window is up to give a language).
QString translate(const Translate& tr, const QString& key) {
  return tr ? tr(key) : Translations::tr(key);
}

QString twoDigits(qint64 n) {
  return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The C++ remainder takes the sign of the dividend, so a negative one is shifted up: -1 by 24
// gives 23. Expects b above zero.
qint64 positiveMod(qint64 a, qint64 b) {
  const qint64 m = a % b;
  return m < 0 ? m + b : m;
}

}  // namespace

QString DateUtilsApp::convertToUtc(const QString& text) {
  // Lenient like a typed date: any number of digits per field, the rest of
  // the text after the seconds ignored.
  static const QRegularExpression typed(
      QStringLiteral("^(\\d+)/(\\d+)/(\\d+) (\\d+):(\\d+):(\\d+)"));
  const auto match = typed.match(text);
  if (!match.hasMatch()) return text;
  qint64 fields[6];
  for (int i = 0; i < 6; ++i) {
    const QString digits = match.captured(i + 1);
    bool ok = false;
    // A field of more than nine digits is not converted, which leaves ok false and returns the
    // text as it came.
    fields[i] = digits.size() > 9 ? 0 : digits.toLongLong(&ok);
    if (!ok) return text;
  }
  // The text has the day first, the call takes the year first, hence the swapped indexes.
  const auto local =
      localDateTimeRolledOver(fields[2], fields[1], fields[0], fields[3], fields[4], fields[5]);
  if (!local) return text;
  return local->toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DateUtilsApp::currentDate(const QString& pattern, const Clock& clock) {
  // The default QLocale writes any month or day names of the pattern in its own language.
  return QLocale().toString(nowFrom(clock).toLocalTime(), pattern);
}

QString DateUtilsApp::parseDateTime(const std::optional<QDateTime>& value, const QString& pattern) {
  if (!value || !value->isValid()) return QString();
  return QLocale().toString(value->toLocalTime(), pattern);
}

QString DateUtilsApp::parseDate(const QString& text) {
  const auto parsed = parseServerDateTime(text);
  if (!parsed) {
    qCDebug(lcRecords).noquote() << "parseDate: data inválida:" << text;
    return text;
  }
  return parsed->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString DateUtilsApp::formatTimezoneOffset(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return QString();
  // The sign is read before both signs are stripped, as the hours are padded without it.
  // "-3:00:00.000000" loses its fraction, splits into 3, 00 and 00, and gives "UTC -03:00"; the
  // seconds are not shown. A text without a colon gives just "UTC".
  const bool negative = text->trimmed().startsWith(QLatin1Char('-'));
  QString rest = *text;
  rest.remove(QLatin1Char('-')).remove(QLatin1Char('+'));
  rest = rest.section(QLatin1Char('.'), 0, 0);
  const QStringList pieces = rest.split(QLatin1Char(':'));
  if (pieces.size() < 2) return QStringLiteral("UTC");
  return QStringLiteral("UTC ") + (negative ? QLatin1Char('-') : QLatin1Char('+')) +
         pieces[0].rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
         pieces[1].rightJustified(2, QLatin1Char('0'));
}

QString DateUtilsApp::calculateTimeDifference(const QDateTime& start, const QDateTime& end,
                                              const Translate& tr) {
  if (!start.isValid() || !end.isValid()) return translate(tr, QStringLiteral("falha_ao_calcular"));
  // Each unit is the whole span divided anew, rounding towards zero. A span of 7,500,000 ms is 125
  // minutes and 2 hours, and 125 % 60 leaves 5 minutes. An end before the start stays in the
  // minutes branch with a negative count.
  const qint64 d = start.msecsTo(end);
  const qint64 minutes = d / kMsPerMinute;
  if (minutes < 60) {
    return QString::number(minutes) + QLatin1Char(' ') + translate(tr, QStringLiteral("minutos"));
  }
  const qint64 hours = d / kMsPerHour;
  if (hours < 24) {
    return translate(tr, QStringLiteral("horas_e_minutos"))
        .replace(QStringLiteral("#hours"), QString::number(hours))
        .replace(QStringLiteral("#minutes"), QString::number(minutes % 60));
  }
  const qint64 days = d / kMsPerDay;
  // The remaining whole hours: 24 h is 1 day 0 hours.
  return translate(tr, QStringLiteral("dias_e_horas"))
      .replace(QStringLiteral("#days"), QString::number(days))
      .replace(QStringLiteral("#hours"), QString::number(hours - 24 * days));
}

QString DateUtilsApp::getDayHourMinuteDifference(const QDateTime& start, const QDateTime& end,
                                                 const QString& separator) {
  if (!start.isValid() || !end.isValid()) return QStringLiteral("00:00");
  const qint64 d = start.msecsTo(end);
  const qint64 days = d / kMsPerDay;
  // Hours and minutes are what is left after the larger unit: 90,420,000 ms is 25 hours or 1507
  // minutes, so 1 day, 01h and 07m.
  const QString hm = twoDigits(positiveMod(d / kMsPerHour, 24)) + QLatin1Char('h') + separator +
                     twoDigits(positiveMod(d / kMsPerMinute, 60)) + QLatin1Char('m');
  if (days < 1) return hm;
  return QString::number(days) + QStringLiteral("d ") + hm;
}

qint64 DateUtilsApp::diferenceBetweenDays(const QDateTime& first, const QDateTime& second) {
  // Zero also stands for "cannot tell" here, so callers that give zero a meaning must check
  // validity themselves.
  if (!first.isValid() || !second.isValid()) return 0;
  // Calendar dates, not 24-hour spans: a daylight-saving day is still a day.
  return first.date().daysTo(second.date());
}

QString DateUtilsApp::diferenceBetweenDaysAsString(const QDateTime& first, const QDateTime& second,
                                                   const Translate& tr) {
  // Checked here as well, since the zero for an invalid value would otherwise read as "hoje".
  if (!first.isValid() || !second.isValid()) return QString();
  const qint64 days = diferenceBetweenDays(first, second);
  if (days == 0) return translate(tr, QStringLiteral("hoje"));
  // The first value is the past one: yesterday against today gives 1. A first date after the
  // second gives a negative count, which lands in the last text.
  if (days == 1) return translate(tr, QStringLiteral("ontem"));
  return translate(tr, QStringLiteral("ha_x_dias"))
      .replace(QLatin1Char('#'), QString::number(days));
}

JsonObject DateUtilsApp::firstAndLastDayOfMonth(const Clock& clock) {
  const QDate today = nowFrom(clock).toLocalTime().date();
  const QDate first(today.year(), today.month(), 1);
  // Stepping back from the first of the next month handles every month length: 2024-02-01 goes to
  // 2024-03-01 and back to 2024-02-29.
  const QDate last = first.addMonths(1).addDays(-1);
  JsonObject out;
  out["datestart"] = jsonString(first.toString(QStringLiteral("yyyy-MM-dd")));
  out["dateend"] = jsonString(last.toString(QStringLiteral("yyyy-MM-dd")));
  return out;
}

bool DateUtilsApp::isValidFullDateTime(const QString& text) {
  static const QRegularExpression form(
      QStringLiteral("^\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2}\\z"));
  if (!form.match(text).hasMatch()) return false;
  // The form above fixes the position of each field, so these offsets hold and toInt sees digits
  // only.
  const int day = text.mid(0, 2).toInt();
  const int month = text.mid(3, 2).toInt();
  const int year = text.mid(6, 4).toInt();
  const int hour = text.mid(11, 2).toInt();
  const int minute = text.mid(14, 2).toInt();
  const int second = text.mid(17, 2).toInt();
  const QDate date(year, month, day);
  const QTime time(hour, minute, second);
  if (!date.isValid() || !time.isValid()) return false;
  // A wall-clock time that a daylight-saving change skips does not exist.
  const QDateTime local(date, time, Qt::LocalTime);
  // A skipped time may come back invalid or shifted to another hour, so validity and the fields
  // read back are both checked.
  return local.isValid() && local.date() == date && local.time() == time;
}

}  // namespace zunaro
