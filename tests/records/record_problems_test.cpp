/*
 * Follows elements skipped while reading records, from the report to the log entry. A reader
 * reports what it skipped to the innermost live RecordProblemScope, and without one the report is
 * lost. logRecordProblems turns a list of such reports into a single warning, and decodeLogged and
 * decodePage do both around a decoding. The tests take these stages in that order, checking the
 * collected lists first and then the exact text in the log file.
 */
#include "models/permission_group.h"
#include "models/product.h"
#include "models/record_problems.h"
#include "service/api/api_reply.h"
#include "utils/decode_logged.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace zunaro;

// Takes the parse result without checking it, so pass only valid JSON.
Json parsed(const char* text) {
  return *parseJson(std::string_view(text));
}

// Each log test has a folder of its own, so the text holds only what that test's logger wrote.
QString logText(const testing_support::TempDir& dir) {
  return QString::fromUtf8(
      testing_support::readFile(dir.filePath(QString::fromLatin1(ErrorLogger::kFileName))));
}

TEST(RecordProblemScope, WithoutAScopeProblemsAreDropped) {
  // Nothing to collect into, and nothing may fail.
  const Product p = Product::fromMap(parsed(R"({"photos": [1]})"));
  EXPECT_TRUE(p.photos.isEmpty());
  // Opened after the read on purpose: problems must not be kept anywhere to surface in a scope
  // that starts later.
  RecordProblemScope later;
  EXPECT_TRUE(later.isEmpty()) << "an earlier read never reaches a later scope";
}

TEST(RecordProblemScope, TheInnermostLiveScopeCollects) {
  RecordProblemScope outer;
  {
    // While this scope lives it takes the reports and the outer one stays empty. Once the block
    // ends, the next read reports to the outer scope again.
    RecordProblemScope inner;
    Product::fromMap(parsed(R"({"photos": [1]})"));
    ASSERT_EQ(inner.problems().size(), 1);
    EXPECT_EQ(inner.problems()[0].record, "Product");
    EXPECT_EQ(inner.problems()[0].skipped, QStringList{"photos[0]: número"});
  }
  EXPECT_TRUE(outer.isEmpty());
  PermissionGroup::fromMap(parsed(R"({"permissions": [{"id": 1}, "b", 3]})"));
  ASSERT_EQ(outer.problems().size(), 1);
  EXPECT_EQ(outer.problems()[0].record, "PermissionGroup");
  // Numbers are positions in the source list: the valid object at 0 is counted, so the bad
  // elements are 1 and 2.
  EXPECT_EQ(outer.problems()[0].skipped,
            (QStringList{"permissions[1]: texto", "permissions[2]: número"}));
  // take() hands the problems over and leaves the scope empty, so they cannot be logged twice.
  EXPECT_EQ(outer.take().size(), 1);
  EXPECT_TRUE(outer.isEmpty());
}

TEST(RecordProblemScope, AScopeEndedOutOfOrderLeavesNothingBehind) {
  // Held by pointer so that it can end before the scope opened after it, which plain local
  // variables could not do.
  auto first = std::make_unique<RecordProblemScope>();
  RecordProblemScope second;
  first.reset();
  // Must reach the scope that is still alive, even though the one beneath it has already gone.
  reportSkippedElements(QStringLiteral("Product"), {QStringLiteral("photos[0]: número")});
  EXPECT_EQ(second.problems().size(), 1);
}

struct LogCase {
  const char* name;
  QList<RecordProblem> problems;
  const char* message;  // nullptr: no entry
  const char* record;
  const char* ignored;
};

TEST(LogRecordProblems, OneWarningEntryPerDecoding) {
  // With one record the ignored elements stand alone, joined by semicolons. With several, each
  // record's list is preceded by its kind and the lists are joined by bars. The heading names each
  // kind once, so two bad products still give just "Product".
  const LogCase cases[] = {
      {"nothing skipped", {}, nullptr, nullptr, nullptr},
      {"one record",
       {{"Product", {"photos[0]: texto", "photos[2]: número"}}},
       "Elementos inválidos ignorados ao ler Product",
       "Product",
       "photos[0]: texto; photos[2]: número"},
      {"two records of one kind",
       {{"Product", {"photos[0]: texto"}}, {"Product", {"flavors[1]: null"}}},
       "Elementos inválidos ignorados ao ler Product",
       "Product",
       "Product: photos[0]: texto | Product: flavors[1]: null"},
      {"records of two kinds",
       {{"Product", {"photos[0]: texto"}}, {"PermissionGroup", {"permissions[0]: lista"}}},
       "Elementos inválidos ignorados ao ler Product, PermissionGroup",
       "Product, PermissionGroup",
       "Product: photos[0]: texto | PermissionGroup: permissions[0]: lista"},
  };
  for (const LogCase& c : cases) {
    // A new folder for each case keeps the entry count below from including earlier cases.
    testing_support::TempDir dir;
    ErrorLogger logger(dir.path());
    logRecordProblems(logger, c.problems);
    const QString log = logText(dir);
    if (!c.message) {
      EXPECT_FALSE(log.contains(QStringLiteral("Elementos inválidos"))) << c.name;
      continue;
    }
    EXPECT_EQ(log.count(QStringLiteral("ERRO:\n")), 1) << c.name;
    // Matches severity, category, blank line and message as one piece, so their order and spacing
    // are fixed as well.
    EXPECT_TRUE(log.contains(QStringLiteral("Severidade: WARNING\nCategoria: Registros\n\n") +
                             QString::fromUtf8(c.message) + QLatin1Char('\n')))
        << c.name << "\n"
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("  Registro: ") + QString::fromUtf8(c.record) +
                             QLatin1Char('\n')))
        << c.name;
    EXPECT_TRUE(log.contains(QStringLiteral("  Ignorados: ") + QString::fromUtf8(c.ignored) +
                             QLatin1Char('\n')))
        << c.name << "\n"
        << log.toStdString();
  }
}

TEST(LogRecordProblems, AListFullOfBadRowsIsCut) {
  QList<RecordProblem> problems;
  // Of the 25 records, 0 to 19 are written out and the other 5 are only counted in the closing
  // words.
  for (int i = 0; i < 25; ++i)
    problems.append(RecordProblem{"Product", {QStringLiteral("photos[%1]: texto").arg(i)}});
  testing_support::TempDir dir;
  ErrorLogger logger(dir.path());
  logRecordProblems(logger, problems);
  const QString log = logText(dir);
  EXPECT_TRUE(log.contains(QStringLiteral("Product: photos[19]: texto | … e mais 5 registros\n")))
      << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("photos[20]")));
}

TEST(DecodeLogged, AnswersTheDecodedValueAndLogsOnce) {
  testing_support::TempDir dir;
  ErrorLogger logger(dir.path());
  const Json list = parsed(R"([{"id": 1, "photos": [1]}, {"id": 2}, {"id": 3, "photos": ["x"]}])");
  const QList<Product> products = decodeLogged(logger, [&] {
    QList<Product> out;
    // The product with id 2 has nothing to report and must not appear in the entry; the other two
    // share one entry because the whole list is a single decoding.
    for (const Json& row : list.as_array()) out.append(Product::fromMap(row));
    return out;
  });
  ASSERT_EQ(products.size(), 3);
  EXPECT_EQ(products[2].id, 3);
  const QString log = logText(dir);
  EXPECT_EQ(log.count(QStringLiteral("Elementos inválidos ignorados ao ler Product")), 1);
  EXPECT_TRUE(log.contains(
      QStringLiteral("  Ignorados: Product: photos[0]: número | Product: photos[0]: texto\n")))
      << log.toStdString();
}

TEST(DecodeLogged, AReplyPageLogsWhatItsRecordsSkipped) {
  testing_support::TempDir dir;
  ErrorLogger logger(dir.path());
  ApiResult result;
  result.outcome = ApiOutcome::Replied;
  result.httpStatus = 200;
  result.body = parsed(R"({"code": 200, "data": {"data": [{"id": 1, "photos": [1]}, {"id": 2}]}})");
  // The result only points to the logger, which has to live until the page is decoded.
  result.recordLog = &logger;
  const ApiReply<ApiPage<Product>> page = decodePage<Product>(result);
  // Has to hold before value() is used, so a failed decoding ends the test here.
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page.value().rows.size(), 2);
  const QString log = logText(dir);
  EXPECT_EQ(log.count(QStringLiteral("Elementos inválidos ignorados ao ler Product")), 1);
  // Only one of the two rows skipped something, so the text has no "Product:" in front, as in the
  // case of one record above.
  EXPECT_TRUE(log.contains(QStringLiteral("  Ignorados: photos[0]: número\n")))
      << log.toStdString();
}

}  // namespace
