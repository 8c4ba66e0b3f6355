#pragma once

// Pieces shared by the Bluetooth holder's scan, jobs and connecting.

#include <QFuture>
#include <QPromise>
#include <QString>

#include <memory>
#include <optional>

#include "interface/platform_plugins.h"
#include "provider/bluetooth_provider.h"

namespace zunaro {

// A central call answered through its callback, as a future.
template <class T>
struct BleAnswer {
  std::shared_ptr<QPromise<T>> promise = std::make_shared<QPromise<T>>();
  QFuture<T> future;
  BleAnswer() {
    promise->start();
    future = promise->future();
  }
  auto callback() const {
    return [promise = promise](T value) {
      if (promise->future().isFinished()) return;
      promise->addResult(std::move(value));
      promise->finish();
    };
  }
};

inline QString bleBoolText(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}

inline QString bleErrorText(const BleError& error) {
  return error.message.isEmpty() ? error.code : error.message;
}

// A running search for one device before connecting.
struct BluetoothProviderBleUnified::Search {
  QString address;
  std::optional<quint64> found;
  BleAnswer<std::optional<QString>> done;  // none: found; else why it ended
  void finish(std::optional<QString> why) { done.callback()(std::move(why)); }
};

}  // namespace zunaro
