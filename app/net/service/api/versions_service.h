#pragma once

#include <QCoroTask>

#include "models/version.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The published versions of the client apps: the staff's versions screen
// lists and edits them; the start-up update check asks for the latest one
// of its operating system.
class VersionsService {
 public:
  // POST versions/list with `page`, `per_page` and `query`.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Version>>> list(Api& api, Json body,
                                                                    ApiCallOptions options = {});
  // POST versions/ with the form's map: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
  // PUT versions/{id}: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body, qint64 id,
                                                          ApiCallOptions options = {});
  // DELETE versions/{id}, no body.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 id,
                                                          ApiCallOptions options = {});
  // POST versions/check-for-update with the caller's body
  // ({"operating_system": ...}): `data` as it came (the latest record when
  // it is a map).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> checkUpdate(Api& api, Json body,
                                                               ApiCallOptions options = {});
};

}  // namespace zunaro
