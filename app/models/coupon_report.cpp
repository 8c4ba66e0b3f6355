#include "models/coupon_report.h"

#include "utils/convert.h"

namespace zunaro {

CouponReportItem CouponReportItem::fromMap(const Json& map) {
  const auto at = [&map](std::string_view key) -> const Json& {
    return Convert::valueAt(map, key);
  };
  CouponReportItem item;
  item.code = Convert::toStringOrEmpty(at("code"));
  item.deleted = Convert::toBool(at("deleted"));
  item.benefitType = couponBenefitTypeEnumFromValue(at("benefit_type"));
  item.uses = Convert::toIntOrZero(at("uses"));
  item.totalDiscount = Convert::toDoubleOrZero(at("total_discount"));
  return item;
}

CouponReport CouponReport::fromMap(const Json& map) {
  CouponReport report;
  if (const Json& list = Convert::valueAt(map, "items"); list.is_array()) {
    for (const Json& element : list.get_array()) {
      if (element.is_object()) report.items.append(CouponReportItem::fromMap(element));
    }
  }
  report.totalUses = Convert::toIntOrZero(Convert::valueAt(map, "total_uses"));
  report.totalDiscount = Convert::toDoubleOrZero(Convert::valueAt(map, "total_discount"));
  return report;
}

}  // namespace zunaro
