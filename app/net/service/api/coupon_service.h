#pragma once

#include <QCoroTask>

#include "models/coupon.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"

namespace zunaro {

class Api;

// The online menu's discount coupons.
class CouponService {
 public:
  // GET coupons/{id} (no body): the coupon of `data`.
  [[nodiscard]] static QCoro::Task<ApiReply<Coupon>> getById(Api& api, qint64 id,
                                                             ApiCallOptions options = {});
};

}  // namespace zunaro
