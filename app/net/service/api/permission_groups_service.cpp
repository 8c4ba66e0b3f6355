/*
 * Compiles the shared record calls for permission groups, adding none.
 */
#include "service/api/permission_groups_service.h"

#include "service/api/record_service_calls.h"

namespace zunaro {

template class RecordService<PermissionGroup, kPermissionGroupPaths>;

}  // namespace zunaro
