/*
 * Turns Qt's signal-driven position source into one-shot answers. The permission, service and
 * position calls all go through source(), so the first of them creates the source and the rest
 * share it. Each position request hooks its own pair of handlers to that source, and whichever
 * fires first answers and removes both. An access error also sets a flag that later permission
 * checks read.
 */
#include "plugins/host_location.h"

#include <QDesktopServices>
#include <QGeoPositionInfoSource>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace zunaro::host {
namespace {

constexpr int kFixTimeoutMs = 15000;

}  // namespace

HostLocation::HostLocation() = default;

HostLocation::~HostLocation() {
  // Deleting the source also drops its connections, so the error handler, which holds this, cannot
  // run afterwards.
  delete source_.data();
}

QGeoPositionInfoSource* HostLocation::source() {
  // The flag, not the pointer, marks the attempt, so a null result is remembered and not retried.
  if (!tried_) {
    tried_ = true;
    source_ = QGeoPositionInfoSource::createDefaultSource(nullptr);
  }
  return source_.data();
}

bool HostLocation::serviceEnabled() {
  return source() != nullptr;
}

LocationPermission HostLocation::checkPermission() {
  // Desktop systems grant access per source; a source that refused access
  // once stays refused for this run.
  if (source() == nullptr || accessRefused_) return LocationPermission::deniedForever;
  return LocationPermission::granted;
}

void HostLocation::requestPermission(std::function<void(LocationPermission)> answer) {
  const LocationPermission now = checkPermission();
  // Answers from the event loop, never inside the call, with the permission as read before the
  // wait.
  QTimer::singleShot(0, [answer = std::move(answer), now] {
    if (answer) answer(now);
  });
}

void HostLocation::currentPosition(PositionAnswer answer) {
  QGeoPositionInfoSource* from = source();
  auto pending = std::make_shared<PositionAnswer>(std::move(answer));
  if (from == nullptr) {
    QTimer::singleShot(0, [pending] {
      if (*pending) (*pending)(std::nullopt, QStringLiteral("sem serviço de localização"));
    });
    return;
  }
  auto connections = std::make_shared<std::vector<QMetaObject::Connection>>();
  const auto finish = [pending, connections](std::optional<Position> position, QString error) {
    for (const QMetaObject::Connection& c : *connections) QObject::disconnect(c);
    if (!*pending) return;
    // Emptied before the call, so a second signal or a re-entrant request finds nothing left to
    // answer.
    PositionAnswer reply = std::move(*pending);
    *pending = nullptr;
    reply(position, error);
  };
  connections->push_back(QObject::connect(
      from, &QGeoPositionInfoSource::positionUpdated, from, [finish](const QGeoPositionInfo& info) {
        const QGeoCoordinate at = info.coordinate();
        if (!at.isValid()) {
          finish(std::nullopt, QStringLiteral("posição inválida"));
          return;
        }
        finish(Position{at.latitude(), at.longitude()}, QString());
      }));
  connections->push_back(QObject::connect(
      from, &QGeoPositionInfoSource::errorOccurred, from,
      [this, finish](QGeoPositionInfoSource::Error error) {
        if (error == QGeoPositionInfoSource::AccessError) accessRefused_ = true;
        finish(std::nullopt, QStringLiteral("erro de localização %1").arg(int(error)));
      }));
  // Started after both handlers are connected, so an immediate error is not missed; a timeout also
  // arrives through errorOccurred.
  from->requestUpdate(kFixTimeoutMs);
}

bool HostLocation::openAppSettings() {
#ifdef _WIN32
  return QDesktopServices::openUrl(QUrl(QStringLiteral("ms-settings:privacy-location")));
#else
  return false;
#endif
}

}  // namespace zunaro::host
