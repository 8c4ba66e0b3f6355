/*
 * Runs both till forms through one flow: load the figures, check the amount, ask first when
 * closing, send, and settle the reply. A success ends the form through succeeded; a refusal leaves
 * it open with its input; an unknown outcome goes to readBack, which compares the server's current
 * shift with what was attempted. isSaving_ stays up from the send until its outcome is handled,
 * and mustReadBack_ outlives it when the read settles nothing. Calls to done_ come after the
 * form's own state is reset, because done_ may end the form.
 */
#include "provider/cash_register_shift_form_provider.h"

#include <QPointer>

#include <stdexcept>
#include <utility>

#include "feedback/feedback.h"
#include "provider/ask_confirmation.h"
#include "provider/cash_register_screen_provider.h"
#include "service/api/cash_register_service.h"
#include "service/api/reply_outcome.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

CashRegisterShiftFormProvider::CashRegisterShiftFormProvider(Mode mode, Api* api,
                                                             Feedback* feedback, Done done,
                                                             QObject* parent)
    : NotifierDefault(feedback, parent),
      mode_(mode),
      api_(api),
      feedback_(feedback),
      done_(std::move(done)) {
  fireAndForget(load());
}

QCoro::Task<void> CashRegisterShiftFormProvider::retry() {
  return load();
}

// The second callback may use `this` because loadCashFigures runs it only after checking that the
// form still exists.
QCoro::Task<void> CashRegisterShiftFormProvider::load() {
  const Mode mode = mode_;
  return loadCashFigures(
      this, api_, feedback_,
      [mode](Api& api) {
        return mode == Mode::open ? CashRegisterService::openingContext(api)
                                  : CashRegisterService::summary(api);
      },
      [this](const ApiReply<Json>& reply) {
        if (mode_ == Mode::open) {
          context_ = CashRegisterOpeningContext::fromMap(reply.value());
          // Each opening load, a retry included, replaces the amount field with the server's
          // suggestion.
          amount_.controller.setText(CurrencyInputMask::formatDouble(context_->suggestedAmount));
          return;
        }
        const Json* figures = reply->as_object().if_contains("summary");
        // Accepts two shapes: figures under "summary", or, when that isn't an object, figures at
        // the top level of the reply.
        summary_ = CashRegisterSummary::fromMap(figures && figures->is_object() ? *figures
                                                                                : reply.value());
        const Json* shift = reply->as_object().if_contains("cash_register");
        // With 0, readBack can't compare ids and takes whichever shift is open as the one being
        // closed.
        shiftId_ = shift && shift->is_object() ? CashRegister::fromMap(*shift).id : 0;
      });
}

// Clears the old error and notifies before checking, then notifies again if a new one is set. When
// opening, an empty field is let through: text that yields no number becomes 0.0, and 0 passes the
// negative test.
std::optional<double> CashRegisterShiftFormProvider::checkedAmount() {
  amount_.error.reset();
  notifyListeners();
  const QString typed = amount_.controller.text().trimmed();
  double amount = 0;
  if (typed.isEmpty() && mode_ == Mode::close) {
    // The counted cash has no default: an empty field is not a count of zero.
    amount_.error = Translations::tr("informe_valor_contado");
  } else {
    amount = Convert::parseDouble(CurrencyInputMask::unformat(typed)).value_or(0.0);
    if (amount < 0) amount_.error = Translations::tr("informe_um_valor_valido");
  }
  if (!amount_.error) return amount;
  notifyListeners();
  return std::nullopt;
}

QCoro::Task<void> CashRegisterShiftFormProvider::save() {
  if (isSaving_) co_return;
  if (mustReadBack_) {
    // The last change may have gone through: read the shift, never resend.
    isSaving_ = true;
    notifyListeners();
    // readBack lowers isSaving_ but doesn't raise it, so the caller has to do that first.
    co_await readBack();
    co_return;
  }
  const std::optional<double> amount = checkedAmount();
  if (!amount) co_return;
  // The amount was checked before the question and that value is what gets sent, even if the field
  // changes meanwhile. The notes are read later, in send.
  if (mode_ == Mode::close) {
    QCoro::Task<bool> asked =
        confirmedFor(*this, feedback_, Translations::tr("confirmar_fechamento_msg"),
                     Translations::tr("confirmar"), Translations::tr("cancelar"),
                     Translations::tr("confirmar_fechamento"));
    if (!co_await std::move(asked)) co_return;
  }
  co_await send(*amount);
}

// isSaving_ is still down while the question is open, so two presses can both get a yes. The first
// to arrive raises it before awaiting, and the second stops at the test below.
QCoro::Task<void> CashRegisterShiftFormProvider::send(double amount) {
  // A press during the question may have started a read-back meanwhile.
  if (isSaving_ || mustReadBack_) co_return;
  QPointer<CashRegisterShiftFormProvider> self(this);
  isSaving_ = true;
  notifyListeners();
  std::optional<QString> thrown;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent =
        mode_ == Mode::open ? CashRegisterService::open(*api_, amount, notes_.controller.text())
                            : CashRegisterService::close(*api_, amount, notes_.controller.text());
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      std::optional<CashRegister> shift;
      // A success whose body isn't an object still ends the form, with no shift.
      if (reply->is_object()) shift = CashRegister::fromMap(reply.value());
      succeeded(std::move(shift));
      co_return;
    }
    const ApiError& error = reply.error();
    if (mode_ == Mode::open && error.code.value_or(0) == 409) {
      // A shift is open already: the form ends first, then the errors show
      // over the register screen, which reads its state again.
      Feedback* out = feedback_;
      // The alert's parts are taken out before done_ runs, since done_ may destroy the form; past
      // that call no member is touched.
      const bool show = !error.handled;
      const Json body = errorListBody(error);
      isSaving_ = false;
      if (done_) done_(std::nullopt);
      if (out != nullptr && show) fireAndForget(out->alertErrors(body));
      co_return;
    }
    if (outcomeUnknown(error)) {
      // The server may have applied it: read the shift before saying more.
      mustReadBack_ = true;
      // Kept until a read settles the matter. mustReadBack_ is raised before the read, so a read
      // that fails leaves the next press reading, not sending.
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

// Shared by a direct success and by a read-back that finds the change applied. done_ comes last
// because the form may not outlive it.
void CashRegisterShiftFormProvider::succeeded(std::optional<CashRegister> shift) {
  isSaving_ = false;
  mustReadBack_ = false;
  lostReply_.reset();
  // Closing shows its own result screen instead of a toast.
  if (mode_ == Mode::open && feedback_ != nullptr) {
    feedback_->toast(Translations::tr("caixa_aberto_com_sucesso"), ToastOverlayTypeEnum::ok);
  }
  if (done_) done_(std::move(shift));
}

QCoro::Task<void> CashRegisterShiftFormProvider::readBack() {
  QPointer<CashRegisterShiftFormProvider> self(this);
  // Copied so that a reload during the awaits below can't change which shift is being looked for.
  const qint64 closing = shiftId_;
  // Applied: open finds a shift open; close finds its shift no longer open.
  enum class Found { Unknown, Applied, NotApplied };
  Found found = Found::Unknown;
  std::optional<CashRegister> shift;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> read = CashRegisterService::summary(*api_);
    const ApiReply<Json> state = co_await std::move(read);
    if (!self || isDisposed()) co_return;
    // Other replies leave `found` at Unknown: a failed read proves neither outcome.
    if (state.ok() && state->is_object()) {
      const Json* open = state->as_object().if_contains("cash_register");
      const bool anyOpen = open && open->is_object();
      if (mode_ == Mode::open) {
        found = anyOpen ? Found::Applied : Found::NotApplied;
        if (anyOpen) shift = CashRegister::fromMap(*open);
      } else {
        // Closing shift 7: if 7 is still open, the close was not applied; if none is open, or
        // shift 9 is, it was. With `closing` 0, an open shift of whatever id counts as still open.
        const bool stillOpen =
            anyOpen && (closing == 0 || CashRegister::fromMap(*open).id == closing);
        found = stillOpen ? Found::NotApplied : Found::Applied;
      }
    }
    // This second read only fetches details. If it fails or throws, `found` stays Applied and the
    // form ends without a shift.
    if (mode_ == Mode::close && found == Found::Applied && closing > 0) {
      // The closed shift with the server's figures, for the result screen.
      QCoro::Task<ApiReply<Json>> detail = CashRegisterService::summaryById(*api_, closing);
      const ApiReply<Json> byId = co_await std::move(detail);
      if (!self || isDisposed()) co_return;
      const Json* closed =
          byId.ok() && byId->is_object() ? byId->as_object().if_contains("cash_register") : nullptr;
      if (closed && closed->is_object()) {
        CashRegister read = CashRegister::fromMap(*closed);
        // Accepted only with the same id and a closing time; otherwise the result screen would get
        // a shift that isn't the closed one.
        if (read.id == closing && read.closedAt) shift = std::move(read);
      }
    }
  } catch (const std::exception&) {
    if (!self || isDisposed()) co_return;
  }
  if (!self || isDisposed()) co_return;
  isSaving_ = false;
  if (found == Found::Applied) {
    // As after a success (sending again would only meet a conflict); a
    // closing without the shift's figures lets the register read its state.
    succeeded(std::move(shift));
    co_return;
  }
  Feedback* out = feedback_;
  if (found == Found::NotApplied) {
    // Not applied: the failure is told and the form keeps what was typed.
    mustReadBack_ = false;
    notifyListeners();
    // The exchange empties lostReply_, so the failure is told once. With mustReadBack_ down, the
    // next press sends again.
    alertLostReply(out, std::exchange(lostReply_, std::nullopt));
    co_return;
  }
  // Still unknown: mustReadBack_ and lostReply_ stay set, so the next press reads again and can
  // still tell the original failure.
  notifyListeners();
  if (out != nullptr) {
    out->toast(Translations::tr(mode_ == Mode::open ? "caixa_pode_ter_sido_aberto"
                                                    : "caixa_pode_ter_sido_fechado"),
               ToastOverlayTypeEnum::warn);
  }
}

}  // namespace zunaro
