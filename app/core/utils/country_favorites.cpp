/*
 * Puts together the country codes offered first: the locale name yields at most one device code,
 * and the list is built around a fixed set of ten without repeating it. The overloads without a
 * parameter feed the system's locale name into the same path.
 */
#include "utils/country_favorites.h"

#include <QLocale>
#include <QRegularExpression>

namespace zunaro {

std::optional<QString> CountryFavorites::deviceCountryCode() {
  return deviceCountryCode(QLocale::system().name());
}

std::optional<QString> CountryFavorites::deviceCountryCode(const QString& localeName) {
  static const QRegularExpression separators(QStringLiteral("[_.\\-]"));
  static const QRegularExpression twoLetters(QStringLiteral("^[A-Za-z]{2}\\z"));
  for (const QString& piece : localeName.split(separators)) {
    if (twoLetters.match(piece).hasMatch()) return piece.toUpper();
  }
  return std::nullopt;
}

QStringList CountryFavorites::list() {
  return list(QLocale::system().name());
}

QStringList CountryFavorites::list(const QString& localeName) {
  static const QStringList kFavourites = {
      QStringLiteral("BR"), QStringLiteral("AR"), QStringLiteral("UY"), QStringLiteral("PY"),
      QStringLiteral("CL"), QStringLiteral("BO"), QStringLiteral("PE"), QStringLiteral("EC"),
      QStringLiteral("CO"), QStringLiteral("VE")};
  const auto device = deviceCountryCode(localeName);
  const QString portugal = QStringLiteral("PT");
  QStringList out;
  // A device code of PT is held back for the end: "pt_BR" yields PT, so the list runs from BR to
  // VE and then PT, eleven codes.
  if (device && *device != portugal) out.append(*device);
  for (const QString& code : kFavourites) {
    if (!device || code != *device) out.append(code);
  }
  if (device && *device == portugal && !out.contains(portugal)) out.append(portugal);
  return out;
}

}  // namespace zunaro
