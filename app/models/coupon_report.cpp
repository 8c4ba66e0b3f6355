/*
 * Builds a coupon report from a decoded map: the objects in `items` become rows in list order, and
 * both totals are read from the map, not summed from the rows.
 */
#include "models/coupon_report.h"

#include "utils/convert.h"

namespace zunaro {

CouponReport CouponReport::fromMap(const Json& map) {
  CouponReport report;
  if (const Json& list = Convert::valueAt(map, "items"); list.is_array()) {
    for (const Json& element : list.get_array()) {
      // Elements that are no map are skipped, so the report can hold fewer rows than the list.
      if (element.is_object()) report.items.append(CouponReportItem::fromMap(element));
    }
  }
  report.totalUses = Convert::toIntOrZero(Convert::valueAt(map, "total_uses"));
  report.totalDiscount = Convert::toDoubleOrZero(Convert::valueAt(map, "total_discount"));
  return report;
}

}  // namespace zunaro
