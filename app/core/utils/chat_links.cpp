/*
 * Builds two chat addresses from a country code, a phone and an optional message. Each link starts
 * with an origin taken from the environment or the deployment constant, then appends the
 * digits-only target and the percent-encoded message. The parts are joined as bytes that are
 * already encoded.
 */
#include "utils/chat_links.h"

#include <QByteArray>

#include "zunaro/chat_links.h"

namespace zunaro {
namespace {

QString chatSettingOr(const char* variable, const char* fallback) {
  QString value = qEnvironmentVariable(variable).trimmed();
  // A variable that is unset or holds only blanks gives the fallback; trailing slashes are then
  // cut from either, so the links add exactly one.
  if (value.isEmpty()) value = QString::fromUtf8(fallback);
  while (value.endsWith(QLatin1Char('/'))) value.chop(1);
  return value;
}

QString chatDigitsOf(const QString& text) {
  QString out;
  for (const QChar c : text) {
    // "+1 (555) 010" becomes "1555010"; digits of other scripts are dropped too.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
  }
  return out;
}

}  // namespace

QString ChatLinks::shortOrigin() {
  return chatSettingOr("ZUNARO_CHAT_SHORT_ORIGIN", deployment::kChatShortOrigin);
}

QString ChatLinks::apiOrigin() {
  return chatSettingOr("ZUNARO_CHAT_API_ORIGIN", deployment::kChatApiOrigin);
}

QString ChatLinks::target(const QString& countryCode, const QString& phone) {
  return chatDigitsOf(countryCode) + chatDigitsOf(phone);
}

QByteArray ChatLinks::encodeUriComponent(const QString& text) {
  return QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()"));
}

QUrl ChatLinks::shortLink(const QString& countryCode, const QString& phone,
                          const std::optional<QString>& text) {
  QByteArray address = shortOrigin().toUtf8() + '/' + target(countryCode, phone).toUtf8();
  // A text that is present but empty still adds "?text=".
  if (text) address += "?text=" + encodeUriComponent(*text);
  return QUrl::fromEncoded(address, QUrl::StrictMode);
}

QUrl ChatLinks::apiLink(const QString& countryCode, const QString& phone,
                        const std::optional<QString>& text) {
  QByteArray address = apiOrigin().toUtf8() + "/send?phone=" + target(countryCode, phone).toUtf8();
  if (text) address += "&text=" + encodeUriComponent(*text);
  return QUrl::fromEncoded(address, QUrl::StrictMode);
}

}  // namespace zunaro
