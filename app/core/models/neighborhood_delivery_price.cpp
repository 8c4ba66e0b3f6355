/*
 * Converts a neighbourhood delivery fee between its JSON map and the record, using the same
 * snake-case keys in both directions, so a key changed in one method must change in the other.
 */
#include "models/neighborhood_delivery_price.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

NeighborhoodDeliveryPrice NeighborhoodDeliveryPrice::fromMap(const Json& map) {
  MapFields at(map);
  NeighborhoodDeliveryPrice p;
  p.uuid = Convert::toStringOrEmpty(at("uuid"));
  p.companyId = Convert::toIntOrZero(at("company_id"));
  p.usersId = Convert::toIntOrZero(at("users_id"));
  p.country = Convert::toStringOrEmpty(at("country"));
  p.state = Convert::toStringOrEmpty(at("state"));
  p.city = Convert::toStringOrEmpty(at("city"));
  p.neighborhood = Convert::toStringOrEmpty(at("neighborhood"));
  p.price = Convert::toDoubleOrZero(at("price"));
  // The two stamps are plain dates and need a value, while deletedAt is optional and may stay
  // unset.
  p.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  p.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  p.deletedAt = Convert::toDateTimeOrNull(at("deleted_at"));
  return p;
}

// An unsaved row is written too, with its uuid passed through textJson like the other texts.
Json NeighborhoodDeliveryPrice::toMap() const {
  using namespace record_fields;
  JsonObject m;
  m["uuid"] = textJson(uuid);
  m["company_id"] = companyId;
  m["users_id"] = usersId;
  m["country"] = textJson(country);
  m["state"] = textJson(state);
  m["city"] = textJson(city);
  m["neighborhood"] = textJson(neighborhood);
  m["price"] = price;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["deleted_at"] = dateJson(deletedAt);
  return m;
}

}  // namespace zunaro
