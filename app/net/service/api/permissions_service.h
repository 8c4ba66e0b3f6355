#pragma once

#include <QCoroTask>

#include "models/permission_group.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The permission catalogue as the employee form reads it: the groups with
// their permissions, each marked when the employee in question holds it.
class PermissionsService {
 public:
  // POST permission-groups/list-with-my-permissions with {page, per_page
  // and, for an existing employee, user_id}.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> listGroups(
      Api& api, Json body, ApiCallOptions options = {});
};

}  // namespace zunaro
