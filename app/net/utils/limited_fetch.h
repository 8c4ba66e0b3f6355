#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>

class QNetworkAccessManager;

namespace zunaro {

// A plain GET of another server (pictures, map tiles, the postal-code
// service): no headers of the REST client, and read as the REST client reads
// (Api::readReply): the time-out of each phase, and a cap on the body so a
// wrong address answering megabytes never fills memory. A body cut short is
// a failure, never a reply.
struct LimitedFetch {
  struct Result {
    int status{};     // 0 when no reply arrived
    QByteArray body;  // the whole body of any HTTP status within the cap
    bool failed{};    // no whole reply: none came, or it was refused on its way
    bool tooLarge{};  // refused at the cap
    bool timedOut{};
    // Empty on success; for a failure the user's text (Api::handleError),
    // for a refusal "status <n>".
    QString error;
    bool ok() const { return error.isEmpty() && status == 200; }
  };

  // Only http and https addresses with a host are fetched (not file:, data:
  // or anything else a server record might carry).
  static bool isWebAddress(const QUrl& url);

  [[nodiscard]] static QCoro::Task<Result> get(QNetworkAccessManager* manager, QUrl url,
                                               qint64 maxBytes, std::chrono::milliseconds timeout,
                                               QList<QPair<QByteArray, QByteArray>> headers = {});
};

}  // namespace zunaro
