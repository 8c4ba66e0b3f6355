/*
 * Holds the table of offered countries and answers dialling-code and number-length questions from
 * it. Both dialCodeOf and isValidNational look a country up with find() first and fall back to a
 * general rule when it is not in the table.
 */
#include "utils/phone/phone_countries.h"

#include "utils/phone/phone_numbers.h"

namespace zunaro {

const QList<PhoneCountry>& PhoneCountries::offered() {
  static const QList<PhoneCountry> countries{
      {QStringLiteral("BR"), QStringLiteral("55"), {10, 11}},
      {QStringLiteral("AR"), QStringLiteral("54"), {10, 11}},
      {QStringLiteral("UY"), QStringLiteral("598"), {9}},
      {QStringLiteral("PY"), QStringLiteral("595"), {9}},
      {QStringLiteral("CL"), QStringLiteral("56"), {9}},
      {QStringLiteral("BO"), QStringLiteral("591"), {8}},
      {QStringLiteral("PE"), QStringLiteral("51"), {9}},
      {QStringLiteral("EC"), QStringLiteral("593"), {9}},
      {QStringLiteral("CO"), QStringLiteral("57"), {10}},
      {QStringLiteral("VE"), QStringLiteral("58"), {10}},
  };
  return countries;
}

std::optional<PhoneCountry> PhoneCountries::find(const QString& iso) {
  for (const PhoneCountry& country : offered()) {
    if (country.iso.compare(iso, Qt::CaseInsensitive) == 0) return country;
  }
  return std::nullopt;
}

QString PhoneCountries::dialCodeOf(const QString& iso) {
  // An offered country is answered from the table without touching PhoneNumbers, whose first use
  // loads the phone library.
  if (const std::optional<PhoneCountry> country = find(iso)) return country->dialCode;
  const int code = PhoneNumbers::dialCodeOf(iso);
  return code > 0 ? QString::number(code) : QString();
}

bool PhoneCountries::isValidNational(const QString& iso, const QString& national) {
  const QString number = national.trimmed();
  if (number.isEmpty()) return false;
  // This comes before the table lookup because the table also lists 10 for BR: a 10-character
  // Brazilian number is refused here, though its length is in the list.
  if (iso.compare(QLatin1String("BR"), Qt::CaseInsensitive) == 0 && number.size() != 11) {
    return false;
  }
  if (const std::optional<PhoneCountry> country = find(iso)) {
    return country->lengths.contains(int(number.size()));
  }
  return number.size() >= 4 && number.size() <= 15;
}

}  // namespace zunaro
