#include "service/api/permission_groups_service.h"

#include "service/api/api.h"

namespace zunaro {
namespace {

QString permissionGroupPath(qint64 id) {
  return QStringLiteral("permission-groups/") + QString::number(id);
}

}  // namespace

QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> PermissionGroupsService::list(
    Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("permission-groups/list"), std::move(body), std::move(options));
  co_return decodePage<PermissionGroup>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> PermissionGroupsService::save(Api& api, Json body,
                                                          ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("permission-groups/"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> PermissionGroupsService::update(Api& api, Json body, qint64 id,
                                                            ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.put(permissionGroupPath(id), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> PermissionGroupsService::remove(Api& api, qint64 id,
                                                            ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.del(permissionGroupPath(id), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
