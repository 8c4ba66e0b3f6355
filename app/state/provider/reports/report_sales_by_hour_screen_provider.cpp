#include "provider/reports/report_sales_by_hour_screen_provider.h"

namespace zunaro {

ReportSalesByHourScreenProvider::ReportSalesByHourScreenProvider(Api& api, Feedback* feedback,
                                                                 ReportChartPalette palette,
                                                                 QObject* parent)
    : SeriesReportProvider(api, feedback, policyOf(), &ReportService::salesByHour, fallbackBase(),
                           std::move(palette), parent) {}

ReportPolicy ReportSalesByHourScreenProvider::policyOf() {
  return {.perPage = ReportPolicy::kNoPaging};
}

}  // namespace zunaro
