#include "service/api/coupon_service.h"

#include "service/api/api.h"

namespace zunaro {
namespace {

QString couponPath(qint64 id) {
  return QStringLiteral("coupons/") + QString::number(id);
}

}  // namespace

QCoro::Task<ApiReply<ApiPage<Coupon>>> CouponService::list(Api& api, Json body,
                                                           ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("coupons/list"), std::move(body), std::move(options));
  co_return decodePage<Coupon>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> CouponService::save(Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("coupons"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> CouponService::update(Api& api, Json body, qint64 id,
                                                  ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.put(couponPath(id), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> CouponService::remove(Api& api, qint64 id, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.del(couponPath(id), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Coupon>> CouponService::getById(Api& api, qint64 id, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.get(couponPath(id), std::move(options));
  co_return decodeRecord<Coupon>(co_await std::move(sent));
}

QCoro::Task<ApiReply<CouponReport>> CouponService::report(Api& api, Json body,
                                                          ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("coupons/report"), std::move(body), std::move(options));
  co_return decodeReply<CouponReport>(co_await std::move(sent), [](const Json& reply) {
    const Json& data = detail::dataOf(reply);
    return data.is_object() ? CouponReport::fromMap(data) : CouponReport{};
  });
}

}  // namespace zunaro
