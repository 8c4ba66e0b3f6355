/*
 * Fills the opening form with the server's suggested amount, then sends the opening and reports
 * the result through close_. save() sends without asking for confirmation; when the outcome is
 * unknown it sets mustReadBack_ and lets readBack() look for an open shift. That read ends in one
 * of three ways: a shift is open and counts as success, none is open and the failure is told, or
 * the read failed and the next press repeats it. isSaving_ blocks further presses throughout.
 */
#include "provider/cash_register_open_screen_provider.h"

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

CashRegisterOpenScreenProvider::CashRegisterOpenScreenProvider(
    Api* api, Feedback* feedback, std::function<void(const QVariant&)> close, QObject* parent)
    : NotifierDefault(feedback, parent), api_(api), feedback_(feedback), close_(std::move(close)) {
  fireAndForget(_loadContext());
}

QCoro::Task<void> CashRegisterOpenScreenProvider::retry() {
  return _loadContext();
}

QCoro::Task<void> CashRegisterOpenScreenProvider::_loadContext() {
  QPointer<CashRegisterOpenScreenProvider> self(this);
  setIsLoading(true);
  setHasError(false);
  std::optional<QString> thrown;
  std::optional<Json> refusal;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CashRegisterService::openingContext(*api_);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok() && reply->is_object()) {
      context_ = CashRegisterOpeningContext::fromMap(reply.value());
      // Each successful load, a retry included, replaces the text in the amount field; a failed
      // one leaves it alone.
      amount_.setText(CurrencyInputMask::formatDouble(context_->suggestedAmount));
    } else {
      // Blocks the signal for the error flag alone; it is announced together with the end of
      // loading by notifyListeners() below.
      const QSignalBlocker quiet(this);
      setHasError(true);
      ApiError failure;
      if (reply.ok()) {
        failure.message = QStringLiteral("Resposta inválida do servidor");
        refusal = errorListBody(failure);
      } else if (!reply.error().handled && reply.error().kind != ApiErrorKind::Cancelled) {
        refusal = errorListBody(reply.error());
      }
    }
  } catch (const std::exception& error) {
    thrown = QString::fromUtf8(error.what());
  }
  // Needed here as well, because an exception skips the check that follows the wait.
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

QCoro::Task<void> CashRegisterOpenScreenProvider::save() {
  if (isSaving_) co_return;
  QPointer<CashRegisterOpenScreenProvider> self(this);
  if (mustReadBack_) {
    // The last opening may have gone through: read the shift, never resend.
    isSaving_ = true;
    notifyListeners();
    co_await readBack();
    co_return;
  }
  amountError_.reset();
  notifyListeners();
  // An empty field has no error of its own here: text that yields no number counts as 0, and only
  // a negative amount is refused.
  const double amount =
      Convert::parseDouble(CurrencyInputMask::unformat(amount_.text().trimmed())).value_or(0.0);
  if (amount < 0) {
    amountError_ = Translations::tr(QStringLiteral("informe_um_valor_valido"));
    notifyListeners();
    co_return;
  }
  isSaving_ = true;
  notifyListeners();
  std::optional<QString> thrown;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CashRegisterService::open(*api_, amount, notes_.text());
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      QVariant opened;
      // A success whose body is not an object leaves the variant invalid, so close_ runs without a
      // shift.
      if (reply->is_object()) opened = QVariant::fromValue(CashRegister::fromMap(reply.value()));
      if (feedback_ != nullptr) {
        feedback_->toast(Translations::tr(QStringLiteral("caixa_aberto_com_sucesso")),
                         ToastOverlayTypeEnum::ok);
      }
      isSaving_ = false;
      if (close_) close_(opened);
      co_return;
    }
    const ApiError& error = reply.error();
    // Tested before outcomeUnknown() because a conflict is a definite answer and needs no read. An
    // error without a code counts as 0 and falls through.
    if (error.code.value_or(0) == 409) {
      // A shift is open already: the screen closes first, then the errors
      // show over the register screen, which reads its state again.
      Feedback* out = feedback_;
      // What the alert needs is put into locals before close_, since the callback may end this
      // object and feedback_ could no longer be read.
      const bool show = !error.handled;
      const Json body = errorListBody(error);
      isSaving_ = false;
      if (close_) close_(QVariant());
      if (out != nullptr && show) fireAndForget(out->alertErrors(body));
      co_return;
    }
    if (outcomeUnknown(error)) {
      // The server may have opened it: read the shift before saying more.
      mustReadBack_ = true;
      // Stored for the case where no shift is found open; readBack() also clears isSaving_, so
      // nothing is left to do here.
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

QCoro::Task<void> CashRegisterOpenScreenProvider::readBack() {
  QPointer<CashRegisterOpenScreenProvider> self(this);
  // Tells a reply that names no open shift (read true, open empty) from a read that failed (read
  // false); only the first proves that nothing was opened.
  bool read = false;
  std::optional<CashRegister> open;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CashRegisterService::summary(*api_);
    const ApiReply<Json> state = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (state.ok() && state->is_object()) {
      read = true;
      const Json* shift = state->as_object().if_contains("cash_register");
      // No id is compared, as the lost reply would have been the one to name it: whichever shift
      // is open counts as the result.
      if (shift && shift->is_object()) open = CashRegister::fromMap(*shift);
    }
  } catch (const std::exception&) {
    // The exception itself is not shown; read stays false unless the reply had already arrived,
    // and the code below decides from that.
    if (!self || isDisposed()) co_return;
  }
  if (!self || isDisposed()) co_return;
  isSaving_ = false;
  Feedback* out = feedback_;
  if (open) {
    // A shift is open: as after a success (a second opening would only
    // meet the conflict).
    mustReadBack_ = false;
    lostReply_.reset();
    // The toast comes before close_, after which this object may be gone.
    if (out != nullptr) {
      out->toast(Translations::tr(QStringLiteral("caixa_aberto_com_sucesso")),
                 ToastOverlayTypeEnum::ok);
    }
    if (close_) close_(QVariant::fromValue(*open));
    co_return;
  }
  if (read) {
    // None open: the failure is told and the form keeps what was typed.
    mustReadBack_ = false;
    notifyListeners();
    // Handing the failure over also empties lostReply_; with mustReadBack_ cleared, the next press
    // sends a new opening.
    alertLostReply(out, std::exchange(lostReply_, std::nullopt));
    co_return;
  }
  // The read gave no answer, so mustReadBack_ stays set: the warning says only that the shift may
  // be open, and the next press reads again.
  notifyListeners();
  if (out != nullptr) {
    out->toast(Translations::tr(QStringLiteral("caixa_pode_ter_sido_aberto")),
               ToastOverlayTypeEnum::warn);
  }
}

}  // namespace zunaro
