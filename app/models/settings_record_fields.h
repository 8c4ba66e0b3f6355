#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

#include "utils/json.h"

// Small pieces of the JSON mapping shared by the company, configuration,
// user, printer and coupon records.
namespace zunaro::settings_record {

// The value under `key` when it is a map (or list), else null.
const JsonObject* mapAt(const Json& map, std::string_view key);
const JsonArray* listAt(const Json& map, std::string_view key);
// Whether `key` is present with a non-null value.
bool has(const Json& map, std::string_view key);

// Dates as ISO-8601 text (toIso8601String); an invalid one as null.
Json dateJson(const QDateTime& value);
Json dateJson(const std::optional<QDateTime>& value);
Json textJson(const QString& value);
Json textJson(const std::optional<QString>& value);
Json intJson(const std::optional<qint64>& value);
Json doubleJson(const std::optional<double>& value);

}  // namespace zunaro::settings_record
