/*
 * Reads and writes JSON through Boost.JSON values, with a writer of its own so that doubles keep
 * their type. The public writers all go through writeJson, which builds UTF-8 text by recursion;
 * parsing reports failure by an empty optional instead of an exception.
 */
#include "utils/json.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/string.hpp>

#include <charconv>
#include <cmath>

namespace zunaro {
namespace {

void writeDouble(std::string& out, double d) {
  // JSON has no NaN or infinity, so both become null.
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  char buffer[64];
  // Without a precision, to_chars gives the shortest text that reads back as the same double: 0.1
  // stays "0.1", and 5.0 gives "5", completed below.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  out += text;
  // "5" would read back as an integer: keep it a double.
  if (text.find_first_of(".eEn") == std::string_view::npos) out += ".0";
}

void writeString(std::string& out, std::string_view s) {
  out += boost::json::serialize(boost::json::string_view(s.data(), s.size()));
}

// Appends to one shared string, so nested values need no temporaries of their own. Object members
// keep the order in which the value stores them.
void write(std::string& out, const Json& v) {
  switch (v.kind()) {
    case boost::json::kind::null:
      out += "null";
      break;
    case boost::json::kind::bool_:
      out += v.get_bool() ? "true" : "false";
      break;
    case boost::json::kind::int64:
      out += std::to_string(v.get_int64());
      break;
    case boost::json::kind::uint64:
      out += std::to_string(v.get_uint64());
      break;
    case boost::json::kind::double_:
      writeDouble(out, v.get_double());
      break;
    case boost::json::kind::string: {
      const auto& s = v.get_string();
      writeString(out, std::string_view(s.data(), s.size()));
      break;
    }
    case boost::json::kind::array: {
      out += '[';
      bool first = true;
      for (const auto& item : v.get_array()) {
        if (!first) out += ',';
        first = false;
        write(out, item);
      }
      out += ']';
      break;
    }
    case boost::json::kind::object: {
      out += '{';
      bool first = true;
      for (const auto& entry : v.get_object()) {
        if (!first) out += ',';
        first = false;
        writeString(out, std::string_view(entry.key().data(), entry.key().size()));
        out += ':';
        write(out, entry.value());
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

// On failure the reason goes to error, if given; on success error is left as it was.
std::optional<Json> parseJson(std::string_view text, std::string* error) {
  boost::system::error_code ec;
  Json value = boost::json::parse(boost::json::string_view(text.data(), text.size()), ec);
  if (ec) {
    if (error != nullptr) *error = ec.message();
    return std::nullopt;
  }
  return value;
}

std::optional<Json> parseJson(const QByteArray& bytes, std::string* error) {
  return parseJson(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}

std::string writeJson(const Json& value) {
  std::string out;
  write(out, value);
  return out;
}

QByteArray writeJsonBytes(const Json& value) {
  const std::string text = writeJson(value);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString writeJsonString(const Json& value) {
  return QString::fromStdString(writeJson(value));
}

Json jsonString(const QString& text) {
  // The bytes need a name because the view only points at them; the Json value then makes its own
  // copy.
  const QByteArray utf8 = text.toUtf8();
  return Json(boost::json::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace zunaro
