/*
 * Turns a geocoding reply into an address whose parts are read independently of one another, so
 * one that is missing stays null and the rest are still filled.
 */
#include "models/reverse_geocode_result.h"

#include "utils/convert.h"

namespace zunaro {

ReverseGeocodeResult ReverseGeocodeResult::fromMap(const Json& map) {
  MapFields at(map);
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
