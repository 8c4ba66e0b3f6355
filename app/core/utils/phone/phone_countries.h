#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zunaro {

// The countries the client form's phone field offers, in the order it
// offers them, with the lengths each allows for a national number.
struct PhoneCountry {
  QString iso;       // "BR"
  QString dialCode;  // digits without "+": "55"
  QList<int> lengths;
};

class PhoneCountries {
 public:
  // Brazil, Argentina, Uruguay, Paraguay, Chile, Bolivia, Peru, Ecuador,
  // Colombia, Venezuela.
  static const QList<PhoneCountry>& offered();
  // One of the offered countries; none for any other code.
  static std::optional<PhoneCountry> find(const QString& iso);
  // The dialling code's digits of a country, offered or not ("" when
  // unknown).
  static QString dialCodeOf(const QString& iso);
  // Whether `national` (trimmed) is a number the country allows: never
  // empty; a Brazilian one has exactly 11 characters (area code and nine
  // digits); otherwise its length must be in the country's table. A country
  // outside the table takes 4 to 15 characters (the international limit).
  static bool isValidNational(const QString& iso, const QString& national);
};

}  // namespace zunaro
