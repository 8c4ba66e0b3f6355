#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "interface/bluetooth_provider_interface.h"
#include "interface/platform_plugins.h"
#include "provider/bluetooth_connecting.h"

namespace zunaro {

class Feedback;
class PrinterLogger;

// The Bluetooth LE printer transport over the platform's central. A job
// connects (finding the device again first), picks a characteristic that
// takes writes, writes the bytes in chunks of the printer's `chunk_size`,
// and disconnects; every step goes to the print log, and what the user can
// act on is shown as an alert. Jobs run one after the other in the order
// given. Without a central every job fails. Connecting (finding the device
// again, the tries and their alerts) is a part it makes and owns.
class BluetoothProviderBleUnified : public BluetoothProviderBase, private BluetoothScanState {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kScanWindow{6000};
  static constexpr std::chrono::milliseconds kChunkPause{25};
  static constexpr std::chrono::milliseconds kRewritePause{50};
  static constexpr std::chrono::milliseconds kDisconnectPause{500};
  static constexpr int kConnectionTries = BluetoothConnecting::kConnectionTries;

  BluetoothProviderBleUnified(BluetoothLePlugin* central, PrinterLogger* log,
                              Feedback* feedback = nullptr, BluetoothTiming timing = {},
                              QObject* parent = nullptr);
  ~BluetoothProviderBleUnified() override;

  // "00000000-0000-0000-0000-" and the address as twelve lower-case hex digits.
  static QString deviceIdentifier(quint64 address);

  [[nodiscard]] QCoro::Task<PrintResult> printData(QByteArray bytes, Printer printer) override;
  [[nodiscard]] QCoro::Task<void> loadConnecteds() override;
  QList<BtDevice> items() const override;
  void helpBluetooth() override;
  bool isPrinting() const override { return queued_ > 0; }
  void dispose() override;

  // Failed connection tries of a device since its last connection.
  int connectionFailures(const QString& identifier) const {
    return connecting_.connectionFailures(identifier);
  }

 private:
  QCoro::Task<PrintResult> runJob(QByteArray bytes, Printer printer);
  QCoro::Task<void> pause(std::chrono::milliseconds duration);
  QCoro::Task<std::optional<BleError>> startScan();
  void onAdvert(quint64 address, std::optional<QString> name);
  void onScanFailure(const BleError& error);
  void record(quint64 address, const QString& name);
  void alert(const QString& text);

  // What connecting sees of the scan.
  bool isDiscovering() const override { return isDiscovering_; }
  std::optional<quint64> seenDevice(const QString& identifier) const override;
  void connectingChanged() override { notifyListeners(); }

  BluetoothLePlugin* central_;
  PrinterLogger* log_;
  Feedback* feedback_;
  BluetoothTiming timing_;

  QStringList order_;                // device identifiers, first seen first
  QHash<QString, quint64> devices_;  // identifier → address
  QHash<QString, QString> deviceNames_;
  bool isDiscovering_{false};

  int queued_{0};
  bool running_{false};
  std::deque<std::shared_ptr<QPromise<void>>> waiting_;

  // It reads the scan's state above, so it comes after it.
  BluetoothConnecting connecting_;
};

}  // namespace zunaro
