// The phone-number library behind data/phone.so: plain C calls over
// libphonenumber, loaded by PhoneNumbers (app/core/utils/phone) on its first
// use. Nothing here knows Qt; texts cross as UTF-8.
#include "utils/phone/phone_module_api.h"

#include <phonenumbers/asyoutypeformatter.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using i18n::phonenumbers::AsYouTypeFormatter;
using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// Copies `text` with its NUL when it fits.
bool PhoneModuleCopy(const std::string& text, char* out, size_t size) {
  if (text.size() >= size) return false;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

int PhoneModuleParse(const char* text, const char* region, ZunaroPhoneParsed* out) {
  if (text == nullptr || region == nullptr || out == nullptr) return 0;
  const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  if (util->Parse(text, region, &number) != PhoneNumberUtil::NO_PARSING_ERROR) return 0;
  std::string numberRegion;
  util->GetRegionCodeForNumber(number, &numberRegion);
  std::string national;
  util->GetNationalSignificantNumber(number, &national);
  if (!PhoneModuleCopy(numberRegion, out->region, sizeof out->region) ||
      !PhoneModuleCopy(national, out->national, sizeof out->national)) {
    return 0;
  }
  out->countryCode = number.country_code();
  return 1;
}

int PhoneModuleCountryCode(const char* region) {
  if (region == nullptr) return 0;
  return PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(region);
}

int PhoneModuleFormatAsTyped(const char* region, const char* digits, char* out, size_t size) {
  if (region == nullptr || digits == nullptr) return -1;
  const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
  if (util->GetCountryCodeForRegion(region) <= 0) return -1;
  const std::unique_ptr<AsYouTypeFormatter> formatter(util->GetAsYouTypeFormatter(region));
  std::string shown;
  for (const char* digit = digits; *digit != '\0'; ++digit) {
    formatter->InputDigit(static_cast<unsigned char>(*digit), &shown);
  }
  // The layout may not hold the typed digits (in BR an over-long number
  // starting "90" is read with a carrier code and gains a digit); then the
  // digits are shown as typed, so the field never reads back another number.
  std::string shownDigits;
  for (const char c : shown) {
    if (c >= '0' && c <= '9') shownDigits.push_back(c);
  }
  if (shownDigits != digits) shown = digits;
  if (out != nullptr && size > 0) {
    const size_t copied = shown.size() < size ? shown.size() : size - 1;
    std::memcpy(out, shown.data(), copied);
    out[copied] = '\0';
  }
  return static_cast<int>(shown.size());
}

void PhoneModuleWarmUp() {
  PhoneNumberUtil::GetInstance();
}

const ZunaroPhoneApi kPhoneModuleApi{
    ZUNARO_PHONE_API_VERSION, PhoneModuleParse,  PhoneModuleCountryCode,
    PhoneModuleFormatAsTyped, PhoneModuleWarmUp,
};

}  // namespace

#ifdef _WIN32
#define ZUNARO_PHONE_EXPORT __declspec(dllexport)
#else
#define ZUNARO_PHONE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" ZUNARO_PHONE_EXPORT const ZunaroPhoneApi* zunaro_phone_api() {
  return &kPhoneModuleApi;
}
