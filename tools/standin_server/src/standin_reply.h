#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace standin {

// What a route answers. The helpers build the server's reply envelope
// ({code, message, data}) and its paged-list form.
struct StandinReply {
  int status{200};
  QByteArray body;
  QByteArray contentType{"application/json"};
  QList<QPair<QByteArray, QByteArray>> headers;
  int delayMs{0};  // answered this much later (a slow route of its own)

  static StandinReply json(const QJsonValue& value, int status = 200);
  static StandinReply raw(int status, QByteArray body, QByteArray contentType);
  // {"code": code, "message": message, "data": data}; the HTTP status is the
  // code when it is a valid status, else 200 (the body's code decides success).
  static StandinReply envelope(const QJsonValue& data, int code = 200,
                               const QString& message = QStringLiteral("OK"));
  static StandinReply error(int code, const QString& message, const QJsonValue& data = {});
  // A validation failure (422): data = {"message": message, "errors": [...]}.
  static StandinReply validation(const QString& message, const QStringList& errors);
  static StandinReply redirect(const QByteArray& location, int status = 302);
};

// The paging of a list request: page from 1, per_page 45 unless asked.
struct PageRequest {
  int page{1};
  int perPage{45};
  static PageRequest fromBody(const QJsonValue& body);
};

// data = {"data": the page's rows, "pagination": {current_page, last_page,
// per_page, total}} for the rows of the whole list.
QJsonObject pagedData(const QJsonArray& allRows, const PageRequest& page);

}  // namespace standin
