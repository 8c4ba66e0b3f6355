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
// authorization.
bool isSecretKey(QStringView key);

// A copy of the value in which every member whose key names a secret, at any
// depth (inside lists too), holds "***" instead of its value.
Json redactSecrets(const Json& value);

// Query parameters and URLs with the values of secret parameters replaced.
QUrlQuery redactQuery(const QUrlQuery& query);
QUrl redactUrl(const QUrl& url);

// A request or reply body as text for a log: JSON comes back redacted (and
// rewritten compactly), a form-encoded body (a=1&b=2) has its secret
// parameters replaced; any other text is returned unchanged.
QString redactBodyText(const QByteArray& body);

}  // namespace zunaro
