/*
 * Requests the online menu evolution by handing runReport an empty JSON map, which the adapter
 * below drops before it calls the service with the Api alone. The constructor sends nothing, so
 * the first figures depend on a call to getReportAndWait.
 */
#include "provider/reports/report_online_menu_evolution_screen_provider.h"

#include "provider/reports/report_reply_reader.h"

namespace zunaro {

namespace {

// The evolution request takes no body of the caller's: the service sends
// an empty map.
QCoro::Task<ApiResult> evolutionReportCall(Api& api, Json /*body*/) {
  return ReportService::onlineMenuEvolution(api);
}

}  // namespace

ReportOnlineMenuEvolutionScreenProvider::ReportOnlineMenuEvolutionScreenProvider(Api& api,
                                                                                 Feedback* feedback,
                                                                                 QObject* parent)
    : RecordReportProvider(api, feedback, policyOf(), &evolutionReportCall, parent) {}

ReportPolicy ReportOnlineMenuEvolutionScreenProvider::policyOf() {
  return {.perPage = ReportPolicy::kNoPaging};
}

QCoro::Task<bool> ReportOnlineMenuEvolutionScreenProvider::getReportAndWait() {
  // A disposed holder answers false before runReport is reached, so nothing is sent for a screen
  // that is gone.
  if (isDisposed()) co_return false;
  QCoro::Task<bool> sent = runReport(Json(JsonObject{}));
  co_return co_await std::move(sent);
}

}  // namespace zunaro
