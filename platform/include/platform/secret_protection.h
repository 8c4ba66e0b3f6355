#pragma once

#include <string>

namespace platform {

// Whether ProtectForUser really encrypts (DPAPI on Windows). Elsewhere the
// bytes pass unchanged: there secrets live in a file only the user can read.
bool UserProtectionEncrypts();

// Encrypts bytes so that only the current user on this machine can read them
// back. False (out untouched) when the system refuses.
bool ProtectForUser(const std::string& plain, std::string* out);

// The reverse of ProtectForUser. False when the bytes were not protected by
// this user on this machine, or were damaged.
bool UnprotectForUser(const std::string& protectedBytes, std::string* out);

}  // namespace platform
