// The CUPS back-end and the installed-printer list of the print server.
#ifndef _WIN32

#include <cups/cups.h>
#include <dlfcn.h>

#include <algorithm>
#include <type_traits>

#include "platform/spooler.h"

namespace platform {
namespace {

// The CUPS calls used here, from libcups opened on first use (see
// CMakeLists.txt). Without the library every call site reports `error`.
struct CupsLibrary {
  // The types come from the declarations in cups.h through decltype, which does not evaluate the
  // name, so calls are checked against the CUPS signatures without linking to the functions.
  decltype(&::cupsGetNamedDest) getNamedDest{};
  decltype(&::cupsGetDests2) getDests2{};
  decltype(&::cupsFreeDests) freeDests{};
  decltype(&::cupsGetOption) getOption{};
  decltype(&::cupsCreateJob) createJob{};
  decltype(&::cupsStartDocument) startDocument{};
  decltype(&::cupsWriteRequestData) writeRequestData{};
  decltype(&::cupsFinishDocument) finishDocument{};
  decltype(&::cupsCancelJob2) cancelJob2{};
  decltype(&::cupsLastError) lastError{};
  decltype(&::cupsLastErrorString) lastErrorString{};
  // True only when the library opened and no symbol was missing; otherwise `error` says why and
  // the pointers must not be called.
  bool loaded{false};
  std::string error;
};

// Loads the library on the first call and returns the same table from then on. The handle is not
// closed, because the pointers stay in use until the process ends.
const CupsLibrary& Cups() {
  static const CupsLibrary library = [] {
    CupsLibrary cups;
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      cups.error = std::string("CUPS indisponível: ") + (why ? why : "libcups.so.2");
      return cups;
    }
    std::string missing;
    // Resolves one symbol into its field and collects the names not found, so one message can list
    // them together: two absent calls read "cupsGetDests2, cupsCancelJob2". `call` is a reference,
    // so its type must lose the reference before the cast from dlsym's void pointer.
    auto bind = [&](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(handle, name));
      if (call == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    bind(cups.getNamedDest, "cupsGetNamedDest");
    bind(cups.getDests2, "cupsGetDests2");
    bind(cups.freeDests, "cupsFreeDests");
    bind(cups.getOption, "cupsGetOption");
    bind(cups.createJob, "cupsCreateJob");
    bind(cups.startDocument, "cupsStartDocument");
    bind(cups.writeRequestData, "cupsWriteRequestData");
    bind(cups.finishDocument, "cupsFinishDocument");
    bind(cups.cancelJob2, "cupsCancelJob2");
    bind(cups.lastError, "cupsLastError");
    bind(cups.lastErrorString, "cupsLastErrorString");
    cups.loaded = missing.empty();
    if (!cups.loaded) cups.error = "CUPS indisponível: faltam " + missing;
    return cups;
  }();
  return library;
}

// CUPS has no page calls and makes the job when the document starts; a job
// that did not end cleanly (a failed write, a refused document) is cancelled
// when the printer is closed, so nothing half-written is printed.
class CupsSpooler final : public SpoolerBackend {
 public:
  // Checks that the queue exists but keeps only its name: the later calls address the printer by
  // name_, so the destination record is freed at once.
  bool Open(const std::string& printerName) override {
    name_ = printerName;
    if (name_.empty()) return Fail("nome de impressora vazio");
    if (!cups.loaded) return Fail(cups.error);
    cups_dest_t* dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, name_.c_str(), nullptr);
    if (dest == nullptr) {
      // A null destination with a success status means that the lookup worked and found nothing.
      // Statuses up to IPP_STATUS_OK_CONFLICTING count as success in IPP, and CUPS' own message is
      // used only above that.
      return Fail(cups.lastError() > IPP_STATUS_OK_CONFLICTING ? cups.lastErrorString()
                                                               : "impressora não encontrada");
    }
    cups.freeDests(1, dest);
    return true;
  }

  // Creates the job, then opens its single document. If the second step fails, job_ stays set
  // while documentOpen_ stays false, so EndDocument does nothing and Close cancels the empty job.
  bool StartDocument(const std::string& documentName, const std::string& dataType) override {
    job_ = cups.createJob(CUPS_HTTP_DEFAULT, name_.c_str(), documentName.c_str(), 0, nullptr);
    if (job_ == 0) return Fail(cups.lastErrorString());
    // "RAW" is the Windows name of the data type and is translated for CUPS; other values are
    // passed on as the document format.
    const char* format = dataType == "RAW" ? CUPS_FORMAT_RAW : dataType.c_str();
    if (cups.startDocument(CUPS_HTTP_DEFAULT, name_.c_str(), job_, documentName.c_str(), format,
                           1) != HTTP_STATUS_CONTINUE) {
      return Fail(cups.lastErrorString());
    }
    documentOpen_ = true;
    return true;
  }

  bool StartPage() override { return true; }

  // Sends at most 64 KiB and returns how much that was, so the caller must go on with the rest:
  // 150000 bytes take three calls, of 65536, 65536 and 18928.
  std::optional<std::size_t> Write(std::span<const std::uint8_t> bytes) override {
    // cupsWriteRequestData sends the whole piece or fails.
    const std::size_t size = std::min<std::size_t>(bytes.size(), 64 * 1024);
    if (cups.writeRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(bytes.data()),
                              size) != HTTP_STATUS_CONTINUE) {
      // Remembered until the object goes, so that Close cancels the job even when EndDocument
      // succeeds afterwards.
      writeFailed_ = true;
      Fail(cups.lastErrorString());
      return std::nullopt;
    }
    return size;
  }

  bool EndPage() override { return true; }

  bool EndDocument() override {
    if (!documentOpen_) return true;
    // Cleared before the call, so a second EndDocument does not finish the same document again,
    // even after a failure.
    documentOpen_ = false;
    if (cups.finishDocument(CUPS_HTTP_DEFAULT, name_.c_str()) > IPP_STATUS_OK_CONFLICTING) {
      return Fail(cups.lastErrorString());
    }
    finished_ = true;
    return true;
  }

  void Close() override {
    // Decides the fate of the job: it is left to print only if the document was finished and no
    // write failed. Clearing job_ afterwards makes a second Close harmless.
    if (job_ != 0 && (!finished_ || writeFailed_)) {
      cups.cancelJob2(CUPS_HTTP_DEFAULT, name_.c_str(), job_, 0);
    }
    job_ = 0;
  }

  std::string LastError() override { return lastError_; }

 private:
  // Stores the cause and returns false, so a failing method can record and report in one
  // statement.
  bool Fail(std::string cause) {
    lastError_ = std::move(cause);
    return false;
  }

  // Binding this member triggers the library load when the object is built. A failed load does not
  // stop construction; Open reports it.
  const CupsLibrary& cups = Cups();
  std::string name_;
  int job_{0};
  bool documentOpen_{false};
  bool finished_{false};
  bool writeFailed_{false};
  std::string lastError_;
};

// Copies an option's value out of the destination, with empty text for an option that is not set.
// The copy outlives the destination list.
std::string OptionText(const CupsLibrary& cups, const cups_dest_t& dest, const char* option) {
  const char* value = cups.getOption(option, dest.num_options, dest.options);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::unique_ptr<SpoolerBackend> SystemSpooler() {
  return std::make_unique<CupsSpooler>();
}

InstalledPrinters ListInstalledPrinters() {
  const CupsLibrary& cups = Cups();
  if (!cups.loaded) return {false, {}, cups.error};
  cups_dest_t* dests = nullptr;
  const int count = cups.getDests2(CUPS_HTTP_DEFAULT, &dests);
  // Zero destinations is also the answer on failure, so the status tells an empty list, which is a
  // valid result, from an error.
  if (count == 0 && cups.lastError() > IPP_STATUS_OK_CONFLICTING) {
    return {false, {}, cups.lastErrorString()};
  }
  InstalledPrinters listed{true, {}, {}};
  for (int i = 0; i < count; ++i) {
    // Instances are saved option sets of a queue, not printers of their own.
    if (dests[i].instance != nullptr || dests[i].name == nullptr) continue;
    listed.printers.push_back({dests[i].name, OptionText(cups, dests[i], "printer-location"),
                               OptionText(cups, dests[i], "printer-info")});
  }
  // Freed only after the loop, because the names and option values read there live inside this
  // list.
  cups.freeDests(count, dests);
  return listed;
}

}  // namespace platform

#endif
