/*
 * Maps locales to the languages the program offers and builds the Translations for a chosen one;
 * it keeps no state.
 */
#include "translations/app_localizations_delegate.h"

#include <QLocale>

namespace zunaro {

bool AppLocalizationsDelegate::isSupported(const AppLocale& locale) {
  // Only the language code is compared, so "pt" passes with whatever country accompanies it.
  const QString& code = locale.languageCode;
  return code == QLatin1String("en") || code == QLatin1String("pt") ||
         code == QLatin1String("es") || code == QLatin1String("it");
}

Translations AppLocalizationsDelegate::load(const AppLocale& locale) {
  return Translations(locale);
}

AppLocale AppLocalizationsDelegate::resolve(const QLocale& system) {
  switch (system.language()) {
    case QLocale::Portuguese:
      return {QStringLiteral("pt"), QStringLiteral("BR")};
    case QLocale::Spanish:
      return {QStringLiteral("es"), {}};
    case QLocale::Italian:
      return {QStringLiteral("it"), {}};
    default:
      return {QStringLiteral("en"), {}};
  }
}

}  // namespace zunaro
