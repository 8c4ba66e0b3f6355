/*
 * Takes the currency symbol of the application's default locale, falling back so that the result
 * is never empty.
 */
#include "models/currency_symbol_in_force.h"

#include <QLocale>

namespace zunaro {

QString currencySymbolInForce() {
  QLocale locale;
  if (locale.language() == QLocale::C) locale = QLocale(QLocale::Portuguese, QLocale::Brazil);
  // Trimmed before the test, so a symbol made only of spaces counts as none.
  const QString own = locale.currencySymbol(QLocale::CurrencySymbol).trimmed();
  return own.isEmpty() ? QStringLiteral("\u00A4") : own;
}

}  // namespace zunaro
