/*
 * Chooses the mask by digit count alone: "1133334444" becomes "(11) 3333-4444", and text already
 * in that form comes out unchanged.
 */
#include "utils/phone_mask_brasil.h"

#include "utils/pattern_mask_formatter.h"

namespace zunaro {

QString PhoneMaskBrasil::format(const QString& text) {
  const QString digits = PatternMaskFormatter::digitsOf(text);
  if (digits.size() == 11) return PatternMaskFormatter::applyPattern(patternCelular, digits);
  if (digits.size() == 10) return PatternMaskFormatter::applyPattern(patternFixo, digits);
  return digits;
}

}  // namespace zunaro
