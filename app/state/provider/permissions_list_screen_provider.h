#pragma once

#include "models/permissions.h"
#include "provider/permission_catalogue_list_provider.h"

namespace zunaro {

class PermissionsService;

// The maker's staff's permission definitions; the delete question names a
// permission by its title.
class PermissionsListScreenProvider
    : public PermissionCatalogueListProvider<Permissions, PermissionsService> {
 public:
  PermissionsListScreenProvider(Api* api, Feedback* feedback, QObject* parent = nullptr);
};

}  // namespace zunaro
