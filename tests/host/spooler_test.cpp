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

namespace {

// Listing without a print server fails with the server's words rather than
// answering an empty list as if no printer were installed.
TEST(Spooler, ListingWithoutAPrintServerFails) {
  testing_support::ScopedEnv server("CUPS_SERVER", QByteArray("127.0.0.1:1"));
  cupsSetServer(nullptr);
  const platform::InstalledPrinters listed = platform::ListInstalledPrinters();
  EXPECT_FALSE(listed.ok);
  EXPECT_FALSE(listed.error.empty());
  EXPECT_TRUE(listed.printers.empty());
  cupsSetServer(nullptr);
}

}  // namespace
