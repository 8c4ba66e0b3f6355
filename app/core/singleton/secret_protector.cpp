/*
 * Converts secrets to and from their stored text with the platform's per-user encryption, writing
 * the encrypted bytes as Base64 behind a marker prefix. Where the platform does not encrypt,
 * unmarked text passes through unchanged both ways; a failed step gives an empty optional.
 */
#include "singleton/secret_protector.h"

#include <QByteArray>

#include <string>

#include "platform/secret_protection.h"

namespace zunaro {
namespace {

// Encrypted values carry a prefix, so a value written before encryption (or
// on another system) is told apart from one this machine must decrypt.
const QString kPrefix = QStringLiteral("dpapi:");

class PlatformSecretProtector : public SecretProtector {
 public:
  std::optional<QString> protect(const QString& plain) const override {
    if (!platform::UserProtectionEncrypts()) return plain;
    const QByteArray utf8 = plain.toUtf8();
    std::string out;
    if (!platform::ProtectForUser(utf8.toStdString(), &out)) return std::nullopt;
    const QByteArray blob(out.data(), static_cast<qsizetype>(out.size()));
    return kPrefix + QString::fromLatin1(blob.toBase64());
  }

  std::optional<QString> unprotect(const QString& stored) const override {
    // Unmarked text is returned as is, even where encryption is available, so values stored plain
    // earlier stay readable.
    if (!stored.startsWith(kPrefix)) return stored;
    if (!platform::UserProtectionEncrypts()) return std::nullopt;
    // Strict decoding matters: by default Qt skips invalid characters, and damaged text would
    // reach decryption as different bytes.
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    std::string plain;
    if (!platform::UnprotectForUser(decoded.decoded.toStdString(), &plain)) return std::nullopt;
    return QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size()));
  }
};

}  // namespace

std::shared_ptr<SecretProtector> makePlatformSecretProtector() {
  return std::make_shared<PlatformSecretProtector>();
}

}  // namespace zunaro
