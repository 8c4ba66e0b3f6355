#pragma once

#include <QList>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/cash_register.h"
#include "models/cash_register_summary.h"
#include "provider/notifier_default.h"
#include "provider/paged_list_loader.h"

namespace zunaro {

class Api;
class Feedback;

// The till's home: the open shift with its figures, and the closed shifts
// page by page. Opening and closing run on their own screens, reached
// through Feedback::openRoute; their results are taken in here.
//
// `hasError` says that the last load of the open shift failed; the history
// reports its own failures (the reply's error list) and never sets it.
class CashRegisterScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  static constexpr const char* kOpenRoute = "/cash-flow/register/open";
  static constexpr const char* kCloseRoute = "/cash-flow/register/close";

  // Starts the initial load at once.
  CashRegisterScreenProvider(Api* api, Feedback* feedback, QObject* parent = nullptr);

  const std::optional<CashRegister>& currentRegister() const { return currentRegister_; }
  const std::optional<CashRegisterSummary>& summary() const { return summary_; }
  const QList<CashRegister>& history() const { return history_; }
  bool isLoadingState() const { return isLoadingState_; }
  bool isLoadingHistory() const { return isLoadingHistory_; }

  // The current shift and page 1 of the history; the error page's retry.
  [[nodiscard]] QCoro::Task<void> loadInitial();
  // Pull to refresh: a failure is reported and turns the view to the error
  // page.
  [[nodiscard]] QCoro::Task<void> refreshCurrent();
  // The history scrolled near its end: the next page, unless one is loading
  // or the last one is in.
  void loadHistory();
  // The opening screen, then the state again (silently).
  [[nodiscard]] QCoro::Task<void> openRegisterFlow();
  // The closing screen: a closed shift handed back heads the history at
  // once, without a request; otherwise the state is read again.
  [[nodiscard]] QCoro::Task<void> closeRegisterFlow();

  void dispose() override;

 private:
  [[nodiscard]] QCoro::Task<void> loadState(bool silent);
  [[nodiscard]] QCoro::Task<void> loadHistoryReset();
  void setState(std::optional<CashRegister> shift, std::optional<CashRegisterSummary> summary);
  void setStateError(bool failed);
  PagedListRules historyRules();

  Api* api_{};
  Feedback* feedback_{};
  std::optional<CashRegister> currentRegister_;
  std::optional<CashRegisterSummary> summary_;
  QList<CashRegister> history_;
  bool isLoadingState_{false};
  bool isLoadingHistory_{false};
  // What hasError says of the open shift; a history page's success must
  // not clear it.
  bool stateError_{false};
  PagedListLoader<CashRegister> loader_;
};

// The body an error-list alert shows for a failure: the reply's own map,
// else a map holding only its message.
Json errorListBody(const ApiError& error);

// After a lost open or close reply that the read-back showed not applied:
// the failure as an error list, unless already shown or cancelled.
void alertLostReply(Feedback* feedback, const std::optional<ApiError>& lost);

// One load of a till screen's figures: loading on, the request `send`
// makes, `apply` with a reply that is an object. Any other reply shows the
// error page and the reply's errors (an invalid reply as such, nothing when
// already shown or cancelled); a throw shows the error page and its text.
// Nothing happens once the holder is gone or disposed.
using CashFiguresSend = std::function<QCoro::Task<ApiReply<Json>>(Api& api)>;
using CashFiguresApply = std::function<void(const ApiReply<Json>& reply)>;
[[nodiscard]] QCoro::Task<void> loadCashFigures(NotifierDefault* holder, Api* api,
                                                Feedback* feedback, CashFiguresSend send,
                                                CashFiguresApply apply);

}  // namespace zunaro
