#pragma once

#include "models/permission_group.h"
#include "provider/permission_catalogue_list_provider.h"

namespace zunaro {

class PermissionGroupsService;

// The maker's staff's permission groups; the delete question names a group
// by its description.
class PermissionGroupScreenProvider
    : public PermissionCatalogueListProvider<PermissionGroup, PermissionGroupsService> {
 public:
  PermissionGroupScreenProvider(Api* api, Feedback* feedback, QObject* parent = nullptr);
};

}  // namespace zunaro
