#include "provider/cash_register_close_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/cash_register_screen_provider.h"
#include "service/api/cash_register_service.h"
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
      summary_ =
          CashRegisterSummary::fromMap(figures && figures->is_object() ? *figures : reply.value());
    } else {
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
  amountError_.reset();
  notifyListeners();
  const QString typed = amount_.text().trimmed();
  double counted = 0;
  if (typed.isEmpty()) {
    amountError_ = Translations::tr(QStringLiteral("informe_valor_contado"));
  } else {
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
  if (isSaving_) co_return;
  QPointer<CashRegisterCloseScreenProvider> self(this);
  isSaving_ = true;
  notifyListeners();
  std::optional<QString> thrown;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent =
        CashRegisterService::close(*api_, countedAmount, notes_.text());
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      isSaving_ = false;
      std::optional<CashRegister> shift;
      if (reply->is_object()) shift = CashRegister::fromMap(reply.value());
      if (closed_) closed_(std::move(shift));
      co_return;
    }
    const ApiError& error = reply.error();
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

}  // namespace zunaro
