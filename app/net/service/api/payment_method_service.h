#pragma once

#include <QCoroTask>

#include "models/payment_method.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The company's payment methods. Each call sends one request with the REST
// client's shared cancel token or the caller's own and never throws.
//
// Used by the payment method picker and filter, the payment method list and
// form, and the prepaid balance profile (page 1 of 100, to learn whether a
// prepaid method exists).
class PaymentMethodService {
 public:
  // POST payment-method/list with `page`, `per_page` and `query`.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> list(
      Api& api, Json body, ApiCallOptions options = {});
  // The same for page `page` of `perPage` methods with an empty `query`, as
  // every caller asks.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> listPage(Api& api, int page,
                                                                              int perPage);
  // POST payment-method/ (with its slash) and PUT payment-method/{id}: the
  // saved method.
  [[nodiscard]] static QCoro::Task<ApiReply<PaymentMethod>> save(Api& api, Json body,
                                                                 ApiCallOptions options = {});
  [[nodiscard]] static QCoro::Task<ApiReply<PaymentMethod>> update(Api& api, Json body, qint64 id,
                                                                   ApiCallOptions options = {});
  // DELETE payment-method/{id}, no body; `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 id,
                                                          ApiCallOptions options = {});
};

}  // namespace zunaro
