#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

#include "utils/json.h"

namespace zunaro::record {

// Small shared pieces of the records' JSON mapping.

// The value under `key` when it is a map, otherwise null.
const Json* mapAt(const Json& map, std::string_view key);
// The list under `key`, or null when the value there is no list.
const JsonArray* listAt(const Json& map, std::string_view key);
// Whether `key` is present with a non-null value.
bool has(const Json& map, std::string_view key);

// ISO-8601 text of a date-time (toIso8601String), null for null.
Json dateJson(const QDateTime& value);
Json dateJson(const std::optional<QDateTime>& value);

Json textJson(const QString& value);
Json textJson(const std::optional<QString>& value);
Json intJson(const std::optional<qint64>& value);
Json doubleJson(const std::optional<double>& value);

// An event date more than 60 whole seconds away from the creation date
// (either way) makes a record retroactive.
bool isRetroactive(const QDateTime& eventDate, const QDateTime& createdAt);
// The stored form of an event date: its UTC text when retroactive, else null.
Json eventDateJson(const QDateTime& eventDate, const QDateTime& createdAt);

// Removes every entry whose value is null or the empty text.
void dropNullAndEmpty(JsonObject& map);

}  // namespace zunaro::record
