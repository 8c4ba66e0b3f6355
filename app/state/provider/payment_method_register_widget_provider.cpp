/*
 * Backs the form that creates or edits one payment method. Construction copies an existing method
 * into the fields and starts the gateway check, which runs on its own and only sets its two flags.
 * Saving checks the two text fields, builds the request from the current state, then updates when
 * a method is held and creates when none is. Both coroutines keep a QPointer to the object, which
 * may be destroyed while a reply is pending, and test it before touching members again.
 */
#include "provider/payment_method_register_widget_provider.h"

#include <QPointer>
#include <QRegularExpression>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
#include "service/api/payment_gateway_service.h"
#include "service/api/payment_method_service.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "utils/validations.h"

namespace zunaro {

PaymentMethodRegisterWidgetProvider::PaymentMethodRegisterWidgetProvider(
    Api* api, Feedback* feedback, std::optional<int> index, std::optional<PaymentMethod> method,
    OnSave onSave, QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      index_(index),
      method_(std::move(method)),
      onSave_(std::move(onSave)) {
  init();
}

QString PaymentMethodRegisterWidgetProvider::increaseText(double increase) {
  return Convert::textForm(Json(increase));
}

bool PaymentMethodRegisterWidgetProvider::isValidIncrease(const QString& trimmed) {
  // Only digits and one full stop: no sign, exponent, comma or words, which
  // a looser number reader would take ("1e2" as 100).
  static const QRegularExpression decimal(QStringLiteral(R"(^(\d+\.?\d*|\.\d+)\z)"));
  // The pattern ends in \z because $ would also match before a final line break. "2." and ".5"
  // pass; "." and "-1" do not.
  if (!decimal.match(trimmed).hasMatch()) return false;
  return Validations::isValidValue(trimmed, std::nullopt, 0.0) == Validations::valueOk;
}

void PaymentMethodRegisterWidgetProvider::init() {
  try {
    if (method_) {
      name_.controller.setText(method_->name);
      increase_.controller.setText(increaseText(method_->increase));
      isCash_ = method_->isCash;
      type_ = method_->type;
      showOnMenu_ = method_->showOnMenu;
      taxForAccounting_ = method_->taxForAccounting;
      requiresOnlinePayment_ = method_->requiresOnlinePayment;
    }
    // Started after the fields are filled: a QCoro task runs at once up to its first suspension,
    // so its first notification already goes out from here.
    fireAndForget(loadAsaasStatus());
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

QCoro::Task<void> PaymentMethodRegisterWidgetProvider::loadAsaasStatus() {
  QPointer<PaymentMethodRegisterWidgetProvider> self(this);
  isCheckingGateway_ = true;
  notifyListeners();
  // Becomes true only for a successful object reply whose is_active converts to true; a failed
  // check therefore ends as not connected.
  bool connected = false;
  try {
    if (api_ != nullptr) {
      QCoro::Task<ApiReply<Json>> sent = PaymentGatewayService::get(*api_);
      ApiReply<Json> reply = co_await std::move(sent);
      if (!self) co_return;
      if (reply.ok() && reply.value().is_object()) {
        const Json* active = reply.value().as_object().if_contains("is_active");
        connected = active != nullptr && Convert::toBool(*active);
      }
    }
  } catch (const std::exception&) {
    connected = false;
  }
  // The catch block falls through to here without testing self, so this also stops an exception
  // that arrives after the form is gone.
  if (!self) co_return;
  gatewayConnected_ = connected;
  isCheckingGateway_ = false;
  notifyListeners();
}

void PaymentMethodRegisterWidgetProvider::setType(PaymentMethodTypeEnum type) {
  type_ = type;
  isCash_ = type == PaymentMethodTypeEnum::cash;
  // This flag and the menu flag are only switched off here. Going from pix to cash and back to pix
  // leaves online payment off until it is set again, whereas the cash flag follows the type both
  // ways.
  if (type != PaymentMethodTypeEnum::pix) requiresOnlinePayment_ = false;
  if (type == PaymentMethodTypeEnum::prepaidCredit) showOnMenu_ = false;
  notifyListeners();
}

Json PaymentMethodRegisterWidgetProvider::body() const {
  JsonObject body;
  body["name"] = jsonString(name_.controller.text().trimmed());
  const QString increase = increase_.controller.text().trimmed();
  if (increase.isEmpty()) {
    body["increase"] = 0;
  } else {
    // Typed text travels as a string, so "2.50" keeps its last zero; only an empty field becomes a
    // number.
    body["increase"] = jsonString(increase);
  }
  body["is_cash"] = isCash_;
  body["type"] = jsonString(toWire(type_));
  body["show_on_menu"] = showOnMenu_;
  body["tax_for_accounting"] = taxForAccounting_;
  body["requires_online_payment"] = requiresOnlinePayment_;
  return Json(std::move(body));
}

QCoro::Task<void> PaymentMethodRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  // Set before the checks so that a second call returns above. Each later exit with the object
  // alive must clear it, or the form would ignore every further save.
  setIsLoading(true);
  if (name_.controller.text().trimmed().size() < 2) {
    name_.refuse(QStringLiteral("informe_um_nome_valido"));
    setIsLoading(false);
    co_return;
  }
  name_.error.reset();
  const QString increase = increase_.controller.text().trimmed();
  if (!increase.isEmpty() && !isValidIncrease(increase)) {
    increase_.refuse(QStringLiteral("informe_porcentagem_valida"));
    setIsLoading(false);
    co_return;
  }
  increase_.error.reset();
  notifyListeners();

  QPointer<PaymentMethodRegisterWidgetProvider> self(this);
  std::optional<QString> failure;
  bool saved = false;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    Json request = body();
    QCoro::Task<ApiReply<PaymentMethod>> sent =
        method_ ? PaymentMethodService::update(*api_, std::move(request), method_->id)
                : PaymentMethodService::save(*api_, std::move(request));
    ApiReply<PaymentMethod> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      // Stored before the callback, so another save from this form updates by id instead of
      // creating a second record.
      method_ = reply.value();
      if (onSave_) onSave_(*method_, index_);
      saved = true;
    } else if (!method_ && createMayBeStored(reply.error())) {
      // The new method may be stored: the list reads itself again.
      warnCreateMayBeStored(feedback(), reply.error());
      if (onSave_) onSave_(std::nullopt, index_);
      saved = true;
    } else if (Feedback* out = feedback(); out && !reply.handled()) {
      // A refusal without a message of its own gets the form's text; a
      // transport failure keeps the client's text for it.
      const ApiError& error = reply.error();
      const bool ownText = error.serverMessage || error.kind != ApiErrorKind::Refused;
      out->toast(ownText ? reply.message()
                         : Translations::tr(QStringLiteral("erro_acao_tente_novamente")));
    }
  } catch (const std::exception& error) {
    // Only copied to a local here, because feedback() may not be called until self has been
    // tested.
    failure = QString::fromUtf8(error.what());
  }
  // Covers the callback as well as the wait: onSave_ may have destroyed the form, and only locals
  // are written after it.
  if (!self) co_return;
  if (failure) {
    if (Feedback* out = feedback()) out->toast(*failure);
  }
  setIsLoading(false);
  // Emitted last, since a receiver may destroy the form in response.
  if (saved) Q_EMIT closeRequested();
}

}  // namespace zunaro
