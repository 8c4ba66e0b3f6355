/*
 * Fetches one coupon and publishes the loading, error and loaded states to its listeners. A failed
 * reload leaves the earlier coupon in place beside the error flag, and that flag is cleared only
 * by a successful reply.
 */
#include "provider/coupon_details_modal_provider.h"

#include <QPointer>

#include <exception>

#include "service/api/coupon_service.h"

namespace zunaro {

CouponDetailsModalProvider::CouponDetailsModalProvider(Api& api, qint64 couponId, QObject* parent)
    : NotifierDefault(nullptr, parent), api_(api), couponId_(couponId) {}

QCoro::Task<void> CouponDetailsModalProvider::load() {
  if (isDisposed()) co_return;
  QPointer<CouponDetailsModalProvider> self(this);
  setIsLoading(true);
  notifyListeners();
  if (couponId_ < 1) {
    setHasError(true);
    notifyListeners();
    setIsLoading(false);
    notifyListeners();
    co_return;
  }
  try {
    QCoro::Task<ApiReply<Coupon>> sent = CouponService::getById(api_, couponId_);
    ApiReply<Coupon> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      coupon_ = std::move(reply).value();
      setHasError(false);
    } else {
      setHasError(true);
    }
    notifyListeners();
  } catch (const std::exception&) {
    // The exception can arrive after the sheet has closed, so the object is checked here too
    // before any member is touched.
    if (!self) co_return;
    setHasError(true);
    notifyListeners();
  }
  setIsLoading(false);
  notifyListeners();
}

}  // namespace zunaro
