/*
 * Connects a device chooser to a shared Bluetooth provider. listen() awaits that provider's scan
 * and then relays its change signal, so views of this object are told to read items() again, which
 * comes straight from the Bluetooth provider and is not cached here. A chosen device is converted
 * to a printer record and passed to the callback. Exceptions on these paths end as error toasts.
 */
#include "provider/discover_printer_widget_provider.h"

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "utils/logging/printer_logger.h"

namespace zunaro {

DiscoverPrinterWidgetProvider::DiscoverPrinterWidgetProvider(BluetoothProviderBase* bluetooth,
                                                             Feedback* feedback, OnSelect onSelect,
                                                             QObject* parent)
    : NotifierDefault(feedback, parent), bluetooth_(bluetooth), onSelect_(std::move(onSelect)) {}

Printer DiscoverPrinterWidgetProvider::printerOf(const BtDevice& device) {
  JsonObject map;
  map["printer_name"] = jsonString(device.name);
  map["printer_address"] = jsonString(device.address);
  map["printer_type"] = "bluetooth";
  map["platform"] = jsonString(PrinterLogger::platformName());
  return Printer::fromMap(map);
}

QList<BtDevice> DiscoverPrinterWidgetProvider::items() const {
  return bluetooth_ ? bluetooth_->items() : QList<BtDevice>{};
}

// The provider may be destroyed during the scan, so the guarded pointer is tested before any
// member is used after the await.
QCoro::Task<void> DiscoverPrinterWidgetProvider::listen() {
  QPointer<DiscoverPrinterWidgetProvider> self(this);
  Feedback* out = feedback();
  setHasError(false);
  setIsLoading(true);
  std::optional<QString> failure;
  try {
    if (!bluetooth_) throw std::runtime_error("Bluetooth indisponível");
    QCoro::Task<void> scan = bluetooth_->loadConnecteds();
    co_await std::move(scan);
    if (!self) co_return;
    // Tested a second time because the guarded pointer turns null if the Bluetooth provider is
    // destroyed while the scan runs.
    if (!bluetooth_) throw std::runtime_error("Bluetooth indisponível");
    // An existing relay is kept, since a second connection would announce each change twice after
    // a repeated listen(). A disposed holder gets none.
    if (!relay_ && !isDisposed()) {
      relay_ = connect(bluetooth_.data(), &NotifierDefault::changed, this,
                       &DiscoverPrinterWidgetProvider::rebroadcast);
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  if (failure) {
    setHasError(true);
    if (out != nullptr) out->toast(*failure, ToastOverlayTypeEnum::error);
  }
  setIsLoading(false);
}

QCoro::Task<void> DiscoverPrinterWidgetProvider::selectPrinter(BtDevice device) {
  try {
    const Printer printer = printerOf(device);
    if (onSelect_) {
      // The local copy keeps the callable alive while it runs, even if the call destroys this
      // provider and its member.
      OnSelect onSelect = onSelect_;
      onSelect(printer);
    }
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
  co_return;
}

void DiscoverPrinterWidgetProvider::helpBluetooth() {
  try {
    if (bluetooth_) bluetooth_->helpBluetooth();
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

void DiscoverPrinterWidgetProvider::rebroadcast() {
  notifyListeners();
}

// The relay is cut before the base is disposed, so later Bluetooth changes no longer reach this
// holder.
void DiscoverPrinterWidgetProvider::dispose() {
  if (relay_) disconnect(relay_);
  relay_ = {};
  NotifierDefault::dispose();
}

}  // namespace zunaro
