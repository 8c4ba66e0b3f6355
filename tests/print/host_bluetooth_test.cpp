// The host's Bluetooth LE central on a machine without an adapter: a scan
// and a job end quietly, with their log entries and without throwing.
#include <gtest/gtest.h>

#include <QDir>

#include "plugins/host_bluetooth_le.h"
#include "provider/bluetooth_provider.h"
#include "support/fake_ble_central.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "utils/logging/printer_logger.h"

namespace host_bluetooth_test {
namespace {

using namespace std::chrono_literals;

TEST(BluetoothPrintHost, WithoutAnAdapterAScanAndAJobEndQuietly) {
  testing_support::TempDir dir;
  // The log goes to a temporary directory and is read back below, since the log entries are the
  // visible trace of a scan.
  zunaro::PrinterLogger log(dir.path());
  testing_support::VirtualClock clock;
  testing_support::FakeFeedback feedback;
  // The real central, unlike the clock and the feedback around it. It is declared before the
  // provider, which holds a pointer to it, and so is destroyed after it.
  zunaro::host::HostBluetoothLe central;
  zunaro::BluetoothTiming timing;
  // Waits run on the virtual clock, so retry pauses cost no real time.
  timing.sleep = testing_support::virtualSleeper(&clock);
  timing.rediscoveryLimit = 200ms;
  zunaro::BluetoothProviderBleUnified provider(&central, &log, &feedback, timing);

  testing_support::drive(provider.loadConnecteds(), 20000);
  EXPECT_FALSE(provider.isLoading());
  const QString text = QString::fromUtf8(testing_support::readFile(
      QDir(dir.path()).filePath(QStringLiteral("zunaro_online_printer_logs.txt"))));
  EXPECT_TRUE(text.contains(QStringLiteral("Descoberta Bluetooth - Iniciando descoberta")));
  // Either ending is accepted, because hosts differ in whether a missing adapter surfaces as an
  // error or as an empty scan.
  EXPECT_TRUE(text.contains(QStringLiteral("Descoberta Bluetooth - Erro fatal na descoberta")) ||
              text.contains(QStringLiteral("Descoberta Bluetooth - Descoberta concluída")))
      << text.toStdString();

  zunaro::Printer printer;
  printer.printerName = QStringLiteral("MPT-II");
  printer.printerAddress = QStringLiteral("00000000-0000-0000-0000-001b10a2c3f4");
  const zunaro::PrintResult result =
      testing_support::drive(provider.printData(QByteArray("abc"), printer), 20000);
  // Failure comes back as a result, and the printing flag must be down again or the provider would
  // still look busy.
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(provider.isPrinting());
}

}  // namespace
}  // namespace host_bluetooth_test
