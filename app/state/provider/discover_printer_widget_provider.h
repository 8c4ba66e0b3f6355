#pragma once

#include <QList>
#include <QPointer>

#include <QCoroTask>

#include <functional>

#include "interface/bluetooth_provider_interface.h"
#include "models/printer.h"
#include "provider/notifier_default.h"

namespace zunaro {

class Feedback;

// The Bluetooth discovery dialog's state: one scan of the app's Bluetooth
// provider, then every change of its device table passed on, and the chosen
// device handed to `onSelect` as a printer record. The dialog never closes
// itself: that is the opener's business.
class DiscoverPrinterWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const Printer& printer)>;

  DiscoverPrinterWidgetProvider(BluetoothProviderBase* bluetooth, Feedback* feedback,
                                OnSelect onSelect, QObject* parent = nullptr);

  // The printer record of a device: its name and identifier, type
  // "bluetooth", this system's platform name, defaults for the rest.
  static Printer printerOf(const BtDevice& device);

  // Every device recorded so far, first seen first.
  QList<BtDevice> items() const;

  // Runs one scan, then follows the Bluetooth provider.
  [[nodiscard]] QCoro::Task<void> listen();
  [[nodiscard]] QCoro::Task<void> selectPrinter(BtDevice device);
  void helpBluetooth();
  void dispose() override;

 private:
  void rebroadcast();

  QPointer<BluetoothProviderBase> bluetooth_;
  OnSelect onSelect_;
  QMetaObject::Connection relay_;
};

}  // namespace zunaro
