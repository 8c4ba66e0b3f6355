// RAW jobs through the Windows spooler, end to end: a test printer whose port
// is a file receives the bytes unchanged.
#include <windows.h>
#include <winspool.h>

#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "helpers.h"
#include "platform/spooler.h"

namespace {

namespace fs = std::filesystem;

// Installs a driver (the system's PostScript one, unused for RAW data) and a
// printer on a file port for the test's lifetime.
class FilePrinter {
 public:
  FilePrinter(std::wstring name, fs::path port) : name_(std::move(name)), port_(std::move(port)) {
    const fs::path dataFile = port_.parent_path() / L"zunaro-test.ppd";
    wintest::WriteBytes(dataFile, "*PPD-Adobe: \"4.3\"\n");
    std::wstring driverName = L"Zunaro Test RAW";
    std::wstring environment = L"Windows x64";
    std::wstring driverPath = L"wineps.drv";
    std::wstring data = dataFile.wstring();
    std::wstring raw = L"RAW";
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = driverName.data();
    driver.pEnvironment = environment.data();
    driver.pDriverPath = driverPath.data();
    driver.pDataFile = data.data();
    driver.pConfigFile = driverPath.data();
    driver.pDefaultDataType = raw.data();
    ::AddPrinterDriverExW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver),
                          APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);

    std::wstring portName = port_.wstring();
    std::wstring processor = L"winprint";
    PRINTER_INFO_2W printer{};
    printer.pPrinterName = name_.data();
    printer.pPortName = portName.data();
    printer.pDriverName = driverName.data();
    printer.pPrintProcessor = processor.data();
    printer.pDatatype = raw.data();
    HANDLE handle = ::AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&printer));
    installed_ = handle != nullptr;
    if (!installed_) error_ = ::GetLastError();
    if (handle != nullptr) ::ClosePrinter(handle);
  }

  ~FilePrinter() {
    HANDLE handle = nullptr;
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (::OpenPrinterW(name_.data(), &handle, &access) != 0) {
      ::DeletePrinter(handle);
      ::ClosePrinter(handle);
    }
  }

  bool installed() const { return installed_; }
  DWORD error() const { return error_; }

 private:
  std::wstring name_;
  fs::path port_;
  bool installed_{false};
  DWORD error_{0};
};

WIN_TEST(Spooler_RawJobReachesTheFilePortUnchanged) {
  wintest::TempDir dir;
  const fs::path port = dir.path() / L"saida.prn";
  FilePrinter printer(L"Zunaro Teste Cozinha", port);
  if (!printer.installed()) std::printf("    AddPrinterW failed: %lu\n", printer.error());
  REQUIRE(printer.installed());

  // Every byte value, the line ends and NULs that text handling would alter,
  // and enough bytes to need more than one write.
  std::vector<std::uint8_t> bytes = {0x1B, 0x40, 0x1B, 0x74, 0x10};
  for (int round = 0; round < 1200; ++round) {
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
  }
  for (std::uint8_t b : {0x0D, 0x0A, 0x1A, 0x00, 0x1D, 0x56, 0x41, 0x00}) bytes.push_back(b);

  const platform::SpoolResult result =
      platform::SpoolRawJob("Zunaro Teste Cozinha", "Zunaro", bytes);
  CHECK_EQ(result.error, std::string());
  CHECK(result.ok);

  const std::string expected(bytes.begin(), bytes.end());
  // The spooler hands the job to the port when the document ends; give it a
  // moment to land on disk.
  const bool landed =
      wintest::WaitUntil([&] { return wintest::ReadBytes(port).size() >= expected.size(); }, 15000);
  CHECK(landed);
  const std::string written = wintest::ReadBytes(port);
  CHECK_EQ(written.size(), expected.size());
  CHECK(written == expected);
}

WIN_TEST(Spooler_InstalledListNamesTheAddedPrinter) {
  wintest::TempDir dir;
  FilePrinter printer(L"Zunaro Teste Lista", dir.path() / L"lista.prn");
  REQUIRE(printer.installed());
  const platform::InstalledPrinters listed = platform::ListInstalledPrinters();
  CHECK_EQ(listed.error, std::string());
  CHECK(listed.ok);
  bool found = false;
  for (const platform::InstalledPrinter& installed : listed.printers) {
    if (installed.name == "Zunaro Teste Lista") found = true;
  }
  CHECK(found);
}

WIN_TEST(Spooler_UnknownPrinterFailsAtOpenWithTheWindowsCode) {
  const std::vector<std::uint8_t> bytes = {0x1B, 0x40};
  const platform::SpoolResult result = platform::SpoolRawJob("Nao Existe", "Zunaro", bytes);
  CHECK(!result.ok);
  // 1801: ERROR_INVALID_PRINTER_NAME
  CHECK_EQ(result.error, std::string("Erro ao abrir impressora \"Nao Existe\": 1801"));
}

WIN_TEST(Spooler_EmptyPrinterNameFailsAtOpen) {
  const std::vector<std::uint8_t> bytes = {0x1B, 0x40};
  const platform::SpoolResult result = platform::SpoolRawJob("", "Zunaro", bytes);
  CHECK(!result.ok);
  CHECK_EQ(result.error, std::string("Erro ao abrir impressora \"\": 1801"));
}

}  // namespace
