#include "provider/reports/report_online_menu_insights_screen_provider.h"

#include "utils/date_utils_app.h"
#include "provider/reports/report_reply_reader.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ReportOnlineMenuInsightsScreenProvider::ReportOnlineMenuInsightsScreenProvider(Api& api,
                                                                               Feedback* feedback,
                                                                               QObject* parent)
    : ReportProvider(api, feedback, policyOf(), parent) {
  getReport();
}

ReportPolicy ReportOnlineMenuInsightsScreenProvider::policyOf() {
  return {.perPage = ReportPolicy::kNoPaging,
          .periodMessage = ReportPolicy::PeriodMessage::Translated,
          .rangeRule = ReportPolicy::RangeRule::Days63};
}

void ReportOnlineMenuInsightsScreenProvider::setIncludeCanceled(bool value) {
  if (includeCanceled_ == value) return;
  includeCanceled_ = value;
  notifyListeners();
}

JsonObject ReportOnlineMenuInsightsScreenProvider::searchBody() const {
  JsonObject body;
  body["start_date"] = jsonString(DateUtilsApp::convertToUtc(filters().startDate));
  body["end_date"] = jsonString(DateUtilsApp::convertToUtc(filters().endDate));
  body["include_canceled"] = includeCanceled_;
  return body;
}

void ReportOnlineMenuInsightsScreenProvider::getReport() {
  fireAndForget(getReportAndWait());
}

QCoro::Task<bool> ReportOnlineMenuInsightsScreenProvider::getReportAndWait() {
  if (isDisposed()) co_return false;
  if (!validatePeriod()) {
    markSearched();
    notifyListeners();
    co_return false;
  }
  QCoro::Task<bool> sent = runOnce(&ReportService::onlineMenuInsights, Json(searchBody()),
                                   [this](const Json& reply) { apply(reply); });
  const bool applied = co_await std::move(sent);
  co_return applied;
}

void ReportOnlineMenuInsightsScreenProvider::apply(const Json& reply) {
  const Json* data = replyDataMap(reply);
  report_ = data ? std::optional(OnlineMenuInsights::fromMap(*data)) : std::nullopt;
  ++reportGeneration_;
  notifyListeners();
}

}  // namespace zunaro
