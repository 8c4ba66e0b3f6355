#pragma once

#include <QPointer>

#include "interface/platform_plugins.h"

class QGeoPositionInfoSource;

namespace zunaro::host {

// The location plug-in on Qt Positioning. The system's position source is
// made the first time anything is asked (the user pressed "my location"),
// never at start; a machine without one (Linux without a location daemon)
// reads as location services off.
class HostLocation final : public LocationPlugin {
 public:
  HostLocation();
  ~HostLocation() override;

  bool serviceEnabled() override;
  LocationPermission checkPermission() override;
  void requestPermission(std::function<void(LocationPermission)> answer) override;
  void currentPosition(PositionAnswer answer) override;
  bool openAppSettings() override;

 private:
  QGeoPositionInfoSource* source();

  bool tried_{false};
  bool accessRefused_{false};
  QPointer<QGeoPositionInfoSource> source_;
};

}  // namespace zunaro::host
