#pragma once

#include <QCoroTask>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The company's settings. One request per call; never throws.
class ConfigurationService {
 public:
  // PUT configurations/ with the whole configuration's map; `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body,
                                                          ApiCallOptions options = {});
  // DELETE configurations/printers/{id}: one network printer of the company,
  // removed at once.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> deletePrinter(Api& api, qint64 id,
                                                                 ApiCallOptions options = {});
};

}  // namespace zunaro
