#include "provider/picker_texts.h"

#include <QLocale>

#include <cmath>

#include "translations/translations.h"

namespace zunaro::picker_texts {

QString fill(const char* key, const QString& hash, const QString& at) {
  const QString text = Translations::tr(QString::fromUtf8(key));
  QString out;
  out.reserve(text.size() + hash.size() + at.size());
  for (QChar c : text) {
    if (c == u'#') {
      out += hash;
    } else if (c == u'@') {
      out += at;
    } else {
      out += c;
    }
  }
  return out;
}

QString doubleText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
    return QString::number(value, 'f', 1);
  }
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString shortNumber(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
    return QString::number(qint64(value));
  }
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace zunaro::picker_texts
