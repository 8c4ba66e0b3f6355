#include "utils/limited_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "service/api/api.h"
#include "translations/translations.h"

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
  // Redirects may move to https, never from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  for (const auto& header : headers) request.setRawHeader(header.first, header.second);

  // Read under the REST client's own watch: its time-outs, a bounded
  // read-ahead, the cap at the announced length or as the body arrives, and
  // a body cut short told from a whole one.
  const ApiTimeouts timeouts{timeout, timeout, timeout};
  QCoro::Task<ApiResult> reading = Api::readReply(manager->get(request), maxBytes, timeouts);
  const ApiResult read = co_await std::move(reading);
  result.status = read.httpStatus;
  if (read.failure) {
    result.failed = true;
    result.tooLarge = read.failure == ApiFailureKind::ReplyTooLarge;
    result.timedOut = read.timedOut();
    // The REST client's own text for a refused reply speaks of reports and
    // exports; an outside service's reply gets a text of its own.
    result.error = result.tooLarge
                       ? Translations::tr(QStringLiteral("resposta_externa_grande_demais"))
                       : read.message();
    co_return result;
  }
  // A refusal's body is kept for callers that read it (a JSON error map).
  result.body = read.rawBody;
  if (result.status != 200) result.error = QStringLiteral("status %1").arg(result.status);
  co_return result;
}

}  // namespace zunaro
