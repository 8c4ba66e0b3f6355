#pragma once

#include <QWidget>

#include <functional>

#include "interface/bluetooth_provider_interface.h"

class QLabel;

namespace zunaro {

// One device found by a Bluetooth scan: a printer icon for the devices that
// name themselves "PRINTER" or "MPT" (a generic device icon otherwise), the
// name and the address. A tap anywhere reports the device.
class CardListBluetoothDevice : public QWidget {
  Q_OBJECT

 public:
  CardListBluetoothDevice(BtDevice device, std::function<void(const BtDevice&)> onTap,
                          QWidget* parent = nullptr);

  // "print" for the exact names "PRINTER" and "MPT", else "devices".
  static QString iconName(const QString& deviceName);

  const BtDevice& device() const { return device_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* addressLabel() const { return address_; }
  QLabel* icon() const { return icon_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  BtDevice device_;
  std::function<void(const BtDevice&)> onTap_;
  QLabel* icon_{};
  QLabel* name_{};
  QLabel* address_{};
  bool pressed_{false};
};

}  // namespace zunaro
