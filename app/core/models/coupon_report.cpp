/*
 * Reads the coupon usage report; both totals are taken from the map, not summed from the items, so
 * the two may differ.
 */
#include "models/coupon_report.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

using record_fields::amountAt;
using record_fields::intAt;

CouponReport CouponReport::fromMap(const Json& map) {
  CouponReport report;
  record::readListInto(report.items, Convert::valueAt(map, "items"));
  report.totalUses = intAt(map, "total_uses");
  report.totalDiscount = amountAt(map, "total_discount");
  return report;
}

}  // namespace zunaro
