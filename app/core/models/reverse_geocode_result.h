#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace zunaro {

// The address the server finds for a position picked on the map. All
// members null: no address found.
class ReverseGeocodeResult {
 public:
  std::optional<QString> street;
  std::optional<QString> number;
  std::optional<QString> neighborhood;
  std::optional<QString> city;
  std::optional<QString> uf;
  std::optional<QString> cep;
  std::optional<QString> country;

  static ReverseGeocodeResult fromMap(const Json& map);
};

}  // namespace zunaro
