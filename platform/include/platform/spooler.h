#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

struct SpoolResult {
  bool ok{false};
  // Why the job failed, in the words the print diagnostics use; empty on success.
  std::string error;
};

// Hands finished printer bytes (ESC/POS) to the system's print spooler as one
// job of data type RAW, passed to the printer without rendering. Succeeds only
// when every byte was accepted. Windows: the Win32 spooler (OpenPrinterW …
// ClosePrinter). Linux: a CUPS raw job on the named queue.
SpoolResult SpoolRawJob(const std::string& printerName, const std::string& documentName,
                        std::span<const std::uint8_t> bytes);

}  // namespace platform
