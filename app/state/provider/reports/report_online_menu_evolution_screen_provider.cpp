#include "provider/reports/report_online_menu_evolution_screen_provider.h"

#include "provider/reports/report_reply_reader.h"
#include "utils/fire_and_forget.h"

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
    : ReportProvider(api, feedback, policyOf(), parent) {}

ReportPolicy ReportOnlineMenuEvolutionScreenProvider::policyOf() {
  return {.perPage = ReportPolicy::kNoPaging};
}

void ReportOnlineMenuEvolutionScreenProvider::getReport() {
  fireAndForget(getReportAndWait());
}

QCoro::Task<bool> ReportOnlineMenuEvolutionScreenProvider::getReportAndWait() {
  if (isDisposed()) co_return false;
  QCoro::Task<bool> sent = runOnce(&evolutionReportCall, Json(JsonObject{}),
                                   [this](const Json& reply) { apply(reply); });
  const bool applied = co_await std::move(sent);
  co_return applied;
}

void ReportOnlineMenuEvolutionScreenProvider::apply(const Json& reply) {
  const Json* data = replyDataMap(reply);
  report_ = data ? std::optional(OnlineMenuEvolution::fromMap(*data)) : std::nullopt;
  ++reportGeneration_;
  notifyListeners();
}

}  // namespace zunaro
