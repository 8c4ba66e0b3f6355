/*
 * Keeps the point under the map's pin and turns it into a result of coordinates plus address.
 * Device positions come in through locate, which checks the service and then the permission before
 * takePosition moves the centre and emits moveRequested. Camera moves write the same centre, and
 * confirmLocation sends it to the geocoding service. Callbacks and the coroutine hold the provider
 * by QPointer, because it may be gone before an answer arrives.
 */
#include "provider/map_picker_screen_provider.h"

#include <QPointer>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/geocoding_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/map/web_mercator.h"

namespace zunaro {
namespace {

std::optional<double> pickerLatitude(std::optional<double> value) {
  if (value && WebMercator::validLatitude(*value)) return value;
  return std::nullopt;
}

std::optional<double> pickerLongitude(std::optional<double> value) {
  if (value && WebMercator::validLongitude(*value)) return value;
  return std::nullopt;
}

}  // namespace

// The base takes deps.feedback before deps is moved into deps_, so that order of initialisation
// matters.
MapPickerScreenProvider::MapPickerScreenProvider(std::optional<double> latitude,
                                                 std::optional<double> longitude, Deps deps,
                                                 QObject* parent)
    : NotifierDefault(deps.feedback, parent), deps_(std::move(deps)) {
  latitude = pickerLatitude(latitude);
  longitude = pickerLongitude(longitude);
  std::optional<Point> company = deps_.companyPoint;
  // The company's point counts only as a pair: one invalid half discards both.
  if (company && (!WebMercator::validLatitude(company->latitude) ||
                  !WebMercator::validLongitude(company->longitude))) {
    company.reset();
  }
  // Each coordinate falls back on its own. With latitude -20, no longitude and a company at (-10,
  // -50), the centre is (-20, -50); without a company it is (-20, -46.633308).
  center_.latitude = latitude.value_or(company ? company->latitude : kDefaultLatitude);
  center_.longitude = longitude.value_or(company ? company->longitude : kDefaultLongitude);
  // Both coordinates must have been given. A company or default point leaves this false, so
  // applicationResumed may still follow the device.
  hasStartingPosition_ = latitude.has_value() && longitude.has_value();
}

void MapPickerScreenProvider::cameraMoved(double latitude, double longitude) {
  center_ = Point{latitude, longitude};
}

void MapPickerScreenProvider::centerOnMyLocation() {
  // Set before the outcome is known, so that a user who was refused and comes back from the
  // settings gets another try through applicationResumed.
  askedLocation_ = true;
  locate(false);
}

void MapPickerScreenProvider::applicationResumed() {
  if (hasStartingPosition_ || !askedLocation_ || isDisposed()) return;
  locate(true);
}

void MapPickerScreenProvider::setBlocked(bool blocked) {
  // Listeners hear only of real changes, so repeated refusals cause no further notices.
  if (blocked_ == blocked) return;
  blocked_ = blocked;
  notifyListeners();
}

void MapPickerScreenProvider::refused(bool quiet) {
  // A quiet refusal still updates the blocked state; only the toast is left out.
  setBlocked(true);
  if (quiet) return;
  Feedback* out = feedback();
  if (out == nullptr) return;
  ToastOptions options;
  options.type = ToastOverlayTypeEnum::warn;
  // The toast's action can be pressed after the picker has closed, hence the weak pointer and the
  // disposed check.
  QPointer<MapPickerScreenProvider> self(this);
  options.action = [self] {
    if (self && !self->isDisposed()) self->openLocationSettings();
  };
  out->toast(Translations::tr("localizacao_necessaria_descricao") + QStringLiteral(" · ") +
                 Translations::tr("abrir_configuracoes"),
             std::move(options));
}

void MapPickerScreenProvider::locate(bool quiet) {
  try {
    LocationPlugin* location = deps_.location;
    // A missing plugin is handled like a location service that is switched off.
    if (location == nullptr || !location->serviceEnabled()) {
      refused(quiet);
      return;
    }
    QPointer<MapPickerScreenProvider> self(this);
    // Runs at once when the permission is already settled, or later from the system's answer. The
    // plugin is captured as a plain pointer, so it must outlive a pending request.
    const auto afterPermission = [self, quiet, location](LocationPermission permission) {
      if (!self || self->isDisposed()) return;
      if (permission != LocationPermission::granted) {
        self->refused(quiet);
        return;
      }
      // Permission alone lifts the block; a fix that fails afterwards does not bring it back.
      self->setBlocked(false);
      location->currentPosition(
          [self](std::optional<LocationPlugin::Position> position, const QString&) {
            // A failed fix is ignored: the map keeps its centre.
            if (self && !self->isDisposed() && position) self->takePosition(*position);
          });
    };
    const LocationPermission now = location->checkPermission();
    // Only `denied` leads to a request. Every other state goes straight to the check above, where
    // anything but `granted` is a refusal.
    if (now == LocationPermission::denied) {
      location->requestPermission(afterPermission);
    } else {
      afterPermission(now);
    }
  } catch (const std::exception&) {
    // Reading the permission or the position may fail; the map stays.
  }
}

void MapPickerScreenProvider::takePosition(const LocationPlugin::Position& position) {
  if (!WebMercator::validLatitude(position.latitude) ||
      !WebMercator::validLongitude(position.longitude)) {
    return;
  }
  // The centre is stored before the notice and the signal, so whoever reacts to either reads the
  // new point.
  center_ = Point{position.latitude, position.longitude};
  notifyListeners();
  Q_EMIT moveRequested(center_.latitude, center_.longitude, kZoom);
}

void MapPickerScreenProvider::openLocationSettings() {
  try {
    if (deps_.location == nullptr || !deps_.location->openAppSettings()) {
      // Thrown so that a missing plugin and settings that did not open end in the same toast as a
      // failure inside the plugin.
      throw std::runtime_error(
          "Não foi possível abrir as configurações de localização deste sistema");
    }
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

QCoro::Task<QVariantMap> MapPickerScreenProvider::confirmLocation() {
  // The overlapping call sends nothing and answers with the current centre and the address of the
  // last finished lookup, if there was one.
  if (confirming_) co_return buildResult();
  QPointer<MapPickerScreenProvider> self(this);
  confirming_ = true;
  notifyListeners();
  ReverseGeocodeResult found;
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent =
        GeocodingService::reverseGeocode(*deps_.api, center_.latitude, center_.longitude);
    const ApiReply<Json> reply = co_await std::move(sent);
    // Members may be touched after the wait only while the provider lives; otherwise the answer is
    // an empty map.
    if (!self) co_return QVariantMap();
    if (reply.ok() && reply.value().is_object())
      found = ReverseGeocodeResult::fromMap(reply.value());
  } catch (const std::exception& error) {
    if (!self) co_return QVariantMap();
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // After a refusal or an exception `found` is still the default result, so an earlier address is
  // replaced rather than kept beside a different point. The coordinates are returned all the same.
  address_ = found;
  confirming_ = false;
  notifyListeners();
  QVariantMap result = buildResult();
  co_return result;
}

QVariantMap MapPickerScreenProvider::buildResult() const {
  QVariantMap address;
  if (address_) {
    const std::pair<const char*, const std::optional<QString>*> members[] = {
        {"street", &address_->street},
        {"number", &address_->number},
        {"neighborhood", &address_->neighborhood},
        {"city", &address_->city},
        {"uf", &address_->uf},
        {"cep", &address_->cep},
        {"country", &address_->country}};
    // Absent members get no key. If only the city was found, the address map holds just "city".
    for (const auto& [key, value] : members) {
      if (*value) address.insert(QString::fromLatin1(key), **value);
    }
  }
  return QVariantMap{{QStringLiteral("latitude"), center_.latitude},
                     {QStringLiteral("longitude"), center_.longitude},
                     {QStringLiteral("address"), address}};
}

}  // namespace zunaro
