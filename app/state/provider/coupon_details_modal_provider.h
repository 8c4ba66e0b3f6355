#pragma once

#include <QCoroTask>

#include <optional>

#include "models/coupon.h"
#include "provider/notifier_default.h"

namespace zunaro {

class Api;

// The coupon an order used, loaded by its id for the coupon details sheet.
class CouponDetailsModalProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(CouponDetailsModalProvider)

 public:
  CouponDetailsModalProvider(Api& api, qint64 couponId, QObject* parent = nullptr);

  qint64 couponId() const { return couponId_; }
  const std::optional<Coupon>& coupon() const { return coupon_; }

  // Loads the coupon; an id below 1 sets the error state without a request,
  // as does a refused or failed call.
  [[nodiscard]] QCoro::Task<void> load();

 private:
  Api& api_;
  qint64 couponId_;
  std::optional<Coupon> coupon_;
};

}  // namespace zunaro
