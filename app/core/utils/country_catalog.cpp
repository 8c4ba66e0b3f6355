/*
 * Builds a list of countries from Qt's locale data and searches it. A table of codes, territories
 * and locales is made on first use and kept; both the full list and the lookup of one code turn
 * its entries into options the same way. A search runs on the list the caller passes and returns
 * positions in it, so the results hold only while that list keeps its order.
 */
#include "utils/country_catalog.h"

#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>

#include "utils/string_extensions.h"

namespace zunaro {
namespace {

// Two-letter codes in the locale data that are no country of ISO 3166-1:
// groupings and the exceptionally reserved codes of islands and enclaves
// that belong to a listed country.
const QSet<QString>& catalogNotCountries() {
  static const QSet<QString> codes = {
      QStringLiteral("EU"), QStringLiteral("EZ"), QStringLiteral("UN"), QStringLiteral("QO"),
      QStringLiteral("AC"), QStringLiteral("CP"), QStringLiteral("DG"), QStringLiteral("EA"),
      QStringLiteral("IC"), QStringLiteral("TA")};
  return codes;
}

bool catalogIsTwoLetters(const QString& code) {
  // isLetter accepts every script, so the bound of 128 narrows it to A-Z and a-z, which the
  // arithmetic in flag relies on.
  return code.size() == 2 && code.at(0).isLetter() && code.at(1).isLetter() &&
         code.at(0).unicode() < 128 && code.at(1).unicode() < 128;
}

// Search terms and queries both pass through here; folding only one side would make the plain
// indexOf in search miss matches.
QString catalogFolded(const QString& text) {
  return StringExtensions::removeDiacritics(text.trimmed()).toCaseFolded();
}

struct CatalogTerritories {
  // Every country code with its territory.
  QList<QPair<QString, QLocale::Territory>> codes;
  // The locales the data has for each territory.
  QHash<QLocale::Territory, QList<QLocale>> locales;
};

const CatalogTerritories& catalogTerritories() {
  static const CatalogTerritories all = [] {
    CatalogTerritories out;
    // Grouping the locales once spares a lookup through the whole locale data for each country.
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
      out.locales[locale.territory()].append(locale);
    }
    // Value 0 is AnyTerritory, so counting starts at 1. Areas with numeric codes, such as the
    // world's "001", fail the two-letter test.
    for (int value = 1; value <= int(QLocale::LastTerritory); ++value) {
      const auto territory = QLocale::Territory(value);
      const QString code = QLocale::territoryToCode(territory).toUpper();
      if (!catalogIsTwoLetters(code) || catalogNotCountries().contains(code)) continue;
      out.codes.append({code, territory});
    }
    return out;
  }();
  return all;
}

CountryOption catalogOptionOf(const QString& code, QLocale::Territory territory,
                              QLocale::Language language) {
  CountryOption option;
  option.code = code;
  const QString english = QLocale::territoryToString(territory);
  QStringList own;
  // A country with several languages is shown in the requested one but found by all its native
  // names: Switzerland asked for in German shows the German name, and the French one still
  // matches. The first locale in the language decides the name; without one the English name
  // stands in.
  for (const QLocale& locale : catalogTerritories().locales.value(territory)) {
    const QString name = locale.nativeTerritoryName();
    if (name.isEmpty()) continue;
    if (locale.language() == language && option.name.isEmpty()) option.name = name;
    own.append(name);
  }
  if (option.name.isEmpty()) option.name = english;
  option.searchTerms.append(catalogFolded(code));
  option.searchTerms.append(catalogFolded(english));
  for (const QString& name : own) option.searchTerms.append(catalogFolded(name));
  // Locales of one territory often share a name, and code, English and native names can fold to
  // the same text.
  option.searchTerms.removeDuplicates();
  return option;
}

}  // namespace

QList<CountryOption> CountryCatalog::countries(const QStringList& favourites,
                                               QLocale::Language language) {
  QList<CountryOption> first;
  QList<CountryOption> rest;
  QHash<QString, CountryOption> byCode;
  for (const auto& [code, territory] : catalogTerritories().codes) {
    if (byCode.contains(code)) continue;  // a territory listed under two names
    byCode.insert(code, catalogOptionOf(code, territory, language));
  }
  QSet<QString> taken;
  for (const QString& favourite : favourites) {
    const QString code = favourite.trimmed().toUpper();
    // Unknown codes and repeats are skipped, so " fr" after "FR" adds nothing; the favourites
    // otherwise keep the caller's order.
    if (taken.contains(code) || !byCode.contains(code)) continue;
    taken.insert(code);
    first.append(byCode.value(code));
  }
  // QHash iterates in no defined order, so the sort below is what makes the list stable.
  for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) {
    if (!taken.contains(it.key())) rest.append(it.value());
  }
  QCollator collator{QLocale(language)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(rest.begin(), rest.end(), [&](const CountryOption& a, const CountryOption& b) {
    const int order = collator.compare(a.name, b.name);
    // Names the collator holds equal are ordered by code, which keeps the comparison strict and
    // the result the same on each run.
    return order != 0 ? order < 0 : a.code < b.code;
  });
  return first + rest;
}

QList<int> CountryCatalog::search(const QList<CountryOption>& countries, const QString& query) {
  const QString wanted = catalogFolded(query);
  // Names that start with the query come first ("gui": Guinea before
  // Anguilla); the list's own order holds within each group.
  QList<int> starting;
  QList<int> containing;
  for (int i = 0; i < countries.size(); ++i) {
    const CountryOption& country = countries.at(i);
    // A blank query matches every country and returns the positions in list order.
    if (wanted.isEmpty()) {
      starting.append(i);
      continue;
    }
    QStringList terms = country.searchTerms;
    terms.prepend(catalogFolded(country.name));
    bool starts = false;
    bool contains = false;
    for (const QString& term : terms) {
      // "kingdom" is found at position 7 of "united kingdom" after a blank, so it counts as a
      // start; "king" inside "viking" would only count as contained.
      const qsizetype at = term.indexOf(wanted);
      if (at < 0) continue;
      contains = true;
      // At the start of the name or of one of its words.
      if (at == 0 || !term.at(at - 1).isLetterOrNumber()) starts = true;
    }
    if (starts) {
      starting.append(i);
    } else if (contains) {
      containing.append(i);
    }
  }
  return starting + containing;
}

QString CountryCatalog::flag(const QString& code) {
  if (!catalogIsTwoLetters(code)) return {};
  const QString upper = code.toUpper();
  char32_t symbols[2];
  for (int i = 0; i < 2; ++i) {
    // Maps A-Z to the regional indicator symbols, a pair of which is drawn as a flag: F is 5 past
    // A and gives 0x1F1EB, R is 17 past and gives 0x1F1F7.
    symbols[i] = char32_t(0x1F1E6 + (upper.at(i).unicode() - u'A'));
  }
  return QString::fromUcs4(symbols, 2);
}

QString CountryCatalog::label(const CountryOption& country) {
  return flag(country.code) + QLatin1Char(' ') + country.code + QStringLiteral("  ") + country.name;
}

CountryOption CountryCatalog::find(const QString& code, QLocale::Language language) {
  const QString wanted = code.trimmed().toUpper();
  for (const auto& [known, territory] : catalogTerritories().codes) {
    // Only the matching territory is turned into an option, without building the whole list; an
    // unknown code gives a default-constructed one.
    if (known == wanted) return catalogOptionOf(known, territory, language);
  }
  return {};
}

}  // namespace zunaro
