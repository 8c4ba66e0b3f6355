#pragma once

#include <QCoroTask>
#include <QString>

#include "models/neighborhood_delivery_price.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The company's delivery fees by neighbourhood. Each call sends one request
// with the REST client's shared cancel token or the caller's own and never
// throws. Writes answer `data` as it came: the holder decides whether it is
// the saved entry.
//
// Used by the neighbourhood price list and its form.
class NeighborhoodPriceService {
 public:
  // POST delivery-neighborhood-prices/list with `page`, `per_page` and
  // `query`.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<NeighborhoodDeliveryPrice>>> list(
      Api& api, Json body, ApiCallOptions options = {});
  // POST delivery-neighborhood-prices/ (with its slash).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
  // PUT delivery-neighborhood-prices/{uuid}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body, QString uuid,
                                                          ApiCallOptions options = {});
  // DELETE delivery-neighborhood-prices/{uuid}, no body.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, QString uuid,
                                                          ApiCallOptions options = {});
};

}  // namespace zunaro
