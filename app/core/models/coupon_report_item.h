#pragma once

#include "utils/enum/coupon_benefit_type_enum.h"
#include "utils/json.h"

#include <QString>

namespace zunaro {

// One coupon's row of the usage report (read only).
class CouponReportItem {
 public:
  QString code;
  bool deleted{false};
  CouponBenefitTypeEnum benefitType{CouponBenefitTypeEnum::percent};
  qint64 uses{};
  double totalDiscount{};

  static CouponReportItem fromMap(const Json& map);
};

}  // namespace zunaro
