#include "utils/logging/secret_redaction.h"

#include <QUrl>
#include <QUrlQuery>

#include <array>

namespace zunaro {
namespace {

constexpr std::array<const char*, 10> kSecretWords = {
    "password", "senha",  "token",     "refresh", "secret",
    "api_key",  "apikey", "chave_api", "wallet",  "authorization"};

Json redactedJson() {
  return Json(kRedactedValue);
}

bool isSecretJsonKey(boost::json::string_view key) {
  return zunaro::isSecretKey(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
}

bool looksLikeForm(const QByteArray& body) {
  // A form body is key=value pairs without spaces or line breaks.
  if (!body.contains('=')) return false;
  for (char c : body) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '{' || c == '[') return false;
  }
  return true;
}

}  // namespace

bool isSecretKey(QStringView key) {
  for (const char* word : kSecretWords) {
    if (key.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
  }
  return false;
}

Json redactSecrets(const Json& value) {
  if (value.is_object()) {
    JsonObject out;
    out.reserve(value.get_object().size());
    for (const auto& entry : value.get_object()) {
      out.emplace(entry.key(),
                  isSecretJsonKey(entry.key()) ? redactedJson() : redactSecrets(entry.value()));
    }
    return out;
  }
  if (value.is_array()) {
    JsonArray out;
    out.reserve(value.get_array().size());
    for (const auto& item : value.get_array()) out.push_back(redactSecrets(item));
    return out;
  }
  return value;
}

QUrlQuery redactQuery(const QUrlQuery& query) {
  QUrlQuery out;
  for (const auto& item : query.queryItems(QUrl::FullyEncoded)) {
    const QString key = QUrl::fromPercentEncoding(item.first.toUtf8());
    out.addQueryItem(item.first,
                     isSecretKey(key) ? QString::fromLatin1(kRedactedValue) : item.second);
  }
  return out;
}

QUrl redactUrl(const QUrl& url) {
  QUrl out = url;
  out.setPassword(QString());
  if (url.hasQuery()) out.setQuery(redactQuery(QUrlQuery(url)));
  return out;
}

QString redactBodyText(const QByteArray& body) {
  if (auto json = parseJson(body)) return writeJsonString(redactSecrets(*json));
  if (looksLikeForm(body)) {
    return redactQuery(QUrlQuery(QString::fromUtf8(body))).toString(QUrl::FullyEncoded);
  }
  return QString::fromUtf8(body);
}

}  // namespace zunaro
