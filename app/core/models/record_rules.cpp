/*
 * Keeps the rule that an event date is stored only when it lies clearly apart from the creation
 * date. writeDates stores null for a close event date and readDates turns that null back into the
 * creation date, so the two must change together. dropNullAndEmpty is the last step of request
 * filters that leave out what was not chosen.
 */
#include "models/record_rules.h"

#include <cstdlib>

#include "models/event_dates.h"

namespace zunaro {

EventDates EventDates::stampedNow() {
  // One clock reading serves the three dates, so a new record is not retroactive.
  const QDateTime now = QDateTime::currentDateTime();
  return EventDates{now, now, now, std::nullopt};
}

bool EventDates::isRetroactive() const {
  return record::isRetroactive(eventDate, createdAt);
}

void EventDates::readDates(MapFields& at) {
  // Must come before the event date, which falls back to this value.
  createdAt = Convert::toDateTimeOrNow(at("created_at"));
  eventDate = Convert::toDateTimeOrNull(at("event_date")).value_or(createdAt);
  updatedAt = Convert::toDateTimeOrNow(at("updated_at"));
  deletedAt = Convert::toDateTimeOrNull(at("deleted_at"));
}

void EventDates::writeDates(JsonObject& map) const {
  map["created_at"] = record_fields::dateJson(createdAt);
  map["event_date"] = record::eventDateJson(eventDate, createdAt);
  map["updated_at"] = record_fields::dateJson(updatedAt);
  map["deleted_at"] = record_fields::dateJson(deletedAt);
}

}  // namespace zunaro

namespace zunaro::record {

bool isRetroactive(const QDateTime& eventDate, const QDateTime& createdAt) {
  const qint64 ms = std::llabs(eventDate.toMSecsSinceEpoch() - createdAt.toMSecsSinceEpoch());
  // Integer division drops the partial second: 60,999 ms gives 60 and is not retroactive, 61,000
  // ms gives 61 and is.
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
    // False, 0 and empty lists or maps are kept.
    if (v.is_null() || (v.is_string() && v.get_string().empty())) continue;
    kept.emplace(entry.key(), std::move(entry.value()));
  }
  map = std::move(kept);
}

}  // namespace zunaro::record
