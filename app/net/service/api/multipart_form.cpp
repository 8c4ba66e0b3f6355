/*
 * Flattens a JSON map into multipart form fields, using bracketed keys for lists and multipartText
 * for each value.
 */
#include "service/api/multipart_form.h"

#include <string>

namespace zunaro {

// Booleans become "1" or "0" and null becomes empty text; a list or map met here is written as
// JSON text.
QString multipartText(const Json& value) {
  switch (value.kind()) {
    case boost::json::kind::null:
      return {};
    case boost::json::kind::bool_:
      return value.get_bool() ? QStringLiteral("1") : QStringLiteral("0");
    case boost::json::kind::int64:
      return QString::number(value.get_int64());
    case boost::json::kind::uint64:
      return QString::number(value.get_uint64());
    case boost::json::kind::double_: {
      std::string text;
      appendDoubleText(text, value.get_double());
      return QString::fromStdString(text);
    }
    case boost::json::kind::string: {
      const boost::json::string& text = value.get_string();
      return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case boost::json::kind::array:
    case boost::json::kind::object:
      return writeJsonString(value);
  }
  return {};
}

ApiMultipart multipartFromMap(const JsonObject& map) {
  ApiMultipart form;
  // For example, {"on": true, "items": [{"id": 5}, 7]} gives on=1, items[0][id]=5 and items[1]=7.
  for (const auto& entry : map) {
    const QByteArray key(entry.key().data(), qsizetype(entry.key().size()));
    if (!entry.value().is_array()) {
      form.addField(key, multipartText(entry.value()));
      continue;
    }
    const JsonArray& list = entry.value().get_array();
    // An empty list adds no field at all, so its key is absent from the form.
    for (std::size_t i = 0; i < list.size(); ++i) {
      const QByteArray indexed = key + '[' + QByteArray::number(qulonglong(i)) + ']';
      if (!list[i].is_object()) {
        form.addField(indexed, multipartText(list[i]));
        continue;
      }
      // Brackets go only one level into a list's maps; a list or map inside a member is sent as
      // JSON text.
      for (const auto& member : list[i].get_object()) {
        form.addField(
            indexed + '[' + QByteArray(member.key().data(), qsizetype(member.key().size())) + ']',
            multipartText(member.value()));
      }
    }
  }
  return form;
}

}  // namespace zunaro
