/*
 * Builds the replies, pages and fault descriptions of the server and reads headers and JSON from
 * requests. Success and error replies share one envelope of code, message and data, which json()
 * turns into bytes. For lists, PageRequest::fromBody brings the wanted page into range and
 * pagedData cuts it out of the full array. Faults are plain values: a factory sets the kind, and
 * once, repeat and after return adjusted copies, so calls can be chained.
 */
#include "standin_reply.h"

#include <QJsonDocument>

#include <algorithm>

#include "standin_fault.h"
#include "standin_request.h"

namespace standin {

// Arrays stay arrays; everything else goes through toObject(), so a bare number, text or null is
// sent as {}.
StandinReply StandinReply::json(const QJsonValue& value, int status) {
  StandinReply reply;
  reply.status = status;
  reply.body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                               : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
  return reply;
}

// Sends the bytes as given, with no encoding and no check against the content type.
StandinReply StandinReply::raw(int status, QByteArray body, QByteArray contentType) {
  StandinReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.contentType = std::move(contentType);
  return reply;
}

StandinReply StandinReply::envelope(const QJsonValue& data, int code, const QString& message) {
  QJsonObject body{{QStringLiteral("code"), code},
                   {QStringLiteral("message"), message},
                   {QStringLiteral("data"), data}};
  // A code that is no HTTP status stays in the body but travels with 200: 422 gives status 422,
  // while 1001 gives status 200 with `code` 1001.
  return json(body, code >= 100 && code <= 599 ? code : 200);
}

StandinReply StandinReply::error(int code, const QString& message, const QJsonValue& data) {
  return envelope(data, code, message);
}

// The message goes out twice, in the envelope and inside `data` beside the list, so clients find
// the errors at `data.errors`.
StandinReply StandinReply::validation(const QString& message, const QStringList& errors) {
  QJsonObject data{{QStringLiteral("message"), message},
                   {QStringLiteral("errors"), QJsonArray::fromStringList(errors)}};
  return envelope(data, 422, message);
}

StandinReply StandinReply::redirect(const QByteArray& location, int status) {
  StandinReply reply = raw(status, {}, "text/plain");
  reply.headers.append({"Location", location});
  return reply;
}

// Missing, textual or fractional values fall back to page 1 and 45 rows; 0 and negative numbers
// are raised to 1. A body that is no object gives the defaults.
PageRequest PageRequest::fromBody(const QJsonValue& body) {
  PageRequest request;
  const QJsonObject object = body.toObject();
  const int page = object.value(QStringLiteral("page")).toInt(1);
  const int perPage = object.value(QStringLiteral("per_page")).toInt(45);
  request.page = std::max(1, page);
  request.perPage = std::max(1, perPage);
  return request;
}

// Needs page and perPage of at least 1, as fromBody ensures; a perPage of 0 would divide by zero.
QJsonObject pagedData(const QJsonArray& allRows, const PageRequest& page) {
  const qsizetype total = allRows.size();
  // Rounds up: 91 rows at 45 give (91 + 44) / 45 = 3 pages, 90 rows give 2. An empty list still
  // has one page.
  const qsizetype lastPage = std::max<qsizetype>(1, (total + page.perPage - 1) / page.perPage);
  QJsonArray rows;
  // Widened before multiplying, so a large page number does not overflow int. Page 3 of 91 rows
  // starts at index 90 and holds one row; a page past the end has no rows but keeps its number.
  const qsizetype first = qsizetype(page.page - 1) * page.perPage;
  for (qsizetype i = first; i < total && i < first + page.perPage; ++i) rows.append(allRows.at(i));
  QJsonObject pagination{{QStringLiteral("current_page"), page.page},
                         {QStringLiteral("last_page"), qint64(lastPage)},
                         {QStringLiteral("per_page"), page.perPage},
                         {QStringLiteral("total"), qint64(total)}};
  return {{QStringLiteral("data"), rows}, {QStringLiteral("pagination"), pagination}};
}

bool StandinRequest::hasHeader(const QByteArray& name) const {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& header) {
    return header.first.compare(name, Qt::CaseInsensitive) == 0;
  });
}

// The first match wins, ignoring case. A missing header and an empty one look alike here;
// hasHeader tells them apart.
QByteArray StandinRequest::header(const QByteArray& name) const {
  for (const auto& header : headers) {
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) return header.second;
  }
  return {};
}

QString StandinRequest::bearerToken() const {
  const QByteArray value = header("Authorization");
  // The scheme is matched with its exact case and one blank, seven characters in all, which mid(7)
  // cuts off. Any other scheme gives an empty token.
  if (!value.startsWith("Bearer ")) return {};
  return QString::fromUtf8(value.mid(7));
}

// Parses the body anew on each call. Undefined marks unreadable JSON, which lets callers tell it
// from an empty object; isObject() is false for it and for arrays.
QJsonValue StandinRequest::json() const {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) return QJsonValue(QJsonValue::Undefined);
  if (document.isArray()) return document.array();
  return document.object();
}

// Undefined for a missing key and for a body that is no object, so the defaults of toInt() and the
// like apply.
QJsonValue StandinRequest::field(const QString& key) const {
  return json().toObject().value(key);
}

StandinFault StandinFault::error(int status, const QJsonValue& body) {
  StandinFault fault;
  fault.kind = Kind::Error;
  fault.status = status;
  // Takes just the encoded bytes from the reply; the status is the fault's own. A bare value
  // becomes {} as in json().
  fault.body = StandinReply::json(body).body;
  return fault;
}

// Takes the bytes unchanged, so a fault can also carry a body that is not JSON.
StandinFault StandinFault::error(int status, QByteArray body, QByteArray contentType) {
  StandinFault fault;
  fault.kind = Kind::Error;
  fault.status = status;
  fault.body = std::move(body);
  fault.contentType = std::move(contentType);
  return fault;
}

StandinFault StandinFault::hang() {
  StandinFault fault;
  fault.kind = Kind::Hang;
  return fault;
}

StandinFault StandinFault::delay(int ms) {
  StandinFault fault;
  fault.kind = Kind::Delay;
  fault.delayMs = ms;
  return fault;
}

StandinFault StandinFault::drop() {
  StandinFault fault;
  fault.kind = Kind::Drop;
  return fault;
}

StandinFault StandinFault::applyThenDrop() {
  StandinFault fault;
  fault.kind = Kind::ApplyDrop;
  return fault;
}

StandinFault StandinFault::truncate() {
  StandinFault fault;
  fault.kind = Kind::Truncate;
  return fault;
}

StandinFault StandinFault::once() const {
  return repeat(1);
}

// Leaves the original as it was, so the result has to be used.
StandinFault StandinFault::repeat(int count) const {
  StandinFault copy = *this;
  copy.times = count;
  return copy;
}

// Sets `passing` without touching `times`, so after(2).once() and once().after(2) give the same
// fault.
StandinFault StandinFault::after(int count) const {
  StandinFault copy = *this;
  copy.passing = count;
  return copy;
}

}  // namespace standin
