#pragma once

#include <QCoroTask>

#include "models/product.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The company's catalogue products. Each call sends one request with the
// REST client's shared cancel token or the caller's own and never throws.
//
// Used by the product picker (order view, quick sale, product and stock
// forms).
class ProductService {
 public:
  // POST products/list with `page`, `per_page` and the filter's keys; rows
  // that are not maps are skipped.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Product>>> list(Api& api, Json body,
                                                                    ApiCallOptions options = {});
  // GET products/{id}: the product in full, option groups included.
  [[nodiscard]] static QCoro::Task<ApiReply<Product>> getById(Api& api, qint64 id,
                                                              ApiCallOptions options = {});
};

}  // namespace zunaro
