#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>

using testing_support::readFile;
using testing_support::TempDir;

namespace {

// The generator is built beside the tests, in the build tree's tools folder.
QString generatorPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath("../tools/translation_tables_gen");
}

struct GenResult {
  int exitCode{-1};
  QString errors;
  QByteArray output;
  bool outputExists{false};
};

GenResult runGenerator(const TempDir& dir, const QByteArray& keys, const QByteArray& first,
                       const QByteArray& second) {
  dir.write("keys.txt", keys);
  dir.write("a.tsv", first);
  dir.write("b.tsv", second);
  const QString out = dir.filePath("out.cpp");
  QProcess process;
  process.start(generatorPath(), {dir.filePath("keys.txt"), out, "a=" + dir.filePath("a.tsv"),
                                  "b=" + dir.filePath("b.tsv")});
  GenResult result;
  if (!process.waitForFinished(30000)) return result;
  result.exitCode = process.exitCode();
  result.errors = QString::fromUtf8(process.readAllStandardError());
  result.outputExists = QFileInfo::exists(out);
  if (result.outputExists) result.output = readFile(out);
  return result;
}

const QByteArray kKeys = "abrir\nfechar\n";
const QByteArray kGoodA = "abrir\tAbrir\nfechar\tFechar \\\"já\\\"\\nLinha\n";
const QByteArray kGoodB = "fechar\tClose\nabrir\tOpen\n";

TEST(TranslationTablesGen, GoodTablesCompileInKeyOrder) {
  ASSERT_TRUE(QFileInfo::exists(generatorPath())) << generatorPath().toStdString();
  TempDir dir;
  const GenResult result =
      runGenerator(dir, kKeys, "abrir\tAbrir\nfechar\tFechar \"já\"\\nLinha\n", kGoodB);
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  const std::string out = result.output.toStdString();
  EXPECT_NE(out.find("const int kKeyCount = 2;"), std::string::npos);
  // Table b lists fechar first; the compiled array follows the key list.
  const auto open = out.find("\"Open\"");
  const auto close = out.find("\"Close\"");
  ASSERT_NE(open, std::string::npos);
  ASSERT_NE(close, std::string::npos);
  EXPECT_LT(open, close);
  // Quotes escaped, the line break compiled, accents as octal bytes.
  EXPECT_NE(out.find("\"Fechar \\\"j\\303\\241\\\"\\012Linha\""), std::string::npos) << out;
}

struct BadCase {
  const char* name;
  QByteArray keys;
  QByteArray a;
  QByteArray b;
  const char* message;
};

class TranslationTablesGenRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(TranslationTablesGenRefuses, FailsNamingTheFault) {
  const BadCase& c = GetParam();
  TempDir dir;
  dir.write("out.cpp", "stale");
  const GenResult result = runGenerator(dir, c.keys, c.a, c.b);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.errors.contains(QString::fromUtf8(c.message))) << result.errors.toStdString();
  // No stale output survives for the build to compile.
  EXPECT_FALSE(result.outputExists);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TranslationTablesGenRefuses,
    ::testing::Values(
        BadCase{"KeyMissingFromOneTable", kKeys, "abrir\tAbrir\n", kGoodB,
                "a.tsv: error: missing key \"fechar\""},
        BadCase{"DuplicatedKey", kKeys, kGoodA + "abrir\tDe novo\n", kGoodB,
                "a.tsv:3: error: duplicated key \"abrir\""},
        BadCase{"KeyNotInList", kKeys, kGoodA, kGoodB + "sair\tExit\n",
                "b.tsv:3: error: key \"sair\" is not in"},
        BadCase{"KeyListedTwice", "abrir\nfechar\nabrir\n", kGoodA, kGoodB,
                "keys.txt:3: error: key \"abrir\" listed twice"},
        BadCase{"LineWithoutTab", kKeys, kGoodA, "fechar Close\nabrir\tOpen\n",
                "b.tsv:1: error: expected key<TAB>text"},
        BadCase{"EmptyText", kKeys, kGoodA, "fechar\t\nabrir\tOpen\n",
                "b.tsv:1: error: empty text"},
        BadCase{"UnknownEscape", kKeys, kGoodA, "fechar\tC\\lose\nabrir\tOpen\n",
                "b.tsv:1: error: unknown escape"},
        BadCase{"InvalidUtf8", kKeys, kGoodA, "fechar\tClos\xe9\nabrir\tOpen\n", "not valid UTF-8"},
        BadCase{"InvalidKey", kKeys, kGoodA, kGoodB + "com espaço\tX\n", "invalid key"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
