#include <gtest/gtest.h>

#include <cups/cups.h>

#include <cstdint>
#include <vector>

#include "platform/spooler.h"
#include "support/test_support.h"

namespace {

// No print server answers on this port: the job must fail at the start and
// say which printer it could not reach, never report success.
TEST(Spooler, UnreachablePrintServerFailsAtOpenNamingThePrinter) {
  testing_support::ScopedEnv server("CUPS_SERVER", QByteArray("127.0.0.1:1"));
  cupsSetServer(nullptr);  // forget a server read earlier; the variable wins again
  const std::vector<std::uint8_t> bytes = {0x1B, 0x40, 0x0A};

  const platform::SpoolResult result = platform::SpoolRawJob("Cozinha", "Zunaro", bytes);

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.rfind("Erro ao abrir impressora \"Cozinha\": ", 0), 0u) << result.error;
  EXPECT_GT(result.error.size(), std::string("Erro ao abrir impressora \"Cozinha\": ").size());
  cupsSetServer(nullptr);
}

}  // namespace
