#pragma once

#include <QCoroTask>

#include "models/permissions.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The catalogue of permission definitions that the maker's staff keep. Each
// call sends one request with the REST client's shared cancel token or the
// caller's own and never throws. Writes answer `data` as it came.
//
// Used by the permission catalogue screens.
class PermissionsService {
 public:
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
