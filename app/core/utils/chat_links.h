#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace zunaro {

// The chat links to a client: the click-to-chat link, whose path is the
// country code's digits followed by the phone's, and the send address
// tried when that one cannot be opened. A message goes in `text`, encoded
// as a URI component. The hosts are deployment settings; the environment
// (ZUNARO_CHAT_SHORT_ORIGIN, ZUNARO_CHAT_API_ORIGIN) wins.
class ChatLinks {
 public:
  static QString shortOrigin();
  static QString apiOrigin();

  // The digits of the country code followed by the digits of the phone.
  static QString target(const QString& countryCode, const QString& phone);
  // <short origin>/<target>[?text=<message>]
  static QUrl shortLink(const QString& countryCode, const QString& phone,
                        const std::optional<QString>& text = std::nullopt);
  // <api origin>/send?phone=<target>[&text=<message>]
  static QUrl apiLink(const QString& countryCode, const QString& phone,
                      const std::optional<QString>& text = std::nullopt);
  // UTF-8, with letters, digits and - _ . ! ~ * ' ( ) kept and every other
  // byte percent-encoded (a blank is %20).
  static QByteArray encodeUriComponent(const QString& text);
};

}  // namespace zunaro
