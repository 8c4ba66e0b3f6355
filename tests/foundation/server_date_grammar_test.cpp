// The server's date grammar: a table of texts with the date-times written
// out by hand, then the hand-written reader against the regular expression
// it replaced, over many generated texts: both must accept the same texts
// and give the same instants.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QTime>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "utils/server_date.h"

namespace {

// The former reader, kept as the reference.
namespace reference {

// 10^8 days times 86,400,000 ms per day; the limit applies on both sides of 1970.
constexpr qint64 kMaxMsecs = 8'640'000'000'000'000;
constexpr qint64 kMsecsPerDay = 86'400'000;

// C++ division rounds towards zero, which would put a negative month index or time in the wrong
// unit. When there is a remainder and the signs differ, the quotient goes one lower: -1 / 12 gives
// 0 and becomes -1.
qint64 floorDiv(qint64 a, qint64 b) {
  qint64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// For a positive b the result lies between 0 and b - 1, also for a negative a: floorMod(-1, 12) is
// -1 + 12 = 11.
qint64 floorMod(qint64 a, qint64 b) {
  return a - floorDiv(a, b) * b;
}

// The fields rolled over into a date-time: with an offset the instant in
// UTC, without one the local wall-clock time.
std::optional<QDateTime> rolledOver(qint64 year, qint64 month, qint64 day, qint64 hour,
                                    qint64 minute, qint64 second, qint64 millisecond,
                                    std::optional<qint64> offsetMinutes) {
  // Counting months from 0 makes the roll-over plain division. Month 13 has index 12 and becomes
  // January of the next year; month 00 has index -1 and becomes December of the year before.
  const qint64 monthIndex = month - 1;
  year += floorDiv(monthIndex, 12);
  // Six digits allow years up to 999999, so this coarse bound comes before the date is built. It
  // is wider than the range in milliseconds checked at the end, which makes the exact decision.
  if (year < -300000 || year > 300000) return std::nullopt;
  const QDate first(static_cast<int>(year), static_cast<int>(floorMod(monthIndex, 12)) + 1, 1);
  // QDate has no year 0, so "0000-01-01" is refused here, and so is month 00 of year 1, which
  // rolls back into year 0.
  if (!first.isValid()) return std::nullopt;
  // The time may exceed one day: 24:00:00 gives 86,400,000 ms, which splits below into one extra
  // day and a time of 00:00.
  const qint64 timeMs = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  // Days are counted from the first of the month, so overlong and zero days need no special case.
  // February 30 in 2024 is February 1 plus 29 days, March 1; day 00 of March is one day before
  // March 1, February 29.
  const QDate date = first.addDays((day - 1) + floorDiv(timeMs, kMsecsPerDay));
  if (!date.isValid()) return std::nullopt;
  const QTime time =
      QTime::fromMSecsSinceStartOfDay(static_cast<int>(floorMod(timeMs, kMsecsPerDay)));
  // A wall clock with an offset is UTC plus that offset, so the offset is subtracted: 12:00 at
  // -03:00 has -180 minutes, and 10,800 seconds are added to reach 15:00 UTC.
  const QDateTime value = offsetMinutes
                              ? QDateTime(date, time, Qt::UTC).addSecs(-*offsetMinutes * 60)
                              : QDateTime(date, time, Qt::LocalTime);
  if (!value.isValid()) return std::nullopt;
  const qint64 ms = value.toMSecsSinceEpoch();
  if (ms < -kMaxMsecs || ms > kMaxMsecs) return std::nullopt;
  return value;
}

std::optional<QDateTime> parse(const QString& text) {
  // The groups are 1 to 3 for the date, 4 to 6 for the time, 7 for the fraction, 8 for the whole
  // zone, 9 for its sign, and 10 and 11 for its hours and minutes. The zone sits inside the time
  // part, so a date followed directly by "Z" does not match. The year is greedy and gives digits
  // back when the rest fails: "20240501T120000Z" ends up with year 2024. The closing \z, unlike $,
  // refuses a trailing newline.
  static const QRegularExpression grammar(
      QStringLiteral("^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
                     "(?:[ T](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
                     "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?\\z"));
  const auto match = grammar.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const auto number = [&match](int group) -> qint64 {
    const QStringView captured = match.capturedView(group);
    // Parts left out read as 0, so a bare date means midnight. A sign in front of the year is
    // understood by toLongLong.
    return captured.isEmpty() ? 0 : captured.toLongLong();
  };
  qint64 millisecond = 0;
  const QStringView fraction = match.capturedView(7);
  if (!fraction.isEmpty()) {
    // Padding on the right gives the digits their place value: "5" becomes "500", 500 ms. Digits
    // after the third are cut off, so "1239999" gives 123.
    QString digits = fraction.left(3).toString();
    while (digits.size() < 3) digits += QLatin1Char('0');
    millisecond = digits.toLongLong();
  }
  // An empty zone group means no zone was written. "Z" fills group 8 but not the sign group, so it
  // goes on with an offset of 0 and still yields UTC.
  if (match.capturedView(8).isEmpty()) {
    return rolledOver(number(1), number(2), number(3), number(4), number(5), number(6), millisecond,
                      std::nullopt);
  }
  qint64 offsetMinutes = 0;
  if (!match.capturedView(9).isEmpty()) {
    offsetMinutes = number(10) * 60 + number(11);
    // The sign covers hours and minutes together: "-0130" is 90 minutes, then -90. Negating the
    // hours alone would give -30.
    if (match.capturedView(9) == QLatin1String("-")) offsetMinutes = -offsetMinutes;
  }
  return rolledOver(number(1), number(2), number(3), number(4), number(5), number(6), millisecond,
                    offsetMinutes);
}

}  // namespace reference

// Rows that are refused carry zeros in the date fields; the test does not read them.
struct DateCase {
  const char* text;
  bool accepted;
  // The expected wall clock: in UTC when utc is set, else local time.
  int year, month, day, hour, minute, second, millisecond;
  bool utc;
};

class ServerDateTable : public ::testing::TestWithParam<DateCase> {};

TEST_P(ServerDateTable, ReadsTheTextAsWrittenOut) {
  const DateCase& row = GetParam();
  const QString text = QString::fromUtf8(row.text);
  // The reader has two entry points, for UTF-16 and for UTF-8 text. Both get the same row and must
  // agree with it.
  const auto fromUtf16 = zunaro::parseServerDateTime(QStringView(text));
  const auto fromUtf8 = zunaro::parseServerDateTime(std::string_view(row.text));
  for (const auto& got : {fromUtf16, fromUtf8}) {
    // The assertion ends the test on a mismatch, so the fields are compared just when both the row
    // and the reader accept the text.
    ASSERT_EQ(got.has_value(), row.accepted);
    if (!got) continue;
    // Local rows are built in the zone of the machine running the test, so the table does not
    // depend on which zone that is.
    const QDateTime expected(QDate(row.year, row.month, row.day),
                             QTime(row.hour, row.minute, row.second, row.millisecond),
                             row.utc ? Qt::UTC : Qt::LocalTime);
    // The instant alone cannot tell local time from UTC on a machine whose zone is UTC, so the
    // kind of time is checked separately.
    EXPECT_EQ(got->timeSpec(), row.utc ? Qt::UTC : Qt::LocalTime);
    EXPECT_EQ(got->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch())
        << got->toString(Qt::ISODateWithMs).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ServerDateTable,
    ::testing::Values(
        // Zones: the instant, held in UTC.
        DateCase{"2024-05-01T12:00:00Z", true, 2024, 5, 1, 12, 0, 0, 0, true},
        DateCase{"2024-05-01T12:00:00z", true, 2024, 5, 1, 12, 0, 0, 0, true},
        DateCase{"20240501T120000Z", true, 2024, 5, 1, 12, 0, 0, 0, true},
        DateCase{"2024-05-01T12:00:00-03:00", true, 2024, 5, 1, 15, 0, 0, 0, true},
        DateCase{"2024-05-01T12:00:00+0530", true, 2024, 5, 1, 6, 30, 0, 0, true},
        DateCase{"2024-05-01T12 +01", true, 2024, 5, 1, 11, 0, 0, 0, true},
        DateCase{"2024-05-01T12:00:00 -0130", true, 2024, 5, 1, 13, 30, 0, 0, true},
        DateCase{"2024-05-01T01:00:00+02:00", true, 2024, 4, 30, 23, 0, 0, 0, true},
        // Fractions: milliseconds kept, finer digits dropped, not rounded.
        DateCase{"2024-05-01T12:00:00,5Z", true, 2024, 5, 1, 12, 0, 0, 500, true},
        DateCase{"2024-05-01T12:00:00.1239999Z", true, 2024, 5, 1, 12, 0, 0, 123, true},
        DateCase{"9999-12-31T23:59:59.999Z", true, 9999, 12, 31, 23, 59, 59, 999, true},
        // Signed and long years.
        DateCase{"+002024-05-01T00:00:00Z", true, 2024, 5, 1, 0, 0, 0, 0, true},
        DateCase{"10000-01-01T00:00:00Z", true, 10000, 1, 1, 0, 0, 0, 0, true},
        // Roll-over into the next unit.
        DateCase{"2024-02-30T00:00:00Z", true, 2024, 3, 1, 0, 0, 0, 0, true},
        DateCase{"2023-02-29T00:00Z", true, 2023, 3, 1, 0, 0, 0, 0, true},
        DateCase{"2024-02-29T00:00Z", true, 2024, 2, 29, 0, 0, 0, 0, true},
        DateCase{"2024-12-31T24:00:00Z", true, 2025, 1, 1, 0, 0, 0, 0, true},
        DateCase{"2024-01-31T23:60:00Z", true, 2024, 2, 1, 0, 0, 0, 0, true},
        DateCase{"2024-01-01T00:00:99Z", true, 2024, 1, 1, 0, 1, 39, 0, true},
        DateCase{"2024-13-01T00:00:00Z", true, 2025, 1, 1, 0, 0, 0, 0, true},
        DateCase{"2024-00-10T00:00:00Z", true, 2023, 12, 10, 0, 0, 0, 0, true},
        DateCase{"2024-03-00T00:00:00Z", true, 2024, 2, 29, 0, 0, 0, 0, true},
        DateCase{"2024-12-31T23:59:59-01:00", true, 2025, 1, 1, 0, 59, 59, 0, true},
        // No zone: a local wall-clock time.
        DateCase{"2024-05-01 09:30", true, 2024, 5, 1, 9, 30, 0, 0, false},
        DateCase{"2024-02-29", true, 2024, 2, 29, 0, 0, 0, 0, false},
        // Six digits fit the year: a year 202405, not a time.
        DateCase{"2024050112", true, 202405, 1, 12, 0, 0, 0, 0, false},
        DateCase{"2024-02-30 10:00", true, 2024, 3, 1, 10, 0, 0, 0, false},
        DateCase{"2024-05-01 24:00", true, 2024, 5, 2, 0, 0, 0, 0, false},
        // Not the grammar.
        DateCase{"", false, 0, 0, 0, 0, 0, 0, 0, false},
        DateCase{"01/05/2024", false, 0, 0, 0, 0, 0, 0, 0, false},
        DateCase{"2024-05-01T12:00:00.Z", false, 0, 0, 0, 0, 0, 0, 0, false},
        DateCase{"2024-05-01T12:0", false, 0, 0, 0, 0, 0, 0, 0, false},
        DateCase{"2024-05-01T12:00:00+1", false, 0, 0, 0, 0, 0, 0, 0, false},
        DateCase{"2024-05-01T12:00:00+01:3", false, 0, 0, 0, 0, 0, 0, 0, false},
        DateCase{"2024-05-01t12:00:00Z", false, 0, 0, 0, 0, 0, 0, 0, false},
        DateCase{"2024-05-01Z", false, 0, 0, 0, 0, 0, 0, 0, false},
        DateCase{" 2024-05-01", false, 0, 0, 0, 0, 0, 0, 0, false},
        DateCase{"2024-05-01T12:00:00Z ", false, 0, 0, 0, 0, 0, 0, 0, false},
        DateCase{"202-05-01", false, 0, 0, 0, 0, 0, 0, 0, false},
        // The representable range ends 10^8 days after 1970.
        DateCase{"275760-09-13T00:00:00Z", true, 275760, 9, 13, 0, 0, 0, 0, true},
        DateCase{"275760-09-13T00:00:00.001Z", false, 0, 0, 0, 0, 0, 0, 0, false},
        DateCase{"-300000-01-01T00:00:00Z", false, 0, 0, 0, 0, 0, 0, 0, false}));

// Builds the input in three layers: hand-written texts, then random joins of grammar pieces, then
// hand-written texts with one character disturbed. The order matters, because the last layer picks
// its sources by position from the front of the list.
std::vector<std::string> generatedTexts() {
  std::vector<std::string> texts = {
      "2024-05-01T12:00:00Z",
      "20240501T120000Z",
      "2024-05-01 09:30",
      "2024-05-01T12:00:00-03:00",
      "2024-05-01T12:00:00+0530",
      "2024-05-01T12:00:00,5Z",
      "2024-05-01T12:00:00.1239999Z",
      "+002024-05-01T00:00:00Z",
      "-0044-03-15T12:00:00Z",
      "0000-01-01T00:00:00Z",
      "0001-01-01T00:00:00Z",
      "9999-12-31T23:59:59.999Z",
      "10000-01-01T00:00:00Z",
      "202405011T00Z",
      "2024050112",
      "2024-05-01T12 Z",
      "2024-05-01T12 +01",
      "2024-05-01T12:00:00 -0130",
      "2024-02-29",
      "2023-02-29T00:00Z",
      "-300000-01-01T00:00:00Z",
      "275000-01-01T00:00:00Z",
      "2024-05-01T12:00:00.Z",
      "2024-05-01T12:0",
      "2024-05-01T12:00:00+1",
      "2024-05-01T12:00:00+01:3",
      "2024-05-01t12:00:00Z",
  };
  // Texts made of the grammar's pieces at random, and valid texts with one
  // character removed, doubled or replaced.
  const std::vector<std::string> pieces = {
      "2024", "0",  "1",  "5",   "9",     "05", "12",         "30",       "00",
      "24",   "60", "99", "-",   ":",     "T",  " ",          "Z",        "z",
      "+",    ".",  ",",  "-03", "+0530", "x",  "2024-05-01", "T12:00:00"};
  const std::string alphabet = "0123456789-:T Zz+.,tx\n";
  // The fixed seed makes a failure repeatable. The engine's sequence is set by the standard but
  // the distribution's is not, so another standard library may generate other texts.
  std::mt19937 random(20240501);
  const auto below = [&random](std::size_t n) {
    // Both bounds are inclusive, hence n - 1. n must not be 0, since the unsigned subtraction
    // would wrap to a huge bound.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const std::size_t count = 1 + below(10);
    for (std::size_t k = 0; k < count; ++k) text += pieces[below(pieces.size())];
    texts.push_back(text);
  }
  // The list starts with 27 hand-written texts and the random joins follow. Sources are drawn from
  // those 27 while the list keeps growing behind them; a text added above needs this number raised
  // to keep all of them in the draw.
  const std::size_t seeds = texts.size() > 27 ? 27 : texts.size();
  for (int i = 0; i < 20000; ++i) {
    std::string text = texts[below(seeds)];
    if (text.empty()) continue;
    const std::size_t at = below(text.size());
    switch (below(3)) {
      case 0:
        text.erase(at, 1);
        break;
      case 1:
        text.insert(at, 1, text[at]);
        break;
      default:
        // The draw may hit the character already there and leave the text unchanged. The alphabet
        // holds a newline and a lower-case "t" to probe the end of the text and the separator.
        text[at] = alphabet[below(alphabet.size())];
        break;
    }
    texts.push_back(text);
  }
  return texts;
}

TEST(ServerDateGrammar, SameAsTheRegularExpression) {
  int accepted = 0;
  for (const std::string& text : generatedTexts()) {
    const QString qtext = QString::fromStdString(text);
    const auto expected = reference::parse(qtext);
    const auto fromUtf16 = zunaro::parseServerDateTime(QStringView(qtext));
    const auto fromUtf8 = zunaro::parseServerDateTime(std::string_view(text));
    for (const auto& got : {fromUtf16, fromUtf8}) {
      // Stops at the first disagreement, before either optional is dereferenced, and prints the
      // text that caused it.
      ASSERT_EQ(got.has_value(), expected.has_value()) << text;
      if (!got) continue;
      EXPECT_EQ(got->toMSecsSinceEpoch(), expected->toMSecsSinceEpoch()) << text;
      EXPECT_EQ(got->timeSpec(), expected->timeSpec()) << text;
    }
    // Counted once per text, outside the loop over the two entry points.
    if (expected) ++accepted;
  }
  // The generated texts must exercise the accepting paths too.
  EXPECT_GT(accepted, 1000);
}

TEST(ServerDateGrammar, Utf8TextOutsideAsciiIsNoDate) {
  // The date in front is valid by itself, so the refusal must come from the two-byte character
  // after it. The second text has such characters where the digits of the year belong.
  EXPECT_FALSE(zunaro::parseServerDateTime(std::string_view("2024-05-01T12:00:00Z\xc2\xa0")));
  EXPECT_FALSE(
      zunaro::parseServerDateTime(std::string_view("\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4-05-01")));
}

}  // namespace
