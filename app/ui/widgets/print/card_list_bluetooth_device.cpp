/*
 * Shows one scanned Bluetooth device as a rounded card and hands it to a callback once a tap
 * completes. The constructor fills the icon, name and address labels from the card's own copy of
 * the device, and nothing here rewrites them later. Press and release share pressed_, which picks
 * the background while painting and decides whether a release counts as a tap.
 */
#include "widgets/print/card_list_bluetooth_device.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "widgets/kit/kit_icon_label.h"

namespace zunaro {

QString CardListBluetoothDevice::iconName(const QString& deviceName) {
  // The match is whole and case-sensitive, so "Printer" or "MPT-2" gets "devices".
  return deviceName == u"PRINTER" || deviceName == u"MPT" ? QStringLiteral("print")
                                                          : QStringLiteral("devices");
}

CardListBluetoothDevice::CardListBluetoothDevice(BtDevice device,
                                                 std::function<void(const BtDevice&)> onTap,
                                                 QWidget* parent)
    : QWidget(parent), device_(std::move(device)), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("cardListBluetoothDevice"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(4);
  auto* first = new QHBoxLayout;
  first->setSpacing(10);
  const QColor ink = QColor::fromRgba(0xFF232323);
  icon_ = kitIconLabel(iconName(device_.name), 24, ink, this);
  icon_->setObjectName(iconName(device_.name));
  first->addWidget(icon_);
  name_ = kitTextLabel(device_.name, 15, 600, ink, this);
  name_->setObjectName(QStringLiteral("deviceName"));
  first->addWidget(name_, 1);
  column->addLayout(first);
  address_ = kitTextLabel(device_.address, 13, 400, QColor::fromRgba(0xFF6B6B6B), this);
  address_->setObjectName(QStringLiteral("deviceAddress"));
  column->addWidget(address_);
}

void CardListBluetoothDevice::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The half-pixel inset keeps the 1-wide outline wholly inside the widget; without it the outer
  // half would be clipped.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(path, pressed_ ? QColor::fromRgba(0xFFF1F1F1) : QColor(Qt::white));
  painter.setPen(QPen(QColor::fromRgba(0x1F000000), 1));
  painter.drawPath(path);
}

void CardListBluetoothDevice::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    update();
  }
}

void CardListBluetoothDevice::mouseReleaseEvent(QMouseEvent* event) {
  // Dragging off the card before letting go cancels the tap.
  const bool tapped =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // Cleared before the callback runs, because the members may be gone after it.
  pressed_ = false;
  update();
  if (tapped && onTap_) {
    // The callback may close the dialog holding this card.
    const auto onTap = onTap_;
    // The call uses local copies, so it stays valid if the card is destroyed meanwhile. Touch no
    // member after it.
    const BtDevice device = device_;
    onTap(device);
  }
}

}  // namespace zunaro
