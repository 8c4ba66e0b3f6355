#pragma once

#include <QNetworkReply>
#include <QString>

#include <exception>
#include <optional>

#include "service/api/api_types.h"

namespace zunaro {

// The transport failure behind a QNetworkReply error that is not an answer of
// the server: its kind, and the text the unknown kind is judged by.
struct NetworkFailure {
  ApiFailureKind kind;
  QString text;
};

// One table maps every QNetworkReply::NetworkError onto the failure kinds.
// Errors that only restate an HTTP status (404, 500 ...) are no failure:
// every status is a reply. `status` is the status line's code, 0 when none
// came: a connection lost in the middle of a body is a bad response, and so
// is any error on a 2xx reply (a body cut short, or compressed and not
// decodable: Qt reports it as a content error under the 200 it received).
// {"message": message}: the body a failure of our own hands back.
Json messageMap(const QString& message);

// The failure's own text of a reply refused for its bytes or for its JSON
// values, for the log.
QString tooLargeText(qint64 limit);
QString tooManyValuesText(qint64 limit);

// Files (exports, downloads) are asked for as they are, with no compression:
// Qt hands back a compressed body it stopped inflating as a clean reply.
void askUncompressed(QNetworkRequest& request);
// The reply's Content-Encoding, lower case; empty for none or "identity".
// On a file asked for as it is, Qt leaves such a body compressed: it is not
// the file. On other replies Qt inflates it, silently stopping where the
// compressed stream was cut.
QByteArray contentEncodingOf(const QNetworkReply* reply);
// The Content-Length of the reply's last response; none when it gave none.
// After a redirect Qt keeps every response's value ("0, 409").
std::optional<qint64> announcedLengthOf(const QNetworkReply* reply);

// A call that threw on our side: the generic text for the user.
ApiResult unexpectedFailure(const std::exception& error);

std::optional<NetworkFailure> networkFailure(QNetworkReply::NetworkError error,
                                             const QString& errorString, int status);

}  // namespace zunaro
