/*
 * Fills placeholders in translated texts and formats numbers through NumberText.
 */
#include "provider/picker_texts.h"

#include <QLocale>

#include <cmath>

#include "translations/translations.h"
#include "utils/number_text.h"

namespace zunaro::picker_texts {

QString fill(const char* key, const QString& hash, const QString& at) {
  const QString text = Translations::tr(QString::fromUtf8(key));
  QString out;
  // Sized for one of each placeholder: "# @" with "A" and "B" reserves 5 characters for the 3
  // written, and repeats let it grow.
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
  return NumberText::plain(value);
}

QString shortNumber(double value) {
  return NumberText::decimal(value, 3);
}

}  // namespace zunaro::picker_texts
