#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <utility>

namespace standin {

class StandinServer;

// Client addresses, reverse geocoding and the outside services the client
// calls without its session, all on the stand-in's port:
//
// - GET clients/address/{uuid}: the client's addresses, the principal one
//   first (404 for another company's or an unknown client);
// - POST clients/address: stores an address for `client_id` (422 when a
//   required field is missing); a principal one clears the others' flag;
// - POST clients/address/reverse-geocode: a fixed address at the point
//   (422 without numeric `latitude` and `longitude`), Praça da Sé unless
//   a test sets another;
// - /ws/{cep}/json, outside the API prefix, as the public postal-code
//   service: the seeded CEPs (01001000 Praça da Sé, 20040020 Rio de Janeiro,
//   78890000 a whole town without street or neighbourhood), {"erro": true}
//   for other 8-digit ones and a 400 HTML page for anything else;
// - /tiles/{z}/{x}/{y}.png, outside the API prefix: 256-pixel PNG tiles
//   with their numbers drawn, 404 outside the world.
//
// Every request is recorded with its headers (server.requests()).
// Reach it with server.findChild<StandinAddresses*>().
class StandinAddresses : public QObject {
  Q_OBJECT

 public:
  enum class TileBody { png, notPng, oversized };
  enum class SaveReply { record, withoutRecord };

  explicit StandinAddresses(StandinServer& server);

  // Adds an address row for the client; answers it as stored.
  QJsonObject addAddress(const QString& clientUuid, QJsonObject address);
  QJsonArray addresses(const QString& clientUuid) const;

  // What the tiles answer: PNG pictures, a body that is no PNG, or a PNG
  // header followed by more bytes than any tile has.
  void setTileBody(TileBody body) { tileBody_ = body; }
  // The CEP service answers an HTML page with status 200 for every CEP.
  void setCepAnswersHtml(bool on) { cepHtml_ = on; }
  // POST clients/address answers success without the stored address.
  void setSaveReply(SaveReply reply) { saveReply_ = reply; }
  // The address reverse geocoding answers at every point (street, number,
  // neighborhood, city, uf, cep, country); empty: the fixed one.
  void setGeocodedAddress(QJsonObject address) { geocoded_ = std::move(address); }

  // The tile picture the route serves (benchmarks and pixel checks).
  static QByteArray tilePng(int z, int x, int y);

 private:
  void addRoutes();

  StandinServer& server_;
  TileBody tileBody_{TileBody::png};
  bool cepHtml_{false};
  SaveReply saveReply_{SaveReply::record};
  QJsonObject geocoded_;
  QHash<quint64, QByteArray> tiles_;  // pictures drawn once
};

void addAddressRoutes(StandinServer& server);

}  // namespace standin
