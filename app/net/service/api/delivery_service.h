#pragma once

#include <QCoroTask>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The delivery fee the server works out for an address. One request per
// call; never throws.
class DeliveryService {
 public:
  // POST delivery/calculate with `company_id`, `country`, `state`, `city`
  // and `neighborhood`; `data` as it came (its `delivery_price` is the fee).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> getDeliveryValue(Api& api, Json body,
                                                                    ApiCallOptions options = {});
};

}  // namespace zunaro
