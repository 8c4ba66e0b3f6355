#pragma once

#include <QByteArray>
#include <QString>

namespace zunaro {

// Where the outside services live: the deployment's address unless the
// environment variable of the same name is set (tests and the demo point
// them at the stand-in). Nothing sent to them carries the session.
struct OutsideSettings {
  // ZUNARO_VIACEP_ORIGIN, without a trailing slash.
  static QString viaCepOrigin();
  // ZUNARO_MAP_TILE_URL: a template with {z}, {x} and {y}.
  static QString mapTileTemplate();
  // The User-Agent of the tile requests, naming the application and its
  // version as tile servers ask.
  static QByteArray userAgent();
};

}  // namespace zunaro
