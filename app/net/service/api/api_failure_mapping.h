#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "service/api/api_types.h"
#include "utils/json.h"

class QNetworkReply;

namespace zunaro {

// How the REST client tells a failed call: the result a failure stands for,
// the body each failure kind hands back with the user's Portuguese text, and
// the failure's own text of a time-out. Shared by the calls (Api) and the
// downloads (FileDownloader).
namespace api_failure {

// The reply map for a transport failure of the given kind. `failureMessage`
// is the failure's own text (read for the unknown kind); `replyBody` the
// decoded body of a reply the failure carries (bad response).
Json bodyFor(ApiFailureKind kind, const QString& failureMessage = {},
             const std::optional<Json>& replyBody = std::nullopt);
// The reply map for a failure that is not a transport failure.
Json otherBodyFor(bool hasReply, const std::optional<Json>& replyBody);

// A transport failure of `kind` with its own text, its body for the user
// and what came of a reply (status line, start of the body).
ApiResult failed(ApiFailureKind kind, QString text, int status = 0, QByteArray reason = {},
                 QByteArray raw = {});
// A reply refused for passing its limit (`text`: which, for the log).
ApiResult refusedReply(QNetworkReply* reply, const QString& text);
// The transport failure a finished reply stands for, if any: our own abort
// for `abortedFor` (a time-out or a cancel), else Qt's error through the
// one table of networkFailure, else a success that brought other than the
// `received` bytes its Content-Length announced (uncompressed): cut short,
// though Qt now and then ends such a body as whole. `raw` (what came of the
// body) moves into it.
std::optional<ApiResult> failureOf(QNetworkReply* reply, std::optional<ApiFailureKind> abortedFor,
                                   qint64 received, const ApiTimeouts& timeouts, QByteArray& raw);
// The failure's own text of a time-out or a cancel; empty for other kinds.
QString timeoutText(ApiFailureKind kind, const ApiTimeouts& timeouts);

}  // namespace api_failure
}  // namespace zunaro
