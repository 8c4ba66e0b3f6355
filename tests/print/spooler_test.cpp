// The RAW spooler job's calls over the recording back-end, for every way a
// job can go; the Windows tests run the same table under wine.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/spooler.h"
#include "support/spooler_cases.h"

namespace spooler_sequence_test {
namespace {

TEST(SpoolerSequence, CallsInOrderForEveryOutcome) {
  for (const testing_support::SpoolerCase& c : testing_support::SpoolerSequenceCases()) {
    SCOPED_TRACE(c.name);
    platform::RecordingSpooler spooler;
    c.script(spooler);
    const std::vector<std::uint8_t> bytes = testing_support::SpoolerCaseBytes(c.size);
    const platform::SpoolResult result = platform::SpoolRawJob(spooler, "Cozinha", "Zunaro", bytes);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(spooler.Calls(), c.calls);
    if (c.ok) {
      EXPECT_EQ(spooler.Taken(), bytes);
    }
  }
}

TEST(SpoolerSequence, AThrowingCallClosesOnceAndPassesTheErrorOn) {
  for (const char* call : {"StartDocument", "StartPage", "Write", "EndPage", "EndDocument"}) {
    SCOPED_TRACE(call);
    platform::RecordingSpooler spooler;
    spooler.ThrowAt(call);
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    EXPECT_THROW(platform::SpoolRawJob(spooler, "Cozinha", "Zunaro", bytes), std::runtime_error);
    EXPECT_EQ(spooler.Calls().back(), "Close");
    EXPECT_EQ(std::count(spooler.Calls().begin(), spooler.Calls().end(), "Close"), 1);
  }
}

}  // namespace
}  // namespace spooler_sequence_test
