#include "models/coupon_report.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

CouponReport CouponReport::fromMap(const Json& map) {
  CouponReport report;
  record::readListInto(report.items, Convert::valueAt(map, "items"));
  report.totalUses = Convert::toIntOrZero(Convert::valueAt(map, "total_uses"));
  report.totalDiscount = Convert::toDoubleOrZero(Convert::valueAt(map, "total_discount"));
  return report;
}

}  // namespace zunaro
