/*
 * Converts single values between JSON and Qt types for the settings records. The readers share one
 * lookup and return pointers into the caller's map, valid only while that map lives unchanged. The
 * writers turn an empty optional or an invalid date into null.
 */
#include "models/settings_record_fields.h"

#include "utils/server_date.h"

namespace zunaro::settings_record {
namespace {

// Gives null both when `map` is no map and when the key is missing, so the readers below need only
// one check.
const Json* valueOf(const Json& map, std::string_view key) {
  if (!map.is_object()) return nullptr;
  return map.get_object().if_contains(boost::json::string_view(key.data(), key.size()));
}

}  // namespace

const JsonObject* mapAt(const Json& map, std::string_view key) {
  const Json* value = valueOf(map, key);
  return value && value->is_object() ? &value->get_object() : nullptr;
}

const JsonArray* listAt(const Json& map, std::string_view key) {
  const Json* value = valueOf(map, key);
  return value && value->is_array() ? &value->get_array() : nullptr;
}

bool has(const Json& map, std::string_view key) {
  const Json* value = valueOf(map, key);
  // A stored null counts as absent, while zero, false and the empty text count as present.
  return value && !value->is_null();
}

Json dateJson(const QDateTime& value) {
  if (!value.isValid()) return nullptr;
  return jsonString(toIso8601String(value));
}

Json dateJson(const std::optional<QDateTime>& value) {
  // An optional holding an invalid date also ends as null, through the overload above.
  return value ? dateJson(*value) : Json(nullptr);
}

Json textJson(const QString& value) {
  return jsonString(value);
}

Json textJson(const std::optional<QString>& value) {
  return value ? jsonString(*value) : Json(nullptr);
}

Json intJson(const std::optional<qint64>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json doubleJson(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace zunaro::settings_record
