// The CUPS back-end and the installed-printer list of the print server.
#ifndef _WIN32

#include <cups/cups.h>

#include <algorithm>

#include "platform/spooler.h"

namespace platform {
namespace {

// CUPS has no page calls and makes the job when the document starts; a job
// that did not end cleanly (a failed write, a refused document) is cancelled
// when the printer is closed, so nothing half-written is printed.
class CupsSpooler final : public SpoolerBackend {
 public:
  bool Open(const std::string& printerName) override {
    name_ = printerName;
    if (name_.empty()) return Fail("nome de impressora vazio");
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name_.c_str(), nullptr);
    if (dest == nullptr) {
      return Fail(cupsLastError() > IPP_STATUS_OK_CONFLICTING ? cupsLastErrorString()
                                                              : "impressora não encontrada");
    }
    cupsFreeDests(1, dest);
    return true;
  }

  bool StartDocument(const std::string& documentName, const std::string& dataType) override {
    job_ = cupsCreateJob(CUPS_HTTP_DEFAULT, name_.c_str(), documentName.c_str(), 0, nullptr);
    if (job_ == 0) return Fail(cupsLastErrorString());
    const char* format = dataType == "RAW" ? CUPS_FORMAT_RAW : dataType.c_str();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name_.c_str(), job_, documentName.c_str(), format,
                          1) != HTTP_STATUS_CONTINUE) {
      return Fail(cupsLastErrorString());
    }
    documentOpen_ = true;
    return true;
  }

  bool StartPage() override { return true; }

  std::optional<std::size_t> Write(std::span<const std::uint8_t> bytes) override {
    // cupsWriteRequestData sends the whole piece or fails.
    const std::size_t size = std::min<std::size_t>(bytes.size(), 64 * 1024);
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(bytes.data()),
                             size) != HTTP_STATUS_CONTINUE) {
      writeFailed_ = true;
      Fail(cupsLastErrorString());
      return std::nullopt;
    }
    return size;
  }

  bool EndPage() override { return true; }

  bool EndDocument() override {
    if (!documentOpen_) return true;
    documentOpen_ = false;
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name_.c_str()) > IPP_STATUS_OK_CONFLICTING) {
      return Fail(cupsLastErrorString());
    }
    finished_ = true;
    return true;
  }

  void Close() override {
    if (job_ != 0 && (!finished_ || writeFailed_)) {
      cupsCancelJob2(CUPS_HTTP_DEFAULT, name_.c_str(), job_, 0);
    }
    job_ = 0;
  }

  std::string LastError() override { return lastError_; }

 private:
  bool Fail(std::string cause) {
    lastError_ = std::move(cause);
    return false;
  }

  std::string name_;
  int job_{0};
  bool documentOpen_{false};
  bool finished_{false};
  bool writeFailed_{false};
  std::string lastError_;
};

std::string OptionText(const cups_dest_t& dest, const char* option) {
  const char* value = cupsGetOption(option, dest.num_options, dest.options);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::unique_ptr<SpoolerBackend> SystemSpooler() {
  return std::make_unique<CupsSpooler>();
}

InstalledPrinters ListInstalledPrinters() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  if (count == 0 && cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
    return {false, {}, cupsLastErrorString()};
  }
  InstalledPrinters listed{true, {}, {}};
  for (int i = 0; i < count; ++i) {
    // Instances are saved option sets of a queue, not printers of their own.
    if (dests[i].instance != nullptr || dests[i].name == nullptr) continue;
    listed.printers.push_back({dests[i].name, OptionText(dests[i], "printer-location"),
                               OptionText(dests[i], "printer-info")});
  }
  cupsFreeDests(count, dests);
  return listed;
}

}  // namespace platform

#endif
