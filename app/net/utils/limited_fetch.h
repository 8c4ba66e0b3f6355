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

// A plain GET for pictures: no headers of the REST client, a time-out, and a
// cap on the body so a wrong address answering megabytes never fills memory.
struct LimitedFetch {
  struct Result {
    int status{};     // 0 when no reply arrived
    QByteArray body;  // the body of any HTTP status within the cap
    bool tooLarge{};  // aborted at the cap
    bool timedOut{};
    QString error;  // empty on success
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
