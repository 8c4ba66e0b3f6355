#pragma once

#include <QString>

#include <memory>

namespace zunaro {

// Decides whether a downloaded installer may run: its Authenticode signature
// must hold under the Windows trust verification and its signer must be the
// publisher of the deployment settings. Elsewhere nothing can check the
// signature, so the platform's verifier refuses everything.
class InstallerVerifier {
 public:
  virtual ~InstallerVerifier() = default;
  // True when the file may run; otherwise `error` says why. May be called
  // off the UI thread (the check can wait on revocation servers).
  virtual bool verify(const QString& path, QString* error) = 0;
  static std::unique_ptr<InstallerVerifier> platformDefault();
  // The publisher of the deployment settings.
  static QString expectedPublisher();
};

}  // namespace zunaro
