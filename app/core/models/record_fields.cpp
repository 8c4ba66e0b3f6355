/*
 * Reads single members out of a JSON map and turns single values back into JSON for the record
 * classes. The read helpers go through memberAt or Convert::valueAt, so a caller names a key and a
 * fallback covers a value that does not fit. The write helpers turn an empty optional into JSON
 * null, which record::dropNullAndEmpty can later strip from a request. SkippedElements gathers
 * what a reader passed over and reports it on destruction.
 */
#include "models/record_fields.h"

#include "models/record_problems.h"
#include "utils/convert.h"
#include "utils/server_date.h"

namespace zunaro::record_fields {

namespace {

// The value under `key`, or null when `map` is no map or lacks the key.
const Json* memberAt(const Json& map, std::string_view key) {
  const JsonObject* object = map.if_object();
  if (!object) return nullptr;
  const auto it = object->find(key);
  return it != object->end() ? &it->value() : nullptr;
}

}  // namespace

// The result points into `map`, so it must not outlive it or a change to it.
const Json* mapAt(const Json& map, std::string_view key) {
  const Json* value = memberAt(map, key);
  return value && value->is_object() ? value : nullptr;
}

const Json* listAt(const Json& map, std::string_view key) {
  const Json* value = memberAt(map, key);
  return value && value->is_array() ? value : nullptr;
}

// An absent key and an explicit null give the same answer; 0, false and an empty text count as
// present.
bool has(const Json& map, std::string_view key) {
  const Json* value = memberAt(map, key);
  return value && !value->is_null();
}

qint64 intAt(const Json& map, std::string_view key) {
  return Convert::toIntOrZero(Convert::valueAt(map, key));
}

double amountAt(const Json& map, std::string_view key) {
  return Convert::toDoubleOrZero(Convert::valueAt(map, key));
}

QString textAt(const Json& map, std::string_view key) {
  return Convert::toStringOrEmpty(Convert::valueAt(map, key));
}

qint64 partAmount(const Json& value) {
  // Only zero is replaced: 0 gives 1, while 3 stays 3 and -2 stays -2.
  const qint64 amount = Convert::toIntOrZero(value);
  return amount == 0 ? 1 : amount;
}

QString isoText(const QDateTime& value) {
  return toIso8601String(value.timeSpec() == Qt::UTC ? value : value.toLocalTime());
}

Json dateJson(const QDateTime& value) {
  if (!value.isValid()) return nullptr;
  return jsonString(isoText(value));
}

Json dateJson(const std::optional<QDateTime>& value) {
  // Null comes out both for an empty optional and for one holding an invalid date, which the other
  // overload catches.
  return value ? dateJson(*value) : Json(nullptr);
}

Json textJson(const QString& value) {
  return jsonString(value);
}

Json textJson(const std::optional<QString>& value) {
  return value ? jsonString(*value) : Json(nullptr);
}

Json intJson(const std::optional<qint64>& value) {
  return value ? Json(static_cast<std::int64_t>(*value)) : Json(nullptr);
}

Json doubleJson(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

QString kindOf(const Json& value) {
  switch (value.kind()) {
    case boost::json::kind::null:
      return QStringLiteral("null");
    case boost::json::kind::bool_:
      return QStringLiteral("booleano");
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_:
      return QStringLiteral("número");
    case boost::json::kind::string:
      return QStringLiteral("texto");
    case boost::json::kind::array:
      return QStringLiteral("lista");
    case boost::json::kind::object:
      return QStringLiteral("mapa");
  }
  // The switch has no default, so this is reached only by a kind outside those listed.
  return QStringLiteral("desconhecido");
}

SkippedElements::~SkippedElements() {
  // A destructor is noexcept by default, so an exception leaving it would end the program. The
  // report goes to the scope that is innermost at this moment, so this object must end before the
  // scope meant to collect it.
  try {
    reportSkippedElements(record_, problems_);
  } catch (...) {
    // Reporting never fails the reader.
  }
}

}  // namespace zunaro::record_fields
