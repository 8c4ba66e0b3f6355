/*
 * Both formatters share one path for values without a fraction, wholeNumber, and differ only in
 * how they round and trim the rest.
 */
#include "utils/quantity_formatter.h"

#include <cmath>
#include <limits>

namespace zunaro {
namespace {

QString wholeNumber(double value) {
  constexpr double kLimit = 9.2e18;  // inside the 64-bit integer range
  // Casting a double beyond the qint64 range is undefined, so larger values are printed as
  // doubles.
  if (std::fabs(value) < kLimit) return QString::number(static_cast<qint64>(value));
  return QString::number(value, 'f', 0);
}

}  // namespace

QString QuantityFormatter::format(double quantity) {
  if (std::isfinite(quantity) && quantity == std::round(quantity)) return wholeNumber(quantity);
  QString text = QString::number(quantity, 'f', 3);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(','))) text.chop(1);
  }
  text.replace(QLatin1Char('.'), QLatin1Char(','));
  // A small negative such as -0.0004 becomes "-0.000", is trimmed to "-0" and loses its sign here.
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString DoubleExtension::roundOrFix(double value) {
  if (std::isfinite(value) && std::fmod(value, 1.0) == 0.0) return wholeNumber(value);
  return QString::number(value, 'f', 2);
}

}  // namespace zunaro
