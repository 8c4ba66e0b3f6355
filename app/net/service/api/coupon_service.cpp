/*
 * Adds a typed read by id and a report to the record calls that coupons get from the shared
 * template.
 */
#include "service/api/coupon_service.h"

#include "service/api/record_service_calls.h"
#include "service/api/reply_of.h"

namespace zunaro {

// Emits the template's members for coupons in this translation unit.
template class RecordService<Coupon, kCouponPaths>;

QCoro::Task<ApiReply<Coupon>> CouponService::getById(Api& api, qint64 id, ApiCallOptions options) {
  return replyRecord<Coupon>(api.get(pathOf(id), std::move(options)));
}

QCoro::Task<ApiReply<CouponReport>> CouponService::report(Api& api, Json body,
                                                          ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("coupons/report"), std::move(body), std::move(options));
  co_return decodeReply<CouponReport>(co_await std::move(sent), [](const Json& reply) {
    const Json& data = detail::dataOf(reply);
    // A `data` that is null or a list gives a default report instead of reaching fromMap.
    return data.is_object() ? CouponReport::fromMap(data) : CouponReport{};
  });
}

}  // namespace zunaro
