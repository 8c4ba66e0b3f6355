/*
 * Reads one coupon's row of the usage report into plain members, with 0 for a missing count or
 * amount and an empty text for a missing code.
 */
#include "models/coupon_report_item.h"

#include "utils/convert.h"

namespace zunaro {

CouponReportItem CouponReportItem::fromMap(const Json& map) {
  MapFields at(map);
  CouponReportItem item;
  item.code = Convert::toStringOrEmpty(at("code"));
  item.deleted = Convert::toBool(at("deleted"));
  item.benefitType = couponBenefitTypeEnumFromValue(at("benefit_type"));
  item.uses = Convert::toIntOrZero(at("uses"));
  item.totalDiscount = Convert::toDoubleOrZero(at("total_discount"));
  return item;
}

}  // namespace zunaro
