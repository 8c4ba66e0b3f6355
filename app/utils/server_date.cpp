/*
 * Turns server date text into QDateTime values and back. parseServerDateTime splits the text with
 * one pattern; without a zone the fields are read as local wall-clock time, and with one they
 * become UTC. Both paths go through normalise, which carries excess fields over, and through
 * inRange, and give an empty optional when either refuses. The writers mark only UTC values with a
 * Z.
 */
#include "utils/server_date.h"

#include <QRegularExpression>
#include <QString>

#include <cstdlib>
#include <limits>

namespace zunaro {
namespace {

// The range of instants we accept: about 275,000 years either side of 1970,
// far beyond any real date and well inside what QDateTime holds.
constexpr qint64 kMaxMsecs = 8'640'000'000'000'000;
constexpr qint64 kMsecsPerDay = 86'400'000;

qint64 floorDiv(qint64 a, qint64 b) {
  qint64 q = a / b;
  // C++ division truncates towards zero, so a negative inexact result needs one less: -1 / 12
  // gives 0, and this makes it -1.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Takes the sign of b, so a positive divisor gives 0 to b - 1: floorMod(-1, 12) is 11, which is
// December.
qint64 floorMod(qint64 a, qint64 b) {
  return a - floorDiv(a, b) * b;
}

struct Normalised {
  QDate date;
  QTime time;
};

// Rolls month into year, and days and time of day into the date.
std::optional<Normalised> normalise(qint64 year, qint64 month, qint64 day, qint64 hour,
                                    qint64 minute, qint64 second, qint64 millisecond) {
  // Counting months from 0 makes the carry plain division. Month 14 of 2023 has index 13, giving
  // one year more and index 1, February 2024; month 0 gives December of the year before.
  const qint64 monthIndex = month - 1;
  year += floorDiv(monthIndex, 12);
  // Checked before the cast to int below.
  if (year < -300000 || year > 300000) return std::nullopt;
  const QDate first(static_cast<int>(year), static_cast<int>(floorMod(monthIndex, 12)) + 1, 1);
  // QDate has no year 0, so a month in it ends here.
  if (!first.isValid()) return std::nullopt;
  // Each field is at most a few digits, so this cannot overflow.
  const qint64 timeMs = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  // Adding days to the first of the month carries the excess: 31 February 2023 is 30 days after
  // the 1st, which gives 3 March.
  const qint64 dayOffset = (day - 1) + floorDiv(timeMs, kMsecsPerDay);
  const QDate date = first.addDays(dayOffset);
  if (!date.isValid()) return std::nullopt;
  return Normalised{
      date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(floorMod(timeMs, kMsecsPerDay)))};
}

bool inRange(const QDateTime& value) {
  if (!value.isValid()) return false;
  const qint64 ms = value.toMSecsSinceEpoch();
  return ms >= -kMaxMsecs && ms <= kMaxMsecs;
}

}  // namespace

std::optional<QDateTime> localDateTimeRolledOver(qint64 year, qint64 month, qint64 day, qint64 hour,
                                                 qint64 minute, qint64 second, qint64 millisecond) {
  const auto n = normalise(year, month, day, hour, minute, second, millisecond);
  if (!n) return std::nullopt;
  QDateTime local(n->date, n->time, Qt::LocalTime);
  if (!local.isValid()) {
    // Skipped by a daylight-saving change: read the wall clock with the
    // offset in force before the change, which lands after the gap.
    const QDateTime asUtc(n->date, n->time, Qt::UTC);
    // Looks one day back to find the old offset. With clocks going from +01:00 to +02:00 at 02:00,
    // a time of 02:30 becomes 01:30 UTC and shows as 03:30.
    const qint64 before = asUtc.toMSecsSinceEpoch() - kMsecsPerDay;
    const int offset = QDateTime::fromMSecsSinceEpoch(before, Qt::LocalTime).offsetFromUtc();
    local = QDateTime::fromMSecsSinceEpoch(asUtc.toMSecsSinceEpoch() - qint64(offset) * 1000,
                                           Qt::LocalTime);
  }
  if (!inRange(local)) return std::nullopt;
  return local;
}

std::optional<QDateTime> parseServerDateTime(QStringView text) {
  // Compiled once and kept. A zone is accepted only after a time, and \z, unlike $, refuses a
  // trailing line break.
  static const QRegularExpression grammar(
      QStringLiteral("^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
                     "(?:[ T](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
                     "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?\\z"));
  const auto match = grammar.match(text.toString());
  if (!match.hasMatch()) return std::nullopt;
  const auto number = [&match](int group) -> qint64 {
    const QStringView captured = match.capturedView(group);
    // A group that took no part counts as 0, so "2024-05-01 10" means ten o'clock sharp.
    return captured.isEmpty() ? 0 : captured.toLongLong();
  };
  const qint64 year = number(1);
  const qint64 month = number(2);
  const qint64 day = number(3);
  const qint64 hour = number(4);
  const qint64 minute = number(5);
  const qint64 second = number(6);
  qint64 millisecond = 0;
  const QStringView fraction = match.capturedView(7);
  if (!fraction.isEmpty()) {
    // Only the first three digits count here: finer than a millisecond is dropped.
    QString digits = fraction.left(3).toString();
    while (digits.size() < 3) digits += QLatin1Char('0');
    millisecond = digits.toLongLong();
  }
  if (match.capturedView(8).isEmpty()) {
    return localDateTimeRolledOver(year, month, day, hour, minute, second, millisecond);
  }
  qint64 offsetMinutes = 0;
  // Group 9 is the sign, which a plain Z lacks, so the offset stays 0.
  if (!match.capturedView(9).isEmpty()) {
    offsetMinutes = number(10) * 60 + number(11);
    if (match.capturedView(9) == QLatin1String("-")) offsetMinutes = -offsetMinutes;
  }
  const auto n = normalise(year, month, day, hour, minute, second, millisecond);
  if (!n) return std::nullopt;
  // Subtracts the offset to reach UTC: 10:00 at -03:00 has -180 minutes, so 10,800 seconds are
  // added and the result is 13:00.
  const QDateTime utc = QDateTime(n->date, n->time, Qt::UTC).addSecs(-offsetMinutes * 60);
  if (!inRange(utc)) return std::nullopt;
  return utc;
}

QString toIso8601String(const QDateTime& value) {
  const int year = value.date().year();
  QString yearText;
  if (year >= 0 && year <= 9999) {
    yearText = QString::number(year).rightJustified(4, QLatin1Char('0'));
  } else if (year < 0 && year > -10000) {
    yearText = QLatin1Char('-') + QString::number(-year).rightJustified(4, QLatin1Char('0'));
  } else {
    // Years beyond four digits get a sign and at least six digits, as in "+012345", a form the
    // pattern above accepts.
    yearText = (year < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
               QString::number(std::abs(year)).rightJustified(6, QLatin1Char('0'));
  }
  QString text = yearText + value.toString(QStringLiteral("-MM-ddTHH:mm:ss.zzz"));
  // Other values get no zone mark, so parseServerDateTime would read their text as local time.
  if (value.timeSpec() == Qt::UTC) text += QLatin1Char('Z');
  return text;
}

QString defaultDateTimeText(const QDateTime& value) {
  QString text = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  if (value.timeSpec() == Qt::UTC) text += QLatin1Char('Z');
  return text;
}

}  // namespace zunaro
