// Every key the application's code hands to a translation call is in the
// tables: a misspelt key would show on screen as the key itself.

#include "translations/translation_catalog.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

namespace {

const QString kAppDir = QStringLiteral(ZUNARO_APP_SOURCE_DIR);

struct Use {
  QString file;
  int line{0};
};

// A screen's short wrapper around the translation call, such as
// QString cardText(const char* key) { return Translations::tr(…key…); }.
const QRegularExpression kWrapper(QStringLiteral(
    R"re(QString\s+(\w+)\((?:const char\s*\*|const QString\s*&|QLatin1String|QStringView)\s*\w+\)\s*\{[^}]*?Translations::tr\()re"));

// A literal key given to Translations::tr or to one of the wrappers, with or
// without QStringLiteral/QLatin1String around it.
QRegularExpression callPattern(const QStringList& wrappers) {
  QStringList names = wrappers;
  names << QStringLiteral("tr");
  for (QString& name : names) name = QRegularExpression::escape(name);
  return QRegularExpression(
      QStringLiteral(
          R"re((?<![\w.>:])(?:zunaro::)?(?:Translations::)?(?:%1)\(\s*(?:QStringLiteral\(|QLatin1String\(|QString::fromUtf8\()?\s*"([^"\\]*)")re")
          .arg(names.join('|')));
}
// Any string literal, to tell keys the code uses (in label tables, menus…)
// from keys nothing names yet.
const QRegularExpression kLiteral(QStringLiteral(R"re("([A-Za-z][A-Za-z0-9_]*)")re"));

QStringList sourceFiles() {
  QStringList files;
  QDirIterator it(kAppDir, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  files.sort();
  return files;
}

// The text with its line comments blanked out (kept in length, so offsets and
// line numbers stay), so that a comment showing how to call tr counts as no call.
QString withoutComments(QString text) {
  static const QRegularExpression comment(QStringLiteral(R"re((?:^|(?<=[ \t;{}]))//[^\n]*)re"),
                                          QRegularExpression::MultilineOption);
  for (auto m = comment.globalMatch(text); m.hasNext();) {
    const auto match = m.next();
    text.replace(match.capturedStart(), match.capturedLength(),
                 QString(match.capturedLength(), QLatin1Char(' ')));
  }
  return text;
}

int lineOf(const QString& text, qsizetype offset) {
  return static_cast<int>(text.left(offset).count('\n')) + 1;
}

QStringList wrappersIn(const QString& text) {
  QStringList names;
  for (auto m = kWrapper.globalMatch(text); m.hasNext();) names << m.next().captured(1);
  return names;
}

QStringList literalKeys(const QString& text, const QRegularExpression& call) {
  QStringList keys;
  for (auto m = call.globalMatch(text); m.hasNext();) keys << m.next().captured(1);
  return keys;
}

// The scan itself: the calls it must see, and what it must not take for one.
TEST(TranslationKeysInCode, TheScanFindsEveryFormOfCall) {
  const QString source = withoutComments(QStringLiteral(R"cpp(
    QString cardText(const char* key) {
      return Translations::tr(QString::fromLatin1(key));
    }
    void build() {
      a = Translations::tr(QStringLiteral("cancelar"));
      b = zunaro::Translations::tr(QStringLiteral("aberto_por"), name);
      c = Translations::tr("salvar");
      d = cardText("limparr");
      e = tr(QLatin1String("voltar"));
      // Translations::tr("in_a_comment")
      f = strText("not_a_call");
      g = item.tr("member");
      h = QUrl("http://example.test//x");
      i = Translations::tr(QStringLiteral("depois"));
    }
  )cpp"));
  const QStringList wrappers = wrappersIn(source);
  EXPECT_EQ(wrappers, QStringList{QStringLiteral("cardText")});
  EXPECT_EQ(literalKeys(source, callPattern(wrappers)),
            (QStringList{"cancelar", "aberto_por", "salvar", "limparr", "voltar", "depois"}));
  EXPECT_EQ(lineOf(source, source.indexOf(QStringLiteral("depois"))), 15);
}

TEST(TranslationKeysInCode, EveryTranslatedLiteralIsAKey) {
  const auto* table = zunaro::TranslationCatalog::builtIn().table(QStringLiteral("pt_BR"));
  ASSERT_NE(table, nullptr);
  const QStringList files = sourceFiles();
  ASSERT_FALSE(files.isEmpty()) << kAppDir.toStdString();

  QHash<QString, QString> sources;
  QStringList wrappers;
  for (const QString& path : files) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = withoutComments(QString::fromUtf8(file.readAll()));
    sources.insert(path, text);
    wrappers << wrappersIn(text);
  }
  wrappers.removeDuplicates();
  const QRegularExpression call = callPattern(wrappers);

  std::map<QString, Use> missing;
  QSet<QString> named;
  int calls = 0;
  for (const QString& path : files) {
    const QString& text = sources[path];
    const QString relative = path.mid(kAppDir.size() + 1);
    for (auto m = call.globalMatch(text); m.hasNext();) {
      const auto match = m.next();
      ++calls;
      const QString key = match.captured(1);
      if (!table->contains(key) && !missing.count(key)) {
        missing[key] = {relative, lineOf(text, match.capturedStart())};
      }
    }
    for (auto m = kLiteral.globalMatch(text); m.hasNext();) named.insert(m.next().captured(1));
  }
  EXPECT_GT(calls, 0) << "no translation call found: the pattern no longer fits the code";
  for (const auto& [key, use] : missing) {
    ADD_FAILURE() << use.file.toStdString() << ":" << use.line << ": \"" << key.toStdString()
                  << "\" is not a translation key";
  }

  // Keys no code names yet are only listed: screens still to come use them.
  QStringList unused;
  for (auto it = table->keyBegin(); it != table->keyEnd(); ++it) {
    if (!named.contains(*it)) unused << *it;
  }
  unused.sort();
  std::cout << calls << " translation calls with a literal key (through tr and " << wrappers.size()
            << " wrappers: " << wrappers.join(QStringLiteral(", ")).toStdString() << ")\n";
  std::cout << unused.size() << " of " << table->size()
            << " translation keys are not named in app/ yet";
  if (!unused.isEmpty()) std::cout << ": " << unused.join(QStringLiteral(", ")).toStdString();
  std::cout << "\n";
}

}  // namespace
