/*
 * Checks the texts compiled into the application against a fixed key count, general rules for
 * every text, and rows of expected texts from a fixture header. The tests read them through
 * table(), which looks a locale up in the built-in catalog, so they see the compiled result rather
 * than the table files. Two parameterised suites run once per expected row and compare the texts
 * by key and language.
 */
#include "translation_expected_texts.h"
#include "translations/translation_catalog.h"
#include "translations/translation_data.h"
#include "translations/translations.h"

#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

#include <string>

using zunaro::TranslationCatalog;
using zunaro::Translations;

namespace {

// Adding or removing a translation key means changing this number as well.
constexpr int kExpectedKeyCount = 1797;

const TranslationCatalog::Table& table(const char* localeText) {
  const TranslationCatalog::Table* found =
      TranslationCatalog::builtIn().table(QString::fromLatin1(localeText));
  // GoogleTest turns the exception into a failure of the running test, so callers can use the
  // reference without a null check.
  if (!found) throw std::runtime_error(std::string("no table ") + localeText);
  return *found;
}

// Names the test after its row, so a key may hold only letters, digits and underscores and may
// appear once per suite.
std::string rowName(const char* key) {
  return key;
}

TEST(TranslationTables, EachTableHoldsTheSameKeys) {
  ASSERT_EQ(zunaro::translation_data::kKeyCount, kExpectedKeyCount);
  const auto& pt = table("pt_BR");
  const auto& en = table("en");
  const auto& es = table("es");
  EXPECT_EQ(pt.size(), kExpectedKeyCount);
  EXPECT_EQ(en.size(), kExpectedKeyCount);
  EXPECT_EQ(es.size(), kExpectedKeyCount);
  const QSet<QString> ptKeys(pt.keyBegin(), pt.keyEnd());
  // The counts would still agree if one language had a misspelt key, so the keys themselves are
  // compared too.
  EXPECT_EQ(ptKeys, QSet<QString>(en.keyBegin(), en.keyEnd()));
  EXPECT_EQ(ptKeys, QSet<QString>(es.keyBegin(), es.keyEnd()));
}

TEST(TranslationTables, ItalianIsTheEnglishTable) {
  // Compares addresses, so "it" must be the very same table object as "en", not a copy. The loops
  // below can therefore leave "it" out.
  EXPECT_EQ(&table("it"), &table("en"));
  const QStringList locales = TranslationCatalog::builtIn().localeTexts();
  EXPECT_EQ(QSet<QString>(locales.begin(), locales.end()),
            (QSet<QString>{"pt_BR", "en", "es", "it"}));
}

TEST(TranslationTables, NoTextIsEmptyOrPadded) {
  for (const char* locale : {"pt_BR", "en", "es"}) {
    const auto& texts = table(locale);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
      // An empty text equals its own trimmed form, so the next check alone would let it pass.
      EXPECT_FALSE(it.value().isEmpty()) << locale << " " << it.key().toStdString();
      EXPECT_EQ(it.value(), it.value().trimmed()) << locale << " " << it.key().toStdString();
    }
  }
}

// Every text with a placeholder is among the telling rows; any other text
// showing "#", "@" or braces would reach the user unreplaced.
TEST(TranslationTables, OnlyTellingRowsHavePlaceholders) {
  QSet<QString> telling;
  for (const auto& row : translation_fixtures::kTellingRows)
    telling.insert(QString::fromUtf8(row.key));
  // Its e-mail example is shown as it stands.
  const QString pixHelp = QStringLiteral("ajuda_chave_pix");
  for (const char* locale : {"pt_BR", "en", "es"}) {
    const auto& texts = table(locale);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
      if (telling.contains(it.key())) continue;
      const QString& text = it.value();
      // The excepted key may show "@" but still fails on "#" or "{".
      EXPECT_FALSE(text.contains('#') || text.contains('{') ||
                   (text.contains('@') && it.key() != pixHelp))
          << locale << " " << it.key().toStdString() << ": " << text.toStdString();
    }
  }
}

class TellingRow : public ::testing::TestWithParam<translation_fixtures::TellingRow> {};

TEST_P(TellingRow, TextIsExactInEveryLanguage) {
  const auto& row = GetParam();
  const QString key = QString::fromUtf8(row.key);
  ASSERT_TRUE(table("pt_BR").contains(key));
  EXPECT_EQ(table("pt_BR").value(key), QString::fromUtf8(row.ptBr));
  EXPECT_EQ(table("en").value(key), QString::fromUtf8(row.en));
  EXPECT_EQ(table("es").value(key), QString::fromUtf8(row.es));
}

INSTANTIATE_TEST_SUITE_P(Rows, TellingRow, ::testing::ValuesIn(translation_fixtures::kTellingRows),
                         [](const auto& info) { return rowName(info.param.key); });

class QuotedText : public ::testing::TestWithParam<translation_fixtures::TellingRow> {};

TEST_P(QuotedText, TextIsExact) {
  const auto& row = GetParam();
  const QString key = QString::fromUtf8(row.key);
  ASSERT_TRUE(table("pt_BR").contains(key));
  EXPECT_EQ(table("pt_BR").value(key), QString::fromUtf8(row.ptBr));
  // A null en or es means that the row expects nothing for that language. fromUtf8 turns null into
  // an empty string, so comparing without this check would fail against any real text.
  if (row.en) {
    EXPECT_EQ(table("en").value(key), QString::fromUtf8(row.en));
  }
  if (row.es) {
    EXPECT_EQ(table("es").value(key), QString::fromUtf8(row.es));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, QuotedText, ::testing::ValuesIn(translation_fixtures::kQuotedTexts),
                         [](const auto& info) { return rowName(info.param.key); });

TEST(TranslationTables, LineBreaksAreRealLineBreaks) {
  EXPECT_EQ(table("pt_BR").value("erro_excluir_com_mensagem"),
            QString::fromUtf8("Não foi possível excluir.\n#"));
  // Looks for a backslash and an n as two characters, which is how an escape left unconverted
  // would appear on screen.
  EXPECT_FALSE(table("en").value("falha_ao_voltar").contains(QStringLiteral("\\n")));
}

}  // namespace
