#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <QTime>

#include <optional>
#include <string_view>

namespace zunaro {

// Parses the server's ISO-8601 date-time grammar: a year of four to six
// digits with an optional sign, month and day with optional "-", then
// optionally after " " or "T" the hour, optional minutes and seconds (with
// optional ":"), an optional fraction after "." or "," and, after a time, an
// optional zone ("Z", "z" or ±hh[[:]mm], optionally after one space). Fields
// out of range roll over into the next unit. With a zone the result is that
// instant in UTC; without one it is a local wall-clock time. Milliseconds are
// kept, finer digits dropped. Nothing when the text does not match the
// grammar or the instant is out of range.
std::optional<QDateTime> parseServerDateTime(QStringView text);
// The same on UTF-8 text, as JSON strings hold it.
std::optional<QDateTime> parseServerDateTime(std::string_view utf8);

// A local date-time from wall-clock fields that may be out of range (the 30th
// of February is the 1st of March; hour 24 is midnight of the next day). A
// time that a daylight-saving change skips moves forward by the skipped span.
// Nothing when the result is out of range or a field is beyond ±10^12.
std::optional<QDateTime> localDateTimeRolledOver(qint64 year, qint64 month, qint64 day,
                                                 qint64 hour = 0, qint64 minute = 0,
                                                 qint64 second = 0, qint64 millisecond = 0);

// The ISO-8601 text records write: "yyyy-MM-ddTHH:mm:ss.zzz", with a final
// "Z" for a UTC value and none for a local one (years beyond four digits get
// a sign and six digits).
QString toIso8601String(const QDateTime& value);

// The default text of a value: "yyyy-MM-dd HH:mm:ss.zzz", with a final "Z"
// for a UTC value.
QString defaultDateTimeText(const QDateTime& value);

}  // namespace zunaro
