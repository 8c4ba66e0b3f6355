/*
 * Registers the handlers that answer address, reverse-geocoding, postal-code and map-tile requests
 * on a StandinServer. Address rows live in the server's shared store, while the answer switches
 * and the drawn tiles belong to the StandinAddresses object. The address handlers first find the
 * signed-in caller, then, where a client is named, check that it belongs to the caller's company,
 * and only then read or write rows. Postal-code and tile requests skip both steps, since they
 * imitate outside services without a session. The switches are read at each request, so a test can
 * change them while the server runs.
 */
#include "standin_addresses.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QUuid>

#include <cmath>

#include "standin_orders.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"
#include "standin_store.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Name of the store table that the constructor creates and the methods below read and write.
const QString kAddressRows = u"client_addresses"_s;

// Plain UTF-8 pointers let the table be constexpr; the texts become QString when a reply is built.
// An empty text is sent as an empty JSON string, not as null.
struct StandinSeededCep {
  const char* cep;
  const char* street;
  const char* complement;
  const char* neighbourhood;
  const char* city;
  const char* uf;
  const char* ibge;
};

constexpr StandinSeededCep kStandinSeededCeps[] = {
    {"01001-000", "Praça da Sé", "lado ímpar", "Sé", "São Paulo", "SP", "3550308"},
    {"20040-020", "Praça Pio X", "", "Centro", "Rio de Janeiro", "RJ", "3304557"},
    {"78890-000", "", "", "", "Sorriso", "MT", "5107925"},
};

// Accepts ASCII digits only, where QChar::isDigit would also take digits of other scripts. Empty
// text passes, so the caller checks the length as well.
bool cepIsDigits(const QString& text) {
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

// The HTML switch comes first and so covers malformed codes too. After it, a code of the wrong
// shape gets a 400 page, while a well-formed but unknown one gets status 200 with an error flag,
// so a client has to look into the body and not just at the status.
StandinReply standinCepReply(const QString& asked, bool html) {
  if (html) {
    return StandinReply::raw(200, "<!DOCTYPE html><html><body><h1>ViaCEP</h1></body></html>",
                             "text/html; charset=utf-8");
  }
  if (asked.size() != 8 || !cepIsDigits(asked)) {
    return StandinReply::raw(400, "<!DOCTYPE html><html><body><h1>Http 400</h1></body></html>",
                             "text/html; charset=utf-8");
  }
  for (const StandinSeededCep& seeded : kStandinSeededCeps) {
    // The table keeps the hyphen because the reply shows it, but requests come without:
    // "01001-000" is compared as "01001000".
    if (QString::fromUtf8(seeded.cep).remove(u'-') != asked) continue;
    return StandinReply::json(QJsonObject{
        {u"cep"_s, QString::fromUtf8(seeded.cep)},
        {u"logradouro"_s, QString::fromUtf8(seeded.street)},
        {u"complemento"_s, QString::fromUtf8(seeded.complement)},
        {u"unidade"_s, QString()},
        {u"bairro"_s, QString::fromUtf8(seeded.neighbourhood)},
        {u"localidade"_s, QString::fromUtf8(seeded.city)},
        {u"uf"_s, QString::fromUtf8(seeded.uf)},
        {u"ibge"_s, QString::fromUtf8(seeded.ibge)},
        {u"ddd"_s, u"11"_s},
    });
  }
  return StandinReply::json(QJsonObject{{u"erro"_s, true}});
}

// Seven-segment digits drawn with lines: the stand-in runs without fonts.
void drawTileDigits(QPainter& p, const QString& text, QPointF at, double height) {
  // Segments a..g as (x1, y1, x2, y2) on a 1 × 2 cell.
  static const double segments[7][4] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 1, 2}, {0, 2, 1, 2},
                                        {0, 1, 0, 2}, {0, 0, 0, 1}, {0, 1, 1, 1}};
  // The segments to draw for the digits 0 to 9, indexed by digit value; letter 'a' is row 0 of the
  // table above. A 7 is "abc": the top bar and both right-hand strokes.
  static const char* lit[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
  // The cell is two units high, so a height of 28 gives a unit of 14: digits 14 wide, with a step
  // of 22.4 to the next one.
  const double unit = height / 2.0;
  double x = at.x();
  for (const QChar c : text) {
    if (c.isDigit()) {
      for (const char* s = lit[c.digitValue()]; *s; ++s) {
        const double* seg = segments[*s - 'a'];
        p.drawLine(QPointF(x + seg[0] * unit, at.y() + seg[1] * unit),
                   QPointF(x + seg[2] * unit, at.y() + seg[3] * unit));
      }
    } else {
      // Anything but a digit, such as the minus sign of a negative number, becomes a short dash at
      // half height.
      p.drawLine(QPointF(x + unit * 0.2, at.y() + unit), QPointF(x + unit * 0.8, at.y() + unit));
    }
    x += unit * 1.6;
  }
}

// What the address handlers need to know about the signed-in user: the company whose clients may
// be reached.
struct AddressCaller {
  qint64 companyId{};
};

// Gives no caller when the server has no session object or the request belongs to no user, which
// shows as id 0. The handlers turn that into a 401.
std::optional<AddressCaller> addressCallerOf(StandinServer& server, const StandinRequest& request) {
  auto* sessions = server.findChild<StandinSessions*>();
  const qint64 userId = sessions ? sessions->userFor(request) : 0;
  if (userId == 0) return std::nullopt;
  return AddressCaller{server.store().row(u"users"_s, userId).value("company_id"_L1).toInteger()};
}

// Both the uuid and the company must match, so a client of another company looks the same to the
// caller as one that does not exist.
bool addressClientExists(StandinServer& server, const QString& uuid, qint64 companyId) {
  for (const QJsonValue& value : server.store().rows(u"clients"_s)) {
    const QJsonObject row = value.toObject();
    if (row.value("uuid"_L1).toString() == uuid &&
        row.value("company_id"_L1).toInteger() == companyId) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The server becomes the QObject parent and thus the owner. That lets findChild reach this object
// and keeps it alive for the handlers, which capture `this`.
StandinAddresses::StandinAddresses(StandinServer& server) : QObject(&server), server_(server) {
  setObjectName(u"addresses"_s);
  // Creates the table only when it is absent, so rows already in the store survive.
  if (!server_.store().contains(kAddressRows)) server_.store().set(kAddressRows, QJsonArray());
  addRoutes();
}

// Sets uuid, client and both dates itself, overwriting such keys in the given row. It does not
// check that the client exists or that fields are filled; the POST route does that before calling.
QJsonObject StandinAddresses::addAddress(const QString& clientUuid, QJsonObject address) {
  const QString now = standinDateText(QDateTime::currentDateTimeUtc());
  address.insert(u"uuid"_s, QUuid::createUuid().toString(QUuid::WithoutBraces));
  address.insert(u"client_id"_s, clientUuid);
  address.insert(u"created_at"_s, now);
  address.insert(u"updated_at"_s, now);
  // The old flags are cleared before the insert, so the loop cannot touch the new row and the
  // client ends up with one principal address. Rows of other clients are skipped.
  if (address.value("principal"_L1).toBool()) {
    for (const QJsonValue& value : server_.store().rows(kAddressRows)) {
      QJsonObject row = value.toObject();
      if (row.value("client_id"_L1).toString() != clientUuid) continue;
      row.insert(u"principal"_s, false);
      server_.store().replaceRow(kAddressRows, row);
    }
  }
  return server_.store().insertRow(kAddressRows, address);
}

// Collects two lists and joins them, which keeps the stored order within both. Rows A, B
// (principal) and C come out as B, A, C; an unknown client gives an empty array.
QJsonArray StandinAddresses::addresses(const QString& clientUuid) const {
  QJsonArray principal;
  QJsonArray others;
  for (const QJsonValue& value : server_.store().rows(kAddressRows)) {
    const QJsonObject row = value.toObject();
    if (row.value("client_id"_L1).toString() != clientUuid) continue;
    (row.value("principal"_L1).toBool() ? principal : others).append(row);
  }
  for (const QJsonValue& row : others) principal.append(row);
  return principal;
}

// The picture depends on nothing but the three numbers, which is what makes caching it valid. For
// the background, x = 1 and y = 2 give hue 37 + 122 = 159. The second modulo brings a negative
// remainder back into the 0 to 359 range that fromHsv needs.
QByteArray StandinAddresses::tilePng(int z, int x, int y) {
  QImage image(256, 256, QImage::Format_RGB32);
  // A soft colour per tile, so moving the map shows.
  image.fill(QColor::fromHsv(((x * 37 + y * 61) % 360 + 360) % 360, 40, 240));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 1));
  // The half-pixel offset puts the one-pixel border on pixel centres; on whole coordinates
  // antialiasing would smear it over two pixels.
  p.drawRect(QRectF(0.5, 0.5, 255, 255));
  p.setPen(QPen(QColor(0x42, 0x42, 0x42), 2));
  // Zoom, column and row stand below each other. The longest number the route lets through has
  // seven digits and takes about 157 pixels, so it fits the tile.
  drawTileDigits(p, QString::number(z), QPointF(16, 24), 28);
  drawTileDigits(p, QString::number(x), QPointF(16, 96), 28);
  drawTileDigits(p, QString::number(y), QPointF(16, 168), 28);
  // Painting must be finished before the image is read for saving.
  p.end();
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

// Paths with a leading slash lie outside the API prefix, the others inside it. Values matched by
// the braces arrive in request.args in path order.
void StandinAddresses::addRoutes() {
  server_.route("GET", u"clients/address/{uuid}"_s, [this](const StandinRequest& request) {
    const std::optional<AddressCaller> caller = addressCallerOf(server_, request);
    if (!caller) return StandinReply::error(401, u"Unauthenticated."_s);
    const QString uuid = request.args.value(0);
    if (!addressClientExists(server_, uuid, caller->companyId))
      return StandinReply::error(404, u"Cliente não encontrado"_s);
    return StandinReply::envelope(addresses(uuid));
  });

  server_.route("POST", u"clients/address"_s, [this](const StandinRequest& request) {
    const std::optional<AddressCaller> caller = addressCallerOf(server_, request);
    if (!caller) return StandinReply::error(401, u"Unauthenticated."_s);
    if (!request.json().isObject()) {
      return StandinReply::validation(u"Envie o endereço como JSON"_s,
                                      {u"Envie o endereço como JSON"_s});
    }
    const QJsonObject body = request.json().toObject();
    const QString client = body.value("client_id"_L1).toString();
    // Checked before the fields, so an unknown client gives 404 even when the address is
    // incomplete too.
    if (!addressClientExists(server_, client, caller->companyId))
      return StandinReply::error(404, u"Cliente não encontrado"_s);
    QStringList errors;
    // The order counts: the first missing field supplies the main message of the reply, and the
    // full list follows in the same order.
    const std::pair<const char*, QString> required[] = {
        {"description", u"A descrição é obrigatória"_s},
        {"cep", u"O CEP é obrigatório"_s},
        {"street", u"A rua é obrigatória"_s},
        {"number", u"O número é obrigatório"_s},
        {"neighborhood", u"O bairro é obrigatório"_s},
        {"city", u"A cidade é obrigatória"_s},
        {"uf", u"O estado é obrigatório"_s}};
    for (const auto& [key, message] : required) {
      // toString() gives empty text for anything but a JSON string, so a house number sent as 12
      // instead of "12" counts as missing, as does one made of blanks.
      if (body.value(QLatin1String(key)).toString().trimmed().isEmpty()) errors.append(message);
    }
    if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
    QJsonObject row;
    // Copies known keys only, so extra ones in the body are not stored. Country and complement are
    // optional and become empty strings when absent.
    for (const char* key : {"country", "description", "cep", "street", "number", "complement",
                            "neighborhood", "city", "uf"}) {
      row.insert(QLatin1String(key), body.value(QLatin1String(key)).toString());
    }
    row.insert(u"principal"_s, body.value("principal"_L1).toBool());
    row.insert(u"id_ibge"_s, QJsonValue());
    const QJsonObject stored = addAddress(client, row);
    // The address is already stored here. With this setting the client gets a success without
    // data, yet a later GET lists the new row.
    if (saveReply_ == SaveReply::withoutRecord) {
      return StandinReply::envelope(QJsonValue::Null, 201, u"Endereço cadastrado"_s);
    }
    return StandinReply::envelope(stored, 201, u"Endereço cadastrado"_s);
  });

  server_.route("POST", u"clients/address/reverse-geocode"_s,
                [this](const StandinRequest& request) {
                  if (!addressCallerOf(server_, request))
                    return StandinReply::error(401, u"Unauthenticated."_s);
                  const QJsonValue latitude = request.field(u"latitude"_s);
                  const QJsonValue longitude = request.field(u"longitude"_s);
                  // Both must be JSON numbers; a coordinate sent as text, like "-23.5", is
                  // refused.
                  if (!latitude.isDouble() || !longitude.isDouble()) {
                    return StandinReply::validation(u"Informe latitude e longitude"_s,
                                                    {u"Informe latitude e longitude"_s});
                  }
                  QJsonObject found = geocoded_;
                  if (found.isEmpty()) {
                    found = QJsonObject{
                        {u"street"_s, u"Praça da Sé"_s},
                        {u"number"_s, u"100"_s},
                        {u"neighborhood"_s, u"Sé"_s},
                        {u"city"_s, u"São Paulo"_s},
                        {u"uf"_s, u"SP"_s},
                        {u"cep"_s, u"01001-000"_s},
                        {u"country"_s, u"BR"_s},
                    };
                  }
                  // Inserted last, so the point asked for replaces any coordinates in an address
                  // set by a test.
                  found.insert(u"latitude"_s, latitude);
                  found.insert(u"longitude"_s, longitude);
                  return StandinReply::envelope(found);
                });

  server_.route("GET", u"/ws/{cep}/json"_s, [this](const StandinRequest& request) {
    return standinCepReply(request.args.value(0), cepHtml_);
  });

  server_.route("GET", u"/tiles/{z}/{x}/{file}"_s, [this](const StandinRequest& request) {
    QString file = request.args.value(2);
    bool okZ = false;
    bool okX = false;
    bool okY = false;
    const int z = request.args.value(0).toInt(&okZ);
    const int x = request.args.value(1).toInt(&okX);
    // Must come before chop(4), which cuts four characters whatever they are.
    if (!file.endsWith(u".png"_s)) return StandinReply::raw(404, "not found", "text/plain");
    file.chop(4);
    const int y = file.toInt(&okY);
    // At zoom z the world is 2^z tiles wide and high, so zoom 2 allows 0 to 3. The zoom is tested
    // first because shifting by a negative or too large count is undefined.
    if (!okZ || !okX || !okY || z < 0 || z > 22 || x < 0 || y < 0 || x >= (1 << z) ||
        y >= (1 << z)) {
      return StandinReply::raw(404, "not found", "text/plain");
    }
    // Placed after the range check, so tiles outside the world stay 404 whichever body is set.
    switch (tileBody_) {
      case TileBody::notPng:
        return StandinReply::raw(200, "<html>not a tile</html>", "image/png");
      case TileBody::oversized:
        // The eight-byte PNG signature followed by 2 MiB of filler: it passes a check of the first
        // bytes but cannot be decoded.
        return StandinReply::raw(200, QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(2 << 20, 'x'),
                                 "image/png");
      case TileBody::png:
        break;
    }
    // Packs the three numbers into one key: y in the low 24 bits, x in the next 24, zoom above.
    // The check above keeps x and y below 2^22, so the parts cannot overlap.
    const quint64 id = (quint64(z) << 48) | (quint64(x) << 24) | quint64(y);
    auto cached = tiles_.constFind(id);
    if (cached == tiles_.cend()) {
      // Bounds the memory: once the cache holds more than 4096 pictures, the next new tile empties
      // it. The old iterator is invalid then, but insert() supplies a fresh one.
      if (tiles_.size() > 4096) tiles_.clear();
      cached = tiles_.insert(id, tilePng(z, x, y));
    }
    return StandinReply::raw(200, *cached, "image/png");
  });
}

// No delete is needed, as the server owns the object through its parent link. Call it once per
// server, since every call registers the routes again.
void addAddressRoutes(StandinServer& server) {
  new StandinAddresses(server);
}

}  // namespace standin
