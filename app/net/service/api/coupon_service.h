#pragma once

#include "models/coupon.h"
#include "models/coupon_report.h"
#include "service/api/record_service.h"

namespace zunaro {

inline constexpr RecordPaths kCouponPaths{"coupons/list", "coupons", "coupons/"};

// The online menu's discount coupons: the list takes `code` and `is_active`
// and reads the rows of `data`.`data` (non-maps skipped); save posts to
// "coupons" without a slash; update sends the coupon's whole state. Used by
// the coupon list, form and details and by the coupons report.
class CouponService : public RecordService<Coupon, kCouponPaths> {
 public:
  // GET coupons/{id} (no body): the coupon of `data`.
  [[nodiscard]] static QCoro::Task<ApiReply<Coupon>> getById(Api& api, qint64 id,
                                                             ApiCallOptions options = {});
  // POST coupons/report with `date_ini` and `date_end`. A success whose
  // `data` is not a map is an empty report, never the previous one.
  [[nodiscard]] static QCoro::Task<ApiReply<CouponReport>> report(Api& api, Json body,
                                                                  ApiCallOptions options = {});
};

}  // namespace zunaro
