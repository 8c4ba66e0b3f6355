/*
 * Loads the figures of one past shift by its id, on construction and on each retry, handing
 * loadCashFigures() one lambda that makes the request and one that stores the reply.
 */
#include "provider/cash_register_history_detail_screen_provider.h"

#include "feedback/feedback.h"
#include "provider/cash_register_screen_provider.h"
#include "service/api/cash_register_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// register_ must stay declared before cashRegister_: it copies the argument that cashRegister_
// then moves from.
CashRegisterHistoryDetailScreenProvider::CashRegisterHistoryDetailScreenProvider(Api* api,
                                                                                 Feedback* feedback,
                                                                                 CashRegister shift,
                                                                                 QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      feedback_(feedback),
      register_(shift),
      cashRegister_(std::move(shift)) {
  fireAndForget(_loadDetails());
}

QCoro::Task<void> CashRegisterHistoryDetailScreenProvider::retry() {
  return _loadDetails();
}

QCoro::Task<void> CashRegisterHistoryDetailScreenProvider::_loadDetails() {
  const auto id = register_.id;
  return loadCashFigures(
      this, api_, feedback_, [id](Api& api) { return CashRegisterService::summaryById(api, id); },
      [this](const ApiReply<Json>& reply) {
        const JsonObject& data = reply->as_object();
        const Json* figures = data.if_contains("summary");
        summary_ = CashRegisterSummary::fromMap(figures && figures->is_object() ? *figures
                                                                                : reply.value());
        const Json* shift = data.if_contains("cash_register");
        // A reply without a shift object leaves the one already shown in place, so the screen has
        // at least the shift it was opened with.
        if (shift && shift->is_object()) cashRegister_ = CashRegister::fromMap(*shift);
      });
}

}  // namespace zunaro
