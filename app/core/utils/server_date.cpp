#include "utils/server_date.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>

namespace zunaro {
namespace {

// The range of instants we accept: about 275,000 years either side of 1970,
// far beyond any real date and well inside what QDateTime holds.
constexpr qint64 kMaxMsecs = 8'640'000'000'000'000;
constexpr qint64 kMsecsPerDay = 86'400'000;

qint64 floorDiv(qint64 a, qint64 b) {
  qint64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

qint64 floorMod(qint64 a, qint64 b) {
  return a - floorDiv(a, b) * b;
}

// Fields are bounded before any arithmetic so that none can overflow: a
// field this large lands far outside the accepted range anyway.
constexpr qint64 kMaxFieldMagnitude = 1'000'000'000'000;

bool withinFieldBound(std::initializer_list<qint64> fields) {
  return std::all_of(fields.begin(), fields.end(), [](qint64 field) {
    return field >= -kMaxFieldMagnitude && field <= kMaxFieldMagnitude;
  });
}

struct Normalised {
  QDate date;
  QTime time;
};

// Rolls month into year, and days and time of day into the date.
std::optional<Normalised> normalise(qint64 year, qint64 month, qint64 day, qint64 hour,
                                    qint64 minute, qint64 second, qint64 millisecond) {
  if (!withinFieldBound({year, month, day, hour, minute, second, millisecond})) {
    return std::nullopt;
  }
  const qint64 monthIndex = month - 1;
  year += floorDiv(monthIndex, 12);
  if (year < -300000 || year > 300000) return std::nullopt;
  const QDate first(static_cast<int>(year), static_cast<int>(floorMod(monthIndex, 12)) + 1, 1);
  if (!first.isValid()) return std::nullopt;
  // Bounded fields keep this below 4e18.
  const qint64 timeMs = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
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
    const qint64 before = asUtc.toMSecsSinceEpoch() - kMsecsPerDay;
    const int offset = QDateTime::fromMSecsSinceEpoch(before, Qt::LocalTime).offsetFromUtc();
    local = QDateTime::fromMSecsSinceEpoch(asUtc.toMSecsSinceEpoch() - qint64(offset) * 1000,
                                           Qt::LocalTime);
  }
  if (!inRange(local)) return std::nullopt;
  return local;
}

namespace {

// The fields of one date-time text of the server's grammar.
struct DateTimeFields {
  qint64 year{};
  qint64 month{};
  qint64 day{};
  qint64 hour{};
  qint64 minute{};
  qint64 second{};
  qint64 millisecond{};
  bool hasZone{};
  qint64 offsetMinutes{};  // east of UTC
};

// Reads the grammar over 8- or 16-bit characters; every character of it is
// ASCII, so UTF-8 bytes and UTF-16 units read alike.
template <class Char>
class GrammarReader {
 public:
  GrammarReader(const Char* text, std::size_t size) : text_(text), size_(size) {}

  std::optional<DateTimeFields> read() const {
    std::size_t start = 0;
    bool negative = false;
    if (is(0, '+') || is(0, '-')) {
      negative = is(0, '-');
      start = 1;
    }
    std::size_t run = 0;
    while (isDigit(start + run)) ++run;
    // The year takes four to six digits: the longest that lets the rest
    // match, as in "2024050112" (year 202405, month 01, day 12).
    for (std::size_t length = std::min<std::size_t>(run, 6); length >= 4; --length) {
      DateTimeFields f;
      f.year = number(start, length);
      if (negative) f.year = -f.year;
      if (readAfterYear(start + length, f)) return f;
    }
    return std::nullopt;
  }

 private:
  bool is(std::size_t i, char c) const { return i < size_ && text_[i] == Char(c); }
  bool isDigit(std::size_t i) const {
    return i < size_ && text_[i] >= Char('0') && text_[i] <= Char('9');
  }
  bool twoDigits(std::size_t i) const { return isDigit(i) && isDigit(i + 1); }
  qint64 number(std::size_t i, std::size_t length) const {
    qint64 n = 0;
    for (std::size_t k = 0; k < length; ++k) n = n * 10 + (text_[i + k] - Char('0'));
    return n;
  }
  // Two digits after an optional separator; `i` moves past them.
  bool field(std::size_t& i, char separator, qint64& out) const {
    std::size_t at = is(i, separator) ? i + 1 : i;
    if (!twoDigits(at)) return false;
    out = number(at, 2);
    i = at + 2;
    return true;
  }

  bool readAfterYear(std::size_t i, DateTimeFields& f) const {
    if (!field(i, '-', f.month) || !field(i, '-', f.day)) return false;
    if (i == size_) return true;
    if (!is(i, ' ') && !is(i, 'T')) return false;
    ++i;
    if (!twoDigits(i)) return false;
    f.hour = number(i, 2);
    i += 2;
    if (field(i, ':', f.minute) && field(i, ':', f.second) && (is(i, '.') || is(i, ',')) &&
        isDigit(i + 1)) {
      ++i;
      std::size_t digits = 0;
      while (isDigit(i + digits)) ++digits;
      // Finer than a millisecond is dropped.
      for (std::size_t k = 0; k < 3; ++k) {
        f.millisecond = f.millisecond * 10 + (k < digits ? text_[i + k] - Char('0') : 0);
      }
      i += digits;
    }
    readZone(i, f);
    return i == size_;
  }

  void readZone(std::size_t& i, DateTimeFields& f) const {
    std::size_t at = is(i, ' ') ? i + 1 : i;
    if (is(at, 'Z') || is(at, 'z')) {
      f.hasZone = true;
      i = at + 1;
      return;
    }
    if ((!is(at, '+') && !is(at, '-')) || !twoDigits(at + 1)) return;
    const bool west = is(at, '-');
    qint64 minutes = number(at + 1, 2) * 60;
    at += 3;
    qint64 extra = 0;
    if (field(at, ':', extra)) minutes += extra;
    f.hasZone = true;
    f.offsetMinutes = west ? -minutes : minutes;
    i = at;
  }

  const Char* text_;
  std::size_t size_;
};

// Days from 1970-01-01 to the first of a month of a year from 1 to 9999.
qint64 daysToFirstOfMonth(qint64 year, qint64 month) {
  // Years counted from March, so that the leap day ends a year.
  const qint64 y = month <= 2 ? year - 1 : year;
  const qint64 era = y / 400;
  const qint64 yearOfEra = y - era * 400;
  const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
  const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The shape nearly every server date has, "yyyy-MM-ddTHH:mm:ss" with an
// optional fraction and an optional "Z", read at fixed places; a reply holds
// thousands. It reads what the grammar reads; any other text is left to it.
bool readCommonShape(std::string_view text, DateTimeFields& f) {
  constexpr std::size_t kLength = 19;  // "yyyy-MM-ddTHH:mm:ss"
  if (text.size() < kLength) return false;
  const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
  static constexpr std::size_t kDigitsAt[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
  for (const std::size_t i : kDigitsAt) {
    if (!digit(i)) return false;
  }
  if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' ||
      text[16] != ':') {
    return false;
  }
  const auto number = [&](std::size_t i, std::size_t length) {
    qint64 n = 0;
    for (std::size_t k = 0; k < length; ++k) n = n * 10 + (text[i + k] - '0');
    return n;
  };
  std::size_t i = kLength;
  qint64 millisecond = 0;
  if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') && digit(i + 1)) {
    ++i;
    std::size_t digits = 0;
    while (i + digits < text.size() && digit(i + digits)) ++digits;
    // Finer than a millisecond is dropped.
    for (std::size_t k = 0; k < 3; ++k) {
      millisecond = millisecond * 10 + (k < digits ? text[i + k] - '0' : 0);
    }
    i += digits;
  }
  const bool zone = i + 1 == text.size() && (text[i] == 'Z' || text[i] == 'z');
  if (!zone && i != text.size()) return false;
  f = DateTimeFields{};
  f.year = number(0, 4);
  f.month = number(5, 2);
  f.day = number(8, 2);
  f.hour = number(11, 2);
  f.minute = number(14, 2);
  f.second = number(17, 2);
  f.millisecond = millisecond;
  f.hasZone = zone;
  return true;
}

std::optional<QDateTime> dateTimeFrom(const DateTimeFields& f) {
  if (!f.hasZone) {
    return localDateTimeRolledOver(f.year, f.month, f.day, f.hour, f.minute, f.second,
                                   f.millisecond);
  }
  const qint64 monthIndex = f.month - 1;
  const qint64 year = f.year + floorDiv(monthIndex, 12);
  const qint64 timeMs = ((f.hour * 60 + f.minute) * 60 + f.second) * 1000 + f.millisecond;
  const qint64 offsetMs = f.offsetMinutes * 60 * 1000;
  if (year >= 1 && year <= 9999) {
    // The common case by plain arithmetic; it gives what the calendar below
    // gives.
    const qint64 days = daysToFirstOfMonth(year, floorMod(monthIndex, 12) + 1) + (f.day - 1);
    const qint64 ms = days * kMsecsPerDay + timeMs - offsetMs;
    if (ms < -kMaxMsecs || ms > kMaxMsecs) return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
  }
  const auto n = normalise(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond);
  if (!n) return std::nullopt;
  const QDateTime utc = QDateTime(n->date, n->time, Qt::UTC).addSecs(-f.offsetMinutes * 60);
  if (!inRange(utc)) return std::nullopt;
  return utc;
}

}  // namespace

std::optional<QDateTime> parseServerDateTime(QStringView text) {
  const auto fields =
      GrammarReader<char16_t>(text.utf16(), static_cast<std::size_t>(text.size())).read();
  if (!fields) return std::nullopt;
  return dateTimeFrom(*fields);
}

std::optional<QDateTime> parseServerDateTime(std::string_view utf8) {
  DateTimeFields common;
  if (readCommonShape(utf8, common)) return dateTimeFrom(common);
  const auto fields = GrammarReader<char>(utf8.data(), utf8.size()).read();
  if (!fields) return std::nullopt;
  return dateTimeFrom(*fields);
}

QString toIso8601String(const QDateTime& value) {
  // The common case without QDateTime::toString, which parses its format and
  // converts to local time once per field: one offset look-up, then plain
  // arithmetic on the shifted UTC time. Stored copies write thousands.
  if (value.isValid()) {
    const bool utc = value.timeSpec() == Qt::UTC;
    const qint64 shiftedMs =
        value.toMSecsSinceEpoch() + (utc ? 0 : qint64(value.offsetFromUtc()) * 1000);
    const QDateTime shifted = QDateTime::fromMSecsSinceEpoch(shiftedMs, Qt::UTC);
    const QDate day = shifted.date();
    const QTime time = shifted.time();
    if (day.year() >= 0 && day.year() <= 9999) {
      // "yyyy-MM-ddTHH:mm:ss.zzz" written digit by digit.
      char buffer[24];
      char* out = buffer;
      auto digits = [&out](int number, int width) {
        for (int i = width - 1; i >= 0; --i) {
          out[i] = char('0' + number % 10);
          number /= 10;
        }
        out += width;
      };
      digits(day.year(), 4);
      *out++ = '-';
      digits(day.month(), 2);
      *out++ = '-';
      digits(day.day(), 2);
      *out++ = 'T';
      digits(time.hour(), 2);
      *out++ = ':';
      digits(time.minute(), 2);
      *out++ = ':';
      digits(time.second(), 2);
      *out++ = '.';
      digits(time.msec(), 3);
      if (utc) *out++ = 'Z';
      return QString::fromLatin1(buffer, qsizetype(out - buffer));
    }
  }
  const int year = value.date().year();
  QString yearText;
  if (year >= 0 && year <= 9999) {
    yearText = QString::number(year).rightJustified(4, QLatin1Char('0'));
  } else if (year < 0 && year > -10000) {
    yearText = QLatin1Char('-') + QString::number(-year).rightJustified(4, QLatin1Char('0'));
  } else {
    yearText = (year < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
               QString::number(std::abs(year)).rightJustified(6, QLatin1Char('0'));
  }
  QString text = yearText + value.toString(QStringLiteral("-MM-ddTHH:mm:ss.zzz"));
  if (value.timeSpec() == Qt::UTC) text += QLatin1Char('Z');
  return text;
}

QString defaultDateTimeText(const QDateTime& value) {
  QString text = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  if (value.timeSpec() == Qt::UTC) text += QLatin1Char('Z');
  return text;
}

}  // namespace zunaro
