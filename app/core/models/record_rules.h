#pragma once

#include <QDateTime>

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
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

// The record under `key` read into `into` (a record or an optional one) when
// the value there is a map; otherwise `into` keeps what it had.
template <class T>
void readRecordAt(T& into, const Json& map, std::string_view key) {
  if (const Json* found = record_fields::mapAt(map, key)) into = T::fromMap(*found);
}
template <class T>
void readRecordAt(std::optional<T>& into, const Json& map, std::string_view key) {
  if (const Json* found = record_fields::mapAt(map, key)) into = T::fromMap(*found);
}

// Appends to `records` (a std::vector or QList) the records built from the
// map elements of `list`; other elements are skipped, and a value that is no
// list adds none.
template <class List>
void readListInto(List& records, const Json& list) {
  const JsonArray* elements = list.if_array();
  if (!elements) return;
  using T = typename List::value_type;
  const Convert::SharedNow now;
  records.reserve(records.size() + static_cast<decltype(records.size())>(elements->size()));
  for (const Json& element : *elements) {
    if (element.is_object()) records.push_back(T::fromMap(element));
  }
}

// The same into a new std::vector.
template <class T>
std::vector<T> listOf(const Json& list) {
  std::vector<T> result;
  readListInto(result, list);
  return result;
}

// The maps of `records`, in their order.
template <class List>
JsonArray writeList(const List& records) {
  JsonArray list;
  list.reserve(static_cast<std::size_t>(records.size()));
  for (const auto& r : records) list.push_back(r.toMap());
  return list;
}

// The ids (`idOf`) of the chosen records in their order; none without a
// choice. Filters send them in place of the records.
template <class Record, class Id>
std::optional<std::vector<Id>> idsOf(const std::optional<std::vector<Record>>& records,
                                     Id Record::*idOf) {
  if (!records) return std::nullopt;
  std::vector<Id> ids;
  ids.reserve(records->size());
  for (const Record& r : *records) ids.push_back(r.*idOf);
  return ids;
}

// A list of texts or numbers as JSON; null without a list.
template <class T>
Json optionalListJson(const std::optional<std::vector<T>>& values) {
  if (!values) return nullptr;
  JsonArray list;
  list.reserve(values->size());
  for (const T& v : *values) {
    if constexpr (std::is_same_v<T, QString>) {
      list.push_back(jsonString(v));
    } else {
      list.emplace_back(v);
    }
  }
  return list;
}

// Removes every entry whose value is null or the empty text, keeping the
// order of the rest.
void dropNullAndEmpty(JsonObject& map);

}  // namespace zunaro::record
