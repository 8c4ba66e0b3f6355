/*
 * Drives Bluetooth LE through Qt's signals and answers each request by callback. A scan fills
 * names_ and reports devices; connectDevice() then creates a Link for the address,
 * discoverServices() fills its service objects, and write() needs those objects to find its
 * target. Handlers that outlive a call keep the address and look the Link up again, because it may
 * have been dropped meanwhile. Success is an empty error; where several signals could answer one
 * request, a shared Once lets the first win.
 */
#include "plugins/host_bluetooth_le.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothUuid>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QMetaEnum>

#include <optional>

namespace zunaro::host {
namespace {

// A value the enum has no key for is given as its number, so the error code is never empty.
template <class E>
QString enumName(E value) {
  const char* key = QMetaEnum::fromType<E>().valueToKey(int(value));
  return key ? QString::fromLatin1(key) : QString::number(int(value));
}

// Lower case without braces is the form of the keys in Link::services; a lookup has to use the
// same form.
QString uuidText(const QBluetoothUuid& uuid) {
  return uuid.toString(QUuid::WithoutBraces).toLower();
}

// Calls a callback once, whoever comes first.
template <class F>
struct Once {
  explicit Once(F f) : call(std::move(f)) {}
  template <class... A>
  void operator()(A&&... args) {
    if (!call) return;
    // Moved out and cleared before the call, so a callback that leads back here finds nothing to
    // call again, and it stays alive even if this object is destroyed meanwhile.
    F f = std::move(call);
    call = nullptr;
    f(std::forward<A>(args)...);
  }
  F call;
};

}  // namespace

// The state of one connection, owned by links_ under the device's address. The controller and
// services are plain pointers to objects whose parent is the HostBluetoothLe.
struct HostBluetoothLe::Link {
  QLowEnergyController* controller{nullptr};
  std::map<QString, QLowEnergyService*> services;
  // A failed write without response fails the next write.
  std::optional<BleError> pendingError;
  // The write with response waiting for its confirmation.
  std::shared_ptr<Once<Done>> waitingWrite;
};

// Lists the services in the controller's order. One without a service object still appears, with
// no characteristics.
QList<BleService> HostBluetoothLe::collectServices(const Link& link) {
  QList<BleService> services;
  for (const QBluetoothUuid& uuid : link.controller->services()) {
    BleService service{uuidText(uuid), {}};
    const auto found = link.services.find(uuidText(uuid));
    if (found != link.services.end() && found->second) {
      for (const QLowEnergyCharacteristic& c : found->second->characteristics()) {
        const auto p = c.properties();
        service.characteristics.append({uuidText(c.uuid()),
                                        bool(p & QLowEnergyCharacteristic::Read),
                                        bool(p & QLowEnergyCharacteristic::Write),
                                        bool(p & QLowEnergyCharacteristic::WriteNoResponse),
                                        bool(p & QLowEnergyCharacteristic::Notify),
                                        bool(p & QLowEnergyCharacteristic::Indicate)});
      }
    }
    services.append(service);
  }
  return services;
}

HostBluetoothLe::HostBluetoothLe() = default;

HostBluetoothLe::~HostBluetoothLe() {
  // Signals are cut first, so no controller handler works on links_ while the members are being
  // destroyed.
  for (auto& [address, link] : links_) {
    if (link->controller) link->controller->disconnect(this);
  }
}

void HostBluetoothLe::setScanEvents(ScanEvents events) {
  events_ = std::move(events);
}

// Builds the agent on first use and keeps it, so its handlers are connected once however many
// scans are started.
QBluetoothDeviceDiscoveryAgent* HostBluetoothLe::agent() {
  if (agent_) return agent_;
  agent_ = new QBluetoothDeviceDiscoveryAgent(this);
  agent_->setLowEnergyDiscoveryTimeout(0);  // until stopped
  const auto seen = [this](const QBluetoothDeviceInfo& info) {
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) return;
    const quint64 address = info.address().toUInt64();
    const QString name = info.name();
    // A nameless report must not erase a name heard earlier; connectDevice() uses the stored one.
    if (!name.isEmpty()) names_[address] = name;
    if (events_.discovered) {
      events_.discovered(address, name.isEmpty() ? std::nullopt : std::optional<QString>(name));
    }
  };
  connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, seen);
  connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
          [seen](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) { seen(info); });
  connect(agent_, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
          [this](QBluetoothDeviceDiscoveryAgent::Error error) {
            const BleError failure{enumName(error), agent_->errorString()};
            // While starting_ is set the error belongs to startScan() and is its answer; later
            // errors go to the scan's failed event. Moving it out first tells startScan() that the
            // answer has been given.
            if (starting_) {
              auto starting = std::move(starting_);
              (*starting)(failure);
            } else if (events_.failed) {
              events_.failed(failure);
            }
          });
  return agent_;
}

void HostBluetoothLe::startScan(Done started) {
  // Set before start(), because the agent may report an error during that call.
  starting_ = std::make_shared<Done>(std::move(started));
  QBluetoothDeviceDiscoveryAgent* scanner = agent();
  scanner->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
  if (!starting_) return;  // failed at once, already answered
  auto starting = std::move(starting_);
  if (scanner->isActive()) {
    (*starting)(std::nullopt);
  } else {
    (*starting)(BleError{enumName(scanner->error()), scanner->errorString()});
  }
}

void HostBluetoothLe::stopScan() {
  if (agent_ && agent_->isActive()) agent_->stop();
}

// The pointer is good only until the address is dropped or connected again; null means there is no
// link.
HostBluetoothLe::Link* HostBluetoothLe::link(quint64 address) {
  auto found = links_.find(address);
  return found == links_.end() ? nullptr : found->second.get();
}

void HostBluetoothLe::dropLink(quint64 address) {
  auto found = links_.find(address);
  if (found == links_.end()) return;
  if (found->second->controller) {
    // Disconnecting silences the controller at once, while deleteLater() lets it finish a signal
    // it may be sending: disconnectDevice() drops the link from inside such a handler.
    found->second->controller->disconnect(this);
    found->second->controller->deleteLater();
  }
  links_.erase(found);
}

void HostBluetoothLe::connectDevice(quint64 address, Done connected) {
  // A new connection to the same address starts clean, without the old services, pending error or
  // waiting write.
  dropLink(address);
  QBluetoothDeviceInfo info(QBluetoothAddress(address), names_[address], 0);
  info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
  auto owned = std::make_unique<Link>();
  Link* made = owned.get();
  made->controller = QLowEnergyController::createCentral(info, this);
  links_[address] = std::move(owned);
  // Shared by the three handlers below. After a successful connect, a later error or disconnect
  // finds it used up and does not report the connection a second time.
  auto answer = std::make_shared<Once<Done>>(std::move(connected));
  QLowEnergyController* controller = made->controller;
  connect(controller, &QLowEnergyController::connected, this,
          [answer] { (*answer)(std::nullopt); });
  connect(controller, &QLowEnergyController::errorOccurred, this,
          [answer, controller](QLowEnergyController::Error error) {
            (*answer)(BleError{enumName(error), controller->errorString()});
          });
  connect(controller, &QLowEnergyController::disconnected, this, [this, address, answer] {
    (*answer)(BleError{QStringLiteral("disconnected"), QStringLiteral("dispositivo desconectado")});
    // Looked up only now, since the answer above may have dropped the link. A write still waiting
    // can get no confirmation any more, so it fails here.
    if (Link* gone = link(address)) {
      if (gone->waitingWrite) {
        (*gone->waitingWrite)(
            BleError{QStringLiteral("disconnected"), QStringLiteral("dispositivo desconectado")});
      }
    }
  });
  controller->connectToDevice();
}

void HostBluetoothLe::discoverServices(quint64 address, ServicesDone done) {
  Link* device = link(address);
  if (!device || device->controller->state() == QLowEnergyController::UnconnectedState) {
    done(std::nullopt,
         BleError{QStringLiteral("not_connected"), QStringLiteral("dispositivo não conectado")});
    return;
  }
  if (device->controller->state() == QLowEnergyController::DiscoveredState) {
    // Found by an earlier job on this connection: answer from what is known.
    done(collectServices(*device), std::nullopt);
    return;
  }
  auto answer = std::make_shared<Once<ServicesDone>>(std::move(done));
  QLowEnergyController* controller = device->controller;
  connect(controller, &QLowEnergyController::errorOccurred, this,
          [answer, controller](QLowEnergyController::Error error) {
            (*answer)(std::nullopt, BleError{enumName(error), controller->errorString()});
          });
  connect(controller, &QLowEnergyController::discoveryFinished, this, [this, address, answer] {
    Link* found = link(address);
    if (!found) return;
    const QList<QBluetoothUuid> uuids = found->controller->services();
    // Counts services whose details are outstanding. With three services, one of them without an
    // object, it goes 3, 2 for the missing one, then 1 and 0 as the other two arrive, and finish()
    // runs.
    auto remaining = std::make_shared<int>(int(uuids.size()));
    // Collects every service's characteristics once all details are in.
    auto finish = [this, address, answer] {
      if (Link* ready = link(address)) (*answer)(collectServices(*ready), std::nullopt);
    };
    // With no services there is no state change to bring the count to zero, so the answer is given
    // here.
    if (uuids.isEmpty()) return finish();
    for (const QBluetoothUuid& uuid : uuids) {
      QLowEnergyService* service = found->controller->createServiceObject(uuid, this);
      found->services[uuidText(uuid)] = service;
      if (!service) {
        if (--*remaining == 0) finish();
        continue;
      }
      connect(service, &QLowEnergyService::stateChanged, this,
              [remaining, finish](QLowEnergyService::ServiceState state) {
                // The state is tested first, so passing through other states does not lower the
                // count.
                if (state == QLowEnergyService::RemoteServiceDiscovered && --*remaining == 0) {
                  finish();
                }
              });
      connect(service, &QLowEnergyService::errorOccurred, this,
              [this, address, service](QLowEnergyService::ServiceError error) {
                Link* owner = link(address);
                if (!owner) return;
                const BleError failure{enumName(error), QStringLiteral("erro GATT")};
                // An error answers the waiting write if there is one. Otherwise it is kept for the
                // next write, but only once the service's details are in, so trouble during
                // discovery is not blamed on a write.
                if (owner->waitingWrite) {
                  auto waiting = std::move(owner->waitingWrite);
                  (*waiting)(failure);
                } else if (service->state() == QLowEnergyService::RemoteServiceDiscovered) {
                  owner->pendingError = failure;
                }
              });
      connect(service, &QLowEnergyService::characteristicWritten, this, [this, address] {
        Link* owner = link(address);
        if (owner && owner->waitingWrite) {
          // Emptied before the callback runs, because the callback may start the next write and
          // store its own.
          auto waiting = std::move(owner->waitingWrite);
          (*waiting)(std::nullopt);
        }
      });
      service->discoverDetails();
    }
  });
  controller->discoverServices();
}

void HostBluetoothLe::write(quint64 address, QString serviceUuid, QString characteristicUuid,
                            QByteArray bytes, BleWriteKind kind, Done written) {
  Link* device = link(address);
  // Services exist only after discoverServices() on this connection. An unknown UUID adds a null
  // entry to the map, which is refused below and which collectServices() tolerates.
  QLowEnergyService* service = device ? device->services[serviceUuid.toLower()] : nullptr;
  if (!device || device->controller->state() == QLowEnergyController::UnconnectedState ||
      !service) {
    written(BleError{QStringLiteral("not_connected"), QStringLiteral("dispositivo não conectado")});
    return;
  }
  // Reports the failure of an earlier write and does not send these bytes. If A failed unanswered,
  // B gets A's error and clears it, and C is sent.
  if (device->pendingError) {
    const BleError failure = *device->pendingError;
    device->pendingError.reset();
    written(failure);
    return;
  }
  const QLowEnergyCharacteristic characteristic =
      service->characteristic(QBluetoothUuid(characteristicUuid));
  if (!characteristic.isValid()) {
    written(BleError{QStringLiteral("no_characteristic"),
                     QStringLiteral("característica não encontrada: ") + characteristicUuid});
    return;
  }
  if (kind == BleWriteKind::withResponse) {
    // Stored before the write starts, so an error or confirmation raised during the call finds it.
    // There is one slot per link: wait for the answer before the next write with response.
    device->waitingWrite = std::make_shared<Once<Done>>(std::move(written));
    service->writeCharacteristic(characteristic, bytes, QLowEnergyService::WriteWithResponse);
    return;
  }
  service->writeCharacteristic(characteristic, bytes, QLowEnergyService::WriteWithoutResponse);
  // No confirmation will come, so success here means handed to Qt, not received by the device.
  written(std::nullopt);
}

void HostBluetoothLe::disconnectDevice(quint64 address, std::function<void()> done) {
  Link* device = link(address);
  if (!device || device->controller->state() == QLowEnergyController::UnconnectedState) {
    dropLink(address);
    done();
    return;
  }
  auto answer = std::make_shared<Once<std::function<void()>>>(std::move(done));
  // The handler from connectDevice() was connected earlier and so runs first: a waiting write
  // fails before this answer is given.
  connect(device->controller, &QLowEnergyController::disconnected, this, [this, address, answer] {
    (*answer)();
    dropLink(address);
  });
  device->controller->disconnectFromDevice();
}

}  // namespace zunaro::host
