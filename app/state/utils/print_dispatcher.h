#pragma once

#include <QByteArray>

#include <QCoroTask>

#include "models/printer.h"
#include "provider/print_result.h"

namespace zunaro {

class AppScope;
class BluetoothProviderBase;
class LocalPrinterService;
class NetworkprintProvider;
class PrinterLogger;

// The app-wide transports a document can go through, and the print log.
struct PrintTransports {
  NetworkprintProvider* network{};
  LocalPrinterService* local{};
  BluetoothProviderBase* bluetooth{};
  PrinterLogger* log{};

  static PrintTransports fromScope(AppScope& scope);
};

// Hands a finished document to the transport of its printer's type:
// exactly "network", exactly "local", anything else (an empty type too,
// which the print log notes) over Bluetooth. An empty document is never
// sent: it is the sign that building failed, which the builder has told
// the user. A transport that is missing drops the job with a WARNING entry
// "Impressão descartada: …" and a failure.
class PrintDispatcher {
 public:
  [[nodiscard]] static QCoro::Task<PrintResult> dispatch(PrintTransports transports,
                                                         QByteArray bytes, Printer printer);
};

}  // namespace zunaro
