/*
 * Binds the shared catalogue list to permission groups and their service, supplying each group's
 * description as the name the delete question quotes.
 */
#include "provider/permission_group_screen_provider.h"

#include "service/api/permission_groups_service.h"

namespace zunaro {

PermissionGroupScreenProvider::PermissionGroupScreenProvider(Api* api, Feedback* feedback,
                                                             QObject* parent)
    : PermissionCatalogueListProvider(
          api, feedback, [](const PermissionGroup& group) { return group.description; }, parent) {}

}  // namespace zunaro
