#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include "models/printer.h"
#include "provider/notifier_default.h"
#include "provider/print_result.h"

namespace zunaro {

// A Bluetooth device as the discovery lists it: its name and its device
// identifier ("00000000-0000-0000-0000-" and twelve hex digits).
struct BtDevice {
  QString name;
  QString address;

  bool operator==(const BtDevice&) const = default;
};

// The Bluetooth LE printer transport, registered under this interface type.
class BluetoothProviderBase : public NotifierDefault {
  Q_OBJECT
 public:
  using NotifierDefault::NotifierDefault;

  // Prints the bytes on the printer whose `printer_address` is a device
  // identifier. Answers ok, or failed with the reason; never throws.
  [[nodiscard]] virtual QCoro::Task<PrintResult> printData(QByteArray bytes, Printer printer) = 0;
  // One scan for named devices; returns at once while a scan runs.
  [[nodiscard]] virtual QCoro::Task<void> loadConnecteds() = 0;
  // Every device recorded so far, in the order first seen.
  virtual QList<BtDevice> items() const = 0;
  // Tells the user how to make a printer visible.
  virtual void helpBluetooth() = 0;
  // Set while a job runs or waits, cleared when the last one ends, however
  // it ends; each change is notified.
  virtual bool isPrinting() const = 0;
};

}  // namespace zunaro
