#pragma once

#include "models/permission_group.h"
#include "models/permissions.h"
#include "service/api/record_service.h"

namespace zunaro {

inline constexpr RecordPaths kPermissionPaths{"permissions/list", "permissions/", "permissions/"};

// The permission catalogue: as the employee form reads it (the groups with
// their permissions, each marked when the employee in question holds it),
// and the definitions the maker's staff keep (list with `page` and
// `per_page`).
class PermissionsService : public RecordService<Permissions, kPermissionPaths> {
 public:
  // POST permission-groups/list-with-my-permissions with {page, per_page
  // and, for an existing employee, user_id}.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> listGroups(
      Api& api, Json body, ApiCallOptions options = {});
};

}  // namespace zunaro
