#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

// Small pieces of the JSON mapping shared by the catalog, order-line,
// payment and client records.
namespace zunaro::record_fields {

// The value under `key` when it is a map (or a list), else null.
const Json* mapAt(const Json& map, std::string_view key);
const Json* listAt(const Json& map, std::string_view key);
// Whether `key` is present with a non-null value.
bool has(const Json& map, std::string_view key);

// The number under `key`: toIntOrZero and toDoubleOrZero of its value.
qint64 intAt(const Json& map, std::string_view key);
double amountAt(const Json& map, std::string_view key);
// The text under `key`: toStringOrEmpty of its value.
QString textAt(const Json& map, std::string_view key);

// How many of a part an order line holds; 0 or none reads as one.
qint64 partAmount(const Json& value);

// ISO-8601 text with milliseconds: a UTC value ends in "Z", a local one
// carries no zone.
QString isoText(const QDateTime& value);
Json dateJson(const QDateTime& value);
Json dateJson(const std::optional<QDateTime>& value);
Json textJson(const QString& value);
Json textJson(const std::optional<QString>& value);
Json intJson(const std::optional<qint64>& value);
Json doubleJson(const std::optional<double>& value);

// What a reader skipped in one record, reported (see record_problems.h) as one
// problem when the outermost reader finishes.
class SkippedElements {
 public:
  explicit SkippedElements(QString record) : record_(std::move(record)) {}
  SkippedElements(const SkippedElements&) = delete;
  SkippedElements& operator=(const SkippedElements&) = delete;
  ~SkippedElements();

  void add(const QString& what) { problems_ << what; }
  bool isEmpty() const { return problems_.isEmpty(); }

 private:
  QString record_;
  QStringList problems_;
};

// Kind of a JSON value, for diagnostics ("text", "number", …).
QString kindOf(const Json& value);

}  // namespace zunaro::record_fields
