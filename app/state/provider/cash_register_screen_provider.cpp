/*
 * Reads the open shift with its figures, then the closed shifts page by page through a paged
 * loader, and takes in what the opening and closing screens hand back. Both loads report through
 * the one hasError flag, so stateError_ keeps the shift's own verdict and the history callbacks
 * put the flag back to it. The coroutines hold a QPointer to the provider and test it after an
 * await before touching members, because the screen may have gone meanwhile. The free functions at
 * the top hold the loading and error reporting that the shift form uses too.
 */
#include "provider/cash_register_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/cash_register_service.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/log_categories.h"

namespace zunaro {

Json errorListBody(const ApiError& error) {
  if (error.body.is_object()) return error.body;
  // A failure without an object body, say one with the message "Sem conexão", becomes {"message":
  // "Sem conexão"}, so the alert gets an object either way.
  JsonObject shown;
  shown["message"] = error.message.toStdString();
  return Json(std::move(shown));
}

void alertLostReply(Feedback* feedback, const std::optional<ApiError>& lost) {
  if (feedback != nullptr && lost && !lost->handled && lost->kind != ApiErrorKind::Cancelled) {
    fireAndForget(feedback->alertErrors(errorListBody(*lost)));
  }
}

namespace {

// Called once the reply is known not to be a usable object, so an ok reply here means a body of
// the wrong shape. No value means there is nothing to alert; the error page still shows, because
// the caller has already raised hasError.
std::optional<Json> loadRefusal(const ApiReply<Json>& reply) {
  if (reply.ok()) {
    ApiError failure;
    failure.message = QStringLiteral("Resposta inválida do servidor");
    return errorListBody(failure);
  }
  if (reply.error().handled || reply.error().kind == ApiErrorKind::Cancelled) return std::nullopt;
  return errorListBody(reply.error());
}

// Ends a load with one notification: both flags change while signals are blocked, so listeners
// don't see loading finished before the error is set. At most one of `refusal` and `thrown` has a
// value. After notifyListeners the holder is no longer used, only the feedback.
void finishLoad(NotifierDefault& holder, Feedback* feedback, const std::optional<Json>& refusal,
                const std::optional<QString>& thrown) {
  {
    const QSignalBlocker quiet(&holder);
    if (thrown) holder.setHasError(true);
    holder.setIsLoading(false);
  }
  holder.notifyListeners();
  if (feedback == nullptr) return;
  if (refusal) fireAndForget(feedback->alertErrors(*refusal));
  if (thrown) feedback->toast(*thrown, ToastOverlayTypeEnum::error);
}

}  // namespace

// The holder must not be null, since it is used before the first check. `send` and `apply` are
// taken by value and so live in the coroutine frame across the await; a reference to the caller's
// lambdas would dangle there.
QCoro::Task<void> loadCashFigures(NotifierDefault* holder, Api* api, Feedback* feedback,
                                  CashFiguresSend send, CashFiguresApply apply) {
  QPointer<NotifierDefault> self(holder);
  {
    const QSignalBlocker quiet(holder);
    holder->setIsLoading(true);
    holder->setHasError(false);
  }
  holder->notifyListeners();
  std::optional<QString> thrown;
  std::optional<Json> refusal;
  try {
    // Thrown inside the try, so a missing Api takes the same path as a failed request: error page
    // plus toast.
    if (api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = send(*api);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || holder->isDisposed()) co_return;
    if (reply.ok() && reply->is_object()) {
      // If `apply` throws, for instance on figures it can't read, the catch below turns that into
      // the error page as well.
      apply(reply);
    } else {
      const QSignalBlocker quiet(holder);
      holder->setHasError(true);
      refusal = loadRefusal(reply);
    }
  } catch (const std::exception& error) {
    thrown = QString::fromUtf8(error.what());
  }
  // Needed besides the check after the await: an exception from the await jumps over that one, and
  // the holder may be gone by then.
  if (!self || holder->isDisposed()) co_return;
  finishLoad(*holder, feedback, refusal, thrown);
}

// Runs while loader_ is being initialised. The callbacks capture `this` and use history state,
// which works because loader_ is declared last and the other fields exist by then.
PagedListRules CashRegisterScreenProvider::historyRules() {
  PagedListRules rules;
  // A failed page shows the reply's errors; what was loaded stays and no
  // error page replaces the list.
  rules.firstPage = PagedListRules::FirstPage::Hook;
  rules.firstPageHook = [this](const ApiError* failure) {
    if (failure == nullptr || failure->handled || failure->kind == ApiErrorKind::Cancelled) return;
    if (feedback_ != nullptr && !isDisposed())
      fireAndForget(feedback_->alertErrors(errorListBody(*failure)));
  };
  rules.laterPage = PagedListRules::LaterPage::AlertList;
  rules.showErrorList = [this](const Json& body) {
    if (feedback_ != nullptr && !isDisposed()) fireAndForget(feedback_->alertErrors(body));
  };
  rules.firstPageFlag = [this](bool on) { isLoadingHistory_ = on; };
  // A page that landed says nothing about the open shift.
  rules.ended = [this] {
    // Example: the shift failed to load, so stateError_ is true; a history page then lands and
    // hasError is cleared on the way; this raises it again. The comparison skips the setter when
    // nothing differs.
    if (hasError() != stateError_) setHasError(stateError_);
  };
  return rules;
}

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
            // A replacing page empties the list first, so reloading page 1 doesn't show its rows
            // twice.
            if (replace) history_.clear();
            history_.append(std::move(rows));
            // Signals are held here: the loader's own clearing of the flag
            // is undone before anyone hears it.
            setHasError(stateError_);
          },
          historyRules()) {
  // A QCoro task starts running when called, so the first steps of loadInitial happen inside this
  // constructor, up to its first real suspension.
  fireAndForget(loadInitial());
}

void CashRegisterScreenProvider::dispose() {
  loader_.dispose();
  NotifierDefault::dispose();
}

// Both values change together; with hasError alone, the next history page would put the older
// verdict back.
void CashRegisterScreenProvider::setStateError(bool failed) {
  stateError_ = failed;
  setHasError(failed);
}

// Runs one after the other: the shift silently, so its failure shows as the error page without an
// alert, then the history, which is requested even when the shift failed.
QCoro::Task<void> CashRegisterScreenProvider::loadInitial() {
  QPointer<CashRegisterScreenProvider> self(this);
  setIsLoading(true);
  setStateError(false);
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

// `silent` holds back alerts and toasts only; a failure still drops the shift and turns on the
// error page.
QCoro::Task<void> CashRegisterScreenProvider::loadState(bool silent) {
  QPointer<CashRegisterScreenProvider> self(this);
  isLoadingState_ = true;
  notifyListeners();
  std::optional<QString> thrown;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CashRegisterService::summary(*api_);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok() && reply->is_object()) {
      const JsonObject& data = reply->as_object();
      const Json* shift = data.if_contains("cash_register");
      const Json* figures = data.if_contains("summary");
      // A missing or null "cash_register" is an ordinary answer meaning that no shift is open, not
      // an error. The two parts are read independently, so figures can arrive without a shift.
      setState(
          shift && shift->is_object() ? std::optional(CashRegister::fromMap(*shift)) : std::nullopt,
          figures && figures->is_object() ? std::optional(CashRegisterSummary::fromMap(*figures))
                                          : std::nullopt);
    } else {
      // The previous shift and figures are dropped, so stale amounts don't stay behind a failed
      // read.
      setState(std::nullopt, std::nullopt);
      stateError_ = true;
      {
        const QSignalBlocker quiet(this);
        setHasError(true);
      }
      // An ok reply of the wrong shape has no error to look at; testing ok() first keeps error()
      // from being read on it.
      const bool shownAlready =
          !reply.ok() && (reply.error().handled || reply.error().kind == ApiErrorKind::Cancelled);
      if (!silent && feedback_ != nullptr && !shownAlready) {
        ApiError failure;
        if (reply.ok()) {
          failure.message = QStringLiteral("Resposta inválida do servidor");
        } else {
          failure = reply.error();
        }
        fireAndForget(feedback_->alertErrors(errorListBody(failure)));
      }
    }
  } catch (const std::exception& error) {
    thrown = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed()) co_return;
  if (thrown) {
    qCInfo(lcUi).noquote() << "[CashRegister] state exception: " + *thrown;
    setState(std::nullopt, std::nullopt);
    stateError_ = true;
    {
      const QSignalBlocker quiet(this);
      setHasError(true);
    }
    if (!silent && feedback_ != nullptr) feedback_->toast(*thrown, ToastOverlayTypeEnum::error);
  }
  isLoadingState_ = false;
  notifyListeners();
}

QCoro::Task<void> CashRegisterScreenProvider::loadHistoryReset() {
  loader_.reset();
  // Cleared and announced before the request, so the list shows empty while page 1 is on its way.
  history_.clear();
  notifyListeners();
  QCoro::Task<bool> loaded = loader_.load();
  // The result isn't needed: the rules given to the loader report failures themselves.
  co_await std::move(loaded);
}

void CashRegisterScreenProvider::loadHistory() {
  loader_.loadMore();
}

QCoro::Task<void> CashRegisterScreenProvider::openRegisterFlow() {
  if (feedback_ == nullptr) co_return;
  QPointer<CashRegisterScreenProvider> self(this);
  QCoro::Task<QVariant> opened = feedback_->openRoute(QString::fromLatin1(kOpenRoute));
  const QVariant result = co_await std::move(opened);
  if (!self || isDisposed()) co_return;
  // The type test tells a handed-back shift from a screen left without a result, which falls
  // through to the read below.
  if (result.metaType() == QMetaType::fromType<CashRegister>()) {
    // The open-shift view shows before its figures arrive.
    currentRegister_ = result.value<CashRegister>();
    notifyListeners();
  }
  // Runs with or without a result. After a conflict the form ends with none although a shift is
  // open, and this read finds it.
  co_await loadState(true);
}

QCoro::Task<void> CashRegisterScreenProvider::closeRegisterFlow() {
  if (!currentRegister_ || feedback_ == nullptr) co_return;
  QPointer<CashRegisterScreenProvider> self(this);
  QCoro::Task<QVariant> opened = feedback_->openRoute(QString::fromLatin1(kCloseRoute));
  const QVariant result = co_await std::move(opened);
  if (!self || isDisposed()) co_return;
  // The closed shift itself is enough to update the view, so this path returns before the read
  // below.
  if (result.metaType() == QMetaType::fromType<CashRegister>()) {
    setState(std::nullopt, std::nullopt);
    history_.prepend(result.value<CashRegister>());
    notifyListeners();
    co_return;
  }
  co_await loadState(true);
}

}  // namespace zunaro
