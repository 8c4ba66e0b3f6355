/*
 * Reads pieces out of JSON maps and writes optional values back, with null standing for an absent
 * value both ways. The readers return pointers into the map they were given, so that map must
 * outlive them and stay unchanged meanwhile. An event date is written only when it lies far enough
 * from the creation date, so a null there means the two count as the same moment.
 */
#include "models/record_fields.h"

#include <cstdlib>

#include "utils/server_date.h"

namespace zunaro::record {

const Json* mapAt(const Json& map, std::string_view key) {
  if (!map.is_object()) return nullptr;
  const Json* value =
      map.get_object().if_contains(boost::json::string_view(key.data(), key.size()));
  // A missing key and a value of another kind both end as a null pointer, so callers need a single
  // test.
  return value && value->is_object() ? value : nullptr;
}

const JsonArray* listAt(const Json& map, std::string_view key) {
  if (!map.is_object()) return nullptr;
  const Json* value =
      map.get_object().if_contains(boost::json::string_view(key.data(), key.size()));
  return value && value->is_array() ? &value->get_array() : nullptr;
}

bool has(const Json& map, std::string_view key) {
  if (!map.is_object()) return false;
  const Json* value =
      map.get_object().if_contains(boost::json::string_view(key.data(), key.size()));
  // Zero, false and the empty text count as present; only a JSON null or a missing key does not.
  return value && !value->is_null();
}

Json dateJson(const QDateTime& value) {
  if (!value.isValid()) return nullptr;
  return jsonString(toIso8601String(value));
}

Json dateJson(const std::optional<QDateTime>& value) {
  // An optional that holds an invalid date still becomes null, through the overload above.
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

bool isRetroactive(const QDateTime& eventDate, const QDateTime& createdAt) {
  const qint64 ms = std::llabs(eventDate.toMSecsSinceEpoch() - createdAt.toMSecsSinceEpoch());
  // The division drops the milliseconds before comparing: a gap of 60,999 ms gives 60 and is not
  // retroactive, one of 61,000 ms gives 61 and is.
  return ms / 1000 > 60;
}

Json eventDateJson(const QDateTime& eventDate, const QDateTime& createdAt) {
  if (!isRetroactive(eventDate, createdAt)) return nullptr;
  return dateJson(eventDate.toUTC());
}

void dropNullAndEmpty(JsonObject& map) {
  // Rebuilt rather than erased in place: erasing moves the last entry into
  // the gap, and the key order of request bodies must hold.
  JsonObject kept;
  kept.reserve(map.size());
  for (auto& entry : map) {
    const Json& v = entry.value();
    // Zero, false and empty lists or maps are kept.
    if (v.is_null() || (v.is_string() && v.get_string().empty())) continue;
    // The value is moved out, so `map` holds emptied entries until it is replaced below.
    kept.emplace(entry.key(), std::move(entry.value()));
  }
  map = std::move(kept);
}

}  // namespace zunaro::record
