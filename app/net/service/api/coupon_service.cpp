#include "service/api/coupon_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<Coupon>> CouponService::getById(Api& api, qint64 id, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.get(QStringLiteral("coupons/") + QString::number(id), std::move(options));
  co_return decodeRecord<Coupon>(co_await std::move(sent));
}

}  // namespace zunaro
