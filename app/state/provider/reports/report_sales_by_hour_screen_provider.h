#pragma once

#include "models/report_payments_per_method.h"
#include "provider/reports/series_report_provider.h"

namespace zunaro {

// Sales by hour: how many sales each hour of the day counts in the period,
// optionally of chosen categories. The colours are drawn around the theme's
// outline colour (the palette's base; 0xFF01D595 when no window is up).
class ReportSalesByHourScreenProvider : public SeriesReportProvider<ReportSalesByHour> {
 public:
  ReportSalesByHourScreenProvider(Api& api, Feedback* feedback, ReportChartPalette palette = {},
                                  QObject* parent = nullptr);

  static QColor fallbackBase() { return QColor::fromRgba(0xFF01D595); }
};

}  // namespace zunaro
