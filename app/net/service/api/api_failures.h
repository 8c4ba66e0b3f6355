#pragma once

#include <QNetworkReply>
#include <QString>

#include <exception>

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
// every status is a reply. `statusArrived` is true when a status line was
// received, so a connection lost in the middle of a body is a bad response.
// {"message": message}: the body a failure of our own hands back.
Json messageMap(const QString& message);

// A call that threw on our side: the generic text for the user.
ApiResult unexpectedFailure(const std::exception& error);

std::optional<NetworkFailure> networkFailure(QNetworkReply::NetworkError error,
                                             const QString& errorString, bool statusArrived);

}  // namespace zunaro
