#include "service/api/versions_service.h"

#include "service/api/api.h"

namespace zunaro {
namespace {

QString versionPath(qint64 id) {
  return QStringLiteral("versions/") + QString::number(id);
}

}  // namespace

QCoro::Task<ApiReply<ApiPage<Version>>> VersionsService::list(Api& api, Json body,
                                                              ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("versions/list"), std::move(body), std::move(options));
  co_return decodePage<Version>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> VersionsService::save(Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("versions/"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> VersionsService::update(Api& api, Json body, qint64 id,
                                                    ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.put(versionPath(id), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> VersionsService::remove(Api& api, qint64 id, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.del(versionPath(id), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> VersionsService::checkUpdate(Api& api, Json body,
                                                         ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("versions/check-for-update"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
