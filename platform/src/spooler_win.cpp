// The Win32 spooler back-end and the installed-printer list of Windows.
#ifdef _WIN32

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <vector>

#include "platform/spooler.h"
#include "platform/text.h"

namespace platform {
namespace {

// Forwards each step to the matching winspool call on handle_. Those calls return zero on failure,
// and the cause is read from GetLastError straight away, before another API call can replace it.
class WindowsSpooler final : public SpoolerBackend {
 public:
  bool Open(const std::string& printerName) override {
    // An empty name would open the print server itself rather than a
    // printer; a name that is not UTF-8 cannot be a printer's either.
    std::wstring name = Utf8ToWide(printerName);
    if (name.empty()) return Fail(ERROR_INVALID_PRINTER_NAME);
    if (::OpenPrinterW(name.data(), &handle_, nullptr) == 0) {
      // Keeps the handle null after a failed open, so that Close has nothing to close.
      handle_ = nullptr;
      return Fail(::GetLastError());
    }
    return true;
  }

  bool StartDocument(const std::string& documentName, const std::string& dataType) override {
    std::wstring docName = Utf8ToWide(documentName);
    std::wstring type = Utf8ToWide(dataType);
    // The structure takes pointers to writable text, hence the named local strings, which must
    // live until the call returns. The null in the middle is the output file: the job goes to the
    // printer, not to a file.
    DOC_INFO_1W document{docName.data(), nullptr, type.data()};
    if (::StartDocPrinterW(handle_, 1, reinterpret_cast<LPBYTE>(&document)) == 0) {
      return Fail(::GetLastError());
    }
    return true;
  }

  // Fail returns false, so the right-hand side runs only on failure, records the code and leaves
  // the result false. EndPage and EndDocument use the same form.
  bool StartPage() override { return ::StartPagePrinter(handle_) != 0 || Fail(::GetLastError()); }

  std::optional<std::size_t> Write(std::span<const std::uint8_t> bytes) override {
    // The spooler reads from a buffer of its own; at most 1 MiB per call.
    std::vector<std::uint8_t> buffer(bytes.begin(),
                                     bytes.begin() + std::min<std::size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (::WritePrinter(handle_, buffer.data(), static_cast<DWORD>(buffer.size()), &written) == 0) {
      Fail(::GetLastError());
      return std::nullopt;
    }
    // The spooler's own count, which can be below the size offered; the caller must continue from
    // there. A 3 MiB span needs at least three calls.
    return written;
  }

  bool EndPage() override { return ::EndPagePrinter(handle_) != 0 || Fail(::GetLastError()); }
  bool EndDocument() override { return ::EndDocPrinter(handle_) != 0 || Fail(::GetLastError()); }

  void Close() override {
    if (handle_ != nullptr) ::ClosePrinter(handle_);
    handle_ = nullptr;
  }

  // The Win32 code as decimal text, for example "1801" for ERROR_INVALID_PRINTER_NAME, and "0" if
  // nothing has failed yet. A later success does not reset it.
  std::string LastError() override { return std::to_string(lastError_); }

 private:
  bool Fail(DWORD code) {
    lastError_ = code;
    return false;
  }

  HANDLE handle_{nullptr};
  DWORD lastError_{0};
};

}  // namespace

std::unique_ptr<SpoolerBackend> SystemSpooler() {
  return std::make_unique<WindowsSpooler>();
}

InstalledPrinters ListInstalledPrinters() {
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0;
  DWORD count = 0;
  ::EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count);
  // The call above has no buffer and serves only to learn the size needed. With no printers that
  // is 0, and one byte is still allocated so that the second call gets a real pointer.
  std::vector<BYTE> buffer(std::max<DWORD>(needed, 1));
  if (::EnumPrintersW(flags, nullptr, 2, buffer.data(), static_cast<DWORD>(buffer.size()), &needed,
                      &count) == 0) {
    return {false, {}, std::to_string(::GetLastError())};
  }
  InstalledPrinters listed{true, {}, {}};
  // The buffer starts with an array of `count` structures whose text pointers lead into the same
  // buffer, so it must outlive the loop; WideToUtf8 makes copies.
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    std::string name = WideToUtf8(info[i].pPrinterName);
    // Empty here means a null, empty or badly encoded name. Open refuses an empty name, so such an
    // entry could not be used.
    if (name.empty()) continue;
    listed.printers.push_back(
        {std::move(name), WideToUtf8(info[i].pLocation), WideToUtf8(info[i].pComment)});
  }
  return listed;
}

}  // namespace platform

#endif
