#include "service/api/permissions_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> PermissionsService::listGroups(
    Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("permission-groups/list-with-my-permissions"), std::move(body),
               std::move(options));
  co_return decodePage<PermissionGroup>(co_await std::move(sent));
}

}  // namespace zunaro
