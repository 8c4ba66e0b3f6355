/*
 * Converts between latitude/longitude and fractional tile positions, and wraps or checks whole
 * tile numbers. toTile brings its input into range through clampLatitude and wrapLongitude before
 * projecting; toLatLon applies the inverse formulas. The zoom is used as given, so a raw one needs
 * clampZoom beforehand.
 */
#include "utils/map/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zunaro {

int WebMercator::clampZoom(int zoom) {
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double WebMercator::clampLatitude(double latitude) {
  if (std::isnan(latitude)) return 0;
  return std::clamp(latitude, -kMaxLatitude, kMaxLatitude);
}

double WebMercator::wrapLongitude(double longitude) {
  if (!std::isfinite(longitude)) return 0;
  // fmod keeps the sign of its dividend, so a negative rest is shifted up: -190 gives -10, then
  // 350, then 170. 180 itself becomes -180.
  double wrapped = std::fmod(longitude + 180.0, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped - 180.0;
}

QPointF WebMercator::toTile(double latitude, double longitude, int zoom) {
  const double n = std::ldexp(1.0, zoom);
  const double lat = clampLatitude(latitude) * std::numbers::pi / 180.0;
  const double x = (wrapLongitude(longitude) + 180.0) / 360.0 * n;
  const double y = (1.0 - std::asinh(std::tan(lat)) / std::numbers::pi) / 2.0 * n;
  // The southern edge yields y = n, one past the last row validTileY accepts.
  return {x, std::clamp(y, 0.0, n)};
}

QPointF WebMercator::toLatLon(double tileX, double tileY, int zoom) {
  const double n = std::ldexp(1.0, zoom);
  const double y = std::clamp(tileY, 0.0, n);
  const double longitude = wrapLongitude(tileX / n * 360.0 - 180.0);
  const double latitude =
      std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * y / n))) * 180.0 / std::numbers::pi;
  return {latitude, longitude};
}

int WebMercator::wrapTileX(int x, int zoom) {
  const int n = 1 << zoom;
  // The remainder can be negative: at zoom 3, x = -1 gives -1, then 7.
  return ((x % n) + n) % n;
}

bool WebMercator::validTileY(int y, int zoom) {
  return y >= 0 && y < (1 << zoom);
}

bool WebMercator::validLatitude(double latitude) {
  return std::isfinite(latitude) && latitude >= -90.0 && latitude <= 90.0;
}

bool WebMercator::validLongitude(double longitude) {
  return std::isfinite(longitude) && longitude >= -180.0 && longitude <= 180.0;
}

}  // namespace zunaro
