#include "service/api/permissions_service.h"

#include "service/api/api.h"

namespace zunaro {
namespace {

QString permissionCataloguePath(qint64 id) {
  return QStringLiteral("permissions/") + QString::number(id);
}

}  // namespace

QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> PermissionsService::listGroups(
    Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("permission-groups/list-with-my-permissions"), std::move(body),
               std::move(options));
  co_return decodePage<PermissionGroup>(co_await std::move(sent));
}

QCoro::Task<ApiReply<ApiPage<Permissions>>> PermissionsService::list(Api& api, Json body,
                                                                     ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("permissions/list"), std::move(body), std::move(options));
  co_return decodePage<Permissions>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> PermissionsService::save(Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("permissions/"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> PermissionsService::update(Api& api, Json body, qint64 id,
                                                       ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.put(permissionCataloguePath(id), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> PermissionsService::remove(Api& api, qint64 id,
                                                       ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.del(permissionCataloguePath(id), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
