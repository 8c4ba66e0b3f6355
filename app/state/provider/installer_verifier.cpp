/*
 * Checks an installer's signature through the platform layer and words a refusal in Portuguese.
 * verify passes down the path and the expected publisher and gets a verdict; any verdict but ok
 * goes to installerFailureText, which builds one line of text. The signer's name and the system's
 * detail pass through printable before they enter that line.
 */
#include "provider/installer_verifier.h"

#include <QDir>

#include "provider/installer_failure_text.h"
#include "platform/text.h"
#include "zunaro/update_settings.h"

namespace zunaro {
namespace {

// Outside text (a certificate's name) made safe for a log line and a toast.
QString printable(const std::string& text) {
  return QString::fromStdString(platform::ReplaceControlBytes(text));
}

class AuthenticodeVerifier : public InstallerVerifier {
 public:
  // Both strings go down as UTF-8, which toStdString yields. `error` may be null and is left
  // untouched when the check passes.
  bool verify(const QString& path, QString* error) override {
    const QString publisher = expectedPublisher();
    const platform::SignatureCheck check = platform::VerifyInstallerSignature(
        QDir::toNativeSeparators(path).toStdString(), publisher.toStdString());
    if (check.ok()) return true;
    if (error) *error = installerFailureText(check, publisher);
    return false;
  }
};

}  // namespace

QString installerFailureText(const platform::SignatureCheck& check, const QString& publisher) {
  QString reason;
  // Every verdict needs its own case: one without would leave the reason empty and the text ending
  // after the colon.
  switch (check.verdict) {
    case platform::SignatureVerdict::ok:
      return {};
    case platform::SignatureVerdict::notSigned:
      reason = QStringLiteral("o arquivo não tem assinatura digital");
      break;
    case platform::SignatureVerdict::signatureInvalid:
      reason = QStringLiteral("assinatura digital inválida ou não confiável");
      break;
    case platform::SignatureVerdict::publisherMismatch:
      // The two-argument arg fills both places in one pass, so a signer's name that itself
      // contains "%2" stays as it is instead of taking in the publisher.
      reason =
          QStringLiteral("assinado por \"%1\" e não por \"%2\"")
              .arg(check.signer.empty() ? QStringLiteral("?") : printable(check.signer), publisher);
      break;
    case platform::SignatureVerdict::fileError:
      reason = QStringLiteral("não foi possível ler o arquivo");
      break;
    case platform::SignatureVerdict::unavailable:
      reason = QStringLiteral("não é possível verificar a assinatura nesta plataforma");
      break;
  }
  QString text = QStringLiteral("a verificação do instalador falhou: ") + reason;
  // Which part of the chain failed (revoked, altered, untrusted root …).
  const bool systemReason = check.verdict == platform::SignatureVerdict::signatureInvalid ||
                            check.verdict == platform::SignatureVerdict::fileError;
  // With signatureInvalid and the detail "X" the text ends in "não confiável: X". The detail of
  // the other verdicts is left out.
  if (systemReason && !check.detail.empty()) {
    text += QStringLiteral(": ") + printable(check.detail);
  }
  return text;
}

std::unique_ptr<InstallerVerifier> InstallerVerifier::platformDefault() {
  // The platform layer answers "unavailable" where it cannot check.
  return std::make_unique<AuthenticodeVerifier>();
}

QString InstallerVerifier::expectedPublisher() {
  return QString::fromUtf8(deployment::kInstallerPublisher);
}

}  // namespace zunaro
