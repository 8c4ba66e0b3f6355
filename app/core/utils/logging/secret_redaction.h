#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "utils/json.h"

class QUrl;
class QUrlQuery;

namespace zunaro {

// What replaces a secret value in anything we log.
inline constexpr const char* kRedactedValue = "***";

// True when a key names a secret: it contains, in any letter case, password,
// senha, token, refresh, secret, api_key, apikey, chave_api, wallet or
// authorization (a hyphen counts as an underscore: "X-Api-Key").
bool isSecretKey(QStringView key);

// Any text with "***" in place of the value after each secret key, JSON-like
// ("key": "value", "key": value, also in single or escaped quotes),
// form-like (key=value up to "&" or the line's end; the key also read
// percent-decoded, as Qt and as a lenient server would) or header-like
// (Key: value up to the line's end), and in place of every bearer token. It
// never needs the text to parse: a reply cut in flight is masked too, and
// when a value's end is unclear, the rest of the text is masked.
QString redactSecretsInText(QStringView text);

// A copy of the value in which every member whose key names a secret, at any
// depth (inside lists too), holds "***" instead of its value; texts (keys
// included) are masked as redactSecretsInText does.
Json redactSecrets(const Json& value);

// Query parameters and URLs with the values of secret parameters replaced.
QUrlQuery redactQuery(const QUrlQuery& query);
QUrl redactUrl(const QUrl& url);

// A request or reply body as text for a log: clean JSON comes back redacted
// (and rewritten compactly), a clean form-encoded body (a=1&b=2) has its
// secret parameters replaced; any other text is masked by
// redactSecretsInText.
QString redactBodyText(const QByteArray& body);

}  // namespace zunaro
