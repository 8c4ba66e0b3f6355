#pragma once

#include <cstddef>

// The phone-number library (libphonenumber, with protobuf and Abseil under
// it) lives in a library of its own, data/phone.so, that PhoneNumbers loads on
// its first use: no start of the program maps those libraries or runs their
// static initialisers. The library exports one C function that hands back
// this table; strings cross it as NUL-terminated UTF-8.
extern "C" {

// Bumped whenever a field changes; a library of another version is not used.
#define ZUNARO_PHONE_API_VERSION 1

struct ZunaroPhoneParsed {
  char region[8];     // the number's region ("BR"); "ZZ" or "001" when none
  char national[48];  // the national significant number, digits only
  int countryCode;    // 55
};

struct ZunaroPhoneApi {
  int version;  // ZUNARO_PHONE_API_VERSION
  // Reads `text` under `region` ("ZZ": international numbers only). 1 and
  // `out` filled when it parses, else 0.
  int (*parse)(const char* text, const char* region, ZunaroPhoneParsed* out);
  // The dialling code of a region ("AR" → 54); 0 when unknown.
  int (*countryCodeForRegion)(const char* region);
  // Feeds `digits` to the as-you-type formatter of `region` and writes what
  // it shows into `out` (at most `size` bytes with the NUL). Returns the
  // length of the whole text, like snprintf: a value >= `size` means `out`
  // was too small. -1 when the region is unknown.
  int (*formatAsTyped)(const char* region, const char* digits, char* out, size_t size);
  // Loads the metadata now.
  void (*warmUp)();
};

typedef const ZunaroPhoneApi* (*ZunaroPhoneEntry)();
}

// The one symbol the library exports.
inline constexpr const char* kPhoneModuleEntry = "zunaro_phone_api";
