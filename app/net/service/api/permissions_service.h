#pragma once

#include <QCoroTask>

#include "models/permission_group.h"
#include "models/permissions.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The permission catalogue: as the employee form reads it (the groups with
// their permissions, each marked when the employee in question holds it),
// and the definitions the maker's staff keep. Each call sends one request
// with the REST client's shared cancel token or the caller's own and never
// throws. Writes answer `data` as it came.
class PermissionsService {
 public:
  // POST permission-groups/list-with-my-permissions with {page, per_page
  // and, for an existing employee, user_id}.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> listGroups(
      Api& api, Json body, ApiCallOptions options = {});
  // POST permissions/list with `page` and `per_page`.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Permissions>>> list(
      Api& api, Json body, ApiCallOptions options = {});
  // POST permissions/ (with its slash).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
  // PUT permissions/{id}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body, qint64 id,
                                                          ApiCallOptions options = {});
  // DELETE permissions/{id}, no body.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 id,
                                                          ApiCallOptions options = {});
};

}  // namespace zunaro
