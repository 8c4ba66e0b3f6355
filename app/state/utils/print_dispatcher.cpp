/*
 * Routes the bytes of a finished document to one of three transports, chosen by the printer's type
 * text. The empty-document check comes first, then each branch checks its transport before giving
 * the bytes away. A missing transport ends in discardedJob, and otherwise the transport's own
 * result is returned unchanged.
 */
#include "utils/print_dispatcher.h"

#include "main/app_scope.h"
#include "main/print_transports.h"
#include "provider/network_print_provider.h"
#include "utils/logging/log_categories.h"
#include "utils/logging/printer_logger.h"

namespace zunaro {
namespace {

PrintResult discardedJob(const PrintTransports& transports, const QString& transport,
                         const Printer& printer) {
  // Both values are filled in one pass, so a "%1" inside a printer name stays as typed.
  const QString reason = QStringLiteral("Impressão descartada: transporte %1 indisponível (%2)")
                             .arg(transport, printer.printerName);
  qCWarning(lcPrint).noquote() << reason;
  // Without a print log the warning category and the returned failure still carry the reason.
  if (transports.log) {
    transports.log->log(reason, PrinterLogger::LogLevel::warning,
                        {printer.printerName, printer.printerType, printer.printerAddress, {}});
  }
  return PrintResult::failed(reason);
}

}  // namespace

// The pointers are borrowed from the scope, which must outlive the jobs using them.
PrintTransports PrintTransports::fromScope(AppScope& scope) {
  PrintTransports transports;
  transports.network = &scope.get<NetworkprintProvider>();
  transports.local = &scope.get<LocalPrinterService>();
  transports.bluetooth = &scope.get<BluetoothProviderBase>();
  transports.log = &scope.get<PrinterLogger>();
  return transports;
}

QCoro::Task<PrintResult> PrintDispatcher::dispatch(PrintTransports transports, QByteArray bytes,
                                                   Printer printer) {
  if (bytes.isEmpty()) {
    PrintResult failed = PrintResult::failed(QStringLiteral("documento vazio"));
    // Set because the builder has already told the user.
    failed.shown = true;
    co_return failed;
  }
  if (printer.printerType == QStringLiteral("network")) {
    if (!transports.network) co_return discardedJob(transports, QStringLiteral("de rede"), printer);
    auto sending = transports.network->printData(std::move(bytes), printer.printerAddress,
                                                 printer.printerName, printer.printerPort);
    co_return co_await sending;
  }
  // The comparison is exact: "Local" with a capital falls through to Bluetooth.
  if (printer.printerType == QStringLiteral("local")) {
    if (!transports.local) co_return discardedJob(transports, QStringLiteral("local"), printer);
    auto sending = transports.local->printToLocalPrinter(std::move(bytes), printer.printerName);
    co_return co_await sending;
  }
  if (!transports.bluetooth) {
    co_return discardedJob(transports, QStringLiteral("Bluetooth"), printer);
  }
  // Only notes the missing type; the job still goes out.
  if (printer.printerType.isEmpty() && transports.log) {
    transports.log->log(QStringLiteral("Impressora sem tipo enviada por Bluetooth"),
                        PrinterLogger::LogLevel::warning,
                        {printer.printerName, QString(), printer.printerAddress, {}});
  }
  // The printer is moved here, so the log entry above has to read it first.
  auto sending = transports.bluetooth->printData(std::move(bytes), std::move(printer));
  co_return co_await sending;
}

}  // namespace zunaro
