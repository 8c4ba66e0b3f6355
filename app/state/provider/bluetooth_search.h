#pragma once

// Pieces shared by the Bluetooth transport's scan, jobs and connecting.

#include <QFuture>
#include <QPromise>
#include <QString>

#include <QCoroTask>
#include <qcorotimer.h>

#include <chrono>

#include <memory>
#include <optional>

#include "interface/platform_plugins.h"
#include "provider/bluetooth_connecting.h"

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

// A pause of the transport: the timing's own sleep, or real time.
inline QCoro::Task<void> blePause(const BluetoothTiming& timing,
                                  std::chrono::milliseconds duration) {
  return timing.sleep ? timing.sleep(duration) : QCoro::sleepFor(duration);
}

// A running search for one device before connecting.
struct BluetoothConnecting::Search {
  QString address;
  std::optional<quint64> found;
  BleAnswer<std::optional<QString>> done;  // none: found; else why it ended
  void finish(std::optional<QString> why) { done.callback()(std::move(why)); }
};

}  // namespace zunaro
