/*
 * Formats a number by stripping it to digits and rebuilding the text on each edit, so separators
 * typed or left over from the other form do not matter.
 */
#include "utils/document_mask_formatter.h"

#include "utils/pattern_mask_formatter.h"

namespace zunaro {

QString DocumentMaskFormatter::unmask(const QString& text) {
  return PatternMaskFormatter::digitsOf(text);
}

QString DocumentMaskFormatter::mask(const QString& text) {
  const QString digits = unmask(text);
  const bool cnpj = digits.size() > 11;
  QString out;
  for (int i = 0; i < digits.size(); ++i) {
    if (cnpj) {
      // A separator is added only ahead of a digit that follows it, so none is left trailing: "12"
      // stays "12", and fourteen digits give "12.345.678/9012-34".
      if (i == 2 || i == 5) out.append(QLatin1Char('.'));
      if (i == 8) out.append(QLatin1Char('/'));
      if (i == 12) out.append(QLatin1Char('-'));
    } else {
      if (i == 3 || i == 6) out.append(QLatin1Char('.'));
      if (i == 9) out.append(QLatin1Char('-'));
    }
    out.append(digits.at(i));
  }
  return out;
}

TextEditValue DocumentMaskFormatter::formatEditUpdate(const TextEditValue& oldValue,
                                                      const TextEditValue& newValue) {
  const QString digits = unmask(newValue.text);
  if (digits.size() > 14) return oldValue;
  const QString text = mask(digits);
  return {text, static_cast<int>(text.size())};
}

}  // namespace zunaro
