/*
 * Binds the shared catalogue list to permissions by passing the base a function that reads a
 * record's title for its messages.
 */
#include "provider/permissions_list_screen_provider.h"

#include "service/api/permissions_service.h"

namespace zunaro {

PermissionsListScreenProvider::PermissionsListScreenProvider(Api* api, Feedback* feedback,
                                                             QObject* parent)
    : PermissionCatalogueListProvider(
          api, feedback, [](const Permissions& permission) { return permission.title; }, parent) {}

}  // namespace zunaro
