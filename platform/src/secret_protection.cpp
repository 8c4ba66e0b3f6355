/*
 * Protects small secrets for the current user. On Windows both directions go through one DPAPI
 * helper; on other systems the bytes are copied unchanged, and UserProtectionEncrypts tells
 * callers which of the two they get.
 */
#include "platform/secret_protection.h"

#ifdef _WIN32
#include <windows.h>
#include <dpapi.h>
#endif

namespace platform {

#ifdef _WIN32

namespace {

// On failure the caller's string is left untouched. On success DPAPI allocates the output, so it
// is copied, wiped and then released with LocalFree; wiping must come first, because the buffer
// holds the plain secret when decrypting.
bool Transform(const std::string& in, std::string* out, bool protect) {
  DATA_BLOB input;
  input.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(in.data()));
  input.cbData = static_cast<DWORD>(in.size());
  DATA_BLOB output{};
  // No UI: the application has no chance to answer a prompt.
  const BOOL ok = protect ? ::CryptProtectData(&input, L"zunaro", nullptr, nullptr, nullptr,
                                               CRYPTPROTECT_UI_FORBIDDEN, &output)
                          : ::CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr,
                                                 CRYPTPROTECT_UI_FORBIDDEN, &output);
  if (!ok) return false;
  out->assign(reinterpret_cast<const char*>(output.pbData), output.cbData);
  ::SecureZeroMemory(output.pbData, output.cbData);
  ::LocalFree(output.pbData);
  return true;
}

}  // namespace

bool UserProtectionEncrypts() {
  return true;
}

bool ProtectForUser(const std::string& plain, std::string* out) {
  // The null test runs first, since Transform writes through the pointer unchecked.
  return out != nullptr && Transform(plain, out, true);
}

bool UnprotectForUser(const std::string& protectedBytes, std::string* out) {
  return out != nullptr && Transform(protectedBytes, out, false);
}

#else

bool UserProtectionEncrypts() {
  return false;
}

// Success here means copied, not encrypted.
bool ProtectForUser(const std::string& plain, std::string* out) {
  if (out == nullptr) return false;
  *out = plain;
  return true;
}

bool UnprotectForUser(const std::string& protectedBytes, std::string* out) {
  if (out == nullptr) return false;
  *out = protectedBytes;
  return true;
}

#endif

}  // namespace platform
