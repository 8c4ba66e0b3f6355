/*
 * Runs the built translation table generator as a separate process on small tables and checks its
 * exit code, its error text and the C++ source it writes. runGenerator puts a key list and two
 * tables, a and b, into a temporary folder, starts the program and gathers the outcome in a
 * GenResult. Good tables must give exit code 0 and texts in key list order; the faulty sets must
 * give exit code 1, a fitting message and no output file. compiledText undoes the escapes of the
 * written source so that texts can be compared byte for byte.
 */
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
  // Stays -1 when the program does not start or finish in time. The tests expect 0 or 1, so such a
  // run passes neither as a success nor as a refusal.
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
  // The arguments are the key list, the output path, then one name=path pair per table. The name
  // returns in the messages and in the array's name, such as k_a.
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
const QByteArray kPlainA = "abrir\tAbrir\nfechar\tFechar\n";

// The á is the two UTF-8 bytes C3 A1, expected as \303\241, and the line break is expected as
// \012. An octal escape ends after three digits at the latest, so a digit following in the text
// cannot be drawn into it.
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
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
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
  // This is the path runGenerator passes as the output, so a missing file afterwards means the
  // generator removed it, not just that it wrote nothing.
  dir.write("out.cpp", "stale");
  const GenResult result = runGenerator(dir, c.keys, c.a, c.b);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.errors.contains(QString::fromUtf8(c.message))) << result.errors.toStdString();
  // No stale output survives for the build to compile.
  EXPECT_FALSE(result.outputExists);
}

// Rows are matched by key, not by place, and a placeholder fault is reported at the row of the
// later table. In PlainHashMissing only table a has "#" for abrir, which is the second row of
// kGoodB, so the message names b.tsv:2 and counts x0 against x1.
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
        BadCase{"InvalidKey", kKeys, kGoodA, kGoodB + "com espaço\tX\n", "invalid key"},
        // Per key, the second table asks for other placeholders than the first.
        BadCase{"PlainHashMissing", kKeys, "abrir\tAbrir #\nfechar\tFechar\n", kGoodB,
                "b.tsv:2: error: placeholders of \"abrir\" in b (\"#\" x0, \"@\" x0) differ "
                "from a (\"#\" x1, \"@\" x0)"},
        BadCase{"AtSignExtra", kKeys, kPlainA, "fechar\tClose @\nabrir\tOpen\n",
                "b.tsv:1: error: placeholders of \"fechar\" in b"},
        BadCase{"NamedTokenRenamed", kKeys, "abrir\tEscolha até {count}\nfechar\tFechar\n",
                "fechar\tClose\nabrir\tChoose up to {n}\n",
                "(\"#\" x0, \"@\" x0, {n} x1) differ from a (\"#\" x0, \"@\" x0, {count} x1)"},
        BadCase{"HashWordTokenTranslated", kKeys,
                "abrir\tO item \"#ITEM#\" está #STATUS#\nfechar\tFechar\n",
                "fechar\tClose\nabrir\tThe item \"#ITEM#\" is #ESTADO#\n",
                "placeholders of \"abrir\" in b"},
        BadCase{"HashNameTranslated", kKeys, "abrir\t#days dias\nfechar\tFechar\n",
                "fechar\tClose\nabrir\t#dias days\n", "placeholders of \"abrir\" in b"},
        BadCase{"TagNeverClosed", kKeys, "abrir\t<h3>Abrir</h3><ul><li>um</ul>\nfechar\tFechar\n",
                kGoodB, "a.tsv:1: error: text of \"abrir\" in a is not well-formed HTML"},
        BadCase{"BareAmpersandInMarkup", kKeys, kPlainA,
                "fechar\t<b>Open & close</b>\nabrir\tOpen\n",
                "text of \"fechar\" in b is not well-formed HTML"},
        BadCase{"UnquotedAttribute", kKeys, kPlainA, "fechar\t<a href=x>Close</a>\nabrir\tOpen\n",
                "unquoted attribute value"},
        BadCase{"MarkupInOneLanguageOnly", kKeys, kPlainA, "fechar\t<b>Close</b>\nabrir\tOpen\n",
                "b.tsv:1: error: text of \"fechar\" in b has markup of a"},
        BadCase{"ToDoMarker", kKeys, kPlainA, "fechar\tTODO\nabrir\tOpen\n",
                "b.tsv:1: error: text of \"fechar\" in b is still provisional"},
        BadCase{"KeyAsText", "abrir_caixa\n", "abrir_caixa\tAbrir caixa\n",
                "abrir_caixa\tabrir_caixa\n", "text of \"abrir_caixa\" in b is still provisional"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// The bytes of the n-th string literal of the array named name in the
// generated source, with its escapes undone.
std::string compiledText(const std::string& source, const std::string& name, int n) {
  // Literal n is counted from 0 and must lie within the array; the loop steps over the n literals
  // before it. A backslash takes the next character with it, so an escaped quote inside a text
  // does not end the literal early.
  size_t at = source.find("k_" + name + "[] = {");
  if (at == std::string::npos) return "<no array>";
  for (int i = 0; i <= n; ++i) {
    at = source.find('"', at + 1);
    if (i < n) {
      // Skip to the end of this literal.
      for (++at; source[at] != '"'; ++at)
        if (source[at] == '\\') ++at;
    }
  }
  std::string out;
  for (size_t i = at + 1; source[i] != '"'; ++i) {
    if (source[i] != '\\') {
      out.push_back(source[i]);
      continue;
    }
    const char next = source[++i];
    // Reads exactly three octal digits. For \303, i stands on the first 3, stoi gives 195 (C3),
    // and i += 2 together with the loop's own ++i moves past the last digit. A shorter escape
    // would swallow the text after it.
    if (next >= '0' && next <= '7') {
      out.push_back(static_cast<char>(std::stoi(source.substr(i, 3), nullptr, 8)));
      i += 2;
    } else {
      // Right for an escaped quote or backslash, which stand for themselves. A letter escape such
      // as \n would come out as the letter, so line breaks and tabs have to arrive in octal form.
      out.push_back(next);
    }
  }
  return out;
}

// Quotes, backslashes, "|", line breaks, non-breaking spaces, an e-mail
// address in both languages and "#" before an ordinal ending come out of the
// generator byte for byte, and count alike in both languages.
TEST(TranslationTablesGen, AwkwardTextsCompileExactly) {
  TempDir dir;
  // The order here gives the index passed to compiledText below: 0 is ajuda, 1 tentativa, 2 barra.
  const QByteArray keys = "ajuda\ntentativa\nbarra\n";
  // Four backslashes in this literal are two in the table file, which the generator reads as one,
  // so the expected text has a single backslash.
  const QByteArray a =
      "ajuda\t<p>E-mail: <b>nome@empresa.com.br</b> &amp; \"aspas\" \\\\ a|b</p>\n"
      "tentativa\tConectando pela #\xc2\xaa vez\\nAguarde\xc2\xa0...\n"
      "barra\tC:\\\\pasta\\tfim\n";
  const QByteArray b =
      "ajuda\t<p>Email: <b>name@company.com</b> &amp; \"quotes\" \\\\ a|b</p>\n"
      "tentativa\tConnecting for the #th time\\nPlease wait\xc2\xa0...\n"
      "barra\tC:\\\\folder\\tend\n";
  const GenResult result = runGenerator(dir, keys, a, b);
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  const std::string out = result.output.toStdString();
  EXPECT_EQ(compiledText(out, "a", 0),
            "<p>E-mail: <b>nome@empresa.com.br</b> &amp; \"aspas\" \\ a|b</p>");
  EXPECT_EQ(compiledText(out, "a", 1), "Conectando pela #\xc2\xaa vez\nAguarde\xc2\xa0...");
  EXPECT_EQ(compiledText(out, "a", 2), "C:\\pasta\tfim");
  EXPECT_EQ(compiledText(out, "b", 0),
            "<p>Email: <b>name@company.com</b> &amp; \"quotes\" \\ a|b</p>");
  EXPECT_EQ(compiledText(out, "b", 1), "Connecting for the #th time\nPlease wait\xc2\xa0...");
  EXPECT_EQ(compiledText(out, "b", 2), "C:\\folder\tend");
}

// The tables the application ships pass every check of the generator.
TEST(TranslationTablesGen, ShippedTablesPass) {
  const QString dirPath = QStringLiteral(ZUNARO_APP_SOURCE_DIR "/core/translations");
  TempDir dir;
  QProcess process;
  // Reads the tables from the source tree but writes to the temporary folder, so the sources stay
  // as they are. pt_BR comes first, the place of table a in the refusal cases, where b is compared
  // with a.
  process.start(generatorPath(),
                {dirPath + "/keys.txt", dir.filePath("out.cpp"), "pt_BR=" + dirPath + "/pt_BR.tsv",
                 "en=" + dirPath + "/en.tsv", "es=" + dirPath + "/es.tsv"});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

}  // namespace
