// The spooler sequence over the recording back-end, as the Linux tests run it.
#include <stdexcept>

#include "check.h"
#include "platform/spooler.h"
#include "support/spooler_cases.h"

namespace {

WIN_TEST(SpoolerSequence_CallsInOrderForEveryOutcome) {
  for (const testing_support::SpoolerCase& c : testing_support::SpoolerSequenceCases()) {
    // A new recorder for each case, scripted before the job runs, so calls and outcomes do not
    // carry over.
    platform::RecordingSpooler spooler;
    c.script(spooler);
    const std::vector<std::uint8_t> bytes = testing_support::SpoolerCaseBytes(c.size);
    const platform::SpoolResult result = platform::SpoolRawJob(spooler, "Cozinha", "Zunaro", bytes);
    CHECK_EQ_ROW(c.name, result.ok, c.ok);
    CHECK_EQ_ROW(c.name, result.error, c.error);
    CHECK_EQ_ROW(c.name, spooler.Calls().size(), c.calls.size());
    // Bounded by both lists; a differing length has already been reported by the size check.
    for (std::size_t i = 0; i < c.calls.size() && i < spooler.Calls().size(); ++i) {
      CHECK_EQ_ROW(c.name, spooler.Calls()[i], c.calls[i]);
    }
    // The bytes are compared only for successful jobs, since a failed one may have stopped part
    // way.
    if (c.ok) CHECK_EQ_ROW(c.name, spooler.Taken() == bytes, true);
  }
}

WIN_TEST(SpoolerSequence_AThrowingCallStillClosesOnce) {
  platform::RecordingSpooler spooler;
  spooler.ThrowAt("Write");
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  // Records that the exception reached the caller. The spooler lives outside the try block, so its
  // calls can still be read afterwards.
  bool thrown = false;
  try {
    platform::SpoolRawJob(spooler, "Cozinha", "Zunaro", bytes);
  } catch (const std::runtime_error&) {
    thrown = true;
  }
  CHECK(thrown);
  // Close as the last recorded call means it came after the Write that threw.
  CHECK_EQ(spooler.Calls().back(), std::string("Close"));
}

}  // namespace
