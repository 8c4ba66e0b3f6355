// The hand-written reader of the server's date grammar against the regular
// expression it replaced, over many generated texts: both must accept the
// same texts and give the same instants.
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

std::optional<QDateTime> utcRolledOver(qint64 year, qint64 month, qint64 day, qint64 hour,
                                       qint64 minute, qint64 second, qint64 millisecond,
                                       qint64 offsetMinutes) {
  const qint64 monthIndex = month - 1;
  year += floorDiv(monthIndex, 12);
  if (year < -300000 || year > 300000) return std::nullopt;
  const QDate first(static_cast<int>(year), static_cast<int>(floorMod(monthIndex, 12)) + 1, 1);
  if (!first.isValid()) return std::nullopt;
  const qint64 timeMs = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  const QDate date = first.addDays((day - 1) + floorDiv(timeMs, kMsecsPerDay));
  if (!date.isValid()) return std::nullopt;
  const QTime time =
      QTime::fromMSecsSinceStartOfDay(static_cast<int>(floorMod(timeMs, kMsecsPerDay)));
  const QDateTime utc = QDateTime(date, time, Qt::UTC).addSecs(-offsetMinutes * 60);
  if (!utc.isValid()) return std::nullopt;
  const qint64 ms = utc.toMSecsSinceEpoch();
  if (ms < -kMaxMsecs || ms > kMaxMsecs) return std::nullopt;
  return utc;
}

std::optional<QDateTime> parse(const QString& text) {
  static const QRegularExpression grammar(
      QStringLiteral("^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
                     "(?:[ T](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
                     "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?\\z"));
  const auto match = grammar.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const auto number = [&match](int group) -> qint64 {
    const QStringView captured = match.capturedView(group);
    return captured.isEmpty() ? 0 : captured.toLongLong();
  };
  qint64 millisecond = 0;
  const QStringView fraction = match.capturedView(7);
  if (!fraction.isEmpty()) {
    QString digits = fraction.left(3).toString();
    while (digits.size() < 3) digits += QLatin1Char('0');
    millisecond = digits.toLongLong();
  }
  if (match.capturedView(8).isEmpty()) {
    return zunaro::localDateTimeRolledOver(number(1), number(2), number(3), number(4), number(5),
                                           number(6), millisecond);
  }
  qint64 offsetMinutes = 0;
  if (!match.capturedView(9).isEmpty()) {
    offsetMinutes = number(10) * 60 + number(11);
    if (match.capturedView(9) == QLatin1String("-")) offsetMinutes = -offsetMinutes;
  }
  return utcRolledOver(number(1), number(2), number(3), number(4), number(5), number(6),
                       millisecond, offsetMinutes);
}

}  // namespace reference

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
  std::mt19937 random(20240501);
  const auto below = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const std::size_t count = 1 + below(10);
    for (std::size_t k = 0; k < count; ++k) text += pieces[below(pieces.size())];
    texts.push_back(text);
  }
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
      ASSERT_EQ(got.has_value(), expected.has_value()) << text;
      if (!got) continue;
      EXPECT_EQ(got->toMSecsSinceEpoch(), expected->toMSecsSinceEpoch()) << text;
      EXPECT_EQ(got->timeSpec(), expected->timeSpec()) << text;
    }
    if (expected) ++accepted;
  }
  // The generated texts must exercise the accepting paths too.
  EXPECT_GT(accepted, 1000);
}

TEST(ServerDateGrammar, Utf8TextOutsideAsciiIsNoDate) {
  EXPECT_FALSE(zunaro::parseServerDateTime(std::string_view("2024-05-01T12:00:00Z\xc2\xa0")));
  EXPECT_FALSE(
      zunaro::parseServerDateTime(std::string_view("\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4-05-01")));
}

}  // namespace
