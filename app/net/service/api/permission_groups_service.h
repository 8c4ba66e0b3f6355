#pragma once

#include "models/permission_group.h"
#include "service/api/record_service.h"

namespace zunaro {

inline constexpr RecordPaths kPermissionGroupPaths{"permission-groups/list", "permission-groups/",
                                                   "permission-groups/"};

// The catalogue of permission groups that the maker's staff keep (the list
// with the body as given). Used by the permission-group screens and by the
// permission form (its group choices: `list` with an empty body).
class PermissionGroupsService : public RecordService<PermissionGroup, kPermissionGroupPaths> {};

}  // namespace zunaro
