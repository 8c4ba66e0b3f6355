#pragma once

#include <QDateTime>

#include <optional>

#include "utils/json.h"

namespace zunaro {

class MapFields;

// The dates of a record that may be entered after the fact (an order, its
// lines, its payments): made, counted, last changed, deleted. The event date
// is the creation time unless the record was entered afterwards. Defined with
// the other order-record rules in record_rules.cpp.
struct EventDates {
  QDateTime createdAt;
  QDateTime eventDate;
  QDateTime updatedAt;
  std::optional<QDateTime> deletedAt;

  // Made, counted and changed at one reading of the clock.
  static EventDates stampedNow();

  // The event date lies more than 60 whole seconds from the creation.
  bool isRetroactive() const;

 protected:
  // "created_at" and "updated_at" (now when missing), "event_date" (the
  // creation time when missing) and "deleted_at".
  void readDates(MapFields& at);
  // The same four keys in that order; "event_date" is null unless the
  // record is retroactive.
  void writeDates(JsonObject& map) const;
};

}  // namespace zunaro
