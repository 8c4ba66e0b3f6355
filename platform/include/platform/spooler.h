#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct SpoolResult {
  bool ok{false};
  // Why the job failed, in the words the print diagnostics use; empty on success.
  std::string error;
};

// The calls of one print spooler, in the words of the Windows spooler.
// SpoolRawJob runs them in their one order; a back-end only makes each call.
// Calls after a failed Open are never made.
class SpoolerBackend {
 public:
  virtual ~SpoolerBackend() = default;

  virtual bool Open(const std::string& printerName) = 0;
  virtual bool StartDocument(const std::string& documentName, const std::string& dataType) = 0;
  virtual bool StartPage() = 0;
  // How many of the bytes the spooler took (it may take fewer, or none), or
  // nothing when the write failed.
  virtual std::optional<std::size_t> Write(std::span<const std::uint8_t> bytes) = 0;
  virtual bool EndPage() = 0;
  virtual bool EndDocument() = 0;
  virtual void Close() = 0;
  // The cause of the call that failed last: the Windows error code, or the
  // print server's text.
  virtual std::string LastError() = 0;
};

// The system's spooler: the Win32 spooler on Windows, CUPS elsewhere.
std::unique_ptr<SpoolerBackend> SystemSpooler();

// Hands finished printer bytes (ESC/POS) to a spooler as one job of data
// type RAW, passed to the printer without rendering:
//   Open; StartDocument(documentName, "RAW"); StartPage; Write until every
//   byte is taken; EndPage; EndDocument; Close.
// A failed StartDocument closes; a failed StartPage ends the document and
// closes; a failed write, or one that takes nothing, still ends the page and
// the document. Close is called exactly once after a successful Open, also
// when a call throws (the exception is passed on). The job succeeds only
// when every byte was taken and the document ended.
SpoolResult SpoolRawJob(SpoolerBackend& spooler, const std::string& printerName,
                        const std::string& documentName, std::span<const std::uint8_t> bytes);

// The same through the system's spooler.
SpoolResult SpoolRawJob(const std::string& printerName, const std::string& documentName,
                        std::span<const std::uint8_t> bytes);

// A back-end that makes no job: it writes down every call it gets, and fails
// the calls it is told to, so the order of the calls can be checked anywhere.
class RecordingSpooler final : public SpoolerBackend {
 public:
  // The n-th call (1-based) of this name ("Open", "StartDocument",
  // "StartPage", "Write", "EndPage", "EndDocument") fails with this cause.
  void FailAt(std::string call, int occurrence = 1, std::string cause = "5");
  // Each write takes at most this many bytes; 0: writes take nothing.
  void TakeAtMost(std::size_t bytes) { takeAtMost_ = bytes; }
  // The n-th call (1-based) of this name throws std::runtime_error.
  void ThrowAt(std::string call, int occurrence = 1);

  // Every call in order: "Open Cozinha", "StartDocument Zunaro RAW",
  // "StartPage", "Write 300 took 128", "Write 172 failed", "EndPage",
  // "EndDocument", "Close", "LastError 5".
  const std::vector<std::string>& Calls() const { return calls_; }
  // The bytes taken, in order.
  const std::vector<std::uint8_t>& Taken() const { return taken_; }

  bool Open(const std::string& printerName) override;
  bool StartDocument(const std::string& documentName, const std::string& dataType) override;
  bool StartPage() override;
  std::optional<std::size_t> Write(std::span<const std::uint8_t> bytes) override;
  bool EndPage() override;
  bool EndDocument() override;
  void Close() override;
  std::string LastError() override;

 private:
  struct Scripted {
    std::string call;
    int occurrence;
    std::string cause;
    bool throws;
  };
  // False when this call is scripted to fail; throws when told to.
  bool Passes(const std::string& call);

  std::vector<Scripted> script_;
  std::vector<std::string> calls_;
  std::vector<std::uint8_t> taken_;
  std::optional<std::size_t> takeAtMost_;
  std::string lastError_ = "0";
};

// An installed printer as the system lists it.
struct InstalledPrinter {
  std::string name;         // the queue name jobs are sent to
  std::string location;     // where it stands, as the system says; may be empty
  std::string description;  // the system's comment or description; may be empty
};

struct InstalledPrinters {
  bool ok{false};
  std::vector<InstalledPrinter> printers;
  // Why listing failed; empty on success.
  std::string error;
};

// The printers installed on this machine: EnumPrintersW (local and
// connected printers) on Windows, the print server's destinations
// (cupsGetDests2, with "printer-location" and "printer-info") elsewhere.
InstalledPrinters ListInstalledPrinters();

}  // namespace platform
