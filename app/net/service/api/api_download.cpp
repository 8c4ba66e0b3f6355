/*
 * Streams the reply to one GET straight to disk and folds the outcome into an ApiResult. While the
 * coroutine waits for the reply to finish, readyRead runs a local function that sorts the bytes by
 * status, into a save file or into a small error buffer. Once the reply ends, a chain of checks
 * decides the result, and the commit onto the target comes last, so it runs only when the earlier
 * checks have passed. inFlight_ holds the transfer only while the reply is pending, and the result
 * passes through logOnly() before it is returned.
 */
#include "service/api/api.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <QCoroNetworkReply>

#include <stdexcept>

#include "platform/system_product.h"
#include "singleton/preferences_store.h"
#include "utils/logging/error_logger.h"
#include "service/api/api_failures.h"
#include "service/api/api_transfer.h"
#include "service/api/error_logging_interceptor.h"
#include "service/api/links.h"
#include "service/api/send_once_body.h"
#include "translations/translations.h"
#include "utils/build_version.h"
#include "utils/logging/log_categories.h"
#include "utils/logging/held_secrets.h"
#include "utils/logging/secret_redaction.h"

namespace zunaro {

QCoro::Task<ApiResult> Api::download(QUrl url, QString filePath, ApiDownloadOptions options) {
  if (closing_) co_return ApiResult{};
  ApiRequest request;
  request.method = "GET";
  request.url = url;
  request.path = url.path();
  request.headers = std::move(options.headers);
  // Without a token from the caller the download gets one of its own, not the shared cancelToken_.
  request.cancelToken = options.cancelToken.value_or(CancelToken());
  // Time-outs and size limit are copied before the first suspension, so a setter called during the
  // download does not change them halfway.
  const ApiTimeouts timeouts = options.timeouts.value_or(timeouts_);
  const qint64 limit = limits_.file;
  ApiResult result;
  try {
    // Written beside the target and moved onto it only when whole: a cut or
    // refused download leaves what was there. Discarded unless committed.
    QSaveFile file(filePath);
    if (request.cancelToken->isCancelled()) {
      result = failed(ApiFailureKind::Cancelled, timeoutText(ApiFailureKind::Cancelled));
    } else if (!file.open(QIODevice::WriteOnly)) {
      result = failed(ApiFailureKind::Unknown,
                      QStringLiteral("não foi possível gravar o arquivo: ") + file.errorString());
    } else {
      QNetworkRequest out(url);
      for (const auto& header : request.headers) out.setRawHeader(header.first, header.second);
      out.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
      out.setMaximumRedirectsAllowed(5);
      // The checks after the transfer refuse a 2xx reply that names an encoding and compare the
      // bytes written with Content-Length, so the body has to arrive unencoded.
      askUncompressed(out);
      QNetworkReply* reply = network_->get(out);
      auto* transfer = new Transfer(reply, false, timeouts, *request.cancelToken);
      // A GET starts at once (see limitReadAhead).
      transfer->limitReadAhead();
      transfer->limitBody(limit);
      inFlight_.push_back(transfer);

      // A refused download's body is an error page: kept for the log, not
      // written into the file.
      constexpr qsizetype kErrorBodyLimit = 64 * 1024;
      // Holds at most 65536 bytes: after a chunk of 40000, a second one of 40000 adds only its
      // first 25536.
      QByteArray errorBody;
      bool writeFailed = false;
      qint64 written = 0;
      const auto drain = [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty() || !transfer->admit(chunk.size())) return;
        if (status >= 200 && status < 300) {
          if (!writeFailed && file.write(chunk) != chunk.size()) writeFailed = true;
          // Counts the chunk even when the write failed; writeFailed carries that case and is
          // tested before the length.
          written += chunk.size();
        } else if (errorBody.size() < kErrorBodyLimit) {
          errorBody += chunk.left(kErrorBodyLimit - errorBody.size());
        }
      };
      const QMetaObject::Connection reading =
          QObject::connect(reply, &QNetworkReply::readyRead, transfer, drain);
      if (options.onProgress) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, transfer, options.onProgress);
      }
      co_await reply;
      QObject::disconnect(reading);
      std::erase(inFlight_, transfer);
      // Deletion waits for the event loop, so the reply and its transfer stay usable below:
      // nothing suspends again until logOnly(), after their last use.
      reply->deleteLater();
      // Picks up bytes that arrived without a further readyRead; the length check needs the full
      // count.
      if (reply->isOpen()) drain();

      QByteArray raw = errorBody;
      // Tested first, so a body over the limit is told as ReplyTooLarge whatever error the reply
      // ended with.
      if (transfer->refused()) {
        result = refusedReply(reply, tooLargeText(limit));
      } else if (std::optional<ApiResult> failure = failureOf(reply, *transfer, raw)) {
        result = std::move(*failure);
      } else {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        const qint64 expected = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        const bool success = status >= 200 && status < 300;
        const QByteArray encoding = contentEncodingOf(reply);
        if (success && !encoding.isEmpty()) {
          result = failed(ApiFailureKind::BadResponse,
                          QStringLiteral("resposta com Content-Encoding %1 não pedido")
                              .arg(QString::fromLatin1(encoding)),
                          status, reason);
        } else if (writeFailed) {
          result = failed(ApiFailureKind::Unknown,
                          QStringLiteral("não foi possível gravar o arquivo"), status, reason);
        } else if (success && expected > 0 && written != expected) {
          // With 1000 bytes announced and 900 written, the commit is never reached. A missing
          // Content-Length reads as 0 and skips this check.
          result = failed(ApiFailureKind::BadResponse, QStringLiteral("download incompleto"),
                          status, reason);
        } else if (success && !file.commit()) {
          result =
              failed(ApiFailureKind::Unknown,
                     QStringLiteral("não foi possível gravar o arquivo: ") + file.errorString(),
                     status, reason);
        } else {
          result.outcome = ApiOutcome::Replied;
          result.httpStatus = status;
          result.reasonPhrase = reason;
          result.rawBody = std::move(errorBody);
        }
      }
    }
    QCoro::Task<void> logged = logOnly(request, result);
    co_await std::move(logged);
  } catch (const std::exception& error) {
    result = unexpectedFailure(error);
  }
  // Only the path is logged, which keeps the query out of the debug log.
  qCDebug(lcApi).noquote() << "download" << url.path() << result.httpStatus;
  co_return result;
}

}  // namespace zunaro
