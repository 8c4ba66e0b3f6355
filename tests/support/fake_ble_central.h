#pragma once

// A Bluetooth LE central for tests, registered in place of the host's: it
// answers from a script (adverts, scan starts, connections, service tables,
// write outcomes), at once and on the calling thread, and writes down every
// call on a virtual clock that only the injected sleeper moves.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>
#include <qcorotimer.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "interface/platform_plugins.h"

namespace testing_support {

// Time that passes only when the code under test pauses.
struct VirtualClock {
  std::chrono::milliseconds now{0};
  std::vector<std::chrono::milliseconds> pauses;
  // Each pause also lets the event loop run once (other jobs get their turn).
  bool yield{false};
};

inline QCoro::Task<void> advanceVirtualClock(VirtualClock* clock, std::chrono::milliseconds by) {
  clock->pauses.push_back(by);
  clock->now += by;
  if (clock->yield) co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

// The sleeper to hand to the code under test.
inline std::function<QCoro::Task<void>(std::chrono::milliseconds)> virtualSleeper(
    VirtualClock* clock) {
  return [clock](std::chrono::milliseconds by) { return advanceVirtualClock(clock, by); };
}

class FakeBleCentral : public zunaro::BluetoothLePlugin {
 public:
  struct Advert {
    quint64 address;
    std::optional<QString> name;
  };
  struct Write {
    QString characteristic;
    QByteArray bytes;
    zunaro::BleWriteKind kind;
    std::chrono::milliseconds at;
  };

  explicit FakeBleCentral(VirtualClock* clock) : clock_(clock) {}

  // ---- the script ----
  // Sent, in order, each time a scan starts.
  std::vector<Advert> adverts;
  // How the next scan starts go (none: they start).
  std::deque<std::optional<zunaro::BleError>> scanStarts;
  // How the next connection tries of a device go (none left: they succeed).
  std::map<quint64, std::deque<std::optional<zunaro::BleError>>> connects;
  // A device's services; a device without an entry has none.
  std::map<quint64, QList<zunaro::BleService>> services;
  // Service discovery of a device fails with this.
  std::map<quint64, zunaro::BleError> serviceFailures;
  // The writes (1-based, counted over the whole test) that fail.
  std::set<int> failingWrites;
  // Called after each write is recorded (a device vanishing mid-job …).
  std::function<void(int number)> afterWrite;
  // Disconnections throw once recorded, without answering.
  bool disconnectThrows{false};

  // ---- what happened ----
  std::vector<Write> writes;
  std::vector<quint64> connectCalls;
  std::vector<quint64> disconnectCalls;
  int scansStarted{0};
  int scansStopped{0};
  bool scanning{false};

  // Sends an advert now, as a running scan would.
  void advertise(quint64 address, std::optional<QString> name) {
    if (events_.discovered) events_.discovered(address, std::move(name));
  }
  void failScan(zunaro::BleError error) {
    if (events_.failed) events_.failed(std::move(error));
  }

  void setScanEvents(ScanEvents events) override { events_ = std::move(events); }
  void startScan(Done started) override {
    ++scansStarted;
    std::optional<zunaro::BleError> outcome;
    if (!scanStarts.empty()) {
      outcome = scanStarts.front();
      scanStarts.pop_front();
    }
    if (outcome) return started(outcome);
    scanning = true;
    started(std::nullopt);
    for (const Advert& advert : std::vector<Advert>(adverts)) {
      if (!scanning) break;
      advertise(advert.address, advert.name);
    }
  }
  void stopScan() override {
    if (scanning) ++scansStopped;
    scanning = false;
  }
  void connectDevice(quint64 address, Done connected) override {
    connectCalls.push_back(address);
    std::optional<zunaro::BleError> outcome;
    auto& queue = connects[address];
    if (!queue.empty()) {
      outcome = queue.front();
      queue.pop_front();
    }
    if (!outcome) connected_.insert(address);
    connected(outcome);
  }
  void discoverServices(quint64 address, ServicesDone done) override {
    if (serviceFailures.count(address)) return done(std::nullopt, serviceFailures[address]);
    done(services.count(address) ? services[address] : QList<zunaro::BleService>{}, std::nullopt);
  }
  void write(quint64 address, QString, QString characteristic, QByteArray bytes,
             zunaro::BleWriteKind kind, Done written) override {
    writes.push_back({characteristic, bytes, kind, clock_->now});
    const int number = int(writes.size());
    if (afterWrite) afterWrite(number);
    if (!connected_.count(address)) {
      return written(zunaro::BleError{QStringLiteral("disconnected"),
                                      QStringLiteral("dispositivo desconectado")});
    }
    if (failingWrites.count(number)) {
      return written(
          zunaro::BleError{QStringLiteral("write"), QStringLiteral("GATT write falhou")});
    }
    written(std::nullopt);
  }
  void disconnectDevice(quint64 address, std::function<void()> done) override {
    disconnectCalls.push_back(address);
    if (disconnectThrows) throw std::runtime_error("disconnect falhou");
    connected_.erase(address);
    done();
  }

  // Drops a device's connection, as when it is switched off.
  void vanish(quint64 address) { connected_.erase(address); }

 private:
  VirtualClock* clock_;
  ScanEvents events_;
  std::set<quint64> connected_;
};

}  // namespace testing_support
