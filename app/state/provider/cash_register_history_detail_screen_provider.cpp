#include "provider/cash_register_history_detail_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/cash_register_screen_provider.h"
#include "service/api/cash_register_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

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
  QPointer<CashRegisterHistoryDetailScreenProvider> self(this);
  {
    const QSignalBlocker quiet(this);
    setIsLoading(true);
    setHasError(false);
  }
  notifyListeners();
  std::optional<QString> thrown;
  std::optional<Json> refusal;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CashRegisterService::summaryById(*api_, register_.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok() && reply->is_object()) {
      const JsonObject& data = reply->as_object();
      const Json* figures = data.if_contains("summary");
      summary_ =
          CashRegisterSummary::fromMap(figures && figures->is_object() ? *figures : reply.value());
      const Json* shift = data.if_contains("cash_register");
      if (shift && shift->is_object()) cashRegister_ = CashRegister::fromMap(*shift);
    } else {
      const QSignalBlocker quiet(this);
      setHasError(true);
      refusal = loadRefusal(reply);
    }
  } catch (const std::exception& error) {
    thrown = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed()) co_return;
  finishLoad(*this, feedback_, refusal, thrown);
}

}  // namespace zunaro
