/*
 * Builds a delivery address from two different JSON shapes and turns it back into JSON or into one
 * line of text. Stored addresses are read and written with the same set of keys, while a
 * postal-code reply uses Portuguese keys and fills only part of the record. The one-line text is
 * put together from the current fields on each call.
 */
#include "models/client_address.h"

#include "models/record_fields.h"
#include "utils/convert.h"

#include <QStringList>

namespace zunaro {

using namespace record_fields;

ClientAddress ClientAddress::fromMap(const Json& map) {
  MapFields at(map);
  ClientAddress a;
  a.uuid = Convert::toStringOrEmpty(at("uuid"));
  a.clientId = Convert::toStringOrEmpty(at("client_id"));
  a.cep = Convert::toStringOrEmpty(at("cep"));
  a.street = Convert::toStringOrEmpty(at("street"));
  a.number = Convert::toStringOrEmpty(at("number"));
  a.neighborhood = Convert::toStringOrEmpty(at("neighborhood"));
  a.uf = Convert::toStringOrEmpty(at("uf"));
  a.city = Convert::toStringOrEmpty(at("city"));
  a.complement = Convert::toStringOrEmpty(at("complement"));
  a.principal = Convert::toBool(at("principal"));
  a.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  a.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  a.description = Convert::toStringOrNull(at("description"));
  a.idIbge = Convert::toStringOrNull(at("id_ibge"));
  a.country = Convert::toStringOrEmpty(at("country"));
  return a;
}

// Must cover the same keys as `fromMap`, or a value is lost when an address is read and sent back.
Json ClientAddress::toMap() const {
  JsonObject m;
  m["uuid"] = textJson(uuid);
  m["client_id"] = textJson(clientId);
  m["cep"] = textJson(cep);
  m["street"] = textJson(street);
  m["number"] = textJson(number);
  m["neighborhood"] = textJson(neighborhood);
  m["uf"] = textJson(uf);
  m["city"] = textJson(city);
  m["principal"] = principal;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["description"] = textJson(description);
  m["id_ibge"] = textJson(idIbge);
  m["complement"] = textJson(complement);
  m["country"] = textJson(country);
  return m;
}

QString ClientAddress::completeAddress() const {
  QStringList parts;
  if (!street.isEmpty()) {
    // The number appears only together with a street; without a street it is left out. "Rua A" and
    // "10" give "Rua A, 10".
    parts << (number.isEmpty() ? street : street + QStringLiteral(", ") + number);
  }
  if (!complement.isEmpty()) parts << complement;
  if (!neighborhood.isEmpty()) parts << neighborhood;
  if (!city.isEmpty()) {
    // "Campinas" and "SP" give "Campinas/SP". A state without a city is added alone below, so no
    // stray slash appears.
    parts << (uf.isEmpty() ? city : city + QLatin1Char('/') + uf);
  } else if (!uf.isEmpty()) {
    parts << uf;
  }
  // Joining after the empty parts were dropped avoids doubled commas; with no parts at all the
  // result is an empty string.
  return parts.join(QStringLiteral(", "));
}

ClientAddress ClientAddress::fromCepJsonToClientAddress(const Json& reply) {
  // The explicit return type matters: without it the lambda would return a copy of each JSON
  // value.
  const auto at = [&reply](std::string_view key) -> const Json& {
    return Convert::valueAt(reply, key);
  };
  // The uuid, owner, number and complement stay empty, and both dates keep the current time from
  // the class defaults.
  ClientAddress a;
  a.cep = Convert::toStringOrEmpty(at("cep"));
  a.street = Convert::toStringOrEmpty(at("logradouro"));
  a.neighborhood = Convert::toStringOrEmpty(at("bairro"));
  a.uf = Convert::toStringOrEmpty(at("uf"));
  a.city = Convert::toStringOrEmpty(at("localidade"));
  a.idIbge = Convert::toStringOrNull(at("ibge"));
  a.description = Convert::toStringOrNull(at("complemento"));
  // A constant, not read from the reply, since a CEP is a Brazilian postal code.
  a.country = QStringLiteral("BR");
  return a;
}

}  // namespace zunaro
