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
  // The dialling code of a country ("AR" → 54); 0 when unknown.
  static int dialCodeOf(const QString& iso);
  // Loads the metadata now (the form's first frame need not wait for it).
  static void warmUp();
};

}  // namespace zunaro
