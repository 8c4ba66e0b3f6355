#pragma once

#include <QByteArray>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace zunaro {

// Decoded JSON keeps key order and tells 5 (int64) from 5.0 (double), as the
// records' rules need.
using Json = boost::json::value;
using JsonObject = boost::json::object;
using JsonArray = boost::json::array;

// Parses JSON text; nothing when the text is not JSON (error says why).
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);
std::optional<Json> parseJson(const QByteArray& bytes, std::string* error = nullptr);
// Where text that does not parse goes wrong: the count of characters read
// before the error (the text's length when it ends too early).
std::size_t jsonErrorOffset(std::string_view text);

// Parses a server reply. A big one (a list of records, read and dropped)
// gets its whole tree in one growing block of memory, given back at once
// when the last value using it dies: several times faster to build and to
// free than node by node. A Json copy-constructed from part of that tree
// shares the block and keeps it alive, and edits to it take new memory from
// the block; what is kept and edited at length is assigned into a fresh Json.
std::optional<Json> parseReplyJson(std::string_view text, std::string* error = nullptr);
std::optional<Json> parseReplyJson(const QByteArray& bytes, std::string* error = nullptr);

// Writes JSON for request bodies, logs and stored forms. Doubles come out in
// the shortest decimal that reads back to the same value, whole doubles with
// ".0" (5.0 stays 5.0), non-finite doubles as null.
std::string writeJson(const Json& value);
QByteArray writeJsonBytes(const Json& value);
QString writeJsonString(const Json& value);

// Appends the shortest decimal that reads back to d, with ".0" on whole
// values (5.0 gives "5.0"); "inf", "-inf" or "nan" when d is not finite.
void appendDoubleText(std::string& out, double d);

// A JSON string value from Qt text.
Json jsonString(const QString& text);

}  // namespace zunaro
