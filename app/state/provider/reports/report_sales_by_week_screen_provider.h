#pragma once

#include <vector>

#include "models/report_payments_per_method.h"
#include "models/user.h"
#include "provider/reports/series_report_provider.h"

namespace zunaro {

// Sales by weekday: the items and money of each day of the week in the
// period, optionally of chosen categories and employees ("attendant_ids",
// an empty list once a choice was cleared). The colours are always drawn
// around 0xFF01D595, whatever the theme.
class ReportSalesByWeekScreenProvider : public SeriesReportProvider<SalesByDayOfWeek> {
 public:
  // Only the palette's drawing is used; its base is ignored.
  ReportSalesByWeekScreenProvider(Api& api, Feedback* feedback, ReportChartPalette palette = {},
                                  QObject* parent = nullptr);

  static QColor baseColour() { return QColor::fromRgba(0xFF01D595); }
};

}  // namespace zunaro
