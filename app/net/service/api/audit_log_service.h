#pragma once

#include <QCoroTask>
#include <QString>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// An order's audit trail, as the server keeps it.
class AuditLogService {
 public:
  static constexpr int kPerPage = 50;

  // GET orders/{id}/audit-logs?page=&per_page=50. The payload is `data` as it
  // came: the paginator map with the entries under `data` and
  // `current_page`, `last_page`, `per_page` and `total` beside them (this
  // list has no `pagination` map).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> listByOrder(Api& api, QString orderId, int page,
                                                               ApiCallOptions options = {});
};

}  // namespace zunaro
