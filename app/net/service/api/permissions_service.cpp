#include "service/api/permissions_service.h"

#include "service/api/record_service_calls.h"

namespace zunaro {

template class RecordService<Permissions, kPermissionPaths>;

QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> PermissionsService::listGroups(
    Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("permission-groups/list-with-my-permissions"), std::move(body),
               std::move(options));
  co_return decodePage<PermissionGroup>(co_await std::move(sent));
}

}  // namespace zunaro
