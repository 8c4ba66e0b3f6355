#pragma once

#include <QCoroTask>

#include "models/permission_group.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The catalogue of permission groups that the maker's staff keep. Each call
// sends one request with the REST client's shared cancel token or the
// caller's own and never throws. Writes answer `data` as it came.
//
// Used by the permission-group screens and by the permission form (its
// group choices: `list` with an empty body).
class PermissionGroupsService {
 public:
  // POST permission-groups/list with the body as given.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> list(
      Api& api, Json body, ApiCallOptions options = {});
  // POST permission-groups/ (with its slash).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
  // PUT permission-groups/{id}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body, qint64 id,
                                                          ApiCallOptions options = {});
  // DELETE permission-groups/{id}, no body.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 id,
                                                          ApiCallOptions options = {});
};

}  // namespace zunaro
