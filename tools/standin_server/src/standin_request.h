#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

namespace standin {

// One part of a multipart/form-data body.
struct StandinFormPart {
  QByteArray name;
  bool isFile{false};
  QString fileName;
  QByteArray contentType;
  QByteArray value;
};

// One request as the stand-in received it. Tests read these to check what the
// client sent.
struct StandinRequest {
  QByteArray method;  // "GET", "POST", ...
  QString path;       // below /api/v1/, without the leading slash ("orders/list")
  QString fullPath;   // as received ("/api/v1/orders/list")
  QUrlQuery query;
  QList<QPair<QByteArray, QByteArray>> headers;  // names as sent
  QByteArray body;
  QStringList args;  // values of the route's {placeholders}, in order

  // The first header of that name (case-insensitive), or nothing.
  bool hasHeader(const QByteArray& name) const;
  QByteArray header(const QByteArray& name) const;
  // The token of "Authorization: Bearer <token>", or empty.
  QString bearerToken() const;
  // The body as JSON; undefined when it is not JSON.
  QJsonValue json() const;
  // A member of the body's JSON object; undefined when absent.
  QJsonValue field(const QString& key) const;
  // The parts of a multipart/form-data body, in order; empty when the body
  // is not one (QHttpServer 6.4 does not parse forms).
  QList<StandinFormPart> formParts() const;
};

}  // namespace standin
