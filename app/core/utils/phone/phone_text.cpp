/*
 * Decides how a phone number appears: with the Brazilian masks, with the library's layout, or as
 * stored. display() serves stored numbers and typing() the digits of a field. edited() works out
 * which digits an edit left and passes them to typing(), so the field's separators are rebuilt
 * after each accepted edit.
 */
#include "utils/phone/phone_text.h"

#include "utils/pattern_mask_formatter.h"
#include "utils/phone/phone_numbers.h"
#include "utils/phone_mask_brasil.h"

namespace zunaro {
namespace {

const QLatin1String kBrazilDial("55");

// The national digits of a Brazilian number that may carry its "55" in front.
QString brazilianNational(const QString& phone) {
  const QString digits = PatternMaskFormatter::digitsOf(phone);
  const bool international = phone.trimmed().startsWith(u'+');
  // The length settles what a leading 55 means, since it can also be an area code: "55999998888"
  // has 11 digits and stays whole, while "5541999998888" has 13 and becomes "41999998888".
  if ((international || digits.size() > 11) && digits.startsWith(kBrazilDial) &&
      (digits.size() == 12 || digits.size() == 13)) {
    return digits.mid(2);
  }
  return digits;
}

}  // namespace

QString PhoneText::display(const QString& phone, const QString& iso, const QString& countryCode) {
  const QString trimmed = phone.trimmed();
  if (PatternMaskFormatter::digitsOf(trimmed).isEmpty()) return {};
  const QString country = iso.trimmed().toUpper();
  const QString dial = PatternMaskFormatter::digitsOf(countryCode);
  const bool international = trimmed.startsWith(u'+');
  // A leading "+" outweighs `iso` and `countryCode`: "+54..." is shown as stored even when `iso`
  // says "BR".
  const bool brazilian = international
                             ? PatternMaskFormatter::digitsOf(trimmed).startsWith(kBrazilDial)
                             : country == QLatin1String("BR") || dial == kBrazilDial ||
                                   (country.isEmpty() && dial.isEmpty());
  if (brazilian) return PhoneMaskBrasil::format(brazilianNational(trimmed));
  if (international || dial.isEmpty()) return trimmed;
  return u'+' + dial + u' ' + trimmed;
}

QString PhoneText::typing(const QString& iso, const QString& digits) {
  if (iso.trimmed().toUpper() != QLatin1String("BR")) {
    return PhoneNumbers::formatAsTyped(iso, digits);
  }
  const QString typed = PatternMaskFormatter::digitsOf(digits);
  if (typed.size() > 11) return typed;
  // The landline mask serves up to ten digits, so the dash moves at the eleventh: "(41) 9999-9888"
  // becomes "(41) 99999-8888".
  return PatternMaskFormatter::applyPattern(
      typed.size() == 11 ? PhoneMaskBrasil::patternCelular : PhoneMaskBrasil::patternFixo, typed);
}

QString PhoneText::edited(const QString& iso, const QString& before, const QString& after,
                          int maxDigits) {
  QString digits = PatternMaskFormatter::digitsOf(after);
  if (after.size() < before.size() && digits == PatternMaskFormatter::digitsOf(before)) {
    // Where the edit began: the first character that differs.
    qsizetype at = 0;
    while (at < after.size() && after.at(at) == before.at(at)) ++at;
    // Deleting the dash of "(11) 9876-5" leaves the digits 1198765 unchanged. The texts differ
    // first at index 9, with six digits before it, so the sixth, "6", goes too and the field shows
    // "(11) 9875". With no digit before the edit nothing is removed.
    const qsizetype digitsBefore = PatternMaskFormatter::digitsOf(before.left(at)).size();
    if (digitsBefore > 0) digits.remove(digitsBefore - 1, 1);
  }
  if (digits.size() > maxDigits) return before;
  return typing(iso, digits);
}

}  // namespace zunaro
