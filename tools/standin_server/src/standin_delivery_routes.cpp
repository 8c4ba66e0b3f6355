/*
 * Prices a delivery by trying the company's pricing methods in turn and answering with the first
 * that gives a fee. Small helpers compare names and read settings leniently, neighbourhoodPrice
 * and perKmPrice search the stored rows, and the route at the end fixes the order of the attempts.
 * It only reads, so no call affects the next.
 */
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <optional>

#include "standin_company.h"
#include "standin_order_input.h"
#include "standin_orders.h"
#include "standin_server.h"

// The delivery fee of an address (POST delivery/calculate), worked out from
// the company's configuration the way the online menu charges it: the
// neighbourhood's registered price, else a price per km from the store's
// distance to the city (seed "delivery_distances", the stand-in's map),
// else the fixed fee; with none of them, 0 when orders without a fee are
// accepted, else 422.
namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Names match as a person types them: case and outer blanks aside.
bool sameName(const QJsonValue& stored, const QJsonValue& sent) {
  // A missing or blank name that was sent matches nothing, not even a blank stored one. Accents do
  // count: "Sao Paulo" does not match "São Paulo".
  const QString a = stored.toString().trimmed();
  const QString b = sent.toString().trimmed();
  return !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// City names repeat between states and countries, so all three must match; an address lacking one
// of them finds no row.
bool samePlace(const QJsonObject& row, const QJsonObject& body) {
  return sameName(row.value("country"_L1), body.value("country"_L1)) &&
         sameName(row.value("state"_L1), body.value("state"_L1)) &&
         sameName(row.value("city"_L1), body.value("city"_L1));
}

// Accepts numbers stored as text: "7.50" gives 7.5. A missing or unreadable value, "7,50"
// included, gives 0.
double number(const QJsonObject& map, QLatin1StringView key) {
  const QJsonValue value = map.value(key);
  if (value.isString()) return value.toString().toDouble();
  return value.toDouble();
}

// Only a real JSON boolean counts; 1 or "true" gives the fallback, just as a missing key does.
bool flag(const QJsonObject& map, QLatin1StringView key, bool fallback = false) {
  const QJsonValue value = map.value(key);
  return value.isBool() ? value.toBool() : fallback;
}

// The first live row that matches wins. A registered price of 0 is still a price and ends the
// search as free delivery; only nullopt lets the route try the next method.
std::optional<double> neighbourhoodPrice(const QJsonArray& rows, qint64 companyId,
                                         const QJsonObject& body) {
  for (const QJsonValue& value : rows) {
    const QJsonObject row = value.toObject();
    if (row.value("company_id"_L1).toInteger() != companyId) continue;
    if (!row.value("deleted_at"_L1).isNull() && !row.value("deleted_at"_L1).isUndefined()) continue;
    if (samePlace(row, body) &&
        sameName(row.value("neighborhood"_L1), body.value("neighborhood"_L1)))
      return number(row, "price"_L1);
  }
  return std::nullopt;
}

// Has three outcomes: a fee, no fee because the city is too far, or neither when no distance is
// known.
struct PerKm {
  std::optional<double> fee;
  bool beyondRadius{false};
};

PerKm perKmPrice(const QJsonArray& distances, const QJsonObject& company,
                 const QJsonObject& configuration, const QJsonObject& body) {
  // Without the store's map pin there is nothing to measure from.
  if (!company.value("latitude"_L1).isDouble() || !company.value("longitude"_L1).isDouble())
    return {};
  const qint64 companyId = company.value("id"_L1).toInteger();
  for (const QJsonValue& value : distances) {
    const QJsonObject row = value.toObject();
    if (row.value("company_id"_L1).toInteger() != companyId || !samePlace(row, body)) continue;
    const double km = number(row, "km"_L1);
    const double limit = number(configuration, "delivery_max_km_accept"_L1);
    // A limit of 0 or a missing one means no limit, and a distance equal to the limit is still
    // accepted.
    if (limit > 0 && km > limit) return {std::nullopt, true};
    // Each started kilometre is charged in full: 4.2 km at 2.00 counts as 5 km and gives 10.00,
    // which a minimum price of 12.00 raises to 12.00.
    const double charged = std::ceil(km) * number(configuration, "delivery_value_per_km"_L1);
    return {std::max(charged, number(configuration, "delivery_min_price"_L1)), false};
  }
  return {};
}

QJsonObject feeReply(double fee, const char* mode) {
  return QJsonObject{{u"delivery_price"_s, std::round(fee * 100) / 100},
                     {u"mode"_s, QString::fromLatin1(mode)}};
}

}  // namespace

void StandinOrders::addDeliveryRoutes() {
  onCall("POST", u"delivery/calculate"_s, {},
         [this](const StandinRequest& request, const Caller& caller) {
           if (!request.json().isObject())
             return orderInputRefusal(u"Envie o endereço como JSON"_s);
           const QJsonObject body = request.json().toObject();
           // A missing company_id reads as -1, which is no caller's company, so it is refused like
           // a wrong one.
           if (body.value("company_id"_L1).toInteger(-1) != caller.companyId) {
             return StandinReply::error(403, u"Empresa inválida"_s);
           }
           const QJsonObject company = companyOf(server_.store(), caller.companyId);
           if (company.isEmpty()) return StandinReply::error(404, u"Empresa não encontrada"_s);
           const QJsonObject configuration = company.value("configuration"_L1).toObject();

           if (flag(configuration, "use_neighborhood_delivery_price"_L1)) {
             const std::optional<double> price = neighbourhoodPrice(
                 server_.store().rows(u"delivery-neighborhood-prices"_s), caller.companyId, body);
             if (price) return StandinReply::envelope(feeReply(*price, "neighborhood"));
           }
           bool beyondRadius = false;
           // The client's model reads a missing key as on.
           if (flag(configuration, "use_dynamic_delivery_price"_L1, true)) {
             const PerKm perKm = perKmPrice(server_.store().rows(u"delivery_distances"_s), company,
                                            configuration, body);
             if (perKm.fee) return StandinReply::envelope(feeReply(*perKm.fee, "km"));
             // Being too far does not end the search: a fixed fee or delivery without a fee can
             // still answer. The flag only picks the text of the final 422.
             beyondRadius = perKm.beyondRadius;
           }
           if (flag(configuration, "use_fixed_delivery_price"_L1)) {
             return StandinReply::envelope(
                 feeReply(number(configuration, "fixed_shipping_cost"_L1), "fixed"));
           }
           if (flag(configuration, "accept_order_without_freight"_L1)) {
             return StandinReply::envelope(feeReply(0, "without_freight"));
           }
           return StandinReply::error(422, beyondRadius
                                               ? u"Endereço fora do raio de entrega"_s
                                               : u"Sem frete configurado para este endereço"_s);
         });
}

}  // namespace standin
