/*
 * Checks the conversions from JSON values to bool, integer, double, text and date, then field
 * lookup in maps, then the sharing of one "now" between reads. Fixtures are JSON texts parsed by
 * j, so number types and quoting reach the converters as written. Many conversions come in two
 * forms, one giving nothing for bad input and one giving a fallback, and a single table often
 * checks both. MapFields is measured against Convert::valueAt. The SharedNow tests depend on scope
 * lifetime: reads inside a scope share an instant, and reads outside take the clock again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qt_print.h"
#include "utils/convert.h"
#include "utils/json.h"

namespace {

using zunaro::Convert;
using zunaro::Json;

// Values as the server sends them, so 5 and 5.0 stay apart.
Json j(std::string_view text) {
  // A fixture with a typing mistake throws and fails its test, instead of passing as a null value.
  auto parsed = zunaro::parseJson(text);
  if (!parsed) throw std::runtime_error("bad fixture");
  return *parsed;
}

TEST(ConvertToBool, Table) {
  struct Case {
    const char* name;
    const char* json;
    // The default stands in for null only. With default true, null gives true, but 0 and a list
    // still give false.
    std::optional<bool> defaultValue;
    bool expected;
  };
  // True is a short list: the numbers 1 and 1.0, true itself, and the exact texts "true" and "1".
  // Other case, surrounding spaces, or another number such as 2 gives false.
  const Case cases[] = {
      {"integer 1", "1", {}, true},
      {"double 1.0", "1.0", {}, true},
      {"true", "true", {}, true},
      {"text true", "\"true\"", {}, true},
      {"text 1", "\"1\"", {}, true},
      {"integer 0", "0", {}, false},
      {"text 0", "\"0\"", {}, false},
      {"text false", "\"false\"", {}, false},
      {"text TRUE", "\"TRUE\"", {}, false},
      {"text True", "\"True\"", {}, false},
      {"text yes", "\"yes\"", {}, false},
      {"1 with spaces", "\" 1 \"", {}, false},
      {"integer 2", "2", {}, false},
      {"null", "null", {}, false},
      {"null with default true", "null", true, true},
      {"0 with default true", "0", true, false},
      {"list", "[1]", true, false},
      {"map", "{\"a\":1}", {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert::toBool(j(c.json), c.defaultValue), c.expected) << c.name;
  }
}

TEST(ConvertToInt, Table) {
  struct Case {
    const char* name;
    const char* json;
    std::optional<qint64> expected;
  };
  // Texts may have outer spaces, a sign and a hex prefix, so "-0x10" gives -16. A JSON double is
  // refused even when whole: 12.0 gives nothing. Values past the 64-bit range also give nothing
  // and do not wrap: 9223372036854775807 is read, one more is not.
  const Case cases[] = {
      {"text 12", "\"12\"", 12},
      {"integer 12", "12", 12},
      {"double 12.0 is no integer", "12.0", std::nullopt},
      {"text 12.5", "\"12.5\"", std::nullopt},
      {"text abc", "\"abc\"", std::nullopt},
      {"null", "null", std::nullopt},
      {"text 7 with spaces", "\"  7 \"", 7},
      {"hex 0x1F", "\"0x1F\"", 31},
      {"hex 0X1f", "\"0X1f\"", 31},
      {"negative hex", "\"-0x10\"", -16},
      {"plus sign", "\"+42\"", 42},
      {"minus sign", "\"-42\"", -42},
      {"int64 max", "\"9223372036854775807\"", std::numeric_limits<qint64>::max()},
      {"int64 min", "\"-9223372036854775808\"", std::numeric_limits<qint64>::min()},
      {"beyond int64", "\"9223372036854775808\"", std::nullopt},
      {"unsigned beyond int64", "18446744073709551615", std::nullopt},
      {"true", "true", std::nullopt},
      {"empty text", "\"\"", std::nullopt},
      {"sign only", "\"-\"", std::nullopt},
      {"hex prefix only", "\"0x\"", std::nullopt},
      {"inner space", "\"1 2\"", std::nullopt},
      {"exponent", "\"1e3\"", std::nullopt},
      {"list", "[1]", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert::toIntOrNull(j(c.json)), c.expected) << c.name;
    // The second form must match the first with 0 in place of nothing, so one expected column
    // serves both.
    EXPECT_EQ(Convert::toIntOrZero(j(c.json)), c.expected.value_or(0)) << c.name;
  }
}

TEST(ConvertToDouble, Table) {
  struct Case {
    const char* name;
    const char* json;
    std::optional<double> expected;
  };
  // Digits may be missing on one side of the point, so "5." is 5 and ".5" is 0.5, but "." alone is
  // nothing. A decimal comma, hex digits and "NaN" are refused as text. Booleans do not count as
  // numbers.
  const Case cases[] = {
      {"text 12.50", "\"12.50\"", 12.5},
      {"decimal comma", "\"12,50\"", std::nullopt},
      {"integer 3", "3", 3.0},
      {"double", "4.25", 4.25},
      {"true", "true", std::nullopt},
      {"text true", "\"true\"", std::nullopt},
      {"empty text", "\"\"", std::nullopt},
      {"null", "null", std::nullopt},
      {"spaces and sign", "\" -2.5 \"", -2.5},
      {"plus sign", "\"+2\"", 2.0},
      {"exponent", "\"1.5e3\"", 1500.0},
      {"negative exponent", "\"25E-1\"", 2.5},
      {"leading point", "\".5\"", 0.5},
      {"trailing point", "\"5.\"", 5.0},
      {"point only", "\".\"", std::nullopt},
      {"exponent without digits", "\"1e\"", std::nullopt},
      {"NaN text", "\"NaN\"", std::nullopt},
      {"hex text", "\"0x10\"", std::nullopt},
      {"big unsigned", "18446744073709551615", 18446744073709551615.0},
      {"map", "{}", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert::toDoubleOrNull(j(c.json)), c.expected) << c.name;
    EXPECT_EQ(Convert::toDoubleOrZero(j(c.json)), c.expected.value_or(0.0)) << c.name;
  }
  // A well-formed number outside the range of a double is not treated as bad input: too large
  // gives infinity, too small gives 0.
  EXPECT_TRUE(std::isinf(Convert::toDoubleOrZero(j("\"1e400\""))));
  EXPECT_EQ(Convert::toDoubleOrZero(j("\"1e-400\"")), 0.0);
}

TEST(ConvertToString, Table) {
  struct Case {
    const char* name;
    const char* json;
    std::optional<QString> defaultValue;
    std::optional<QString> orNull;
    QString orEmpty;
  };
  // The default replaces null only, so an empty text stays empty even with "-" as default. A
  // double keeps its point, which leaves 5.0 distinct from 5. Text keeps its outer spaces, and a
  // list is printed as compact JSON.
  const Case cases[] = {
      {"null", "null", {}, std::nullopt, QString()},
      {"null with default", "null", QStringLiteral("-"), std::nullopt, QStringLiteral("-")},
      {"integer 5", "5", {}, QStringLiteral("5"), QStringLiteral("5")},
      {"double 5.0 keeps the point", "5.0", {}, QStringLiteral("5.0"), QStringLiteral("5.0")},
      {"double 0.1", "0.1", {}, QStringLiteral("0.1"), QStringLiteral("0.1")},
      {"false", "false", {}, QStringLiteral("false"), QStringLiteral("false")},
      {"text unchanged", "\" São \"", QStringLiteral("-"), QStringLiteral(" São "),
       QStringLiteral(" São ")},
      {"empty text is not null", "\"\"", QStringLiteral("-"), QString(""), QString("")},
      {"list printed", "[1,\"a\"]", {}, QStringLiteral("[1,\"a\"]"), QStringLiteral("[1,\"a\"]")},
  };
  for (const auto& c : cases) {
    // QString() and QString("") compare equal, so it is the optional here that tells a null from
    // an empty text.
    EXPECT_EQ(Convert::toStringOrNull(j(c.json)), c.orNull) << c.name;
    EXPECT_EQ(Convert::toStringOrEmpty(j(c.json), c.defaultValue), c.orEmpty) << c.name;
  }
}

TEST(ConvertToDateTime, ReadsServerTextsAsUtc) {
  struct Case {
    const char* name;
    const char* json;
    std::optional<QDateTime> expected;
  };
  const auto utc = [](int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
  };
  // A text without a zone is taken as wall clock three hours behind UTC, so 09:00 becomes 12:00
  // UTC. Digits past the milliseconds are cut: .123456 keeps 123. Day-first display dates and bare
  // numbers give nothing.
  const Case cases[] = {
      {"zulu", "\"2024-05-01T12:00:00Z\"", utc(2024, 5, 1, 12, 0)},
      {"local wall clock at UTC-3", "\"2024-05-01 09:00:00\"", utc(2024, 5, 1, 12, 0)},
      {"empty text", "\"\"", std::nullopt},
      {"display form", "\"01/05/2024\"", std::nullopt},
      {"number", "1714564800", std::nullopt},
      {"null", "null", std::nullopt},
      {"milliseconds kept", "\"2024-05-01T12:00:00.123456Z\"", utc(2024, 5, 1, 12, 0, 0, 123)},
  };
  for (const auto& c : cases) {
    const auto got = Convert::toDateTimeOrNull(j(c.json));
    EXPECT_EQ(got, c.expected) << c.name;
    if (got) {
      // QDateTime compares instants, so a local time for the same moment would pass the check
      // above; this one pins the result to UTC.
      EXPECT_EQ(got->timeSpec(), Qt::UTC) << c.name;
    }
  }
}

TEST(ConvertToDateTime, OrNowFallsBackToLocalNow) {
  const QDateTime now(QDate(2024, 6, 2), QTime(8, 30), Qt::LocalTime);
  const zunaro::Clock clock = [now] { return now; };
  // None of these can be read as a date, so each must give the clock's value, and in local time
  // rather than UTC.
  for (const char* json : {"\"\"", "\"01/05/2024\"", "12", "null", "{}"}) {
    const QDateTime got = Convert::toDateTimeOrNow(j(json), clock);
    EXPECT_EQ(got, now) << json;
    EXPECT_EQ(got.timeSpec(), Qt::LocalTime) << json;
  }
  // A readable date wins over the clock and stays in UTC.
  EXPECT_EQ(Convert::toDateTimeOrNow(j("\"2024-05-01T12:00:00Z\""), clock),
            QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
}

TEST(Convert, ValueAtReadsMapsOnly) {
  const Json map = j(R"({"id":7,"name":null})");
  EXPECT_EQ(Convert::toIntOrZero(Convert::valueAt(map, "id")), 7);
  // A stored null and an absent key look the same to the caller.
  EXPECT_TRUE(Convert::valueAt(map, "name").is_null());
  EXPECT_TRUE(Convert::valueAt(map, "absent").is_null());
  // Reading a key from a list or a text gives null and does not throw.
  EXPECT_TRUE(Convert::valueAt(j("[1,2]"), "id").is_null());
  EXPECT_TRUE(Convert::valueAt(j("\"text\""), "id").is_null());
}

TEST(MapFields, GivesWhatValueAtGivesInAnyOrder) {
  const Json map = j(R"({"id":7,"name":"Mesa","total":12.5,"items":[1],"note":null})");
  struct Case {
    const char* name;
    std::vector<const char*> keys;
  };
  const Case cases[] = {
      {"in the map's order", {"id", "name", "total", "items", "note"}},
      {"backwards", {"note", "items", "total", "name", "id"}},
      {"absent keys between", {"id", "absent", "name", "other", "total"}},
      {"the same key twice", {"name", "name", "id", "id"}},
      {"skipping ahead and back", {"total", "id", "items", "name"}},
  };
  for (const Case& c : cases) {
    // One reader serves all keys of a case, so anything it remembers from one lookup is put to the
    // test by the next, whether that goes forward, back or to the same key.
    zunaro::MapFields at(map);
    for (const char* key : c.keys) {
      const Json& got = at(key);
      const Json& expected = Convert::valueAt(map, key);
      // Equal addresses prove that the reader gives the map's own element and not a copy. For
      // absent keys two separate null objects are accepted.
      EXPECT_TRUE(&got == &expected || (got.is_null() && expected.is_null()))
          << c.name << ": " << key;
    }
  }
  for (const char* notAMap : {"[1,2]", "\"text\"", "null"}) {
    const Json value = j(notAMap);
    zunaro::MapFields at(value);
    EXPECT_TRUE(at("id").is_null()) << notAMap;
  }
}

// Large maps are searched another way than small ones: the same answers.
TEST(MapFields, GivesWhatValueAtGivesInALargeMap) {
  std::string text = "{";
  // Only the first key goes without a comma, giving {"k0":0,"k1":1 and so on up to "k29":29.
  for (int i = 0; i < 30; ++i)
    text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  const Json map = j(text + "}");
  // The orders mix neighbours, long jumps and steps back. "k30" and "absent" are misses, after
  // which the next key must still be found.
  const std::vector<const char*> orders[] = {
      {"k0", "k1", "k5", "k6", "k29", "k2", "k28", "k3", "k30", "k4"},
      {"k29", "k0", "absent", "k1", "k15", "k14", "k13", "k16", "k20", "k19"},
  };
  for (const auto& keys : orders) {
    zunaro::MapFields at(map);
    for (const char* key : keys) {
      const Json& got = at(key);
      const Json& expected = Convert::valueAt(map, key);
      EXPECT_TRUE(&got == &expected || (got.is_null() && expected.is_null())) << key;
    }
  }
}

TEST(ConvertSharedNow, RecordsReadTogetherShareOneNow) {
  const Json absent = j("null");
  QDateTime first;
  QDateTime later;
  const QDateTime before = QDateTime::currentDateTime();
  {
    // The shared instant lasts as long as this object, so it needs a name; an unnamed temporary
    // would end at once.
    const Convert::SharedNow now;
    first = Convert::toDateTimeOrNow(absent);
    {
      const Convert::SharedNow nested;
      // Some time passes between records; they still share the instant.
      const QDateTime start = QDateTime::currentDateTime();
      // Waits until the clock shows a new value. Without this a read that wrongly took the clock
      // again could still give the same instant and pass.
      while (QDateTime::currentDateTime() == start) {
      }
      // The inner scope must take over the outer one's instant and not start its own.
      later = Convert::toDateTimeOrNow(absent);
    }
    // The end of the inner scope must leave the outer one working.
    EXPECT_EQ(Convert::toDateTimeOrNow(absent), first);
    // An injected clock still decides.
    const QDateTime fixed(QDate(2024, 6, 2), QTime(8, 30), Qt::LocalTime);
    EXPECT_EQ(Convert::toDateTimeOrNow(absent, [fixed] { return fixed; }), fixed);
  }
  EXPECT_EQ(later, first);
  EXPECT_GE(first, before);
  EXPECT_EQ(first.timeSpec(), Qt::LocalTime);
  // Outside every scope each read takes the clock again.
  const QDateTime start = QDateTime::currentDateTime();
  // The clock must move on here too, or a fresh read could equal the first one and fail the strict
  // comparison below.
  while (QDateTime::currentDateTime() == start) {
  }
  EXPECT_GT(Convert::toDateTimeOrNow(absent), first);
}

// Records read together share the texts and dates they repeat: each read
// still gives its own value, whatever was read before it in the scope, also
// from maps that are gone by the next read.
TEST(ConvertSharedNow, RepeatedTextsAndDatesStayEachTheirOwn) {
  struct TextCase {
    const char* json;
    const char* expected;
  };
  // The texts are close relatives, to catch a lookup that compares too little: same length with
  // another last byte, a shared beginning, non-ASCII letters, and 32 against 33 characters. The
  // number 7 must come out as text as well.
  const TextCase texts[] = {
      {"\"Bacon\"", "Bacon"},
      {"\"Bacoa\"", "Bacoa"},  // one byte apart, same length
      {"\"Bacon extra\"", "Bacon extra"},
      {"\"Baco\"", "Baco"},  // a prefix of the others
      {"\"Água com gás\"", "Água com gás"},
      {"\"12345678901234567890123456789012\"", "12345678901234567890123456789012"},
      {"\"123456789012345678901234567890123\"", "123456789012345678901234567890123"},
      {"\"\"", ""},
      {"7", "7"},
  };
  const auto utc = [](int h, int mi, int s, int ms) {
    return QDateTime(QDate(2024, 5, 1), QTime(h, mi, s, ms), Qt::UTC);
  };
  struct DateCase {
    const char* json;
    std::optional<QDateTime> expected;
  };
  // Different spellings of one instant must agree, and near-equal spellings must stay apart. 15:00
  // at +02:00 is 13:00 UTC, a quarter of a second counts, and trailing words make a text
  // unreadable even though it starts like a valid date.
  const DateCase dates[] = {
      {"\"2024-05-01T15:00:00Z\"", utc(15, 0, 0, 0)},
      {"\"2024-05-01T15:00:01Z\"", utc(15, 0, 1, 0)},
      {"\"2024-05-01T15:00:00.000000Z\"", utc(15, 0, 0, 0)},
      {"\"2024-05-01T15:00:00.250000Z\"", utc(15, 0, 0, 250)},
      {"\"2024-05-01T15:00:00+02:00\"", utc(13, 0, 0, 0)},
      {"\"2024-05-01T15:00:00.000000+02:00 and more\"", std::nullopt},
      // Month 13 rolls over into the next year.
      {"\"2024-13-01T15:00:00Z\"", QDateTime(QDate(2025, 1, 1), QTime(15, 0), Qt::UTC)},
  };
  const Convert::SharedNow scope;
  // The first round meets each value as new, the later ones as repeats, so a wrong match with an
  // earlier value shows up.
  for (int round = 0; round < 3; ++round) {
    for (const TextCase& c : texts) {
      EXPECT_EQ(Convert::toStringOrEmpty(j(c.json)), QString::fromUtf8(c.expected))
          << c.json << " round " << round;
    }
    for (const DateCase& c : dates) {
      EXPECT_EQ(Convert::toDateTimeOrNull(j(c.json)), c.expected) << c.json << " round " << round;
    }
  }
  // More distinct texts than are kept at once: each read is its own.
  for (int round = 0; round < 2; ++round) {
    // The second round asks again for names that many others have followed since. The assertion
    // stops at the first mismatch, so one fault does not print a thousand failures.
    for (int i = 0; i < 1000; ++i) {
      const std::string name = "Produto " + std::to_string(i);
      ASSERT_EQ(Convert::toStringOrEmpty(Json(name)), QString::fromStdString(name))
          << "round " << round;
    }
  }
}

}  // namespace
