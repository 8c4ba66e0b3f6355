/*
 * Cuts a typed quantity to its acceptable prefix and reads it as a double.
 */
#include "utils/combo_quantity.h"

#include <QRegularExpression>

#include <cmath>

namespace zunaro {

QString ComboQuantity::filter(const QString& text) {
  // Every part is optional, so "abc" still matches, as empty text, and "12,3456" gives "12,345".
  static const QRegularExpression allowed(QStringLiteral("^\\d*[.,]?\\d{0,3}"));
  const QRegularExpressionMatch match = allowed.match(text);
  return match.hasMatch() ? match.captured(0) : QString();
}

double ComboQuantity::read(const QString& text) {
  bool ok = false;
  const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0;
}

}  // namespace zunaro
