#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace zunaro {

// Turns a secret (an access or refresh token) into the text the preferences
// file holds, and back. The platform one encrypts for the user on Windows
// (DPAPI); elsewhere the text is kept as is, in a file only the user can read.
class SecretProtector {
 public:
  virtual ~SecretProtector() = default;
  // Nothing when the secret cannot be protected: it is then not stored.
  virtual std::optional<QString> protect(const QString& plain) const = 0;
  // Nothing when the stored text cannot be read back on this machine.
  virtual std::optional<QString> unprotect(const QString& stored) const = 0;
};

std::shared_ptr<SecretProtector> makePlatformSecretProtector();

}  // namespace zunaro
