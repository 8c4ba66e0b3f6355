/*
 * Turns numbers into display text in two steps: the digits are first written with a point, then
 * localised() swaps that point for the language's separator. Trimming and sign clean-up therefore
 * look only for a point and must run before the swap. The percent forms just append the sign to
 * decimal() or fixed().
 */
#include "utils/number_text.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "translations/translations.h"

namespace zunaro {
namespace {

// The fixed-point text with a point, "-0" and its kin read as unsigned.
QString pointText(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  QString text = QString::number(value, 'f', std::clamp(decimals, 0, 15));
  // Rounding can leave a sign on nothing: -0.001 with 2 decimals gives "-0.00", which becomes
  // "0.00".
  if (text.startsWith(QLatin1Char('-'))) {
    bool onlyZeros = true;
    for (qsizetype i = 1; i < text.size() && onlyZeros; ++i) {
      onlyZeros = text[i] == QLatin1Char('0') || text[i] == QLatin1Char('.');
    }
    if (onlyZeros) text.remove(0, 1);
  }
  return text;
}

QString localised(QString text, NumberText::Separator separator = NumberText::Separator::language) {
  if (separator == NumberText::Separator::point) return text;
  return text.replace(QLatin1Char('.'), NumberText::decimalSeparator());
}

}  // namespace

QChar NumberText::decimalSeparator() {
  // Reading the current context brings the formatting locale in line with it.
  Translations::instance();
  const QLocale current;
  // The C locale would answer with a point, so it is caught before its separator is asked for.
  if (current.language() == QLocale::C) return QLatin1Char(',');
  const QString point = current.decimalPoint();
  return point.size() == 1 ? point.front() : QLatin1Char(',');
}

QString NumberText::decimal(double value, int maxDecimals) {
  QString text = pointText(value, maxDecimals);
  // Zeros are dropped only after a point; without this check 120 with no decimals would shrink to
  // "12".
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return localised(text);
}

QString NumberText::plain(double value, Separator separator) {
  if (!std::isfinite(value) || value == 0) value = 0;  // -0 reads as 0 too
  QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return localised(text, separator);
}

QString NumberText::fixed(double value, int decimals, Separator separator) {
  return localised(pointText(value, decimals), separator);
}

QString NumberText::wholeOrFixed(double value, int decimals, Separator separator) {
  // The test is on the unrounded value: 4.0 gives "4", but 4.001 with 2 decimals keeps "4,00".
  // Values that are not finite go on to fixed(), which writes them as zero.
  if (std::isfinite(value) && value == std::trunc(value)) {
    return localised(pointText(value, 0), separator);
  }
  return fixed(value, decimals, separator);
}

QString NumberText::percent(double value, int maxDecimals) {
  return decimal(value, maxDecimals) + QLatin1Char('%');
}

QString NumberText::fixedPercent(double value, int decimals) {
  return fixed(value, decimals) + QLatin1Char('%');
}

}  // namespace zunaro
