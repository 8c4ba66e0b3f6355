#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>

#include "interface/platform_plugins.h"

class QBluetoothDeviceDiscoveryAgent;
class QLowEnergyController;
class QLowEnergyService;

namespace zunaro::host {

// The Bluetooth LE central over Qt Bluetooth: low-energy discovery with
// QBluetoothDeviceDiscoveryAgent, one QLowEnergyController (central) per
// connected device, services found with discoverDetails.
class HostBluetoothLe final : public QObject, public BluetoothLePlugin {
  Q_OBJECT
 public:
  HostBluetoothLe();
  ~HostBluetoothLe() override;

  void setScanEvents(ScanEvents events) override;
  void startScan(Done started) override;
  void stopScan() override;
  void connectDevice(quint64 address, Done connected) override;
  void discoverServices(quint64 address, ServicesDone done) override;
  void write(quint64 address, QString serviceUuid, QString characteristicUuid, QByteArray bytes,
             BleWriteKind kind, Done written) override;
  void disconnectDevice(quint64 address, std::function<void()> done) override;

 private:
  struct Link;
  // The services of a discovered link, in the device's order.
  static QList<BleService> collectServices(const Link& link);
  QBluetoothDeviceDiscoveryAgent* agent();
  Link* link(quint64 address);
  void dropLink(quint64 address);

  ScanEvents events_;
  QBluetoothDeviceDiscoveryAgent* agent_{nullptr};
  std::shared_ptr<Done> starting_;
  std::map<quint64, std::unique_ptr<Link>> links_;
  std::map<quint64, QString> names_;
};

}  // namespace zunaro::host
