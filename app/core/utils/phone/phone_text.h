#pragma once

#include <QString>

namespace zunaro {

// Phone numbers as every screen shows them: a Brazilian number in its
// national form ("(11) 98765-4321", "(11) 3333-4444"), whether it was stored
// as bare digits, with "+55" in front or already laid out; any other number
// as stored, after its country's dialling code when that is known.
class PhoneText {
 public:
  // `iso` is the number's country ("BR") and `countryCode` its dialling code
  // ("+55"); either may be empty. Without both the number counts as
  // Brazilian. No digits give the empty text.
  static QString display(const QString& phone, const QString& iso = {},
                         const QString& countryCode = {});
  // Digits being typed for a country: Brazilian ones take the national form
  // as far as they go ("(11) 9876"), others the country's own layout.
  static QString typing(const QString& iso, const QString& digits);
  // The text a phone field shows after an edit turned `before` into
  // `after`, both laid out as typing() lays them: the digits of `after` laid
  // out again. A deletion that took only separators takes the digit before
  // them too, as the separators come back at once. More than `maxDigits`
  // digits keep `before`.
  static QString edited(const QString& iso, const QString& before, const QString& after,
                        int maxDigits = 15);
};

}  // namespace zunaro
