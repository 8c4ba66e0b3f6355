#pragma once

#include <string>

namespace platform {

enum class SignatureVerdict {
  // Validly signed, trusted, by the expected publisher: the file may run.
  ok,
  // No Authenticode signature (or not a file kind that can carry one).
  notSigned,
  // Signed, but the signature or its certificate chain does not hold:
  // altered file, untrusted root, expired, revoked, revocation unknown.
  signatureInvalid,
  // Trusted signature of someone else.
  publisherMismatch,
  // The file could not be opened or read.
  fileError,
  // This system cannot check Authenticode signatures (anything but Windows).
  unavailable,
};

struct SignatureCheck {
  SignatureVerdict verdict{SignatureVerdict::unavailable};
  // The signer certificate's display name as Windows shows it (UTF-8), when
  // one was found, also on a refusal; outside text, so not safe for a log
  // line as it is.
  std::string signer;
  // The system's reason in a few words (with its status code), for the log.
  std::string detail;

  bool ok() const { return verdict == SignatureVerdict::ok; }
};

// Checks the Authenticode signature of a downloaded program before it is
// started: Windows trust verification with revocation checks of the whole
// chain except the root, then the signer's name compared exactly with the
// expected publisher. Anything else than `ok` means the file must not run.
// Elsewhere than Windows the answer is always `unavailable`.
SignatureCheck VerifyInstallerSignature(const std::string& pathUtf8,
                                        const std::string& expectedPublisher);

}  // namespace platform
