#pragma once

// Stand-ins for the global holders and the print log of later subsystems
// (update check, printers and printing, live events), so that start-up
// registers all nine in their places now. Each owner replaces its class here
// with the real one (same name) and deletes it from this file.

#include "provider/notifier_default.h"
#include "provider/update_provider.h"

namespace zunaro {

class AppScope;

// The Bluetooth LE printer transport, registered under its interface type.
class BluetoothProviderBase : public NotifierDefault {
  Q_OBJECT
 public:
  BluetoothProviderBase() = default;
};

// The network-printer transport.
class NetworkprintProvider : public NotifierDefault {
  Q_OBJECT
 public:
  NetworkprintProvider() = default;
};

// The live-event channel client, created unconnected.
class ReverbService : public QObject {
  Q_OBJECT
 public:
  ReverbService() = default;
  bool isConnected() const { return false; }
};

// The automatic printing rules. The real holder loads its rules and
// registers its three order-event listeners when created.
class AutoPrintProvider : public NotifierDefault {
  Q_OBJECT
 public:
  AutoPrintProvider() = default;
};

// The local (spooler) printers; the real holder starts loading the saved
// ones when created.
class LocalPrinterProvider : public NotifierDefault {
  Q_OBJECT
 public:
  LocalPrinterProvider() = default;
};

// The print log. The real one finds its file in Downloads and writes its
// start lines; failures never stop start-up.
class PrinterLogger {
 public:
  static void initialize() {}
};

}  // namespace zunaro
