#include "provider/cash_register_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/cash_register_service.h"
#include "utils/exception_text.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/log_categories.h"

namespace zunaro {
namespace {

PagedListRules historyRules(Feedback* feedback, bool* isLoadingHistory) {
  PagedListRules rules;
  // A failed page shows the reply's errors; what was loaded stays and no
  // error page replaces the list.
  rules.firstPage = PagedListRules::FirstPage::Hook;
  rules.firstPageHook = [feedback](const ApiError* failure) {
    if (feedback && failure && !failure->handled) fireAndForget(feedback->alertErrors(failure->body));
  };
  rules.laterPage = PagedListRules::LaterPage::AlertList;
  rules.showErrorList = [feedback](const Json& body) {
    if (feedback) fireAndForget(feedback->alertErrors(body));
  };
  rules.firstPageFlag = [isLoadingHistory](bool on) { *isLoadingHistory = on; };
  return rules;
}

}  // namespace

CashRegisterScreenProvider::CashRegisterScreenProvider(Api* api, Feedback* feedback,
                                                       QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      feedback_(feedback),
      loader_(
          *this, feedback,
          [this](int page) -> QCoro::Task<ApiReply<ApiPage<CashRegister>>> {
            if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
            return CashRegisterService::list(*api_, page);
          },
          [this](QList<CashRegister> rows, bool replace) {
            if (replace) history_.clear();
            history_.append(std::move(rows));
          },
          historyRules(feedback, &isLoadingHistory_)) {
  fireAndForget(loadInitial());
}

void CashRegisterScreenProvider::dispose() {
  loader_.dispose();
  NotifierDefault::dispose();
}

QCoro::Task<void> CashRegisterScreenProvider::loadInitial() {
  QPointer<CashRegisterScreenProvider> self(this);
  setIsLoading(true);
  setHasError(false);
  co_await loadState(true);
  if (!self || isDisposed()) co_return;
  co_await loadHistoryReset();
  if (!self || isDisposed()) co_return;
  setIsLoading(false);
}

QCoro::Task<void> CashRegisterScreenProvider::refreshCurrent() {
  return loadState(false);
}

void CashRegisterScreenProvider::setState(std::optional<CashRegister> shift,
                                          std::optional<CashRegisterSummary> summary) {
  currentRegister_ = std::move(shift);
  summary_ = std::move(summary);
}

QCoro::Task<void> CashRegisterScreenProvider::loadState(bool silent) {
  QPointer<CashRegisterScreenProvider> self(this);
  isLoadingState_ = true;
  notifyListeners();
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    ApiReply<Json> reply = co_await CashRegisterService::summary(*api_);
    if (!self || isDisposed()) co_return;
    if (reply.ok() && reply->is_object()) {
      const JsonObject& data = reply->as_object();
      const Json* shift = data.if_contains("cash_register");
      const Json* figures = data.if_contains("summary");
      setState(shift && shift->is_object() ? std::optional(CashRegister::fromMap(*shift))
                                           : std::nullopt,
               figures && figures->is_object()
                   ? std::optional(CashRegisterSummary::fromMap(*figures))
                   : std::nullopt);
    } else {
      setState(std::nullopt, std::nullopt);
      setHasError(true);
      if (!silent && feedback_ && !(!reply.ok() && reply.error().handled)) {
        JsonObject shown;
        shown["message"] =
            (reply.ok() ? QStringLiteral("Resposta inválida") : reply.message()).toStdString();
        const Json body = reply.ok() ? Json() : reply.error().body;
        fireAndForget(feedback_->alertErrors(body.is_object() ? body : Json(std::move(shown))));
      }
    }
  } catch (const std::exception& error) {
    if (!self || isDisposed()) co_return;
    qCWarning(lcUi) << "[CashRegister] state exception:" << error.what();
    setState(std::nullopt, std::nullopt);
    setHasError(true);
    if (!silent && feedback_) {
      feedback_->toast(QString::fromUtf8(error.what()),
                       ToastOptions{.type = ToastOverlayTypeEnum::error});
    }
  }
  isLoadingState_ = false;
  notifyListeners();
}

QCoro::Task<void> CashRegisterScreenProvider::loadHistoryReset() {
  loader_.reset();
  history_.clear();
  notifyListeners();
  co_await loader_.load();
}

void CashRegisterScreenProvider::loadHistory() {
  loader_.loadMore();
}

QCoro::Task<void> CashRegisterScreenProvider::openRegisterFlow() {
  if (feedback_ == nullptr) co_return;
  QPointer<CashRegisterScreenProvider> self(this);
  const QVariant result = co_await feedback_->openRoute(QStringLiteral("/cash-flow/register/open"));
  if (!self || isDisposed()) co_return;
  if (result.canConvert<CashRegister>()) {
    currentRegister_ = result.value<CashRegister>();
    notifyListeners();
  }
  co_await loadState(true);
}

QCoro::Task<void> CashRegisterScreenProvider::closeRegisterFlow() {
  if (!currentRegister_ || feedback_ == nullptr) co_return;
  QPointer<CashRegisterScreenProvider> self(this);
  const QVariant result =
      co_await feedback_->openRoute(QStringLiteral("/cash-flow/register/close"));
  if (!self || isDisposed()) co_return;
  if (result.canConvert<CashRegister>()) {
    setState(std::nullopt, std::nullopt);
    history_.prepend(result.value<CashRegister>());
    notifyListeners();
    co_return;
  }
  co_await loadState(true);
}

}  // namespace zunaro
