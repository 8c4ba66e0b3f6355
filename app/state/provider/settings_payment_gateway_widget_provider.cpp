/*
 * Reads, saves and removes a company's online payment account, and keeps the state of the form
 * that edits it. `gateway_` holds the last account the server reported, while `provider_` and the
 * two text fields hold what the user is choosing. Each request follows one path: set a busy flag,
 * await the service, copy the reply into `gateway_`, then report and clear the flag. Failures
 * thrown on the way are kept as text and toasted at the end. The object may be destroyed during an
 * await, so members are touched again only after the `self` check.
 */
#include "provider/settings_payment_gateway_widget_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "service/api/payment_gateway_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "zunaro/gateway_settings.h"

namespace zunaro {
namespace {

// Provider codes as the server and the save request spell them. The comparisons are case
// sensitive, so "Asaas" would not match and would count as unknown.
const QString kAsaas = QStringLiteral("asaas");
const QString kWoovi = QStringLiteral("woovi");

// The gateway in a reply's `data`; anything but a map is no connection.
PaymentGateway gatewayFrom(const Json& data) {
  return PaymentGateway::fromMap(data.is_object() ? data : Json(JsonObject{}));
}

}  // namespace

SettingsPaymentGatewayWidgetProvider::SettingsPaymentGatewayWidgetProvider(
    Api* api, Feedback* feedback, Permission can, UrlLauncherPlugin* launcher, QObject* parent)
    : NotifierDefault(feedback, parent), api_(api), can_(std::move(can)), launcher_(launcher) {
  // A QCoro task starts running at once, so `load` gets as far as its first suspension inside this
  // constructor. Nobody awaits it; it catches standard exceptions itself and reports them as a
  // toast.
  fireAndForget(load());
}

SettingsPaymentGatewayWidgetProvider::~SettingsPaymentGatewayWidgetProvider() {
  // Covers an owner that deletes the object without calling `dispose`, so the typed key is cleared
  // either way.
  apiKey_.controller.clear();
}

// The order matters: an active account is connected whatever `configured` says. Configured but not
// active gives `invalid`, and neither gives `empty`.
SettingsPaymentGatewayWidgetProvider::Status SettingsPaymentGatewayWidgetProvider::statusOf(
    const PaymentGateway& gateway) {
  if (gateway.isActive) return Status::connected;
  if (gateway.configured) return Status::invalid;
  return Status::empty;
}

QString SettingsPaymentGatewayWidgetProvider::providerDisplayName(const QString& provider) {
  if (provider == kAsaas) return QStringLiteral("Asaas");
  if (provider == kWoovi) return QStringLiteral("Woovi");
  return QStringLiteral("\u2014");
}

QUrl SettingsPaymentGatewayWidgetProvider::tutorialUrl(const QString& provider) {
  if (provider == kAsaas) return QUrl(QString::fromUtf8(deployment::kAsaasTutorialUrl));
  if (provider == kWoovi) return QUrl(QString::fromUtf8(deployment::kWooviTutorialUrl));
  return {};
}

bool SettingsPaymentGatewayWidgetProvider::canManage() const {
  // The first test is needed because calling an empty `std::function` throws
  // `std::bad_function_call`; without a callback the answer is no.
  return can_ && can_(QStringLiteral("manage_registrations"));
}

QString SettingsPaymentGatewayWidgetProvider::shownProvider() const {
  return isEditing_ ? provider_ : gateway_.provider;
}

QCoro::Task<void> SettingsPaymentGatewayWidgetProvider::load() {
  // `QPointer` turns null when the object is destroyed, which is how the code after the await
  // learns that `this` is gone.
  QPointer<SettingsPaymentGatewayWidgetProvider> self(this);
  std::optional<QString> failure;
  try {
    setIsLoading(true);
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = PaymentGatewayService::get(*api_);
    ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      gateway_ = gatewayFrom(reply.value());
      // A reply without a provider leaves the current choice alone, so the form still has one
      // selected; at first that is "asaas".
      if (!gateway_.provider.isEmpty()) provider_ = gateway_.provider;
      if (!gateway_.walletId.isEmpty()) walletId_.controller.setText(gateway_.walletId);
      // The form opens for anything short of a working account: configured but inactive is
      // `invalid`, so it opens too.
      isEditing_ = status() != Status::connected;
    } else {
      gateway_ = PaymentGateway{};
      isEditing_ = true;
    }
  } catch (const std::exception& error) {
    // Only noted here and toasted after the `self` check, since `feedback()` belongs to an object
    // that may no longer exist.
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  toastFailure(failure);
  setIsLoading(false);
}

void SettingsPaymentGatewayWidgetProvider::showRefusal(const ApiReply<Json>& reply) {
  Feedback* out = feedback();
  if (out == nullptr || reply.handled()) return;
  const ApiError& error = reply.error();
  // A refusal without the server's own words gets the general text. Other kinds of error use the
  // reply's message, unless it is empty.
  const bool serverMessage = error.serverMessage || error.kind != ApiErrorKind::Refused;
  const QString text = serverMessage && !reply.message().isEmpty()
                           ? reply.message()
                           : Translations::tr(QStringLiteral("falha_ao_salvar"));
  QCoro::Task<AlertAnswer> shown = out->alert(text);
  // Not awaited, so the caller goes on to clear its busy flag while the alert is still open.
  fireAndForget(std::move(shown));
}

void SettingsPaymentGatewayWidgetProvider::toastDone(const ApiReply<Json>& reply,
                                                     const char* fallbackKey) {
  Feedback* out = feedback();
  if (out == nullptr) return;
  const bool ownMessage = !reply.message().isEmpty();
  out->toast(ownMessage ? reply.message() : Translations::tr(QLatin1String(fallbackKey)),
             ToastOverlayTypeEnum::ok);
}

void SettingsPaymentGatewayWidgetProvider::toastFailure(const std::optional<QString>& failure) {
  if (!failure) return;
  if (Feedback* out = feedback()) out->toast(*failure, ToastOverlayTypeEnum::error);
}

QCoro::Task<void> SettingsPaymentGatewayWidgetProvider::save() {
  // `isSaving_` is set before the first suspension, so a second press during the request ends
  // here.
  if (isSaving_ || !canManage()) co_return;
  apiKey_.error.reset();
  walletId_.error.reset();
  const QString key = apiKey_.controller.text().trimmed();
  const QString wallet = walletId_.controller.text().trimmed();
  // The key is required on every save, even one that only changes the wallet, because the field is
  // emptied when editing starts. Blanks alone count as empty after the trim.
  if (key.isEmpty()) {
    apiKey_.refuse(QStringLiteral("campo_obrigatorio"));
    notifyListeners();
    co_return;
  }
  // Only Asaas needs a wallet. For another provider an empty string is sent, even if the wallet
  // field still holds text.
  const bool asaas = provider_ == kAsaas;
  if (asaas && wallet.isEmpty()) {
    walletId_.refuse(QStringLiteral("campo_obrigatorio"));
    notifyListeners();
    co_return;
  }
  QPointer<SettingsPaymentGatewayWidgetProvider> self(this);
  std::optional<QString> failure;
  isSaving_ = true;
  notifyListeners();
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent =
        PaymentGatewayService::save(*api_, key, provider_, asaas ? wallet : QString());
    ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      // The server's answer replaces the local account, so `status()` follows what was stored and
      // not what was typed.
      gateway_ = gatewayFrom(reply.value());
      if (!gateway_.provider.isEmpty()) provider_ = gateway_.provider;
      apiKey_.controller.clear();
      isEditing_ = false;
      toastDone(reply, "pagamento_online_salvo_sucesso");
    } else {
      // A refused key may still tell what the server now holds (the
      // account stored but not verified).
      const ApiError& error = reply.error();
      if (error.body.is_object()) {
        if (const Json* data = error.body.as_object().if_contains("data");
            data && data->is_object()) {
          // `status()` can change here while the form stays open. The key stays in its field, so
          // the user can correct it and try again.
          gateway_ = PaymentGateway::fromMap(*data);
        }
      }
      showRefusal(reply);
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  toastFailure(failure);
  isSaving_ = false;
  notifyListeners();
}

void SettingsPaymentGatewayWidgetProvider::cancelEditing() {
  apiKey_.controller.clear();
  // Restores the wallet from the account in memory; no request is made.
  walletId_.controller.setText(gateway_.walletId);
  apiKey_.error.reset();
  walletId_.error.reset();
  isEditing_ = false;
  notifyListeners();
}

void SettingsPaymentGatewayWidgetProvider::startEditing() {
  if (!canManage()) return;
  apiKey_.controller.clear();
  apiKey_.error.reset();
  walletId_.error.reset();
  isEditing_ = true;
  notifyListeners();
}

QCoro::Task<void> SettingsPaymentGatewayWidgetProvider::alertDisconnect() {
  if (isDisconnecting_ || !canManage()) co_return;
  Feedback* out = feedback();
  // Without a way to ask, nothing is disconnected.
  if (out == nullptr) co_return;
  QPointer<SettingsPaymentGatewayWidgetProvider> self(this);
  QCoro::Task<AlertAnswer> asked = out->confirm(
      Translations::tr(QStringLiteral("confirmar_desconexao_pagamento")),
      Translations::tr(QStringLiteral("desconectar")), Translations::tr(QStringLiteral("cancelar")),
      Translations::tr(QStringLiteral("desconectar_provedor_pagamento")));
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  // `disconnect` repeats the busy and permission checks, which matters because either may have
  // changed while the question was open.
  co_await disconnect();
}

QCoro::Task<void> SettingsPaymentGatewayWidgetProvider::disconnect() {
  if (isDisconnecting_ || !canManage()) co_return;
  QPointer<SettingsPaymentGatewayWidgetProvider> self(this);
  std::optional<QString> failure;
  isDisconnecting_ = true;
  notifyListeners();
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = PaymentGatewayService::remove(*api_);
    ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      // Back to the state of a company with no account: default provider, empty fields, no errors
      // and the form open. A refusal leaves all of it as it was.
      gateway_ = PaymentGateway{};
      provider_ = kAsaas;
      apiKey_.controller.clear();
      walletId_.controller.clear();
      apiKey_.error.reset();
      walletId_.error.reset();
      isEditing_ = true;
      toastDone(reply, "pagamento_online_desconectado");
    } else {
      showRefusal(reply);
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  toastFailure(failure);
  isDisconnecting_ = false;
  notifyListeners();
}

void SettingsPaymentGatewayWidgetProvider::setProvider(const QString& provider) {
  if (!canManage()) return;
  provider_ = provider;
  // The wallet rule depends on the provider, so its error may no longer apply; an error on the key
  // still does.
  walletId_.error.reset();
  notifyListeners();
}

void SettingsPaymentGatewayWidgetProvider::openTutorial() {
  const QUrl url = tutorialUrl(shownProvider());
  if (url.isEmpty() || launcher_ == nullptr) return;
  launcher_->launch(url);
}

void SettingsPaymentGatewayWidgetProvider::dispose() {
  // Both typed texts go before the base class is disposed.
  apiKey_.controller.clear();
  walletId_.controller.clear();
  NotifierDefault::dispose();
}

}  // namespace zunaro
