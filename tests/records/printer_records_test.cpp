/*
 * Checks the stored forms of printers and of the rules for automatic printing. Shared fixtures
 * supply most inputs and expected results, and the remaining tests cover local times and damaged
 * data. A damaged rule must not cost the user the good ones: the list reader skips it, and
 * decodeLogged puts what was skipped in the error log.
 */
#include "settings_records_fixtures.h"

#include "models/auto_print_rule.h"
#include "models/printer.h"
#include "utils/decode_logged.h"
#include "utils/logging/error_logger.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;
using namespace settings_records_test;

TEST(PrinterRecord, FixtureCases) {
  const Json fixture = loadFixture(QStringLiteral("printer.json"));
  ASSERT_TRUE(fixture.is_object());
  runRecordCases<Printer>(fixture);
}

// The expected defaults live in the fixture under "constructor", apart from the cases used for
// reading.
TEST(PrinterRecord, ConstructorDefaults) {
  const Json fixture = loadFixture(QStringLiteral("printer.json"));
  ASSERT_TRUE(fixture.is_object());
  expectSubset(Printer().toMap(), fixture.at("constructor"), "constructor");
}

TEST(PrinterRecord, LocalTimesMadeOnTheMachineComeBackAsTheSameInstant) {
  Printer local;
  // No zone is given, so this is local time, and it is written without a zone suffix.
  local.createdAt = QDateTime(QDate(2024, 5, 1), QTime(9, 0));
  const Json stored = local.toMap();
  EXPECT_EQ(str(stored.at("created_at")), "2024-05-01T09:00:00.000");
  const Printer back = Printer::fromMap(stored);
  // QDateTime compares instants, so a local and a UTC value can be equal; the form is checked
  // separately on the next line.
  EXPECT_EQ(back.createdAt, local.createdAt);
  EXPECT_EQ(back.createdAt.timeSpec(), Qt::UTC);
}

TEST(AutoPrintRuleRecord, FixtureCases) {
  const Json fixture = loadFixture(QStringLiteral("auto_print_rule.json"));
  ASSERT_TRUE(fixture.is_object());
  runRecordCases<AutoPrintRule>(fixture);
}

TEST(AutoPrintRuleRecord, MalformedStoredRulesAreSkippedAndLogged) {
  const Json fixture = loadFixture(QStringLiteral("auto_print_rule.json"));
  ASSERT_TRUE(fixture.is_object());
  // Declared before the logger so that the folder outlives it.
  testing_support::TempDir dir;
  ErrorLogger logger(dir.path());

  const QList<AutoPrintRule> rules =
      decodeLogged(logger, [&] { return AutoPrintRule::listFromStored(fixture.at("stored")); });
  std::vector<qint64> ids;
  for (const AutoPrintRule& r : rules) ids.push_back(r.id);
  std::vector<qint64> expected;
  for (const Json& id : fixture.at("storedExpectedIds").as_array())
    expected.push_back(id.as_int64());
  EXPECT_EQ(ids, expected);
  // Stops before the indexed reads below if the list is shorter.
  ASSERT_EQ(rules.size(), 3);
  EXPECT_EQ(rules[0].printer.printerName, "A");
  EXPECT_EQ(rules[1].orderFilter, AutoPrintOrderFilterEnum::table);

  // Read straight after decoding, so the entry must already be in the file by then.
  const QString log = QString::fromUtf8(
      testing_support::readFile(dir.filePath(QString::fromLatin1(ErrorLogger::kFileName))));
  // The three bad rules, in one entry.
  EXPECT_EQ(log.count(QStringLiteral("Elementos inválidos ignorados ao ler AutoPrintRule")), 1)
      << log.toStdString();
  // Positions refer to the stored list, counted from zero with bad rules included: 1, 2 and 4 are
  // dropped.
  EXPECT_TRUE(
      log.contains(QStringLiteral("  Ignorados: [1]: printer is not a map; "
                                  "[2]: rule is not a map; [4]: printer is not a map\n")))
      << log.toStdString();
}

// A rule that is not a map is refused as well. A printer that is null or missing is accepted; only
// one present with another type is refused.
TEST(AutoPrintRuleRecord, TryFromMapRefusesOnlyABadPrinter) {
  EXPECT_FALSE(AutoPrintRule::tryFromMap(parseJson(std::string_view(R"({"printer":1})")).value()));
  EXPECT_FALSE(AutoPrintRule::tryFromMap(Json("rule")));
  EXPECT_TRUE(
      AutoPrintRule::tryFromMap(parseJson(std::string_view(R"({"printer":null})")).value()));
  EXPECT_TRUE(AutoPrintRule::tryFromMap(Json(JsonObject())));
}

// A map or null in place of the list gives an empty result, not an exception.
TEST(AutoPrintRuleRecord, ListThatIsNotAListGivesNoRules) {
  EXPECT_TRUE(AutoPrintRule::listFromStored(Json(JsonObject())).isEmpty());
  EXPECT_TRUE(AutoPrintRule::listFromStored(Json(nullptr)).isEmpty());
}

}  // namespace
