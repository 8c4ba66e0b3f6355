#pragma once

#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "interface/platform_plugins.h"
#include "models/reverse_geocode_result.h"
#include "provider/notifier_default.h"

namespace zunaro {

class Api;
class Feedback;

// The map picker: the map's centre (the point under the pin), the device's
// position on demand, and the address of the marked point from the server.
// The map always shows: it starts at the given coordinates, else the
// company's, else the default point; the location service is asked only
// when the user presses "my location", and a refusal is a toast offering
// the settings, never a dialog in the way.
class MapPickerScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  static constexpr double kDefaultLatitude = -23.55052;
  static constexpr double kDefaultLongitude = -46.633308;
  static constexpr int kZoom = 17;

  struct Point {
    double latitude{};
    double longitude{};
  };
  struct Deps {
    Api* api{};
    Feedback* feedback{};
    LocationPlugin* location{};  // none: location services off
    // The company's stored point, when it has one.
    std::optional<Point> companyPoint;
  };

  // A coordinate that is absent or out of range counts as not given.
  MapPickerScreenProvider(std::optional<double> latitude, std::optional<double> longitude,
                          Deps deps, QObject* parent = nullptr);

  Point center() const { return center_; }
  bool hasStartingPosition() const { return hasStartingPosition_; }
  bool isConfirming() const { return confirming_; }
  bool isBlocked() const { return blocked_; }
  const std::optional<ReverseGeocodeResult>& address() const { return address_; }

  // The map's camera moved: its centre is the marked point (no notice).
  void cameraMoved(double latitude, double longitude);
  // The "my location" button: asks the location service and, when allowed,
  // moves the map to the device's position at zoom 17.
  void centerOnMyLocation();
  // The application came back to the foreground: without a given position,
  // and once the user has asked for their location, the map follows the
  // device again. Refusals here are silent.
  void applicationResumed();
  void openLocationSettings();
  // Reverse-geocodes the centre once; a second call while one runs answers
  // at once. Answers buildResult().
  [[nodiscard]] QCoro::Task<QVariantMap> confirmLocation();
  // {latitude, longitude, address}; address a map of the found members
  // (empty when nothing was found).
  QVariantMap buildResult() const;

 Q_SIGNALS:
  // The map is to move to this point at this zoom.
  void moveRequested(double latitude, double longitude, int zoom);

 private:
  void locate(bool quiet);
  void setBlocked(bool blocked);
  void refused(bool quiet);
  void takePosition(const LocationPlugin::Position& position);

  Deps deps_;
  Point center_{kDefaultLatitude, kDefaultLongitude};
  bool hasStartingPosition_{false};
  bool confirming_{false};
  bool blocked_{false};
  bool askedLocation_{false};
  std::optional<ReverseGeocodeResult> address_;
};

}  // namespace zunaro
