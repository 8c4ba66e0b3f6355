#include "platform/installer_signature.h"

#ifdef _WIN32
#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <cstdio>

#include "platform/text.h"
#endif

namespace platform {

#ifdef _WIN32

namespace {

std::string Code(DWORD status) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(status));
  return text;
}

bool IsNotSigned(LONG status) {
  switch (static_cast<HRESULT>(status)) {
    case TRUST_E_NOSIGNATURE:
    case TRUST_E_SUBJECT_FORM_UNKNOWN:
    case TRUST_E_PROVIDER_UNKNOWN:
      return true;
    default:
      return false;
  }
}

// The trust verification's refusal in the words of the update log.
std::string Reason(LONG status) {
  const char* words = nullptr;
  switch (static_cast<HRESULT>(status)) {
    case TRUST_E_NOSIGNATURE:
      words = "arquivo sem assinatura";
      break;
    case TRUST_E_SUBJECT_FORM_UNKNOWN:
    case TRUST_E_PROVIDER_UNKNOWN:
      words = "tipo de arquivo que não pode ser assinado";
      break;
    case TRUST_E_BAD_DIGEST:
      words = "arquivo alterado depois de assinado";
      break;
    case CERT_E_UNTRUSTEDROOT:
    case CERT_E_CHAINING:
    case CERT_E_UNTRUSTEDTESTROOT:
      words = "certificado sem raiz confiável";
      break;
    case CERT_E_EXPIRED:
      words = "certificado vencido";
      break;
    case CERT_E_REVOKED:
      words = "certificado revogado";
      break;
    case CERT_E_REVOCATION_FAILURE:
    case CRYPT_E_REVOCATION_OFFLINE:
    case CRYPT_E_NO_REVOCATION_CHECK:
      words = "não foi possível consultar a revogação do certificado";
      break;
    case TRUST_E_EXPLICIT_DISTRUST:
      words = "assinatura bloqueada neste computador";
      break;
    case CERT_E_WRONG_USAGE:
      words = "certificado não é de assinatura de código";
      break;
    default:
      words = "assinatura não confiável";
      break;
  }
  return std::string(words) + " (" + Code(static_cast<DWORD>(status)) + ")";
}

CRYPT_PROVIDER_SGNR* Signer(HANDLE stateData) {
  if (stateData == nullptr) return nullptr;
  CRYPT_PROVIDER_DATA* provider = ::WTHelperProvDataFromStateData(stateData);
  if (provider == nullptr) return nullptr;
  return ::WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0);
}

// The display name of the certificate that signed the file, as Windows shows
// it for the "verified publisher"; empty when the verification found none.
std::string SignerName(CRYPT_PROVIDER_SGNR* signer) {
  if (signer == nullptr) return {};
  CRYPT_PROVIDER_CERT* certificate = ::WTHelperGetProvCertFromChain(signer, 0);
  if (certificate == nullptr || certificate->pCert == nullptr) return {};
  const DWORD size = ::CertGetNameStringW(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0,
                                          nullptr, nullptr, 0);
  if (size <= 1) return {};
  std::wstring name(size, L'\0');
  ::CertGetNameStringW(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name.data(),
                       size);
  return WideToUtf8(name.c_str());
}

// The signer's chain judged once more by the Authenticode policy. Windows has
// already done so when the verification succeeds; some trust providers (wine's)
// skip it when a certificate property is missing, and an untrusted chain must
// never pass.
LONG ChainPolicyStatus(CRYPT_PROVIDER_SGNR* signer) {
  if (signer == nullptr || signer->pChainContext == nullptr) {
    return static_cast<LONG>(TRUST_E_NO_SIGNER_CERT);
  }
  CERT_CHAIN_POLICY_PARA para{};
  para.cbSize = sizeof para;
  CERT_CHAIN_POLICY_STATUS status{};
  status.cbSize = sizeof status;
  if (::CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_AUTHENTICODE, signer->pChainContext,
                                         &para, &status) == 0) {
    return static_cast<LONG>(TRUST_E_SYSTEM_ERROR);
  }
  return static_cast<LONG>(status.dwError);
}

}  // namespace

SignatureCheck VerifyInstallerSignature(const std::string& pathUtf8,
                                        const std::string& expectedPublisher) {
  SignatureCheck result;
  const std::wstring path = Utf8ToWide(pathUtf8);
  if (path.empty()) {
    result.verdict = SignatureVerdict::fileError;
    result.detail = "caminho do arquivo inválido";
    return result;
  }
  // Held open without write sharing while it is checked, so the bytes checked
  // are the bytes on disk when the check answers.
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    result.verdict = SignatureVerdict::fileError;
    result.detail = "não foi possível abrir o arquivo (" + Code(::GetLastError()) + ")";
    return result;
  }

  WINTRUST_FILE_INFO fileInfo{};
  fileInfo.cbStruct = sizeof fileInfo;
  fileInfo.pcwszFilePath = path.c_str();
  fileInfo.hFile = file;

  WINTRUST_DATA trust{};
  trust.cbStruct = sizeof trust;
  trust.dwUIChoice = WTD_UI_NONE;
  // Revocation of every certificate but the root (roots are not revoked by
  // CRL): an update is only installed right after its download, so the
  // revocation servers are reachable, and a stolen signing key is exactly
  // what this must stop. Unknown revocation status refuses.
  trust.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
  trust.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT;
  trust.dwUnionChoice = WTD_CHOICE_FILE;
  trust.pFile = &fileInfo;
  trust.dwStateAction = WTD_STATEACTION_VERIFY;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  LONG status = ::WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);
  CRYPT_PROVIDER_SGNR* signer = Signer(trust.hWVTStateData);
  result.signer = SignerName(signer);
  if (status == ERROR_SUCCESS) status = ChainPolicyStatus(signer);
  trust.dwStateAction = WTD_STATEACTION_CLOSE;
  ::WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);
  ::CloseHandle(file);

  if (status != ERROR_SUCCESS) {
    result.verdict =
        IsNotSigned(status) ? SignatureVerdict::notSigned : SignatureVerdict::signatureInvalid;
    result.detail = Reason(status);
    return result;
  }
  if (result.signer.empty() || result.signer != expectedPublisher) {
    result.verdict = SignatureVerdict::publisherMismatch;
    result.detail = "assinado por outro editor";
    return result;
  }
  result.verdict = SignatureVerdict::ok;
  return result;
}

#else

SignatureCheck VerifyInstallerSignature(const std::string&, const std::string&) {
  // Nothing here can check an Authenticode signature, so nothing runs.
  SignatureCheck result;
  result.verdict = SignatureVerdict::unavailable;
  result.detail = "verificação de assinatura Authenticode indisponível neste sistema";
  return result;
}

#endif

}  // namespace platform
