#pragma once

#include <QCoroTask>
#include <QList>

#include "models/additional.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The catalogue's add-ons. Each call sends one request with the REST
// client's shared cancel token or the caller's own and never throws. Used
// by the add-on list and form and by the add-on picker of the order screens.
class AdditionalService {
 public:
  // POST additionals/list with `page`, `per_page` and the product filter's
  // keys (`name`, `category_ids`, `order_by`).
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Additional>>> list(Api& api, Json body,
                                                                       ApiCallOptions options = {});
  // POST additionals/ (the slash kept) with the form's map: `data` as it
  // came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
  // PUT additionals/{id}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body, qint64 id,
                                                          ApiCallOptions options = {});
  // DELETE additionals/{id}, no body.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 id,
                                                          ApiCallOptions options = {});
  // POST additionals/update-order with `additionals`: [{id, order}].
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> updateOrder(Api& api, Json body,
                                                               ApiCallOptions options = {});
  // The update-order body for the add-ons in this order (orders from 0).
  static Json orderBody(const QList<Additional>& additionals);
};

}  // namespace zunaro
