/*
 * Searches the online menu insights of a period and starts a first search on construction. The
 * setters only change what the next searchBody reads; getReportAndWait checks the period first and
 * hands the body to runReport only when it passes.
 */
#include "provider/reports/report_online_menu_insights_screen_provider.h"

#include "utils/date_utils_app.h"
#include "provider/reports/report_reply_reader.h"

namespace zunaro {

ReportOnlineMenuInsightsScreenProvider::ReportOnlineMenuInsightsScreenProvider(Api& api,
                                                                               Feedback* feedback,
                                                                               QObject* parent)
    : RecordReportProvider(api, feedback, policyOf(), &ReportService::onlineMenuInsights, parent) {
  getReport();
}

ReportPolicy ReportOnlineMenuInsightsScreenProvider::policyOf() {
  return {.perPage = ReportPolicy::kNoPaging,
          .periodMessage = ReportPolicy::PeriodMessage::Translated,
          .rangeRule = ReportPolicy::RangeRule::Days63};
}

void ReportOnlineMenuInsightsScreenProvider::setIncludeCanceled(bool value) {
  // Setting the value already held notifies nobody.
  if (includeCanceled_ == value) return;
  includeCanceled_ = value;
  notifyListeners();
}

JsonObject ReportOnlineMenuInsightsScreenProvider::searchBody() const {
  JsonObject body;
  // The filter holds local time, so both ends are converted here; sent as they stand, the period
  // would be shifted by the UTC offset.
  body["start_date"] = jsonString(DateUtilsApp::convertToUtc(filters().startDate));
  body["end_date"] = jsonString(DateUtilsApp::convertToUtc(filters().endDate));
  body["include_canceled"] = includeCanceled_;
  return body;
}

QCoro::Task<bool> ReportOnlineMenuInsightsScreenProvider::getReportAndWait() {
  if (isDisposed()) co_return false;
  if (!validatePeriod()) {
    // Marked before notifying, so that listeners already see the search as made when they read the
    // state.
    markSearched();
    notifyListeners();
    co_return false;
  }
  QCoro::Task<bool> sent = runReport(Json(searchBody()));
  co_return co_await std::move(sent);
}

}  // namespace zunaro
