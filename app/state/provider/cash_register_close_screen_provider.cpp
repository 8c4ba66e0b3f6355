/*
 * Loads the open shift's figures, checks the counted cash, asks for confirmation and sends the
 * closing. confirmClose() passes the checked amount to _save(); when the outcome of that call is
 * unknown, _save() sets mustReadBack_ and hands over to readBack(), which finds out whether the
 * shift closed. isSaving_ spans both the sending and the read, and mustReadBack_ outlives a failed
 * read, so the next press reads instead of sending. After a wait, members are touched only once
 * the QPointer and isDisposed() show that this object is still in use.
 */
#include "provider/cash_register_close_screen_provider.h"

#include <QPointer>

#include <stdexcept>
#include <utility>

#include "feedback/feedback.h"
#include "provider/cash_register_screen_provider.h"
#include "service/api/cash_register_service.h"
#include "service/api/reply_outcome.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

CashRegisterCloseScreenProvider::CashRegisterCloseScreenProvider(
    Api* api, Feedback* feedback, std::function<void(std::optional<CashRegister>)> closed,
    QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      feedback_(feedback),
      closed_(std::move(closed)) {
  fireAndForget(_loadSummary());
}

QCoro::Task<void> CashRegisterCloseScreenProvider::retry() {
  return _loadSummary();
}

QCoro::Task<void> CashRegisterCloseScreenProvider::_loadSummary() {
  QPointer<CashRegisterCloseScreenProvider> self(this);
  setIsLoading(true);
  setHasError(false);
  std::optional<QString> thrown;
  std::optional<Json> refusal;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CashRegisterService::summary(*api_);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok() && reply->is_object()) {
      const Json* figures = reply->as_object().if_contains("summary");
      // Without a "summary" object the whole reply is read as the figures.
      summary_ =
          CashRegisterSummary::fromMap(figures && figures->is_object() ? *figures : reply.value());
      const Json* shift = reply->as_object().if_contains("cash_register");
      // An id of 0 makes readBack() take any open shift for the one being closed.
      shiftId_ = shift && shift->is_object() ? CashRegister::fromMap(*shift).id : 0;
    } else {
      // Signals are held back so that the error flag is not announced while loading still appears
      // to run; the notifyListeners() further down reports both at once.
      const QSignalBlocker quiet(this);
      setHasError(true);
      ApiError failure;
      // A handled or cancelled error still sets the error flag but raises no alert.
      if (reply.ok()) {
        failure.message = QStringLiteral("Resposta inválida do servidor");
        refusal = errorListBody(failure);
      } else if (!reply.error().handled && reply.error().kind != ApiErrorKind::Cancelled) {
        refusal = errorListBody(reply.error());
      }
    }
  } catch (const std::exception& error) {
    // Only a local is written here, since this object may have gone during the wait; members
    // follow after the check below.
    thrown = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed()) co_return;
  {
    const QSignalBlocker quiet(this);
    if (thrown) setHasError(true);
    setIsLoading(false);
  }
  notifyListeners();
  if (feedback_ == nullptr) co_return;
  if (refusal) fireAndForget(feedback_->alertErrors(*refusal));
  if (thrown) feedback_->toast(*thrown, ToastOverlayTypeEnum::error);
}

QCoro::Task<void> CashRegisterCloseScreenProvider::confirmClose() {
  QPointer<CashRegisterCloseScreenProvider> self(this);
  if (isSaving_) co_return;
  if (mustReadBack_) {
    // The last closing may have gone through: read the shift, never resend.
    isSaving_ = true;
    notifyListeners();
    co_await readBack();
    co_return;
  }
  amountError_.reset();
  notifyListeners();
  const QString typed = amount_.text().trimmed();
  double counted = 0;
  if (typed.isEmpty()) {
    amountError_ = Translations::tr(QStringLiteral("informe_valor_contado"));
  } else {
    // A typed 0 passes, as an empty drawer is a valid count; only a missing or negative amount
    // stops the closing.
    counted = Convert::parseDouble(CurrencyInputMask::unformat(typed)).value_or(0.0);
    if (counted < 0) amountError_ = Translations::tr(QStringLiteral("informe_um_valor_valido"));
  }
  if (amountError_) {
    notifyListeners();
    co_return;
  }
  if (feedback_ == nullptr) co_return;
  QCoro::Task<AlertAnswer> asked = feedback_->confirm(
      Translations::tr(QStringLiteral("confirmar_fechamento_msg")),
      Translations::tr(QStringLiteral("confirmar")), Translations::tr(QStringLiteral("cancelar")),
      Translations::tr(QStringLiteral("confirmar_fechamento")));
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || isDisposed() || answer != AlertAnswer::Confirmed) co_return;
  co_await _save(counted);
}

QCoro::Task<void> CashRegisterCloseScreenProvider::_save(double countedAmount) {
  // Tested again because confirmClose() waits for the answer without setting isSaving_, so another
  // confirmed question may have started a save meanwhile.
  if (isSaving_ || mustReadBack_) co_return;
  QPointer<CashRegisterCloseScreenProvider> self(this);
  isSaving_ = true;
  notifyListeners();
  std::optional<QString> thrown;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    // The amount is the confirmed one, but the notes are read from the field at this moment.
    QCoro::Task<ApiReply<Json>> sent =
        CashRegisterService::close(*api_, countedAmount, notes_.text());
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      // Cleared before closed_ runs, because the callback may end this object; nothing of it is
      // touched afterwards.
      isSaving_ = false;
      std::optional<CashRegister> shift;
      if (reply->is_object()) shift = CashRegister::fromMap(reply.value());
      if (closed_) closed_(std::move(shift));
      co_return;
    }
    const ApiError& error = reply.error();
    if (outcomeUnknown(error)) {
      // The server may have closed it: read the shift before saying more.
      mustReadBack_ = true;
      // Kept for readBack(), which tells this failure only if the shift proves to be still open.
      // It also clears isSaving_, so this path returns without doing so.
      lostReply_ = error;
      co_await readBack();
      co_return;
    }
    if (feedback_ != nullptr && !error.handled && error.kind != ApiErrorKind::Cancelled) {
      fireAndForget(feedback_->alertErrors(errorListBody(error)));
    }
  } catch (const std::exception& error) {
    thrown = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed()) co_return;
  if (thrown && feedback_ != nullptr) feedback_->toast(*thrown, ToastOverlayTypeEnum::error);
  isSaving_ = false;
  notifyListeners();
}

QCoro::Task<void> CashRegisterCloseScreenProvider::readBack() {
  QPointer<CashRegisterCloseScreenProvider> self(this);
  // Copied so that both requests and the comparisons use one id, even if a retry rewrites shiftId_
  // during a wait.
  const qint64 closing = shiftId_;
  enum class Found { Unknown, StillOpen, Closed };
  Found found = Found::Unknown;
  std::optional<CashRegister> shift;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> read = CashRegisterService::summary(*api_);
    const ApiReply<Json> state = co_await std::move(read);
    if (!self || isDisposed()) co_return;
    if (state.ok() && state->is_object()) {
      const Json* open = state->as_object().if_contains("cash_register");
      // With closing at 12, a reply naming shift 12 means still open, while shift 13 or no shift
      // at all means 12 was closed.
      const bool stillOpen =
          open && open->is_object() && (closing == 0 || CashRegister::fromMap(*open).id == closing);
      found = stillOpen ? Found::StillOpen : Found::Closed;
    }
    if (found == Found::Closed && closing > 0) {
      // The closed shift with the server's figures, for the result screen.
      QCoro::Task<ApiReply<Json>> detail = CashRegisterService::summaryById(*api_, closing);
      const ApiReply<Json> byId = co_await std::move(detail);
      if (!self || isDisposed()) co_return;
      const Json* closed =
          byId.ok() && byId->is_object() ? byId->as_object().if_contains("cash_register") : nullptr;
      if (closed && closed->is_object()) {
        CashRegister read = CashRegister::fromMap(*closed);
        // Accepted only if it is the same shift and carries a closing time; otherwise closed_
        // still runs, but without a shift.
        if (read.id == closing && read.closedAt) shift = std::move(read);
      }
    }
  } catch (const std::exception&) {
    // found keeps its value: a throw in the first read leaves it Unknown, one in the second leaves
    // it Closed and only the figures are lost.
    if (!self || isDisposed()) co_return;
  }
  if (!self || isDisposed()) co_return;
  isSaving_ = false;
  if (found == Found::Closed) {
    // As after a success; without the shift's figures the register reads
    // its state again.
    mustReadBack_ = false;
    lostReply_.reset();
    if (closed_) closed_(std::move(shift));
    co_return;
  }
  Feedback* out = feedback_;
  if (found == Found::StillOpen) {
    // Not closed: the failure is told and the form keeps what was typed.
    mustReadBack_ = false;
    notifyListeners();
    // The exchange empties lostReply_ as it hands the failure over, so it is told once; the next
    // press checks, asks and sends afresh.
    alertLostReply(out, std::exchange(lostReply_, std::nullopt));
    co_return;
  }
  // Still unknown: mustReadBack_ and lostReply_ stay set, so the next press comes back to this
  // read.
  notifyListeners();
  if (out != nullptr) {
    out->toast(Translations::tr(QStringLiteral("caixa_pode_ter_sido_fechado")),
               ToastOverlayTypeEnum::warn);
  }
}

}  // namespace zunaro
