/*
 * Builds the shared record calls for permissions and adds one read whose rows are groups, not
 * permissions, taken from a permission-groups path.
 */
#include "service/api/permissions_service.h"

#include "service/api/record_service_calls.h"
#include "service/api/reply_of.h"

namespace zunaro {

template class RecordService<Permissions, kPermissionPaths>;

QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> PermissionsService::listGroups(
    Api& api, Json body, ApiCallOptions options) {
  return replyPage<PermissionGroup>(
      api.post(QStringLiteral("permission-groups/list-with-my-permissions"), std::move(body),
               std::move(options)));
}

}  // namespace zunaro
