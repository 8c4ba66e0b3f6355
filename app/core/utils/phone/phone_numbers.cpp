#include "utils/phone/phone_numbers.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <string>

namespace zunaro {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

}  // namespace

std::optional<PhoneNumbers::Parsed> PhoneNumbers::parse(const QString& international) {
  const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  if (util->Parse(international.toStdString(), "ZZ", &number) !=
      PhoneNumberUtil::NO_PARSING_ERROR) {
    return std::nullopt;
  }
  std::string region;
  util->GetRegionCodeForNumber(number, &region);
  if (region.empty() || region == "ZZ" || region == "001") return std::nullopt;
  std::string national;
  util->GetNationalSignificantNumber(number, &national);
  if (national.empty()) return std::nullopt;
  Parsed parsed;
  parsed.iso = QString::fromStdString(region);
  parsed.national = QString::fromStdString(national);
  parsed.dialCode = number.country_code();
  return parsed;
}

int PhoneNumbers::dialCodeOf(const QString& iso) {
  return PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(iso.toUpper().toStdString());
}

void PhoneNumbers::warmUp() {
  PhoneNumberUtil::GetInstance();
}

}  // namespace zunaro
