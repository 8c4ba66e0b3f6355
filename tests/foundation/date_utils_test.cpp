/*
 * Checks the reading, writing and arithmetic of dates: server text to QDateTime and back, field
 * roll-over, conversion to UTC, display texts, differences between two moments, month bounds and
 * strict validation. Many tests walk a table of named cases, so a failure message names its row.
 * Values come from small builders for UTC and local time, and code that needs the present moment
 * gets a fixed clock. The local expectations assume the process runs in Sao Paulo's zone, UTC-3 in
 * 2024 and UTC-2 in the summer of late 2018; a test that needs another zone switches it for its
 * own block.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <optional>

#include "foundation/qt_print.h"
#include "main/app_scope.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "utils/date_utils_app.h"
#include "utils/server_date.h"
#include "utils/utils.h"

namespace {

using testing_support::ScopedEnv;
using zunaro::AppScope;
using zunaro::DateUtilsApp;
using zunaro::LocalizationScope;
using zunaro::Utils;

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}
// Takes its offset from the process zone: local(2024, 5, 1) is 03:00 UTC in Sao Paulo.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}
zunaro::Clock at(const QDateTime& now) {
  // The value is captured by copy, so the clock stays usable after a temporary passed to at() is
  // gone, and each call returns the same moment.
  return [now] { return now; };
}

// Sets the machine's zone to UTC for a block; the previous zone comes back
// when it ends (members go newest first: TZ restored, then re-read).
struct TzReread {
  ~TzReread() { tzset(); }
};
class UtcZone {
 public:
  // The body runs after both members are built, so TZ already says UTC when tzset() reads it.
  UtcZone() { tzset(); }

 private:
  TzReread reread_;
  ScopedEnv env_{"TZ", QByteArray("UTC")};
};

// Text with no zone is read as local time, so "2024-05-01T09" means 12:00 UTC. An offset is
// subtracted to reach UTC: 12:00 at +05:30 is 06:30, and 12:00 at -01:30 is 13:30. The whole text
// must match, so a trailing line feed or a leading space gives nothing.
TEST(ServerDateGrammar, Table) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<QDateTime> expected;  // compared as instants
  };
  // Fields beyond their range carry over instead of failing. In "202405011T00Z" the last four
  // digits are month and day, which leaves year 20240, month 50, day 11; 48 of those months become
  // four years, giving 11 February 20244.
  const Case cases[] = {
      {"extended with Z", "2024-05-01T12:00:00Z", utc(2024, 5, 1, 12)},
      {"lower-case z after a space", "2024-05-01 12:00:00 z", utc(2024, 5, 1, 12)},
      {"basic form", "20240501T120000Z", utc(2024, 5, 1, 12)},
      {"date only is local midnight", "2024-05-01", utc(2024, 5, 1, 3)},
      {"hour only", "2024-05-01T09", utc(2024, 5, 1, 12)},
      {"hour and minutes", "2024-05-01 09:30", utc(2024, 5, 1, 12, 30)},
      {"offset with colon", "2024-05-01T12:00:00-03:00", utc(2024, 5, 1, 15)},
      {"offset hours only", "2024-05-01T12:00:00+02", utc(2024, 5, 1, 10)},
      {"offset without colon", "2024-05-01T12:00:00+0530", utc(2024, 5, 1, 6, 30)},
      {"fraction with comma", "2024-05-01T12:00:00,5Z", utc(2024, 5, 1, 12, 0, 0, 500)},
      {"long fraction keeps ms", "2024-05-01T12:00:00.1239999Z", utc(2024, 5, 1, 12, 0, 0, 123)},
      {"30 February rolls to 1 March", "2024-02-30T00:00:00Z", utc(2024, 3, 1)},
      {"hour 24 is next midnight", "2024-05-01T24:00:00Z", utc(2024, 5, 2)},
      {"minute 60 rolls", "2024-05-01T10:60:00Z", utc(2024, 5, 1, 11)},
      {"month 13 rolls into next year", "2024-13-01T00:00:00Z", utc(2025, 1, 1)},
      {"day 00 is the last of the month before", "2024-03-00T00:00:00Z", utc(2024, 2, 29)},
      {"six-digit signed year", "+002024-05-01T00:00:00Z", utc(2024, 5, 1)},
      {"year takes the longest digit run that leaves month and day", "202405011T00Z",
       utc(20244, 2, 11)},
      {"negative offset with minutes after a space", "2024-05-01T12:00 -01:30",
       utc(2024, 5, 1, 13, 30)},
      {"display form", "01/05/2024", std::nullopt},
      {"zone without time", "2024-05-01Z", std::nullopt},
      {"trailing text", "2024-05-01T12:00:00Zx", std::nullopt},
      {"trailing line feed", "2024-05-01T12:00:00Z\n", std::nullopt},
      {"leading space", " 2024-05-01", std::nullopt},
      {"one-digit month", "2024-5-01", std::nullopt},
      {"empty", "", std::nullopt},
      {"year out of range", "999999-01-01T00:00:00Z", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = zunaro::parseServerDateTime(QString::fromUtf8(c.text));
    // Stops the test when only one side has a value, so the expected value below is dereferenced
    // only when it exists.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
    if (got) {
      // Milliseconds since the epoch compare the instant alone, so a result in local time can
      // match an expectation written in UTC.
      EXPECT_EQ(got->toMSecsSinceEpoch(), c.expected->toMSecsSinceEpoch()) << c.name;
    }
  }
}

// Equal instants are not enough for callers that print the fields, so the kind of time is checked
// too: Z gives UTC, no zone gives local time.
TEST(ServerDateGrammar, ZoneDecidesUtcOrLocal) {
  EXPECT_EQ(zunaro::parseServerDateTime(u"2024-05-01T12:00:00Z")->timeSpec(), Qt::UTC);
  EXPECT_EQ(zunaro::parseServerDateTime(u"2024-05-01T12:00:00")->timeSpec(), Qt::LocalTime);
}

TEST(ServerDateGrammar, SkippedLocalTimeMovesForward) {
  // 4 Nov 2018 Sao Paulo clocks jumped from 00:00 to 01:00.
  const auto got = zunaro::parseServerDateTime(u"2018-11-04T00:30:00");
  ASSERT_TRUE(got.has_value());
  // 00:30 did not exist that night. Moved on by the missing hour it is 01:30 at UTC-2, which is
  // 03:30 UTC.
  EXPECT_EQ(got->toUTC(), utc(2018, 11, 4, 3, 30));
}

// Writing and reading must be inverse operations. Years of up to four digits are padded to four,
// while 12024 takes a sign and six digits, a form the reader accepts as well.
TEST(ServerDateGrammar, Iso8601TextReadsBack) {
  struct Case {
    const char* name;
    QDateTime value;
    const char* expected;
  };
  const Case cases[] = {
      {"UTC ends in Z", utc(2024, 5, 1, 12, 0, 3, 40), "2024-05-01T12:00:03.040Z"},
      {"local has no zone", local(2024, 5, 1, 9, 0, 0), "2024-05-01T09:00:00.000"},
      // Sao Paulo still had summer time then: the offset of that instant.
      {"local in summer time", local(2018, 12, 1, 23, 59, 59), "2018-12-01T23:59:59.000"},
      {"small year padded", utc(33, 1, 2), "0033-01-02T00:00:00.000Z"},
      {"five-digit year", utc(12024, 1, 2), "+012024-01-02T00:00:00.000Z"},
  };
  for (const auto& c : cases) {
    const QString text = zunaro::toIso8601String(c.value);
    EXPECT_EQ(text, QString::fromLatin1(c.expected)) << c.name;
    const auto back = zunaro::parseServerDateTime(text);
    ASSERT_TRUE(back.has_value()) << c.name;
    EXPECT_EQ(back->toMSecsSinceEpoch(), c.value.toMSecsSinceEpoch()) << c.name;
    // Local text carries no zone, so the missing Z is what tells the reader to return local time
    // again.
    EXPECT_EQ(back->timeSpec(), c.value.timeSpec()) << c.name;
  }
}

// Takes raw numbers instead of text: moderate overflow carries into the next field, and a result
// that cannot be represented must come back as nothing, not as a wrapped date.
TEST(LocalDateTimeRolledOver, FieldsRollOverOrGiveNothing) {
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  constexpr qint64 kMin = std::numeric_limits<qint64>::min();
  struct Case {
    const char* name;
    qint64 year, month, day, hour, minute, second, millisecond;
    std::optional<QDateTime> expected;
  };
  // Overflow can also arise while carrying. In the report row the year fits qint64 with about 11
  // million to spare, but 703684198 months carry some 58 million years on top. In the last row
  // 9e12 hours fit, yet they make 3.24e19 milliseconds, beyond the 9.22e18 that qint64 holds.
  const Case cases[] = {
      {"month 13 is next January", 2023, 13, 1, 0, 0, 0, 0, local(2024, 1, 1)},
      {"day 0 is the month's eve", 2024, 3, 0, 0, 0, 0, 0, local(2024, 2, 29)},
      {"hour 48 is two days on", 2024, 5, 1, 48, 0, 0, 0, local(2024, 5, 3)},
      {"negative minutes go back", 2024, 5, 1, 0, -1, 0, 0, local(2024, 4, 30, 23, 59)},
      {"month text of a report reply", 9223372036843611353, 703684198, 1, 0, 0, 0, 0, std::nullopt},
      {"largest year", kMax, 1, 1, 0, 0, 0, 0, std::nullopt},
      {"smallest month", 2024, kMin, 1, 0, 0, 0, 0, std::nullopt},
      {"largest day", 2024, 1, kMax, 0, 0, 0, 0, std::nullopt},
      {"largest hour", 2024, 1, 1, kMax, 0, 0, 0, std::nullopt},
      {"smallest minute", 2024, 1, 1, 0, kMin, 0, 0, std::nullopt},
      {"largest second", 2024, 1, 1, 0, 0, kMax, 0, std::nullopt},
      {"largest millisecond", 2024, 1, 1, 0, 0, 0, kMax, std::nullopt},
      {"hours of a billion years", 2024, 1, 1, 9'000'000'000'000, 0, 0, 0, std::nullopt},
  };
  // In UTC no local time is skipped by daylight saving, so no row depends on a clock change. The
  // zone comes back when the test returns.
  UtcZone zone;
  for (const Case& c : cases) {
    EXPECT_EQ(zunaro::localDateTimeRolledOver(c.year, c.month, c.day, c.hour, c.minute, c.second,
                                              c.millisecond),
              c.expected)
        << c.name;
  }
}

// Input is day first and local, output is year first and UTC. 32/01 at 10:00 rolls to 1 February
// and then gains three hours, giving 13:00. Text that cannot be read, or that lacks seconds, comes
// back unchanged, so callers get no separate sign of failure.
TEST(DateUtilsApp, ConvertToUtc) {
  struct Case {
    const char* name;
    const char* in;
    const char* expected;
  };
  const Case cases[] = {
      {"local at UTC-3", "01/05/2024 09:00:00", "2024-05-01 12:00:00"},
      {"day 32 rolls over", "32/01/2024 10:00:00", "2024-02-01 13:00:00"},
      {"evening crosses midnight", "31/12/2024 22:30:00", "2025-01-01 01:30:00"},
      {"text after seconds ignored", "01/05/2024 09:00:00.999 extra", "2024-05-01 12:00:00"},
      {"one-digit day read leniently", "1/05/2024 09:00:00", "2024-05-01 12:00:00"},
      {"not a date", "abc", "abc"},
      {"missing seconds", "01/05/2024 09:00", "01/05/2024 09:00"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateUtilsApp::convertToUtc(QString::fromUtf8(c.in)), QString::fromUtf8(c.expected))
        << c.name;
  }
}

// The same input as the first row above gains no hours here, which shows that the offset comes
// from the zone in force and is not a fixed three hours.
TEST(DateUtilsApp, ConvertToUtcFollowsTheMachineZone) {
  UtcZone zone;
  EXPECT_EQ(DateUtilsApp::convertToUtc(QStringLiteral("01/05/2024 09:00:00")),
            QStringLiteral("2024-05-01 09:00:00"));
}

TEST(DateUtilsApp, DisplayTexts) {
  const auto clock = at(local(2024, 5, 1, 9, 5, 7));
  EXPECT_EQ(DateUtilsApp::currentDate(QStringLiteral("dd/MM/yyyy HH:mm:ss"), clock),
            QStringLiteral("01/05/2024 09:05:07"));
  EXPECT_EQ(Utils::currentDate(QStringLiteral("dd/MM/yyyy HH:mm:ss"), clock),
            QStringLiteral("01/05/2024 09:05:07"));
  EXPECT_EQ(DateUtilsApp::parseDateTime(std::nullopt), QString());
  // 02:00 UTC is 23:00 of the day before at UTC-3, so the conversion to local time has to come
  // before the date is printed.
  EXPECT_EQ(DateUtilsApp::parseDateTime(utc(2024, 5, 1, 2, 0)), QStringLiteral("30/04/2024"));
  EXPECT_EQ(DateUtilsApp::parseDateTime(utc(2024, 5, 1, 12, 0), QStringLiteral("HH:mm")),
            QStringLiteral("09:00"));
  // Text with a zone is converted to local time, 12:00Z to 09:00, while the text without one in
  // the next check keeps its 12:00.
  EXPECT_EQ(DateUtilsApp::parseDate(QStringLiteral("2024-05-01T12:00:00Z")),
            QStringLiteral("01/05/2024 09:00"));
  EXPECT_EQ(DateUtilsApp::parseDate(QStringLiteral("2024-05-01 12:00")),
            QStringLiteral("01/05/2024 12:00"));
  // Unreadable text is shown as it came.
  EXPECT_EQ(DateUtilsApp::parseDate(QStringLiteral("ontem")), QStringLiteral("ontem"));
  EXPECT_EQ(Utils::getFirstDayOfMonth(clock), QStringLiteral("01/05/2024"));
  EXPECT_EQ(Utils::dateToString(local(2024, 5, 1, 9, 5), QStringLiteral("dd/MM/yyyy HH:mm")),
            QStringLiteral("01/05/2024 09:05"));
  // The pattern takes a quoted literal, 'de', and EEEE and MMMM give the full weekday and month
  // names in Portuguese.
  EXPECT_EQ(Utils::dateToString(local(2024, 5, 1, 9, 5), QStringLiteral("EEEE, dd 'de' MMMM")),
            QStringLiteral("quarta-feira, 01 de maio"));
  // No conversion: a UTC value prints its own fields.
  EXPECT_EQ(Utils::dateToString(utc(2024, 5, 1, 12, 0), QStringLiteral("HH:mm")),
            QStringLiteral("12:00"));
  // This form keeps the milliseconds and marks UTC with a Z.
  EXPECT_EQ(zunaro::defaultDateTimeText(utc(2024, 5, 1, 12, 0, 3, 40)),
            QStringLiteral("2024-05-01 12:00:03.040Z"));
}

// Only text with a colon yields an offset: "-03" gives a bare "UTC". Hours and minutes are padded
// to two digits, a missing sign counts as plus, and anything after the minutes is dropped, so
// "1:0" becomes "UTC +01:00". Null and blank input give an empty text.
TEST(DateUtilsApp, FormatTimezoneOffset) {
  struct Case {
    const char* name;
    std::optional<QString> in;
    QString expected;
  };
  const Case cases[] = {
      {"null", std::nullopt, QString()},
      {"empty", QString(), QString()},
      {"spaces", QStringLiteral("   "), QString()},
      {"hours only", QStringLiteral("-03"), QStringLiteral("UTC")},
      {"server form", QStringLiteral("-3:00:00.000000"), QStringLiteral("UTC -03:00")},
      {"negative", QStringLiteral("-03:00"), QStringLiteral("UTC -03:00")},
      {"positive", QStringLiteral("+05:30"), QStringLiteral("UTC +05:30")},
      {"no sign", QStringLiteral("1:0"), QStringLiteral("UTC +01:00")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateUtilsApp::formatTimezoneOffset(c.in), c.expected) << c.name;
  }
}

TEST(DateUtilsApp, CalculateTimeDifference) {
  // Stands in for a translator: the texts hold #days, #hours and #minutes, which the function must
  // replace with its numbers. The plain minutes text has no placeholder, so there the number goes
  // in front.
  const zunaro::Translate pt = [](const QString& key) {
    if (key == QLatin1String("minutos")) return QStringLiteral("minutos");
    if (key == QLatin1String("horas_e_minutos"))
      return QStringLiteral("#hours horas e #minutes minutos");
    if (key == QLatin1String("dias_e_horas")) return QStringLiteral("#days dias e #hours horas");
    // An unknown key comes back as itself, which is why the failure check further down expects the
    // key and not a sentence.
    return key;
  };
  const QDateTime start = local(2024, 5, 1, 10, 0);
  struct Case {
    const char* name;
    qint64 seconds;
    const char* expected;
  };
  // The unit changes at 60 minutes and at 24 hours, and what is left below the smaller unit is
  // cut, not rounded: 49 h 30 min gives 2 days and 1 hour. A negative span stays in the minutes
  // form, so three hours back is -180.
  const Case cases[] = {
      {"zero", 0, "0 minutos"},
      {"59 minutes 59 s", 59 * 60 + 59, "59 minutos"},
      {"60 minutes", 60 * 60, "1 horas e 0 minutos"},
      {"23 h 59 min", (23 * 60 + 59) * 60, "23 horas e 59 minutos"},
      {"exactly 24 h is 1 day 0 hours", 24 * 3600, "1 dias e 0 horas"},
      {"49 h 30 min is 2 days 1 hour", (49 * 60 + 30) * 60, "2 dias e 1 horas"},
      {"negative", -3 * 3600, "-180 minutos"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateUtilsApp::calculateTimeDifference(start, start.addSecs(c.seconds), pt),
              QString::fromUtf8(c.expected))
        << c.name;
  }
  // An invalid date on one side gives the failure text instead of a number.
  EXPECT_EQ(DateUtilsApp::calculateTimeDifference(QDateTime(), start, pt),
            QStringLiteral("falha_ao_calcular"));
  // Without translations the keys stand in.
  EXPECT_EQ(DateUtilsApp::calculateTimeDifference(start, start.addSecs(300)),
            QStringLiteral("5 minutos"));
}

// The day part appears only from one full day on and is followed by a space; the given separator
// stands only between hours and minutes. 25 h 7 min is 1 day, 1 hour and 7 minutes, "1d 01h:07m".
TEST(DateUtilsApp, GetDayHourMinuteDifference) {
  const QDateTime start = utc(2024, 5, 1, 10, 0);
  struct Case {
    const char* name;
    qint64 seconds;
    const char* separator;
    const char* expected;
  };
  // In the last row the hour wraps within the day: -1 becomes 23, and no day or sign is shown.
  const Case cases[] = {
      {"zero with space", 0, " ", "00h 00m"},
      {"3 h 5 min", (3 * 60 + 5) * 60, ":", "03h:05m"},
      {"25 h 7 min", (25 * 60 + 7) * 60, ":", "1d 01h:07m"},
      {"ten days", 10 * 86400 + 60, ":", "10d 00h:01m"},
      {"one hour back wraps", -3600, ":", "23h:00m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateUtilsApp::getDayHourMinuteDifference(start, start.addSecs(c.seconds),
                                                       QString::fromUtf8(c.separator)),
              QString::fromUtf8(c.expected))
        << c.name;
  }
  // The answer for an invalid date has no h or m letters, unlike "00h:00m" for a zero span.
  EXPECT_EQ(DateUtilsApp::getDayHourMinuteDifference(QDateTime(), start, QStringLiteral(":")),
            QStringLiteral("00:00"));
}

// Counts dates, not elapsed hours: 23 hours within one date are today, while two minutes across
// midnight are yesterday.
TEST(DateUtilsApp, DaysByCalendarDate) {
  const zunaro::Translate tr = [](const QString& key) {
    if (key == QLatin1String("hoje")) return QStringLiteral("Hoje");
    if (key == QLatin1String("ontem")) return QStringLiteral("Ontem");
    if (key == QLatin1String("ha_x_dias")) return QStringLiteral("Há # dias");
    return key;
  };
  EXPECT_EQ(DateUtilsApp::diferenceBetweenDaysAsString(local(2024, 5, 1, 0, 30),
                                                       local(2024, 5, 1, 23, 30), tr),
            QStringLiteral("Hoje"));
  EXPECT_EQ(DateUtilsApp::diferenceBetweenDaysAsString(local(2024, 4, 30, 23, 59),
                                                       local(2024, 5, 1, 0, 1), tr),
            QStringLiteral("Ontem"));
  // From 20 April to 1 May is 11 days, and the number replaces the # in the text.
  EXPECT_EQ(
      DateUtilsApp::diferenceBetweenDaysAsString(local(2024, 4, 20, 12), local(2024, 5, 1, 8), tr),
      QStringLiteral("Há 11 dias"));
  // The sign is kept: an end two days before the start gives -2.
  EXPECT_EQ(DateUtilsApp::diferenceBetweenDays(local(2024, 5, 3), local(2024, 5, 1)), -2);
  // 2018-11-04 had 23 hours in Sao Paulo: still one calendar day each.
  EXPECT_EQ(DateUtilsApp::diferenceBetweenDays(local(2018, 11, 3, 12), local(2018, 11, 5, 0)), 2);
  // Here 23 and a half hours passed, which such a division would count as 0.
  EXPECT_EQ(DateUtilsApp::diferenceBetweenDays(local(2018, 11, 4, 1), local(2018, 11, 5, 0, 30)),
            1);
  // Each value counts by its own zone's date.
  EXPECT_EQ(DateUtilsApp::diferenceBetweenDays(utc(2024, 5, 1, 1), local(2024, 5, 1, 0)), 0);
  EXPECT_EQ(DateUtilsApp::diferenceBetweenDays(QDateTime(), local(2024, 5, 1)), 0);
  // An invalid date counts as 0 days, yet its text must be empty and not the word for today.
  EXPECT_EQ(DateUtilsApp::diferenceBetweenDaysAsString(QDateTime(), local(2024, 5, 1), tr),
            QString());
}

// Without a translator of the caller's, the texts come from the
// application's translations (pt_BR texts written from its table).
TEST(DateUtilsApp, TextsWithoutTranslatorAreTheApplicationsTranslations) {
  // The scope has to live for the whole test, because the localization reference below belongs to
  // it.
  AppScope scope;
  auto& localization = scope.get<LocalizationScope>();
  localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  localization.setContextProbe([] { return true; });
  const QDateTime start = local(2024, 5, 1, 10, 0);
  struct Case {
    const char* name;
    QString actual;
    const char* expected;
  };
  // The rows call the functions while the table is being built, so the locale and the probe must
  // already be set at this point. "Falha ao calcular" is the translated text, where the earlier
  // test got the bare key.
  const Case cases[] = {
      {"minutes", DateUtilsApp::calculateTimeDifference(start, start.addSecs(300)), "5 minutos"},
      {"hours", DateUtilsApp::calculateTimeDifference(start, start.addSecs(2 * 3600 + 60)),
       "2 horas e 1 minutos"},
      {"days", DateUtilsApp::calculateTimeDifference(start, start.addSecs(49 * 3600)),
       "2 dias e 1 horas"},
      {"cannot calculate", DateUtilsApp::calculateTimeDifference(QDateTime(), start),
       "Falha ao calcular"},
      {"today",
       DateUtilsApp::diferenceBetweenDaysAsString(local(2024, 5, 1, 8), local(2024, 5, 1, 9)),
       "Hoje"},
      {"yesterday",
       DateUtilsApp::diferenceBetweenDaysAsString(local(2024, 4, 30, 23), local(2024, 5, 1, 1)),
       "Ontem"},
      {"days ago",
       DateUtilsApp::diferenceBetweenDaysAsString(local(2024, 4, 20, 12), local(2024, 5, 1, 8)),
       "Há 11 dias"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, QString::fromUtf8(c.expected)) << c.name;
}

// The month is taken from the clock's local date. 1 June 01:00 UTC is 31 May 22:00 in Sao Paulo,
// so the bounds are those of May.
TEST(DateUtilsApp, MonthBounds) {
  struct Case {
    const char* name;
    QDateTime now;
    const char* start;
    const char* end;
  };
  const Case cases[] = {
      {"leap February", local(2024, 2, 10, 12), "2024-02-01", "2024-02-29"},
      {"plain February", local(2023, 2, 28, 23, 59), "2023-02-01", "2023-02-28"},
      {"December rolls the year", local(2024, 12, 31, 23), "2024-12-01", "2024-12-31"},
      {"UTC clock read as local", utc(2024, 6, 1, 1), "2024-05-01", "2024-05-31"},
  };
  for (const auto& c : cases) {
    const auto bounds = DateUtilsApp::firstAndLastDayOfMonth(at(c.now));
    // Compares the exact JSON, so the key names, their order and the yyyy-MM-dd form are all fixed
    // here.
    EXPECT_EQ(zunaro::writeJson(bounds),
              std::string("{\"datestart\":\"") + c.start + "\",\"dateend\":\"" + c.end + "\"}")
        << c.name;
  }
}

// Stricter than the conversion to UTC: nothing rolls over and each field needs its full width.
// "1/02/2024 10:00:00" fails here, though the conversion accepts a one-digit day, and so does hour
// 24, which the server grammar accepts.
TEST(DateUtilsApp, IsValidFullDateTime) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {
      {"29/02/2024 23:59:59", true},
      {"01/01/2024 00:00:00", true},
      {"29/02/2023 23:59:59", false},
      {"1/02/2024 10:00:00", false},
      {"01/02/2024 10:00", false},
      {"31/04/2024 10:00:00", false},
      {"01/02/2024 24:00:00", false},
      {"01/02/2024 10:60:00", false},
      {"99/99/9999 99:99:99", false},
      {"01/02/2024 10:00:00 ", false},
      {"01/02/2024 10:00:00\n", false},
      {"04/11/2018 00:30:00", false},  // skipped by daylight saving in Sao Paulo
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateUtilsApp::isValidFullDateTime(QString::fromUtf8(c.text)), c.expected) << c.text;
  }
}

}  // namespace
