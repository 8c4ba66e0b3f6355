#include "utils/limited_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoroNetworkReply>

#include <memory>

namespace zunaro {

bool LimitedFetch::isWebAddress(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QCoro::Task<LimitedFetch::Result> LimitedFetch::get(QNetworkAccessManager* manager, QUrl url,
                                                    qint64 maxBytes,
                                                    std::chrono::milliseconds timeout,
                                                    QList<QPair<QByteArray, QByteArray>> headers) {
  Result result;
  if (!isWebAddress(url)) {
    result.error = QStringLiteral("endereço de imagem inválido");
    co_return result;
  }
  if (!manager) {
    result.error = QStringLiteral("sem cliente HTTP");
    co_return result;
  }
  QNetworkRequest request(url);
  request.setTransferTimeout(static_cast<int>(timeout.count()));
  // Redirects may move to https, never from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  for (const auto& header : headers) request.setRawHeader(header.first, header.second);

  QNetworkReply* reply = manager->get(request);
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(
      reply, [](QNetworkReply* r) { r->deleteLater(); });
  // Why we aborted, so a cut-off body is not mistaken for a time-out.
  auto tooLarge = std::make_shared<bool>(false);
  auto check = [reply, maxBytes, tooLarge](qint64 received, qint64 total) {
    if (*tooLarge) return;
    if (received > maxBytes || total > maxBytes) {
      *tooLarge = true;
      reply->abort();
    }
  };
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, check);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, check] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid()) check(0, length.toLongLong());
  });

  co_await reply;

  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (*tooLarge) {
    result.error = QStringLiteral("imagem maior que %1 bytes").arg(maxBytes);
    result.tooLarge = true;
    co_return result;
  }
  if (reply->error() == QNetworkReply::OperationCanceledError) {
    // setTransferTimeout aborts with this code; nobody else cancels here.
    result.error = QStringLiteral("tempo esgotado");
    result.timedOut = true;
    co_return result;
  }
  if (reply->error() != QNetworkReply::NoError && result.status == 0) {
    result.error = reply->errorString();
    co_return result;
  }
  result.body = reply->readAll();
  if (result.status != 200) {
    // A refusal's body is kept for callers that read it (a JSON error map).
    result.error = QStringLiteral("status %1").arg(result.status);
    if (result.body.size() > maxBytes) result.body.clear();
    co_return result;
  }
  if (result.body.size() > maxBytes) {
    result.body.clear();
    result.error = QStringLiteral("imagem maior que %1 bytes").arg(maxBytes);
    result.tooLarge = true;
  }
  co_return result;
}

}  // namespace zunaro
