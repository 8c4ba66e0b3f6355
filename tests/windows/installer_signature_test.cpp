// The installer check before an update runs: Windows trust verification of
// the Authenticode signature, then the signer's name against the publisher.
// The signed copy of the start-up program and its self-signed root are made
// at build time (tests/windows/CMakeLists.txt).
#include <windows.h>

#include <string>

#include "check.h"
#include "helpers.h"
#include "platform/installer_signature.h"

namespace {

namespace fs = std::filesystem;
using platform::SignatureVerdict;

// The certificate's common name, as the build wrote it (UTF-8).
const std::string kTestSigner = "Zunaro Teste A\xC3\xA7\xC3\xA3o Ltda";

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path SigningFolder() {
  return wintest::ProgramFolder() / L"signing";
}

const char* Name(SignatureVerdict verdict) {
  switch (verdict) {
    case SignatureVerdict::ok:
      return "ok";
    case SignatureVerdict::notSigned:
      return "notSigned";
    case SignatureVerdict::signatureInvalid:
      return "signatureInvalid";
    case SignatureVerdict::publisherMismatch:
      return "publisherMismatch";
    case SignatureVerdict::fileError:
      return "fileError";
    case SignatureVerdict::unavailable:
      return "unavailable";
  }
  return "?";
}

struct Row {
  const char* name;
  fs::path file;
  SignatureVerdict expected;
};

void CheckRows(const std::vector<Row>& rows, const std::string& publisher) {
  for (const Row& row : rows) {
    const platform::SignatureCheck check =
        platform::VerifyInstallerSignature(Utf8(row.file), publisher);
    CHECK_EQ_ROW(row.name, std::string(Name(check.verdict)), std::string(Name(row.expected)));
    CHECK_EQ_ROW(row.name, check.ok(), row.expected == SignatureVerdict::ok);
    if (!check.ok()) CHECK_EQ_ROW(row.name, check.detail.empty(), false);
  }
}

WIN_TEST(InstallerSignature_UnsignedMissingAndForeignFilesAreRefused) {
  wintest::TempDir dir;
  const fs::path unsigned_ = dir.path() / L"Zunaro_Setup_1.15.0.exe";
  fs::copy_file(wintest::ProgramFolder() / L"win_smoke.exe", unsigned_);
  const fs::path garbage = dir.path() / L"lixo.exe";
  wintest::WriteBytes(garbage, std::string(4096, '\x5A'));
  const fs::path empty = dir.path() / L"vazio.exe";
  wintest::WriteBytes(empty, "");
  const fs::path truncatedPe = dir.path() / L"cortado.exe";
  wintest::WriteBytes(truncatedPe, wintest::ReadBytes(unsigned_).substr(0, 300));

  CheckRows(
      {
          {"unsigned program", unsigned_, SignatureVerdict::notSigned},
          {"missing file", dir.path() / L"nao_existe.exe", SignatureVerdict::fileError},
          {"folder instead of a file", dir.path(), SignatureVerdict::fileError},
          {"bytes that are no program", garbage, SignatureVerdict::notSigned},
          {"empty file", empty, SignatureVerdict::notSigned},
          {"program cut after its headers", truncatedPe, SignatureVerdict::notSigned},
      },
      kTestSigner);
}

// Under wine the test root cannot be made trusted (its root store is the
// host's), so the accepted path is not run here; the signer's name is still
// read from a refused file, which checks the name as Windows shows it.
WIN_TEST(InstallerSignature_UntrustedRootIsRefusedWhateverTheName) {
  const fs::path signedCopy = SigningFolder() / L"signed.exe";
  REQUIRE(fs::exists(signedCopy));
  const struct {
    const char* name;
    std::string publisher;
  } rows[] = {
      {"the signer's own name", kTestSigner},
      {"another company", "Zunaro Tecnologia Ltda"},
      {"no publisher configured", ""},
  };
  for (const auto& row : rows) {
    const platform::SignatureCheck check =
        platform::VerifyInstallerSignature(Utf8(signedCopy), row.publisher);
    CHECK_EQ_ROW(row.name, std::string(Name(check.verdict)), std::string("signatureInvalid"));
    CHECK_EQ_ROW(row.name, check.ok(), false);
    CHECK_EQ_ROW(row.name, check.signer, kTestSigner);
    CHECK_EQ_ROW(row.name, check.detail.find("0x800B0109") != std::string::npos, true);
  }
}

WIN_TEST(InstallerSignature_FileAlteredAfterSigningIsRefused) {
  wintest::TempDir dir;
  std::string bytes = wintest::ReadBytes(SigningFolder() / L"signed.exe");
  REQUIRE(bytes.size() > 8192);
  // A byte of the program's code, far from the headers and the signature.
  bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] ^ 0x01);
  const fs::path altered = dir.path() / L"Zunaro_Setup_1.15.0.exe";
  wintest::WriteBytes(altered, bytes);

  const platform::SignatureCheck check =
      platform::VerifyInstallerSignature(Utf8(altered), kTestSigner);
  CHECK_EQ(std::string(Name(check.verdict)), std::string("signatureInvalid"));
  // The digest fails before the chain is looked at.
  CHECK(check.detail.find("0x80096010") != std::string::npos);
}

}  // namespace
