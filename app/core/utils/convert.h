#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <string_view>

#include "utils/clock.h"
#include "utils/json.h"

namespace zunaro {

// Tolerant readers through which every record reads every key: a missing
// key, a null, a number sent as text or text sent as a number never throws,
// it gives the wanted type or the reader's fall-back.
class Convert {
 public:
  // The member of a map, or null when the value is no map or lacks the key.
  static const Json& valueAt(const Json& map, std::string_view key);

  // Null with a default gives the default; otherwise true only for 1, 1.0,
  // true, "true" and "1".
  static bool toBool(const Json& value, std::optional<bool> defaultValue = std::nullopt);

  // The value's text form read as an integer (decimal or 0x hexadecimal,
  // white space around allowed); null (or 0) otherwise, including 5.0.
  static std::optional<qint64> toIntOrNull(const Json& value);
  static qint64 toIntOrZero(const Json& value);

  // The value's text form read as a floating-point number with a decimal
  // point; null (or 0.0) otherwise, including "12,50" and booleans.
  static std::optional<double> toDoubleOrNull(const Json& value);
  static double toDoubleOrZero(const Json& value);

  // The value's text form; null (or the default, or "") for null.
  static std::optional<QString> toStringOrNull(const Json& value);
  static QString toStringOrEmpty(const Json& value,
                                 const std::optional<QString>& defaultValue = std::nullopt);

  // A non-empty text in the server's date grammar, as UTC; null otherwise.
  static std::optional<QDateTime> toDateTimeOrNull(const Json& value);
  // As toDateTimeOrNull, with the current local time in place of null.
  static QDateTime toDateTimeOrNow(const Json& value, const Clock& clock = {});

  // The text form of a value: text unchanged, integers in digits, doubles in
  // their shortest form that always shows a point or an exponent (5.0 stays
  // "5.0"), booleans "true"/"false", lists and maps as JSON, null "null".
  static QString textForm(const Json& value);

  // The integer and floating-point grammars of the readers, on text.
  static std::optional<qint64> parseInt(QStringView text);
  static std::optional<double> parseDouble(QStringView text);

  // While one lives, records read without a date all get the same "now",
  // read from the clock once: reading the local time costs a system call
  // on Linux, and a reply of many records is read in one go. Scopes nest;
  // the outermost one decides.
  class SharedNow {
   public:
    SharedNow();
    SharedNow(const SharedNow&) = delete;
    SharedNow& operator=(const SharedNow&) = delete;
    ~SharedNow();

   private:
    std::optional<QDateTime> now_;
    bool outermost_{};
  };
};

// The members of one map by key, as Convert::valueAt gives them. Readers ask
// for the keys in about the order replies list them, so each key is first
// looked for just after the one found last, which spares hashing the key
// and scanning small maps.
class MapFields {
 public:
  explicit MapFields(const Json& map) : object_(map.if_object()) {}

  const Json& operator()(std::string_view key);

 private:
  // The key when it is not the next one.
  const Json& search(std::string_view key);

  const JsonObject* object_;
  std::size_t next_{};
};

}  // namespace zunaro
