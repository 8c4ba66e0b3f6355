#pragma once

#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <vector>

#include "service/api/api_types.h"

class QNetworkAccessManager;

namespace zunaro {

class ApiTransfer;

// The REST client's downloads: a GET of an absolute address (another server
// than the API: no standing headers, no token, no interceptors), streamed
// into a file beside the target under the file limit and moved onto it only
// for a 2xx reply received whole. Made and owned by Api, whose shutdown
// aborts every transfer in flight, so a download never resumes after it.
class FileDownloader {
 public:
  // Hands a download's result to the error log of the client's chain.
  using LogResult = std::function<QCoro::Task<void>(const ApiRequest& request, ApiResult result)>;

  // `network`: the client's one manager; `inFlight`: its running transfers;
  // `timeouts` and `limits`: its settings, read when a download uses them.
  FileDownloader(QNetworkAccessManager& network, std::vector<ApiTransfer*>& inFlight,
                 const ApiTimeouts& timeouts, const ApiReplyLimits& limits, LogResult log);
  FileDownloader(const FileDownloader&) = delete;
  FileDownloader& operator=(const FileDownloader&) = delete;

  // See Api::download. Never throws.
  [[nodiscard]] QCoro::Task<ApiResult> download(QUrl url, QString filePath,
                                                ApiDownloadOptions options);

 private:
  QNetworkAccessManager& network_;
  std::vector<ApiTransfer*>& inFlight_;
  const ApiTimeouts& timeouts_;
  const ApiReplyLimits& limits_;
  LogResult log_;
};

}  // namespace zunaro
