#include "platform/spooler.h"

#include <algorithm>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <winspool.h>

#include "platform/text.h"
#else
#include <cups/cups.h>
#endif

namespace platform {
namespace {

std::string OpenFailure(const std::string& printerName, std::string_view cause) {
  return "Erro ao abrir impressora \"" + printerName + "\": " + std::string(cause);
}

}  // namespace

#ifdef _WIN32

namespace {

std::string ErrorCode(DWORD code) {
  return std::to_string(code);
}

// Closes the printer on every path once it was opened.
class PrinterHandle {
 public:
  explicit PrinterHandle(HANDLE handle) : handle_(handle) {}
  ~PrinterHandle() { ::ClosePrinter(handle_); }
  PrinterHandle(const PrinterHandle&) = delete;
  PrinterHandle& operator=(const PrinterHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

SpoolResult SpoolRawJob(const std::string& printerName, const std::string& documentName,
                        std::span<const std::uint8_t> bytes) {
  // An empty name would open the print server itself rather than a printer;
  // a name that is not UTF-8 cannot be a printer's either.
  std::wstring name = Utf8ToWide(printerName);
  HANDLE raw = nullptr;
  if (name.empty() || ::OpenPrinterW(name.data(), &raw, nullptr) == 0) {
    const DWORD code = name.empty() ? ERROR_INVALID_PRINTER_NAME : ::GetLastError();
    return {false, OpenFailure(printerName, ErrorCode(code))};
  }
  const PrinterHandle printer(raw);

  std::wstring docName = Utf8ToWide(documentName);
  std::wstring dataType = L"RAW";
  DOC_INFO_1W document{docName.data(), nullptr, dataType.data()};
  if (::StartDocPrinterW(printer.get(), 1, reinterpret_cast<LPBYTE>(&document)) == 0) {
    return {false, "Erro ao iniciar documento de impressão: " + ErrorCode(::GetLastError())};
  }
  if (::StartPagePrinter(printer.get()) == 0) {
    const DWORD code = ::GetLastError();
    ::EndDocPrinter(printer.get());
    return {false, "Erro ao iniciar página de impressão: " + ErrorCode(code)};
  }

  // WritePrinter may take fewer bytes than offered: go on with the rest, and
  // call the job failed when the spooler stops taking them.
  std::vector<std::uint8_t> buffer(bytes.begin(), bytes.end());
  size_t sent = 0;
  std::string error;
  while (sent < buffer.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(buffer.size() - sent, 1u << 20));
    if (::WritePrinter(printer.get(), buffer.data() + sent, chunk, &written) == 0) {
      error = "Erro ao escrever dados na impressora: " + ErrorCode(::GetLastError());
      break;
    }
    if (written == 0) {
      error = "Erro ao escrever dados na impressora: " + std::to_string(sent) + " de " +
              std::to_string(buffer.size()) + " bytes aceitos";
      break;
    }
    sent += written;
  }
  ::EndPagePrinter(printer.get());
  ::EndDocPrinter(printer.get());
  if (!error.empty()) return {false, error};
  return {true, {}};
}

#else

SpoolResult SpoolRawJob(const std::string& printerName, const std::string& documentName,
                        std::span<const std::uint8_t> bytes) {
  const int job =
      cupsCreateJob(CUPS_HTTP_DEFAULT, printerName.c_str(), documentName.c_str(), 0, nullptr);
  if (job == 0) return {false, OpenFailure(printerName, cupsLastErrorString())};

  if (cupsStartDocument(CUPS_HTTP_DEFAULT, printerName.c_str(), job, documentName.c_str(),
                        CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
    const std::string cause = cupsLastErrorString();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, printerName.c_str(), job, 0);
    return {false, "Erro ao iniciar documento de impressão: " + cause};
  }

  // cupsWriteRequestData sends the whole chunk or fails; loop over the bytes.
  constexpr size_t kChunk = 64 * 1024;
  for (size_t sent = 0; sent < bytes.size(); sent += kChunk) {
    const size_t size = std::min(kChunk, bytes.size() - sent);
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(bytes.data() + sent),
                             size) != HTTP_STATUS_CONTINUE) {
      const std::string cause = cupsLastErrorString();
      cupsFinishDocument(CUPS_HTTP_DEFAULT, printerName.c_str());
      cupsCancelJob2(CUPS_HTTP_DEFAULT, printerName.c_str(), job, 0);
      return {false, "Erro ao escrever dados na impressora: " + cause};
    }
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, printerName.c_str()) > IPP_STATUS_OK_CONFLICTING) {
    return {false, "Erro ao escrever dados na impressora: " + std::string(cupsLastErrorString())};
  }
  return {true, {}};
}

#endif

}  // namespace platform
