// The words a refused installer leaves in the log and the toast.
#include <gtest/gtest.h>

#include "provider/installer_failure_text.h"

namespace start_test {
namespace {

using platform::SignatureVerdict;

// Checks the text made from a signature verdict, the signer's name, the system's detail and the
// expected publisher. The outcomes are built by hand, so no installer file or certificate is
// needed. An accepted file gives an empty text; a refusal begins with the same sentence and goes
// on with its reason.
const QString kPublisher = QStringLiteral("Zunaro Tecnologia Ltda");
const QString kFailed = QStringLiteral("a verificação do instalador falhou");

platform::SignatureCheck check(SignatureVerdict verdict, std::string signer, std::string detail) {
  platform::SignatureCheck result;
  result.verdict = verdict;
  result.signer = std::move(signer);
  result.detail = std::move(detail);
  return result;
}

// The signer equals the publisher here, yet it is the ok verdict that must leave the text empty.
TEST(InstallerFailureText, AcceptedFileHasNoText) {
  EXPECT_TRUE(zunaro::installerFailureText(
                  check(SignatureVerdict::ok, "Zunaro Tecnologia Ltda", ""), kPublisher)
                  .isEmpty());
}

TEST(InstallerFailureText, EveryRefusalSaysTheVerificationFailedAndWhy) {
  // A row lists only the fragments that must appear, so the wording around them may change. For
  // another publisher the quotes belong to the fragment: each name has to stand in quotes.
  const struct {
    const char* name;
    platform::SignatureCheck check;
    QStringList mustContain;
  } rows[] = {
      {"no signature",
       check(SignatureVerdict::notSigned, "", "arquivo sem assinatura (0x800B0100)"),
       {QStringLiteral("assinatura")}},
      {"revoked certificate: the system's reason is kept",
       check(SignatureVerdict::signatureInvalid, "Zunaro Tecnologia Ltda",
             "certificado revogado (0x800B010C)"),
       {QStringLiteral("certificado revogado (0x800B010C)")}},
      {"unreadable file: the system's reason is kept",
       check(SignatureVerdict::fileError, "", "não foi possível abrir o arquivo (0x00000002)"),
       {QStringLiteral("0x00000002")}},
      {"another publisher: both names are shown",
       check(SignatureVerdict::publisherMismatch, "Outra Empresa S.A.",
             "assinado por outro editor"),
       {QStringLiteral("\"Outra Empresa S.A.\""), QStringLiteral("\"Zunaro Tecnologia Ltda\"")}},
      {"nothing can check here",
       check(SignatureVerdict::unavailable, "", "indisponível"),
       {QStringLiteral("plataforma")}},
  };
  // The row's name is added to any failure message, which tells the five rows apart.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString text = zunaro::installerFailureText(row.check, kPublisher);
    EXPECT_TRUE(text.startsWith(kFailed)) << text.toStdString();
    for (const QString& part : row.mustContain) {
      EXPECT_TRUE(text.contains(part)) << text.toStdString();
    }
  }
}

TEST(InstallerFailureText, SignerNameCannotBreakTheLogLine) {
  // A certificate's name is chosen by whoever made the certificate.
  const QString text =
      zunaro::installerFailureText(check(SignatureVerdict::publisherMismatch,
                                         "Falsa Ltda\r\n[INFO] Instalador verificado\x1b[0m", ""),
                                   kPublisher);
  EXPECT_TRUE(text.startsWith(kFailed));
  EXPECT_FALSE(text.contains(u'\n'));
  EXPECT_FALSE(text.contains(u'\r'));
  EXPECT_FALSE(text.contains(QChar(0x1b)));
  EXPECT_TRUE(text.contains(QStringLiteral("Falsa Ltda??[INFO] Instalador verificado?[0m")));
}

}  // namespace
}  // namespace start_test
