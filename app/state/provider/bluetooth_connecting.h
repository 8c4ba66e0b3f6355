#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "interface/platform_plugins.h"
#include "utils/clock.h"

namespace zunaro {

class Feedback;
class PrinterLogger;

// How the Bluetooth transport waits. Pauses go through `sleep`, so tests
// run the back-off in no time; the time limit for finding a device again
// is a timer of its own.
struct BluetoothTiming {
  std::function<QCoro::Task<void>(std::chrono::milliseconds)> sleep;  // empty: real time
  std::chrono::milliseconds rediscoveryLimit{8000};
  Clock clock;  // the time of last successful connections; empty: the system's
};

// What connecting needs of the Bluetooth transport: the discovery dialog's
// scan and the devices it has seen. The transport is the one that keeps
// them.
class BluetoothScanState {
 public:
  virtual ~BluetoothScanState() = default;

  // The discovery dialog's scan is running.
  virtual bool isDiscovering() const = 0;
  // The address of a device seen before, by its identifier.
  virtual std::optional<quint64> seenDevice(const QString& identifier) const = 0;
  // Connecting began or ended, or a device was connected or released: the
  // transport's listeners are told.
  virtual void connectingChanged() = 0;
};

// Connecting the Bluetooth transport to a printer: the device is found
// again by a short search (or taken from the devices seen before), then
// connected with a few tries and a growing back-off, and the alert tells
// the user why not. It keeps the device connected now and each device's
// failures since its last connection. Made and owned by the transport, which
// hands it what its scan sees while a search runs.
class BluetoothConnecting : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(BluetoothConnecting)

 public:
  static constexpr int kConnectionTries = 3;

  // Without a central nothing may be asked of it.
  BluetoothConnecting(BluetoothScanState& scan, BluetoothLePlugin* central, PrinterLogger* log,
                      Feedback* feedback, BluetoothTiming timing, QObject* parent = nullptr);

  // The device connected now.
  const std::optional<quint64>& connected() const { return connected_; }
  // Finds the device and connects; the failure's text (the user was told).
  [[nodiscard]] QCoro::Task<std::optional<QString>> connectTo(QString address);
  // Releases the device connected now. Errors of the disconnection are
  // ignored: the link counts as released.
  [[nodiscard]] QCoro::Task<void> disconnectDevice();
  // Failed connection tries of a device since its last connection.
  int connectionFailures(const QString& identifier) const {
    return connectionFailures_.value(identifier);
  }

  // What the scan sees. A search for a job's device runs (and has not found
  // it yet): the transport records every device it sees meanwhile.
  bool searching() const;
  // A device seen while searching; the search ends when it is the one.
  void seen(const QString& identifier, quint64 address);
  // The scan failed: a running search ends with that reason.
  void scanFailed(const QString& why);
  // The discovery dialog's scan ended: a job that stopped it no longer
  // starts it again.
  void discoveryEnded() { scanStoppedByJob_ = false; }

 private:
  struct Search;

  QCoro::Task<std::optional<QString>> tryConnect(QString address, quint64 device, int attempt);
  QString connectionAlert(const QString& address, const QString& error) const;
  void alert(const QString& text);

  BluetoothScanState& scan_;
  BluetoothLePlugin* central_;
  PrinterLogger* log_;
  Feedback* feedback_;
  BluetoothTiming timing_;

  std::optional<quint64> connected_;
  QHash<QString, QDateTime> lastSuccessfulConnection_;
  QHash<QString, int> connectionFailures_;
  bool scanStoppedByJob_{false};
  std::shared_ptr<Search> search_;
};

}  // namespace zunaro
