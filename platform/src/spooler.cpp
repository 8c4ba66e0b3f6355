/*
 * Sends raw bytes to a printer as a one-page document through a SpoolerBackend, and provides a
 * recording back-end that can be scripted to fail. The job runs Open, StartDocument, StartPage,
 * repeated Write, EndPage, EndDocument, Close, and each stage that was started is ended even after
 * an error. The recorder logs each call as text and counts those entries to find out when a
 * scripted failure is due.
 */
#include "platform/spooler.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

SpoolResult SpoolRawJob(SpoolerBackend& spooler, const std::string& printerName,
                        const std::string& documentName, std::span<const std::uint8_t> bytes) {
  if (!spooler.Open(printerName)) {
    return {false, "Erro ao abrir impressora \"" + printerName + "\": " + spooler.LastError()};
  }
  // From here on the printer is closed exactly once, whatever happens.
  std::string error;
  try {
    if (!spooler.StartDocument(documentName, "RAW")) {
      error = "Erro ao iniciar documento de impressão: " + spooler.LastError();
    } else if (!spooler.StartPage()) {
      error = "Erro ao iniciar página de impressão: " + spooler.LastError();
      // The document has started but no page has, so only the document is ended.
      spooler.EndDocument();
    } else {
      // The spooler may take fewer bytes than offered: go on with the rest,
      // and call the job failed when it stops taking them.
      std::size_t sent = 0;
      while (sent < bytes.size()) {
        // With 10 bytes and a back-end that takes 4 at a time, the offers are 10, 6 and 2 bytes.
        const std::optional<std::size_t> took = spooler.Write(bytes.subspan(sent));
        if (!took) {
          // Read at once, because a failure in EndPage or EndDocument can replace the back-end's
          // last error.
          error = "Erro ao escrever dados na impressora: " + spooler.LastError();
          break;
        }
        // Without this stop, a back-end that accepts nothing would keep the loop running forever.
        if (*took == 0) {
          error = "Erro ao escrever dados na impressora: " + std::to_string(sent) + " de " +
                  std::to_string(bytes.size()) + " bytes aceitos";
          break;
        }
        // The clamp keeps sent within the size even if the back-end reports more than it was
        // offered; subspan beyond the end would be undefined.
        sent += std::min(*took, bytes.size() - sent);
      }
      // The page and the document end whatever the writes did.
      spooler.EndPage();
      const bool ended = spooler.EndDocument();
      // An earlier write error is the cause worth reporting, so it is not overwritten by a failed
      // end.
      if (error.empty() && !ended) {
        error = "Erro ao finalizar documento de impressão: " + spooler.LastError();
      }
    }
  } catch (...) {
    spooler.Close();
    throw;
  }
  spooler.Close();
  if (!error.empty()) return {false, error};
  return {true, {}};
}

SpoolResult SpoolRawJob(const std::string& printerName, const std::string& documentName,
                        std::span<const std::uint8_t> bytes) {
  const std::unique_ptr<SpoolerBackend> spooler = SystemSpooler();
  return SpoolRawJob(*spooler, printerName, documentName, bytes);
}

// --- the recording back-end ------------------------------------------------------

void RecordingSpooler::FailAt(std::string call, int occurrence, std::string cause) {
  script_.push_back({std::move(call), occurrence, std::move(cause), false});
}

void RecordingSpooler::ThrowAt(std::string call, int occurrence) {
  script_.push_back({std::move(call), occurrence, {}, true});
}

// Callers record the call before asking, so the count includes the current one and occurrences
// start at 1. Entries match by exact name or by name plus a space: "Write 10 took 4" counts for
// "Write", while "StartPage" does not count for "Start". The first matching step decides.
bool RecordingSpooler::Passes(const std::string& call) {
  int seen = 0;
  for (const std::string& made : calls_) {
    if (made == call || made.rfind(call + " ", 0) == 0) ++seen;
  }
  for (const Scripted& step : script_) {
    if (step.call != call || step.occurrence != seen) continue;
    if (step.throws) throw std::runtime_error(call + " lançou");
    lastError_ = step.cause;
    return false;
  }
  return true;
}

bool RecordingSpooler::Open(const std::string& printerName) {
  calls_.push_back("Open " + printerName);
  return Passes("Open");
}

bool RecordingSpooler::StartDocument(const std::string& documentName, const std::string& dataType) {
  calls_.push_back("StartDocument " + documentName + " " + dataType);
  return Passes("StartDocument");
}

bool RecordingSpooler::StartPage() {
  calls_.push_back("StartPage");
  return Passes("StartPage");
}

std::optional<std::size_t> RecordingSpooler::Write(std::span<const std::uint8_t> bytes) {
  calls_.push_back("Write " + std::to_string(bytes.size()));
  if (!Passes("Write")) {
    // Passes adds no entry, so the last one is still this Write.
    calls_.back() += " failed";
    return std::nullopt;
  }
  // Without a limit everything is taken; with a limit of 4, an offer of 10 is recorded as "Write
  // 10 took 4" and only those 4 bytes are kept.
  const std::size_t took = std::min(bytes.size(), takeAtMost_.value_or(bytes.size()));
  taken_.insert(taken_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(took));
  calls_.back() += " took " + std::to_string(took);
  return took;
}

bool RecordingSpooler::EndPage() {
  calls_.push_back("EndPage");
  return Passes("EndPage");
}

bool RecordingSpooler::EndDocument() {
  calls_.push_back("EndDocument");
  return Passes("EndDocument");
}

void RecordingSpooler::Close() {
  calls_.push_back("Close");
}

// Asking for the error is recorded too, so it shows up in the sequence of calls.
std::string RecordingSpooler::LastError() {
  calls_.push_back("LastError " + lastError_);
  return lastError_;
}

}  // namespace platform
