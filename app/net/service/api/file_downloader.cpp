/*
 * Streams a GET into a temporary file and moves it onto the target only after a complete 2xx
 * reply. While the transfer runs, the drain step sends each chunk either to the file or to a small
 * error buffer, depending on the status. Once the reply ends, the checks run in a fixed order:
 * refused for size, transport failure, unexpected encoding, write error, commit. The outcome of
 * each branch is then passed to the log callback and returned.
 */
#include "service/api/file_downloader.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <QCoroNetworkReply>

#include <exception>

#include "service/api/api_failure_mapping.h"
#include "service/api/api_failures.h"
#include "service/api/api_transfer.h"
#include "utils/logging/log_categories.h"

namespace zunaro {

// The network, transfer list, timeouts and limits are kept as references, so their owner must
// outlive this object.
FileDownloader::FileDownloader(QNetworkAccessManager& network, std::vector<ApiTransfer*>& inFlight,
                               const ApiTimeouts& timeouts, const ApiReplyLimits& limits,
                               LogResult log)
    : network_(network),
      inFlight_(inFlight),
      timeouts_(timeouts),
      limits_(limits),
      log_(std::move(log)) {}

QCoro::Task<ApiResult> FileDownloader::download(QUrl url, QString filePath,
                                                ApiDownloadOptions options) {
  ApiRequest request;
  request.method = "GET";
  request.url = url;
  request.path = url.path();
  request.headers = std::move(options.headers);
  // The token is set in every case, which makes the dereferences further down valid.
  request.cancelToken = options.cancelToken.value_or(CancelToken());
  const ApiTimeouts timeouts = options.timeouts.value_or(timeouts_);
  const qint64 limit = limits_.file;
  ApiResult result;
  try {
    // Written beside the target and moved onto it only when whole: a cut or
    // refused download leaves what was there. Discarded unless committed.
    QSaveFile file(filePath);
    // Tested before the file is opened, so a call cancelled beforehand touches neither the disk
    // nor the network.
    if (request.cancelToken->isCancelled()) {
      result = api_failure::failed(ApiFailureKind::Cancelled,
                                   api_failure::timeoutText(ApiFailureKind::Cancelled, timeouts_));
    } else if (!file.open(QIODevice::WriteOnly)) {
      result = api_failure::failed(
          ApiFailureKind::Unknown,
          QStringLiteral("não foi possível gravar o arquivo: ") + file.errorString());
    } else {
      QNetworkRequest out(url);
      for (const auto& header : request.headers) out.setRawHeader(header.first, header.second);
      // Redirects are followed, but not from https to http, and at most five of them.
      out.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
      out.setMaximumRedirectsAllowed(5);
      askUncompressed(out);
      QNetworkReply* reply = network_.get(out);
      auto* transfer = new ApiTransfer(reply, false, timeouts, *request.cancelToken);
      // A GET starts at once (see limitReadAhead).
      transfer->limitReadAhead();
      transfer->limitBody(limit);
      // Listed while it runs so that the owner of the list can reach it; it must be taken out
      // again before the reply is deleted.
      inFlight_.push_back(transfer);

      // A refused download's body is an error page: kept for the log, not
      // written into the file.
      constexpr qsizetype kErrorBodyLimit = 64 * 1024;
      QByteArray errorBody;
      bool writeFailed = false;
      // Runs for each readyRead and once more after the end. The status is read anew each time,
      // since it decides where the chunk goes.
      const auto drain = [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray chunk = reply->readAll();
        // Once admit turns a chunk down, its bytes are dropped and refused() is checked after the
        // transfer ends.
        if (chunk.isEmpty() || !transfer->admit(chunk.size())) return;
        if (status >= 200 && status < 300) {
          // A short write, as on a full disk, only sets the flag. Later chunks are still read but
          // no longer written, and the error is reported at the end.
          if (!writeFailed && file.write(chunk) != chunk.size()) writeFailed = true;
        } else if (errorBody.size() < kErrorBodyLimit) {
          // With 60 KiB already kept, a 10 KiB chunk adds only its first 4 KiB.
          errorBody += chunk.left(kErrorBodyLimit - errorBody.size());
        }
      };
      const QMetaObject::Connection reading =
          QObject::connect(reply, &QNetworkReply::readyRead, transfer, drain);
      if (options.onProgress) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, transfer, options.onProgress);
      }
      co_await reply;
      // The lambda refers to locals of this coroutine, so it must not be called by a late signal
      // once they are gone.
      QObject::disconnect(reading);
      std::erase(inFlight_, transfer);
      // Deletion waits for the event loop, so the reply can still be read below, up to the next
      // suspension at the log call.
      reply->deleteLater();
      // Picks up bytes that arrived without a readyRead of their own; a closed reply can no longer
      // be read.
      if (reply->isOpen()) drain();

      // A copy, because errorBody itself is moved into the result in the last branch.
      QByteArray raw = errorBody;
      if (transfer->refused()) {
        result = api_failure::refusedReply(reply, tooLargeText(limit));
      } else if (std::optional<ApiResult> failure = api_failure::failureOf(
                     reply, transfer->reason(), transfer->received(), timeouts_, raw)) {
        result = std::move(*failure);
      } else {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        const bool success = status >= 200 && status < 300;
        const QByteArray encoding = contentEncodingOf(reply);
        // Must come before commit: the file would hold encoded bytes under the target's name, so
        // the reply is failed and the target stays as it was.
        if (success && !encoding.isEmpty()) {
          result = api_failure::failed(ApiFailureKind::BadResponse,
                                       QStringLiteral("resposta com Content-Encoding %1 não pedido")
                                           .arg(QString::fromLatin1(encoding)),
                                       status, reason);
        } else if (writeFailed) {
          result = api_failure::failed(ApiFailureKind::Unknown,
                                       QStringLiteral("não foi possível gravar o arquivo"), status,
                                       reason);
        } else if (success && !file.commit()) {
          // The commit is attempted only for a 2xx status. With a 404, for example, the test stops
          // at `success` and the temporary file is discarded when `file` goes out of scope.
          result = api_failure::failed(
              ApiFailureKind::Unknown,
              QStringLiteral("não foi possível gravar o arquivo: ") + file.errorString(), status,
              reason);
        } else {
          // Also reached by a non-2xx reply, so callers have to look at httpStatus and not only at
          // the outcome.
          result.outcome = ApiOutcome::Replied;
          result.httpStatus = status;
          result.reasonPhrase = reason;
          result.rawBody = std::move(errorBody);
        }
      }
    }
    // The callback takes the result by value, so logging cannot change what the caller receives.
    QCoro::Task<void> logged = log_(request, result);
    co_await std::move(logged);
  } catch (const std::exception& error) {
    result = unexpectedFailure(error);
  }
  qCDebug(lcApi).noquote() << "download" << url.path() << result.httpStatus;
  co_return result;
}

}  // namespace zunaro
