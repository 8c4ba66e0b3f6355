#include "models/record_rules.h"

#include <cstdlib>

namespace zunaro::record {

bool isRetroactive(const QDateTime& eventDate, const QDateTime& createdAt) {
  const qint64 ms = std::llabs(eventDate.toMSecsSinceEpoch() - createdAt.toMSecsSinceEpoch());
  return ms / 1000 > 60;
}

Json eventDateJson(const QDateTime& eventDate, const QDateTime& createdAt) {
  if (!isRetroactive(eventDate, createdAt)) return nullptr;
  return record_fields::dateJson(eventDate.toUTC());
}

void dropNullAndEmpty(JsonObject& map) {
  // Rebuilt rather than erased in place: erasing moves the last entry into
  // the gap, and the key order of request bodies must hold.
  JsonObject kept;
  kept.reserve(map.size());
  for (auto& entry : map) {
    const Json& v = entry.value();
    if (v.is_null() || (v.is_string() && v.get_string().empty())) continue;
    kept.emplace(entry.key(), std::move(entry.value()));
  }
  map = std::move(kept);
}

}  // namespace zunaro::record
