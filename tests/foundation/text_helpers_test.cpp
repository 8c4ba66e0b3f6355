/*
 * Pins the text helpers shared by printing, sorting and display: cleaning, natural order,
 * capitals, number formats, identifiers and the list of favourite countries. Most tests are tables
 * whose rows go through a static helper and are compared with exact text, so separators, blanks
 * and rounding are part of the contract. The last test differs: it hands a recording launcher to
 * Utils::openApp and reads back which addresses were tried, in which order. qt_print.h supplies
 * the PrintTo overloads that make Qt values readable in failures.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "foundation/qt_print.h"
#include "interface/platform_plugins.h"
#include "utils/country_favorites.h"
#include "utils/quantity_formatter.h"
#include "utils/string_extensions.h"
#include "utils/utils.h"
#include "utils/uuid_generator.h"

namespace {

using zunaro::StringExtensions;

TEST(StringExtensions, CleanForPrinters) {
  struct Case {
    const char* name;
    QString in;
    QString expected;
  };
  // Removing an emoji leaves the blanks around it, so the first row ends with two blanks before
  // "ACAO". Joiners and variation selectors go with their emoji. The euro sign becomes the single
  // unit 0x80, and upper-casing can lengthen a text, as "ß" becomes "SS".
  const Case cases[] = {
      {"accents and pizza", QStringLiteral("São João 🍕 ação"), QStringLiteral("SAO JOAO  ACAO")},
      {"null", QString(), QStringLiteral("")},
      {"euro sign", QStringLiteral("10 €"), QStringLiteral("10 ") + QChar(0x0080)},
      {"cedilla upper case", QStringLiteral("ÇÃO Ü"), QStringLiteral("CAO U")},
      {"flag of regional indicators", QStringLiteral("Brasil 🇧🇷!"), QStringLiteral("BRASIL !")},
      {"joined family emoji", QStringLiteral("a👨‍👩‍👧b"), QStringLiteral("AB")},
      {"heart with variation selector", QStringLiteral("x❤️y"), QStringLiteral("XY")},
      {"star and arrows", QStringLiteral("⭐→⌚ok"), QStringLiteral("OK")},
      {"letters without decomposition stay", QStringLiteral("Ø"), QStringLiteral("Ø")},
      {"sharp s upper-cases to SS", QStringLiteral("straße"), QStringLiteral("STRASSE")},
      {"digits and punctuation", QStringLiteral("Mesa 12 - R$ 5,00"),
       QStringLiteral("MESA 12 - R$ 5,00")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringExtensions::clean(c.in), c.expected) << c.name;
  }
  EXPECT_EQ(StringExtensions::clean(QStringLiteral("10 €")).back().unicode(), 0x80);
}

TEST(StringExtensions, RemoveDiacriticsKeepsOtherScripts) {
  EXPECT_EQ(StringExtensions::removeDiacritics(QStringLiteral("áàâãä ÁÀÂÃÄ ç é ñ")),
            QStringLiteral("aaaaa AAAAA c e n"));
  // Hangul syllables also have a Unicode decomposition, so a helper that decomposes text to drop
  // accents must give them back in composed form.
  EXPECT_EQ(StringExtensions::removeDiacritics(QStringLiteral("한국 日本")),
            QStringLiteral("한국 日本"));
}

TEST(StringExtensions, NaturalCompareCountsLikePeople) {
  // Runs of digits compare as numbers and the first difference decides: in "A2b" and "A10a", 2
  // against 10 settles it before "b" and "a" are reached. Likewise "V" against "M" outranks the
  // numbers 1 and 20.
  struct Row {
    const char* name;
    const char* left;
    const char* right;
    int sign;
  } rows[] = {
      {"numbers by value", "Mesa 2", "Mesa 10", -1},
      {"numbers by value, reversed", "Mesa 10", "Mesa 9", 1},
      {"case folded", "mesa 3", "Mesa 4", -1},
      {"accents folded", "Mésa 5", "Mesa 40", -1},
      {"leading zeros do not count", "Mesa 007", "Mesa 8", -1},
      {"letters before digits by code", "Varanda 1", "Mesa 20", 1},
      {"a prefix goes first", "Mesa", "Mesa 1", -1},
      {"digits inside names", "A2b", "A10a", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int got =
        StringExtensions::naturalCompare(QString::fromUtf8(row.left), QString::fromUtf8(row.right));
    // Reduces the result to -1, 0 or 1, because the size of a non-zero result is not part of the
    // contract.
    EXPECT_EQ((got > 0) - (got < 0), row.sign);
  }
  EXPECT_EQ(StringExtensions::naturalCompare(QStringLiteral("Mesa 2"), QStringLiteral("Mesa 2")),
            0);
}

TEST(StringExtensions, Captalize) {
  struct Case {
    QString in;
    QString all;
    QString one;
    QString first;
  };
  // captalizeAll rebuilds the text from its words: double and leading blanks vanish, and joining
  // words stay in lower case even at the front, hence "a Casa dos Pais". captalize changes letters
  // but keeps the blanks, so " ana" stays as it is. firstName stops at the first blank, which
  // gives an empty name for " ana".
  const Case cases[] = {
      {QStringLiteral("MOLHO DE TOMATE COM QUEIJO"), QStringLiteral("Molho de Tomate com Queijo"),
       QStringLiteral("Molho de tomate com queijo"), QStringLiteral("Molho")},
      {QStringLiteral("pão  e  manteiga"), QStringLiteral("Pão e Manteiga"),
       QStringLiteral("Pão  e  manteiga"), QStringLiteral("Pão")},
      {QStringLiteral("maria da silva"), QStringLiteral("Maria da Silva"),
       QStringLiteral("Maria da silva"), QStringLiteral("Maria")},
      {QStringLiteral(" ana"), QStringLiteral("Ana"), QStringLiteral(" ana"), QStringLiteral("")},
      {QStringLiteral("estoque"), QStringLiteral("Estoque"), QStringLiteral("Estoque"),
       QStringLiteral("Estoque")},
      {QStringLiteral("A CASA DOS PAIS PELAS RUAS"), QStringLiteral("a Casa dos Pais pelas Ruas"),
       QStringLiteral("A casa dos pais pelas ruas"), QStringLiteral("A")},
      {QString(), QString(), QString(), QString()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringExtensions::captalizeAll(c.in), c.all) << c.in.toStdString();
    EXPECT_EQ(StringExtensions::captalize(c.in), c.one) << c.in.toStdString();
    EXPECT_EQ(StringExtensions::firstName(c.in), c.first) << c.in.toStdString();
  }
}

TEST(StringExtensions, IsNullOrEmpty) {
  EXPECT_TRUE(StringExtensions::isNullOrEmpty(QString()));
  EXPECT_TRUE(StringExtensions::isNullOrEmpty(QStringLiteral("")));
  // Text made of white space alone counts as empty, despite the helper's name.
  EXPECT_TRUE(StringExtensions::isNullOrEmpty(QStringLiteral("   ")));
  EXPECT_TRUE(StringExtensions::isNullOrEmpty(QStringLiteral("\t\n")));
  EXPECT_FALSE(StringExtensions::isNullOrEmpty(QStringLiteral("a")));
  EXPECT_FALSE(StringExtensions::isNullOrEmpty(QStringLiteral(" a ")));
}

TEST(QuantityFormatter, Table) {
  struct Case {
    double in;
    const char* expected;
  };
  // At most three decimals remain, with a comma and without trailing zeros or a thousands
  // separator: 1.2346 gives "1,235" and 1.0004 gives "1". A negative value that rounds to zero
  // loses its sign, so -0.0004 prints "0".
  const Case cases[] = {
      {3.0, "3"},     {2.0, "2"},        {-3.0, "-3"},         {0.5, "0,5"},      {0.125, "0,125"},
      {2.25, "2,25"}, {1.2346, "1,235"}, {1.0004, "1"},        {1.5, "1,5"},      {-1.5, "-1,5"},
      {0.0, "0"},     {-0.0004, "0"},    {1000.75, "1000,75"}, {0.0005, "0,001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zunaro::QuantityFormatter::format(c.in), QString::fromLatin1(c.expected)) << c.in;
  }
}

TEST(DoubleExtension, RoundOrFix) {
  struct Case {
    double in;
    const char* expected;
  };
  // Whether decimals appear depends on the value before rounding: 2.999 is not whole, so it prints
  // "3.00" and not "3". The separator here is a point.
  const Case cases[] = {
      {10.0, "10"},    {10.1, "10.10"}, {4.0, "4"},      {4.5, "4.50"},
      {2.999, "3.00"}, {-4.0, "-4"},    {-0.5, "-0.50"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zunaro::DoubleExtension::roundOrFix(c.in), QString::fromLatin1(c.expected)) << c.in;
  }
}

TEST(UuidGenerator, Version4Layout) {
  // The fixed "4" is the version digit and [89ab] holds the variant bits; the other digits are
  // free.
  static const QRegularExpression layout(
      QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\z"));
  QSet<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const QString id = zunaro::UuidGenerator::v4();
    ASSERT_EQ(id.size(), 36);
    EXPECT_TRUE(layout.match(id).hasMatch()) << id.toStdString();
    seen.insert(id);
  }
  // A set drops duplicates, so 200 entries mean that no identifier came twice.
  EXPECT_EQ(seen.size(), 200);
}

TEST(CountryFavorites, Table) {
  struct Case {
    const char* name;
    QString locale;
    std::optional<QString> code;
    QString list;
  };
  // The first piece with exactly two letters wins, so "pt_BR" reads PT, the language, and
  // "xyz-de.UTF-8" skips "xyz". A code already listed moves to the front without being repeated,
  // as AR does. ES and DE are added in front, while PT goes to the end and leaves BR first.
  // Without a code the list keeps its default order.
  const Case cases[] = {
      {"Brazilian Portuguese reads PT", QStringLiteral("pt_BR"), QStringLiteral("PT"),
       QStringLiteral("BR,AR,UY,PY,CL,BO,PE,EC,CO,VE,PT")},
      {"Argentine Spanish reads ES", QStringLiteral("es_AR"), QStringLiteral("ES"),
       QStringLiteral("ES,BR,AR,UY,PY,CL,BO,PE,EC,CO,VE")},
      {"unreadable", QStringLiteral("C"), std::nullopt,
       QStringLiteral("BR,AR,UY,PY,CL,BO,PE,EC,CO,VE")},
      {"empty", QString(), std::nullopt, QStringLiteral("BR,AR,UY,PY,CL,BO,PE,EC,CO,VE")},
      {"code in the list moves first", QStringLiteral("ar"), QStringLiteral("AR"),
       QStringLiteral("AR,BR,UY,PY,CL,BO,PE,EC,CO,VE")},
      {"first two-letter piece wins", QStringLiteral("xyz-de.UTF-8"), QStringLiteral("DE"),
       QStringLiteral("DE,BR,AR,UY,PY,CL,BO,PE,EC,CO,VE")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zunaro::CountryFavorites::deviceCountryCode(c.locale), c.code) << c.name;
    EXPECT_EQ(zunaro::CountryFavorites::list(c.locale).join(QLatin1Char(',')), c.list) << c.name;
  }
}

// Stands in for the platform's launcher. Addresses with the app's own scheme succeed when
// appInstalled is set; other schemes always succeed unless throws is set.
class FakeLauncher : public zunaro::UrlLauncherPlugin {
 public:
  bool launch(const QUrl& url) override {
    // Recorded before the throw, so a failing attempt is in the list too.
    opened.append(url.toString());
    if (throws) throw std::runtime_error("no handler");
    return url.scheme() != QLatin1String("zunaroonline") || appInstalled;
  }
  QStringList opened;
  bool appInstalled{false};
  bool throws{false};
};

TEST(Utils, OpenAppPrefersTheAppThenTheStore) {
  FakeLauncher launcher;
  launcher.appInstalled = true;
  zunaro::Utils::openApp(&launcher, QStringLiteral("https://store.example/app"));
  // A single entry proves that the store is not opened once the app has accepted the launch.
  EXPECT_EQ(launcher.opened, QStringList{QStringLiteral("zunaroonline://")});

  // The launcher is reused, so the earlier attempt has to be cleared for the next comparison to
  // show one call.
  launcher.opened.clear();
  launcher.appInstalled = false;
  zunaro::Utils::openApp(&launcher, QStringLiteral("https://store.example/app"));
  EXPECT_EQ(launcher.opened, (QStringList{QStringLiteral("zunaroonline://"),
                                          QStringLiteral("https://store.example/app")}));

  // From here the calls must simply return: an exception escaping openApp would fail the test, and
  // a null launcher must be tolerated.
  launcher.throws = true;
  zunaro::Utils::openApp(&launcher, QStringLiteral("https://store.example/app"));  // no throw
  zunaro::Utils::openApp(nullptr, QStringLiteral("https://store.example/app"));
}

}  // namespace
