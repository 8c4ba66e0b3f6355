/*
 * Answers requests with their own content, with generated rows or with a countdown of redirects.
 * The handlers work from the request alone and share no state; addTestRoutes binds them to their
 * paths. The redirect chain ends in the echo reply, so a client sees the request it finally
 * arrived with.
 */
#include <QJsonArray>
#include <QJsonObject>

#include "standin_server.h"

namespace standin {
namespace {

// Names are lowercased so a lookup doesn't depend on the sender's casing. A repeated header keeps
// its last value, as insert replaces.
QJsonObject headersObject(const StandinRequest& request) {
  QJsonObject headers;
  for (const auto& header : request.headers) {
    headers.insert(QString::fromLatin1(header.first.toLower()), QString::fromUtf8(header.second));
  }
  return headers;
}

StandinReply echo(const StandinRequest& request) {
  QJsonObject query;
  for (const auto& item : request.query.queryItems(QUrl::FullyDecoded)) {
    // A repeated query key also keeps only its last value.
    query.insert(item.first, item.second);
  }
  QJsonObject data{{QStringLiteral("method"), QString::fromLatin1(request.method)},
                   {QStringLiteral("path"), request.path},
                   {QStringLiteral("query"), query},
                   {QStringLiteral("headers"), headersObject(request)},
                   {QStringLiteral("body"), request.json()}};
  return StandinReply::envelope(data);
}

// Rows of a made-up resource, so paging and decoding can be exercised at
// any size.
StandinReply list(const StandinRequest& request) {
  const PageRequest page = PageRequest::fromBody(request.json());
  // A total that is absent or no whole number becomes 100; zero or less gives no rows.
  const int total = request.field(QStringLiteral("total")).toInt(100);
  QJsonArray rows;
  // All rows are built before pagedData gets them. Row 2, for example, is "Item 2", price 12.5,
  // active.
  for (int i = 1; i <= total; ++i) {
    rows.append(
        QJsonObject{{QStringLiteral("id"), i},
                    {QStringLiteral("name"), QStringLiteral("Item %1").arg(i)},
                    {QStringLiteral("price"), 10.5 + i},
                    {QStringLiteral("active"), i % 2 == 0},
                    {QStringLiteral("created_at"), QStringLiteral("2026-12-01T12:00:00Z")}});
  }
  return StandinReply::envelope(pagedData(rows, page));
}

}  // namespace

// Endpoints for the client's own tests and benchmarks, under _test/ so they
// never clash with the API's resources.
void StandinServer::addTestRoutes() {
  for (const QByteArray method : {"GET", "POST", "PUT", "DELETE", "PATCH"}) {
    route(method, QStringLiteral("_test/echo"), echo);
  }
  route("POST", QStringLiteral("_test/list"), list);
  route("GET", QStringLiteral("_test/redirect/{count}"), [](const StandinRequest& request) {
    // A count that is not a number reads as 0 and ends the chain at once.
    const int left = request.args.value(0).toInt();
    if (left <= 0) return echo(request);
    // A count of 2 redirects to 1, then to 0, which echoes. The target needs the /api/v1/ prefix
    // that the route patterns leave out.
    return StandinReply::redirect("/api/v1/_test/redirect/" + QByteArray::number(left - 1));
  });
}

}  // namespace standin
