#pragma once

#include <QCoroTask>
#include <QList>

#include "models/product_flavor.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The flavours of a half-and-half product. Each call sends one request with
// the REST client's shared cancel token or the caller's own and never throws;
// before Api::initialize() nothing is sent and the answer is a NotSent
// failure. Used by the flavour chooser of the product picker (list) and the
// product form's flavour list and flavour form (the writes).
class ProductFlavorService {
 public:
  // POST products/flavors/{productId} without a body; `data` is the plain
  // list of the product's flavours (elements that are not maps skipped). A
  // `data` that is no list is a malformed reply.
  [[nodiscard]] static QCoro::Task<ApiReply<QList<ProductFlavor>>> list(
      Api& api, qint64 productId, ApiCallOptions options = {});
  // POST products/flavors/ (the slash kept) with the flavour form's map: the
  // created flavour's map (`data`, which must be a map).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
  // PUT products/flavors/{id} with the same kind of map: the updated map.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body, qint64 flavorId,
                                                          ApiCallOptions options = {});
  // DELETE products/flavors/{id}: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 flavorId,
                                                          ApiCallOptions options = {});
  // POST products/flavors/update-order with `flavors`: [{id, order}] (order
  // from 0): `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> updateOrder(Api& api, Json body,
                                                               ApiCallOptions options = {});
  // The update-order body for the flavours in this order.
  static Json orderBody(const QList<ProductFlavor>& flavors);
};

}  // namespace zunaro
