#pragma once

#include <QDateTime>

#include <string_view>
#include <vector>

#include "models/record_fields.h"
#include "utils/convert.h"
#include "utils/json.h"

// Rules shared by the order records and the request filters.
namespace zunaro::record {

// An event date more than 60 whole seconds away from the creation date
// (either way) makes a record retroactive.
bool isRetroactive(const QDateTime& eventDate, const QDateTime& createdAt);
// The stored form of an event date: its UTC ISO-8601 text when retroactive,
// else null.
Json eventDateJson(const QDateTime& eventDate, const QDateTime& createdAt);

// The list under `key`, or null when the value there is no list.
inline const JsonArray* arrayAt(const Json& map, std::string_view key) {
  const Json* list = record_fields::listAt(map, key);
  return list ? &list->get_array() : nullptr;
}

// The records built from the map elements of `list`; other elements are
// skipped, and a value that is no list gives none.
template <class T>
std::vector<T> listOf(const Json& list) {
  std::vector<T> result;
  if (const JsonArray* elements = list.if_array()) {
    const Convert::SharedNow now;
    result.reserve(elements->size());
    for (const Json& element : *elements) {
      if (element.is_object()) result.push_back(T::fromMap(element));
    }
  }
  return result;
}

// The same for the list under `key`.
template <class T>
std::vector<T> readList(const Json& map, std::string_view key) {
  return listOf<T>(Convert::valueAt(map, key));
}

template <class T>
JsonArray writeList(const std::vector<T>& records) {
  JsonArray list;
  list.reserve(records.size());
  for (const T& r : records) list.push_back(r.toMap());
  return list;
}

// Removes every entry whose value is null or the empty text, keeping the
// order of the rest.
void dropNullAndEmpty(JsonObject& map);

}  // namespace zunaro::record
