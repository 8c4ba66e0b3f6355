#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zunaro {

// One of a client's delivery addresses.
class ClientAddress {
 public:
  QString uuid;
  QString clientId;  // uuid of the owning client
  QString cep;
  QString street;
  QString number;  // may hold letters
  QString neighborhood;
  QString uf;  // two-letter state
  QString city;
  QString complement;
  bool principal{};  // the client's main address
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  std::optional<QString> description;  // a label shown above the address
  std::optional<QString> idIbge;       // the city's IBGE code
  QString country;                     // two-letter country code

  static ClientAddress fromMap(const Json& map);
  Json toMap() const;

  // Street and number, complement, neighbourhood, city/state, joined by
  // ", "; empty parts add nothing.
  QString completeAddress() const;

  // A new address from a reply of the public postal-code service. Its
  // "complemento" describes the street stretch, so it becomes the
  // description, never the complement.
  static ClientAddress fromCepJsonToClientAddress(const Json& reply);
};

}  // namespace zunaro
