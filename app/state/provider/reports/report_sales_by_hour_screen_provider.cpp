/*
 * Binds the sales-by-hour call to the shared series report and passes the caller's palette on
 * whole, its base included, beside the fixed fallback colour.
 */
#include "provider/reports/report_sales_by_hour_screen_provider.h"

namespace zunaro {

ReportSalesByHourScreenProvider::ReportSalesByHourScreenProvider(Api& api, Feedback* feedback,
                                                                 ReportChartPalette palette,
                                                                 QObject* parent)
    : SeriesReportProvider(api, feedback, &ReportService::salesByHour, fallbackBase(),
                           std::move(palette), parent) {}

}  // namespace zunaro
