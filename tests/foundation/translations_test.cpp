/*
 * Checks text lookup, placeholder filling, the current-language answer and the choice of a start
 * locale. Most lookup tests build an AppScope, take its LocalizationScope, give it a locale and a
 * context probe, and then call the static Translations functions, which find that localization by
 * themselves. The formatting locale and Qt's default QLocale are process-wide, so a test that
 * changes them has to put them back before the next one runs. Tables of cases cover plain input
 * and output, while single tests cover the order of calls and the lifetime of scopes.
 */
#include "main/app_scope.h"
#include "translations/app_localizations_delegate.h"
#include "translations/localization_scope.h"
#include "translations/translation_catalog.h"
#include "translations/translations.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using zunaro::AppLocale;
using zunaro::AppLocalizationsDelegate;
using zunaro::AppScope;
using zunaro::LocalizationScope;
using zunaro::Placeholders;
using zunaro::TranslationCatalog;
using zunaro::Translations;

namespace {

// Puts Qt's default locale and the formatting locale back after each test.
class TranslationsTest : public ::testing::Test {
 protected:
  // Both values outlive the scope a test creates, so a locale left behind would decide number
  // formats in a later test. Qt's default is set last, so it ends as the C locale whatever the
  // call before it does.
  void TearDown() override {
    Translations::setFormattingLocale(QString());
    QLocale::setDefault(QLocale::c());
  }

  // A scope whose root window is up, showing the given locale.
  static LocalizationScope& showWindow(AppScope& scope, const AppLocale& locale) {
    // Lookups answer with the bare key until a locale is set and the probe returns true, so both
    // calls are needed before tr finds a text. The reference belongs to the scope passed in and
    // must not be used after that scope ends.
    auto& localization = scope.get<LocalizationScope>();
    localization.setLocale(locale);
    localization.setContextProbe([] { return true; });
    return localization;
  }
};

// One lookup: key is asked for under locale, and expected is the text found or, where no table
// answers, the key itself. The name becomes part of the gtest name, so it has to be unique and
// made of letters and digits.
struct LookupCase {
  const char* name;
  AppLocale locale;
  const char* key;
  const char* expected;
};

class LocaleLookup : public TranslationsTest, public ::testing::WithParamInterface<LookupCase> {};

// A new scope for each case keeps the locale of one case from answering for the next. Keys and
// texts go through fromUtf8 because the expected texts hold accented letters.
TEST_P(LocaleLookup, TrPicksTableThenLanguageThenEnglishThenKey) {
  const LookupCase& c = GetParam();
  AppScope scope;
  showWindow(scope, c.locale);
  EXPECT_EQ(Translations::tr(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected));
}

// es_AR has no table of its own and falls back to the one for es, giving "Cerrar". pt and pt_PT
// find no table, because the Brazilian texts are filed under pt_BR, and they give back the key
// without trying English. Italian differs from French here: it shows the English texts, while
// fr_FR shows the key.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLookup,
    ::testing::Values(
        LookupCase{"BrazilianPortuguese", {"pt", "BR"}, "cancelar", "Cancelar"},
        LookupCase{"English", {"en", {}}, "cancelar", "Cancel"},
        LookupCase{"Spanish", {"es", {}}, "cancelar", "Cancelar"},
        LookupCase{"ItalianShowsEnglish", {"it", {}}, "voltar", "Back"},
        LookupCase{"ItalianCancel", {"it", {}}, "cancelar", "Cancel"},
        LookupCase{"SpanishArgentinaUsesLanguageTable", {"es", "AR"}, "fechar", "Cerrar"},
        LookupCase{"EnglishUsUsesLanguageTable", {"en", "US"}, "fechar", "Close"},
        LookupCase{"PortugueseWithoutCountryHasNoTable", {"pt", {}}, "cancelar", "cancelar"},
        LookupCase{"EuropeanPortugueseHasNoTable", {"pt", "PT"}, "cancelar", "cancelar"},
        LookupCase{"UnknownLanguageShowsKey", {"fr", "FR"}, "fechar", "fechar"},
        LookupCase{
            "MissingKeyInPortuguese", {"pt", "BR"}, "chave_que_nao_existe", "chave_que_nao_existe"},
        LookupCase{
            "MissingKeyInEnglish", {"en", {}}, "chave_que_nao_existe", "chave_que_nao_existe"},
        LookupCase{
            "MissingKeyInSpanish", {"es", {}}, "chave_que_nao_existe", "chave_que_nao_existe"},
        LookupCase{"EmptyKey", {"en", {}}, "", ""},
        LookupCase{"TextWithAccents", {"es", {}}, "atencao", "Atención"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// English fills gaps only for a locale that has a table. "sair" is missing from es and comes from
// en as "Exit"; "nenhuma" is in neither table and comes back unchanged. The catalog is declared
// before the Translations objects that receive its address, so it outlives them.
TEST_F(TranslationsTest, MissingTextInOwnTableFallsBackToEnglishThenKey) {
  TranslationCatalog catalog;
  catalog.addTable("en", std::make_shared<const TranslationCatalog::Table>(
                             TranslationCatalog::Table{{"salvar", "Save"}, {"sair", "Exit"}}));
  catalog.addTable("es",
                   std::make_shared<const TranslationCatalog::Table>(
                       TranslationCatalog::Table{{"salvar", "Guardar"}, {"solo_es", "Solo"}}));
  // Creating a Translations also changes the formatting locale, so even this test, which has no
  // scope, needs the fixture's clean-up.
  const Translations spanish({"es", {}}, &catalog);
  EXPECT_EQ(spanish.translate("salvar"), "Guardar");
  EXPECT_EQ(spanish.translate("sair"), "Exit");
  EXPECT_EQ(spanish.translate("nenhuma"), "nenhuma");
  // A locale with no table at all never reaches the English table.
  const Translations french({"fr", {}}, &catalog);
  EXPECT_EQ(french.translate("salvar"), "salvar");
}

TEST_F(TranslationsTest, WithoutLocalizationTrAnswersKey) {
  // These two are preconditions: a scope or localization still alive from elsewhere would make the
  // answers below meaningless, so the test stops here instead of going on.
  ASSERT_EQ(AppScope::current(), nullptr);
  ASSERT_EQ(Translations::localization(), nullptr);
  EXPECT_EQ(Translations::instance(), nullptr);
  EXPECT_EQ(Translations::tr("cancelar"), "cancelar");
}

// Walks through three states with the same locale: no probe, a probe that says no, and a probe
// that says yes. The locale is set once, before any probe, and still takes effect when the window
// appears, so it must be kept while lookups answer with keys.
TEST_F(TranslationsTest, BeforeTheWindowIsUpTrAnswersKey) {
  AppScope scope;
  auto& localization = scope.get<LocalizationScope>();
  localization.setLocale({"pt", "BR"});
  EXPECT_EQ(Translations::tr("cancelar"), "cancelar");
  localization.setContextProbe([] { return false; });
  EXPECT_EQ(Translations::tr("cancelar"), "cancelar");
  localization.setContextProbe([] { return true; });
  EXPECT_EQ(Translations::tr("cancelar"), "Cancelar");
}

// The reverse of the case above: the window is up but no locale was set. The answer is the key and
// not the English text, since the fallback to English starts from a locale.
TEST_F(TranslationsTest, ContextWithoutLoadedLocaleAnswersKey) {
  AppScope scope;
  scope.get<LocalizationScope>().setContextProbe([] { return true; });
  EXPECT_EQ(Translations::tr("cancelar"), "cancelar");
}

// The probe is set once, by showWindow, and stays in place across the second setLocale. Only the
// table behind the lookup changes.
TEST_F(TranslationsTest, ChangingTheLocaleReplacesTheTable) {
  AppScope scope;
  auto& localization = showWindow(scope, {"pt", "BR"});
  EXPECT_EQ(Translations::tr("voltar"), "Voltar");
  localization.setLocale({"es", {}});
  EXPECT_EQ(Translations::tr("voltar"), "Volver");
}

TEST_F(TranslationsTest, EachScopeHasItsOwnLocale) {
  {
    // The inner block ends this scope before the next one is made. The fresh scope has neither
    // locale nor probe, so "Volver" showing up again would mean that state had leaked out of the
    // first.
    AppScope scope;
    showWindow(scope, {"es", {}});
    EXPECT_EQ(Translations::tr("voltar"), "Volver");
  }
  AppScope fresh;
  EXPECT_EQ(Translations::tr("voltar"), "voltar");
}

// These localizations are made without an AppScope: constructing one is enough to put it in force.
// While newer lives its English text wins, and its end hands the lookup back to older with its
// Spanish table intact.
TEST_F(TranslationsTest, TheNewestLiveLocalizationIsInForce) {
  auto older = std::make_unique<LocalizationScope>();
  older->setLocale({"es", {}});
  older->setContextProbe([] { return true; });
  EXPECT_EQ(Translations::localization(), older.get());
  {
    LocalizationScope newer;
    newer.setLocale({"en", {}});
    newer.setContextProbe([] { return true; });
    EXPECT_EQ(Translations::tr("voltar"), "Back");
  }
  EXPECT_EQ(Translations::tr("voltar"), "Volver");
  // One made inside a scope ends with it; nothing older dangles.
  auto inner = std::make_unique<LocalizationScope>();
  // Here the older object goes first, while a newer one is in force. Removal therefore has to work
  // for an entry that is not the latest, and must leave inner in its place.
  older.reset();
  EXPECT_EQ(Translations::localization(), inner.get());
  inner.reset();
  EXPECT_EQ(Translations::localization(), nullptr);
  EXPECT_EQ(Translations::tr("voltar"), "voltar");
}

// An empty shown means setLocale is not called at all, and a false context means no probe is set,
// so the two conditions can be combined freely.
struct LanguageCase {
  const char* name;
  std::optional<AppLocale> shown;
  bool context;
  const char* expected;
};

class CurrentLanguage : public TranslationsTest,
                        public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(CurrentLanguage, AnswersLocaleText) {
  const LanguageCase& c = GetParam();
  AppScope scope;
  auto& localization = scope.get<LocalizationScope>();
  if (c.shown) localization.setLocale(*c.shown);
  if (c.context) localization.setContextProbe([] { return true; });
  EXPECT_EQ(Translations::getCurrentLanguage(), QString::fromUtf8(c.expected));
}

// Without a context the answer is "en" even though es was set. With a context but no locale it is
// the text "failed", so callers can receive something that is no language code. A country is kept
// and joined with an underscore, as in "pt_BR".
INSTANTIATE_TEST_SUITE_P(
    Languages, CurrentLanguage,
    ::testing::Values(LanguageCase{"NoContextIsEnglish", AppLocale{"es", {}}, false, "en"},
                      LanguageCase{"BrazilianPortuguese", AppLocale{"pt", "BR"}, true, "pt_BR"},
                      LanguageCase{"Spanish", AppLocale{"es", {}}, true, "es"},
                      LanguageCase{"Italian", AppLocale{"it", {}}, true, "it"},
                      LanguageCase{"ContextWithoutLocaleFails", std::nullopt, true, "failed"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(TranslationsTest, GetCurrentLanguageWithoutScopeIsEnglish) {
  EXPECT_EQ(Translations::getCurrentLanguage(), "en");
}

// The constructor passes on only the language code, so es_AR becomes "es". A lookup through tr
// behaves differently and sets the whole locale text, country included.
TEST_F(TranslationsTest, CreatingSetsFormattingLocaleToLanguageCode) {
  const Translations translations({"es", "AR"});
  EXPECT_EQ(Translations::formattingLocale(), "es");
  EXPECT_EQ(QLocale().language(), QLocale::Spanish);
}

TEST_F(TranslationsTest, EveryLookupSetsFormattingLocaleToLocaleText) {
  AppScope scope;
  showWindow(scope, {"pt", "BR"});
  // Moves both values away from Brazilian Portuguese first, so what is read below can only come
  // from the tr call. Its returned text is dropped because just the side effect counts.
  Translations::setFormattingLocale("en");
  QLocale::setDefault(QLocale::c());
  Translations::tr("cancelar");
  EXPECT_EQ(Translations::formattingLocale(), "pt_BR");
  // Number formats read Qt's default locale: Brazilian decimals use a comma.
  EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), "1.234,50");
}

// No probe is set, so tr gives the key and must not touch the formatting locale: it stays "es"
// although the scope holds en.
TEST_F(TranslationsTest, LookupWithoutContextLeavesFormattingLocaleAlone) {
  AppScope scope;
  scope.get<LocalizationScope>().setLocale({"en", {}});
  Translations::setFormattingLocale("es");
  Translations::tr("cancelar");
  EXPECT_EQ(Translations::formattingLocale(), "es");
}

// The value in first replaces "#" and the one in second replaces "@", wherever each sign stands in
// the text.
struct FillCase {
  const char* name;
  const char* text;
  const char* first;
  const char* second;  // nullptr: only "#" is replaced
  const char* expected;
};

class PositionalPlaceholders : public ::testing::TestWithParam<FillCase> {};

TEST_P(PositionalPlaceholders, ReplacesEveryOccurrenceInOnePass) {
  const FillCase& c = GetParam();
  const QString text = QString::fromUtf8(c.text);
  // A null second picks the overload with one value, which leaves "@" alone. An empty string would
  // not do the same, since it counts as a value and would remove the sign.
  const QString result =
      c.second ? Translations::fill(text, QString::fromUtf8(c.first), QString::fromUtf8(c.second))
               : Translations::fill(text, QString::fromUtf8(c.first));
  EXPECT_EQ(result, QString::fromUtf8(c.expected));
}

// The pairing follows the sign and not the position, so "@" may come before "#". "# e @" with
// "a@b#c" and "x" gives "a@b#c e x"; replacing "#" first and then "@" over the whole result would
// also change the inserted value, giving "axb#c e x".
INSTANTIATE_TEST_SUITE_P(
    Texts, PositionalPlaceholders,
    ::testing::Values(
        FillCase{"HashOnly", "Pedido #", "42", nullptr, "Pedido 42"},
        FillCase{"HashThenAt", "O Produto # permite apenas @ variações", "Pizza", "2",
                 "O Produto Pizza permite apenas 2 variações"},
        FillCase{"AtBeforeHash", "Selecione no mínimo @ variações para o produto #", "Pizza", "3",
                 "Selecione no mínimo 3 variações para o produto Pizza"},
        FillCase{"EveryHash", "Deseja realmente excluir a forma de pagamento #? #", "Pix", nullptr,
                 "Deseja realmente excluir a forma de pagamento Pix? Pix"},
        FillCase{"AtKeptWithoutSecondValue", "# de contato@loja.com", "E-mail", nullptr,
                 "E-mail de contato@loja.com"},
        FillCase{"ValueIsNotScannedAgain", "# e @", "a@b#c", "x", "a@b#c e x"},
        FillCase{"EmptyValue", "Falha ao voltar \n\n#", "", nullptr, "Falha ao voltar \n\n"},
        FillCase{"NoPlaceholder", "Cancelar", "x", "y", "Cancelar"}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// The token is written with its braces in the map, so the delimiters are part of what is searched
// for and are replaced together with the name.
TEST(NamedPlaceholders, BracesAreReplaced) {
  const Placeholders values{
      {"{value}", "R$ 10,00"}, {"{client}", "Ana"}, {"{balance}", "R$ 30,00"}};
  EXPECT_EQ(Translations::fill(
                "Adicionar {value} ao saldo de {client}? O saldo passa a ser {balance}.", values),
            "Adicionar R$ 10,00 ao saldo de Ana? O saldo passa a ser R$ 30,00.");
}

// The same function serves another token style, because the key holds the whole token. Quotation
// marks around a token are ordinary text and remain.
TEST(NamedPlaceholders, TokensBetweenHashSigns) {
  const Placeholders values{{"#ITEM#", "Pizza"}, {"#STATUS#", "pronto"}};
  EXPECT_EQ(Translations::fill("O item \"#ITEM#\" já está #STATUS# pela cozinha.", values),
            "O item \"Pizza\" já está pronto pela cozinha.");
}

// "#hours" is also the start of "#hours_total". Trying the shorter token first would give "2_total
// (2)", so the longest one that fits at a position has to be taken, whatever the order of the map.
TEST(NamedPlaceholders, LongerTokenWinsOverItsPrefix) {
  const Placeholders values{{"#hours", "2"}, {"#hours_total", "26"}};
  EXPECT_EQ(Translations::fill("#hours_total (#hours)", values), "26 (2)");
}

// "{outro}" has no entry in the map and stays in the text with its braces, instead of being
// emptied.
TEST(NamedPlaceholders, HashWordsAndUnknownBracesStay) {
  const Placeholders values{{"#days", "3"}, {"#hours", "4"}};
  EXPECT_EQ(Translations::fill("#days dias e #hours horas {outro}", values),
            "3 dias e 4 horas {outro}");
}

// The value put in for "{nome}" is itself a token of the map. It must stay as "{count}"; a second
// pass over the result would give "Olá 2! 2".
TEST(NamedPlaceholders, ValueIsNotScannedAgain) {
  const Placeholders values{{"{nome}", "{count}"}, {"{count}", "2"}};
  EXPECT_EQ(Translations::fill("Olá {nome}! {count}", values), "Olá {count}! 2");
}

// Covers the three ways to pass values: two strings, one string and a map. The text is looked up
// first and then filled, so the signs replaced are those of the English text.
TEST_F(TranslationsTest, TrWithValuesUsesTheCurrentTable) {
  AppScope scope;
  showWindow(scope, {"en", {}});
  EXPECT_EQ(Translations::tr("limiteDeVariacoesDoProduto", "Pizza", "2"),
            "The product Pizza allows only 2 variations");
  EXPECT_EQ(Translations::tr("pedido_numero", "17"), "Order 17");
  EXPECT_EQ(Translations::tr("ola_nome", Placeholders{{"{nome}", "Ana"}}), "Hello Ana!");
}

TEST_F(TranslationsTest, TrWithValuesWithoutContextFillsTheKey) {
  // The key itself has no placeholder, so it shows unchanged.
  EXPECT_EQ(Translations::tr("pedido_numero", "17"), "pedido_numero");
}

// Being supported does not promise a text: pt_PT is accepted here, while lookups under it give
// back the key. An empty locale is refused.
TEST(AppLocalizationsDelegateTest, SupportsFourLanguages) {
  EXPECT_TRUE(AppLocalizationsDelegate::isSupported({"en", {}}));
  EXPECT_TRUE(AppLocalizationsDelegate::isSupported({"pt", "BR"}));
  EXPECT_TRUE(AppLocalizationsDelegate::isSupported({"pt", "PT"}));
  EXPECT_TRUE(AppLocalizationsDelegate::isSupported({"es", {}}));
  EXPECT_TRUE(AppLocalizationsDelegate::isSupported({"it", {}}));
  EXPECT_FALSE(AppLocalizationsDelegate::isSupported({"fr", {}}));
  EXPECT_FALSE(AppLocalizationsDelegate::isSupported({}));
  EXPECT_FALSE(AppLocalizationsDelegate::shouldReload());
}

// This test has no fixture, so it restores the process-wide locales itself. The checks are EXPECT
// and not ASSERT, which lets the last two lines run even when one of them fails.
TEST(AppLocalizationsDelegateTest, LoadGivesTheLocale) {
  const Translations loaded = AppLocalizationsDelegate::load({"pt", "BR"});
  EXPECT_EQ(loaded.locale().text(), "pt_BR");
  EXPECT_EQ(loaded.translate("cancelar"), "Cancelar");
  Translations::setFormattingLocale(QString());
  QLocale::setDefault(QLocale::c());
}

struct ResolveCase {
  const char* name;
  QLocale system;
  const char* expected;
};

class ResolveSystemLocale : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveSystemLocale, PicksAnOfferedLocale) {
  EXPECT_EQ(AppLocalizationsDelegate::resolve(GetParam().system).text(),
            QString::fromUtf8(GetParam().expected));
}

// The language decides and the country is dropped: Portugal gets pt_BR, the Portuguese locale that
// has texts, and Mexico gets es. A language that is not offered, such as French, and the C locale
// both end at en.
INSTANTIATE_TEST_SUITE_P(
    Systems, ResolveSystemLocale,
    ::testing::Values(
        ResolveCase{"Brazil", QLocale(QLocale::Portuguese, QLocale::Brazil), "pt_BR"},
        ResolveCase{"Portugal", QLocale(QLocale::Portuguese, QLocale::Portugal), "pt_BR"},
        ResolveCase{"Mexico", QLocale(QLocale::Spanish, QLocale::Mexico), "es"},
        ResolveCase{"Italy", QLocale(QLocale::Italian, QLocale::Italy), "it"},
        ResolveCase{"France", QLocale(QLocale::French, QLocale::France), "en"},
        ResolveCase{"UnitedStates", QLocale(QLocale::English, QLocale::UnitedStates), "en"},
        ResolveCase{"NoLocale", QLocale::c(), "en"}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

}  // namespace
