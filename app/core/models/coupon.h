#pragma once

#include "utils/clock.h"
#include "utils/enum/coupon_benefit_type_enum.h"
#include "utils/enum/coupon_status_enum.h"
#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zunaro {

// A discount coupon of the online menu. It has no toMap: toPayload is the
// body of the save and update calls.
class Coupon {
 public:
  qint64 id{};  // 0 for a coupon not yet saved
  QString code;
  CouponBenefitTypeEnum benefitType{CouponBenefitTypeEnum::percent};
  std::optional<double> benefitValue;
  std::optional<double> maxDiscountValue;
  std::optional<double> minOrderValue;
  bool firstPurchaseOnly{false};
  std::optional<QDateTime> startsAt;
  std::optional<QDateTime> endsAt;
  std::optional<qint64> usageLimit;
  std::optional<qint64> usageLimitPerClient;
  bool isActive{true};
  qint64 usagesCount{};

  static Coupon fromMap(const Json& map);

  // Switched off, not yet started, ended, used up, or active, in that order
  // of precedence, at the clock's current time.
  CouponStatusEnum status(const Clock& clock = {}) const;
  // Null entries are left out; `benefit_value` is not sent for free
  // shipping, `max_discount_value` only for percent coupons.
  Json toPayload() const;

  // The instant in UTC as "yyyy-MM-dd HH:mm:ss".
  static QString formatDateForApi(const QDateTime& value);
};

}  // namespace zunaro
