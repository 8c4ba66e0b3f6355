#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace zunaro {

// One country of the country chooser.
struct CountryOption {
  QString code;  // ISO 3166-1 alpha-2, upper case
  QString name;  // in the interface's language where known, else in English
  // Everything a search matches besides the name: the code, the English name
  // and the country's own names ("Deutschland"), without diacritics.
  QStringList searchTerms;

  bool operator==(const CountryOption& other) const { return code == other.code; }
};

// The countries the chooser offers, built from the locale data Qt carries,
// so no list of our own goes stale.
class CountryCatalog {
 public:
  // Every country: the favourites first, in their order, then the others by
  // name. Names come in `language` when the locale data has a locale of that
  // language for the country ("Brasil" for Portuguese), else in English.
  // Regions that are no country (the world, Latin America, the EU) are left out.
  static QList<CountryOption> countries(const QStringList& favourites, QLocale::Language language);

  // Positions in `countries` of those matching the query (case, accents and
  // outer spaces ignored) by name, code or another of their names: those with
  // a name or word starting with it first, then the others, each group in
  // the list's order. An empty query keeps every one.
  static QList<int> search(const QList<CountryOption>& countries, const QString& query);

  // The code as its two regional indicator symbols ("BR" → U+1F1E7 U+1F1F7);
  // empty for anything but two ASCII letters.
  static QString flag(const QString& code);
  // The chooser's label: flag, the code, two spaces and the name
  // ("🇧🇷 BR  Brasil"). The code stands beside the flag because a system
  // without a colour emoji font draws the two symbols as letters.
  static QString label(const CountryOption& country);

  // The country of a code in `language`, or an empty option for an unknown code.
  static CountryOption find(const QString& code, QLocale::Language language);
};

}  // namespace zunaro
