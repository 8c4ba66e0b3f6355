/*
 * Converts a version record to and from JSON, and copies one by running both conversions in turn.
 * The two key sets must therefore stay equal.
 */
#include "models/version.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {

Version Version::fromMap(const Json& map) {
  MapFields at(map);
  Version v;
  v.id = Convert::toIntOrZero(at("id"));
  v.version = Convert::toStringOrEmpty(at("version"));
  v.title = Convert::toStringOrEmpty(at("title"));
  v.description = Convert::toStringOrEmpty(at("description"));
  v.operatingSystem = Convert::toStringOrEmpty(at("operating_system"));
  v.mandatory = Convert::toBool(at("mandatory"));
  v.isSilent = Convert::toBool(at("is_silent"));
  v.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  v.updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  return v;
}

Json Version::toMap() const {
  using namespace record_fields;
  JsonObject m;
  m["id"] = id;
  m["version"] = textJson(version);
  m["title"] = textJson(title);
  m["description"] = textJson(description);
  m["operating_system"] = textJson(operatingSystem);
  m["mandatory"] = mandatory;
  m["created_at"] = dateJson(createdAt);
  m["updated_at"] = dateJson(updatedAt);
  m["is_silent"] = isSilent;
  return m;
}

// The copy goes through JSON, so a field missing from either conversion would silently return to
// its default in the copy. The returned optional is engaged on every call.
std::optional<Version> Version::copy() const {
  return fromMap(toMap());
}

}  // namespace zunaro
