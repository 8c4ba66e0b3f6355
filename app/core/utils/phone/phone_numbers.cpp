#include "utils/phone/phone_numbers.h"

#include <phonenumbers/asyoutypeformatter.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <memory>
#include <string>

namespace zunaro {
namespace {

using i18n::phonenumbers::AsYouTypeFormatter;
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

std::optional<PhoneNumbers::Parsed> PhoneNumbers::parse(const QString& text,
                                                        const QString& defaultIso) {
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(u'+')) return parse(trimmed);
  if (trimmed.startsWith(QLatin1String("00"))) return parse(u'+' + trimmed.mid(2));
  const QString digits = digitsOf(trimmed);
  if (digits.isEmpty()) return std::nullopt;
  const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  if (util->Parse(digits.toStdString(), defaultIso.toUpper().toStdString(), &number) !=
      PhoneNumberUtil::NO_PARSING_ERROR) {
    return std::nullopt;
  }
  std::string national;
  util->GetNationalSignificantNumber(number, &national);
  if (national.empty() || number.country_code() != dialCodeOf(defaultIso)) return std::nullopt;
  Parsed parsed;
  parsed.iso = defaultIso.toUpper();
  parsed.national = QString::fromStdString(national);
  parsed.dialCode = number.country_code();
  return parsed;
}

QString PhoneNumbers::e164(const QString& iso, const QString& digits) {
  const QString typed = digitsOf(digits);
  const int code = dialCodeOf(iso);
  if (typed.isEmpty() || code <= 0) return {};
  QString national = typed;
  const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  if (util->Parse(typed.toStdString(), iso.toUpper().toStdString(), &number) ==
          PhoneNumberUtil::NO_PARSING_ERROR &&
      number.country_code() == code) {
    std::string significant;
    util->GetNationalSignificantNumber(number, &significant);
    if (!significant.empty()) national = QString::fromStdString(significant);
  }
  return u'+' + QString::number(code) + national;
}

QString PhoneNumbers::formatAsTyped(const QString& iso, const QString& digits) {
  const QString typed = digitsOf(digits);
  if (typed.isEmpty() || dialCodeOf(iso) <= 0) return typed;
  const std::unique_ptr<AsYouTypeFormatter> formatter(
      PhoneNumberUtil::GetInstance()->GetAsYouTypeFormatter(iso.toUpper().toStdString()));
  std::string shown;
  for (const QChar digit : typed) formatter->InputDigit(digit.unicode(), &shown);
  return QString::fromStdString(shown);
}

QString PhoneNumbers::digitsOf(const QString& text) {
  QString digits;
  digits.reserve(text.size());
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9') digits.append(c);
  }
  return digits;
}

int PhoneNumbers::dialCodeOf(const QString& iso) {
  return PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(iso.toUpper().toStdString());
}

void PhoneNumbers::warmUp() {
  PhoneNumberUtil::GetInstance();
}

}  // namespace zunaro
