/*
 * Binds the sales-by-weekday call to the shared series report with a fixed base colour, dropping
 * the palette's own base first.
 */
#include "provider/reports/report_sales_by_week_screen_provider.h"

namespace zunaro {

namespace {

// Works on its own copy, so the palette's other settings are kept.
ReportChartPalette weekdayPalette(ReportChartPalette palette) {
  palette.base = nullptr;
  return palette;
}

}  // namespace

ReportSalesByWeekScreenProvider::ReportSalesByWeekScreenProvider(Api& api, Feedback* feedback,
                                                                 ReportChartPalette palette,
                                                                 QObject* parent)
    : SeriesReportProvider(api, feedback, &ReportService::salesByDayOfWeek, baseColour(),
                           weekdayPalette(std::move(palette)), parent) {}

}  // namespace zunaro
