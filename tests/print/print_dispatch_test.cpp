// Which transport a document goes through, by its printer's type.
#include <gtest/gtest.h>

#include <QDir>

#include <memory>

#include "main/print_transports.h"
#include "support/fake_esc_pos_printer.h"
#include "support/recording_transports.h"
#include "support/test_support.h"
#include "utils/logging/printer_logger.h"
#include "utils/print_dispatcher.h"

namespace print_dispatch_test {
namespace {

using testing_support::FakeEscPosPrinter;

// Each row gets its own log directory, fake printer and transports, so nothing one row sends or
// logs can satisfy another. The network provider is the real one talking to a listening fake
// printer, while the local and Bluetooth sides only record their jobs. Matching the type is exact:
// "Network" misses the network branch and lands on Bluetooth, silently, whereas an empty type
// lands there with a warning.
TEST(PrintDispatch, ThePrinterTypeChoosesTheTransport) {
  struct Case {
    const char* name;
    QString type;
    bool withNetwork;
    QByteArray bytes;
    bool ok;
    // Drives all three destination checks below, so a row states one value and also proves the
    // other two transports stayed idle.
    const char* went;     // "network", "local", "bluetooth" or "" (nowhere)
    const char* warning;  // a print-log warning, or ""
  } cases[] = {
      {"network", QStringLiteral("network"), true, "doc\n", true, "network", ""},
      {"local", QStringLiteral("local"), true, "doc\n", true, "local", ""},
      {"bluetooth", QStringLiteral("bluetooth"), true, "doc\n", true, "bluetooth", ""},
      {"Network with a capital N is not network", QStringLiteral("Network"), true, "doc\n", true,
       "bluetooth", ""},
      {"an empty type goes to Bluetooth with a warning", QString(), true, "doc\n", true,
       "bluetooth", "Impressora sem tipo enviada por Bluetooth"},
      {"a missing transport drops the job", QStringLiteral("network"), false, "doc\n", false, "",
       "Impressão descartada: transporte de rede indisponível (Caixa)"},
      {"an empty document is never sent", QStringLiteral("network"), true, QByteArray(), false, "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    FakeEscPosPrinter printer;
    ASSERT_TRUE(printer.listen());
    zunaro::PrinterLogger log(dir.path());
    zunaro::NetworkprintProvider network(&log);
    testing_support::RecordingLocalPrinterService local;
    testing_support::RecordingBluetoothProvider bluetooth;
    // A null network pointer is how a row says the transport is missing. The dispatcher must then
    // fail the job and log it, not fall back to another transport.
    zunaro::PrintTransports transports{c.withNetwork ? &network : nullptr, &local, &bluetooth,
                                       &log};
    zunaro::Printer target;
    target.printerType = c.type;
    target.printerName = QStringLiteral("Caixa");
    // Address and port are filled in for every row, so zero connections in a local or Bluetooth
    // row can only come from the type.
    target.printerAddress = printer.host();
    target.printerPort = QString::number(printer.port());
    const zunaro::PrintResult result =
        testing_support::drive(zunaro::PrintDispatcher::dispatch(transports, c.bytes, target));
    EXPECT_EQ(result.ok, c.ok) << result.reason.toStdString();
    const QString went = QString::fromLatin1(c.went);
    // The job is awaited before anything is counted, because the printer side may finish reading
    // after the dispatch result is ready.
    if (went == QStringLiteral("network")) {
      ASSERT_TRUE(testing_support::waitUntil([&] { return printer.jobs().size() == 1; }));
    }
    EXPECT_EQ(printer.connections(), went == QStringLiteral("network") ? 1 : 0);
    EXPECT_EQ(local.jobs().size(), went == QStringLiteral("local") ? 1u : 0u);
    EXPECT_EQ(bluetooth.jobs().size(), went == QStringLiteral("bluetooth") ? 1u : 0u);
    const QString logText = QString::fromUtf8(testing_support::readFile(
        QDir(dir.path()).filePath(QStringLiteral("zunaro_online_printer_logs.txt"))));
    const QString warning = QString::fromUtf8(c.warning);
    // With an empty warning the searched text is just "[WARNING] ", so such a row demands a log
    // without warnings of any kind.
    EXPECT_EQ(logText.contains(QStringLiteral("[WARNING] ") + warning), !warning.isEmpty())
        << logText.toStdString();
    // An empty document reports ok as false but shown as true, with no connection made and no
    // warning logged.
    if (c.bytes.isEmpty()) {
      EXPECT_TRUE(result.shown);
    }
  }
}

}  // namespace
}  // namespace print_dispatch_test
