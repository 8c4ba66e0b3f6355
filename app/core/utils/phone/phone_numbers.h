#pragma once

#include <QString>

#include <optional>

namespace zunaro {

// International phone numbers, read with the phone-number library. The
// library loads its metadata at the first parse (some 50 ms), so the first
// form that parses a number pays for it once.
class PhoneNumbers {
 public:
  struct Parsed {
    QString iso;       // the number's country, ISO 3166 alpha-2 ("BR")
    QString national;  // the national significant number, digits only
    int dialCode{};    // 55
  };

  // "+5541999998888" (blanks and punctuation allowed): its country and
  // national number; none when it does not parse or names no country.
  static std::optional<Parsed> parse(const QString& international);
  // A number typed in a field: international when it starts with "+" (or
  // "00"), else national under `defaultIso`. None when it does not parse or
  // names no country.
  static std::optional<Parsed> parse(const QString& text, const QString& defaultIso);
  // The international form the server keeps: "+", the country's dialling
  // code and the national number, digits only ("+5541999998888"). A trunk
  // prefix the country's numbers do not keep ("0" in Argentina) is dropped;
  // empty when there are no digits or the country has no code.
  static QString e164(const QString& iso, const QString& digits);
  // The national digits laid out as the country writes them while typing
  // ("41999998888" in BR → "41 99999-8888"); the digits as they are when the
  // country is unknown.
  static QString formatAsTyped(const QString& iso, const QString& digits);
  // Only the digits 0-9 of a text.
  static QString digitsOf(const QString& text);
  // The dialling code of a country ("AR" → 54); 0 when unknown.
  static int dialCodeOf(const QString& iso);
  // Loads the metadata now (the form's first frame need not wait for it).
  static void warmUp();
};

}  // namespace zunaro
