#pragma once

#include <QCoroTask>

#include "models/stock_movimentation.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The stock movements of the company's products. Each call sends one request
// and never throws; a movement is never sent again by the client (see
// SendOnceBody), so a lost reply leaves its outcome unknown.
//
// Used by the movement history and the movement form.
class MovimentationsService {
 public:
  // POST stock-movimentations/list with `page` and the filter's keys (no
  // `per_page`: the server's page size applies).
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<StockMovimentation>>> list(
      Api& api, Json body, ApiCallOptions options = {});
  // POST stock-movimentations/ with {product_id, quantity, reason, type}:
  // `data` as it came (the stored movement, when the server sends it).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
};

}  // namespace zunaro
