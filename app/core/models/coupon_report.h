#pragma once

#include "models/coupon_report_item.h"
#include "utils/json.h"

#include <QList>

namespace zunaro {

// The coupon usage report (read only).
class CouponReport {
 public:
  QList<CouponReportItem> items;
  qint64 totalUses{};
  double totalDiscount{};

  static CouponReport fromMap(const Json& map);
};

}  // namespace zunaro
