/*
 * Copies the address parts of a geocoding reply into a record, reading each key on its own as
 * optional text.
 */
#include "models/reverse_geocode_result.h"

#include "utils/convert.h"

namespace zunaro {

ReverseGeocodeResult ReverseGeocodeResult::fromMap(const Json& map) {
  // The return type is spelled out because a lambda would otherwise deduce a plain Json and copy
  // each value it looks up.
  const auto at = [&map](std::string_view key) -> const Json& {
    return Convert::valueAt(map, key);
  };
  ReverseGeocodeResult r;
  r.street = Convert::toStringOrNull(at("street"));
  r.number = Convert::toStringOrNull(at("number"));
  r.neighborhood = Convert::toStringOrNull(at("neighborhood"));
  r.city = Convert::toStringOrNull(at("city"));
  r.uf = Convert::toStringOrNull(at("uf"));
  r.cep = Convert::toStringOrNull(at("cep"));
  r.country = Convert::toStringOrNull(at("country"));
  return r;
}

}  // namespace zunaro
