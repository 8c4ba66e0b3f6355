#pragma once

#include <QPointF>

namespace zunaro {

// Web Mercator (EPSG:3857) in the XYZ tile scheme: at zoom z the world is
// 2^z × 2^z tiles of 256 pixels, x growing east from longitude -180 and y
// growing south from latitude +85.0511. Pure functions.
struct WebMercator {
  static constexpr int kTileSize = 256;
  static constexpr int kMinZoom = 3;
  static constexpr int kMaxZoom = 19;
  static constexpr double kMaxLatitude = 85.0511287798066;

  static int clampZoom(int zoom);
  // Latitudes beyond the projection's edge are clamped to it; longitudes
  // are wrapped into [-180, 180).
  static double clampLatitude(double latitude);
  static double wrapLongitude(double longitude);

  // Fractional tile coordinates of a point at a zoom (x in [0, 2^z), y in
  // [0, 2^z]).
  static QPointF toTile(double latitude, double longitude, int zoom);
  // The point at fractional tile coordinates (y clamped to the world).
  static QPointF toLatLon(double tileX, double tileY, int zoom);  // (lat, lon)
  // Tile numbers are wrapped east-west; rows outside the world do not exist.
  static int wrapTileX(int x, int zoom);
  static bool validTileY(int y, int zoom);

  // Whether the coordinates are usable numbers on Earth.
  static bool validLatitude(double latitude);
  static bool validLongitude(double longitude);
};

}  // namespace zunaro
