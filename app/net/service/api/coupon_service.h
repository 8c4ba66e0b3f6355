#pragma once

#include <QCoroTask>

#include "models/coupon.h"
#include "models/coupon_report.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The online menu's discount coupons. Each call sends one request with the
// REST client's shared cancel token or the caller's own and never throws.
// Used by the coupon list, form and details and by the coupons report.
class CouponService {
 public:
  // POST coupons/list with `page`, `per_page` and the filter's keys (`code`,
  // `is_active`): the rows of `data`.`data` (non-maps skipped).
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Coupon>>> list(Api& api, Json body,
                                                                   ApiCallOptions options = {});
  // POST coupons with the form's body: `data` as it came (the saved coupon's
  // map, or whatever the server sent).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
  // PUT coupons/{id} with the coupon's whole state.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body, qint64 id,
                                                          ApiCallOptions options = {});
  // DELETE coupons/{id}, no body.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 id,
                                                          ApiCallOptions options = {});
  // GET coupons/{id} (no body): the coupon of `data`.
  [[nodiscard]] static QCoro::Task<ApiReply<Coupon>> getById(Api& api, qint64 id,
                                                             ApiCallOptions options = {});
  // POST coupons/report with `date_ini` and `date_end`. A success whose
  // `data` is not a map is an empty report, never the previous one.
  [[nodiscard]] static QCoro::Task<ApiReply<CouponReport>> report(Api& api, Json body,
                                                                  ApiCallOptions options = {});
};

}  // namespace zunaro
