#pragma once

#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/payment_gateway.h"
#include "provider/notifier_default.h"
#include "service/api/api_reply.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;
class UrlLauncherPlugin;

// The online payment gateway section's state: the account as the server
// holds it, the form that connects or changes it, and the disconnect.
//
// The API key (or Woovi app id) exists only in its text field while it is
// typed: it goes out once with the save and the field is cleared after a
// successful save, on cancel and when editing starts. Nothing here keeps or
// writes it anywhere else.
class SettingsPaymentGatewayWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  enum class Status { connected, invalid, empty };
  using Permission = std::function<bool(const QString& alias)>;

  // Starts `load` at once. `can` answers the permission aliases (none: no
  // change is allowed); `launcher` opens the tutorials (none: they do not
  // open).
  SettingsPaymentGatewayWidgetProvider(Api* api, Feedback* feedback, Permission can,
                                       UrlLauncherPlugin* launcher = nullptr,
                                       QObject* parent = nullptr);
  ~SettingsPaymentGatewayWidgetProvider() override;

  static Status statusOf(const PaymentGateway& gateway);
  // "Asaas", "Woovi", or "—" for anything else.
  static QString providerDisplayName(const QString& provider);
  // The tutorial video of a provider; empty for an unknown one.
  static QUrl tutorialUrl(const QString& provider);

  const PaymentGateway& gateway() const { return gateway_; }
  Status status() const { return statusOf(gateway_); }
  const QString& provider() const { return provider_; }
  bool isEditing() const { return isEditing_; }
  bool isSaving() const { return isSaving_; }
  bool isDisconnecting() const { return isDisconnecting_; }
  OptionalErrorField& apiKey() { return apiKey_; }
  OptionalErrorField& walletId() { return walletId_; }
  // Whether the user may change the connection ("manage_registrations").
  bool canManage() const;
  // The provider the fee notice and the tutorial speak of: the chosen one
  // while editing, the saved one otherwise.
  QString shownProvider() const;

  [[nodiscard]] QCoro::Task<void> load();
  // The form's main button: "conectar_conta" or "validar".
  [[nodiscard]] QCoro::Task<void> save();
  // "cancelar": back to the saved state.
  void cancelEditing();
  // "alterar_provedor": the form over the saved connection, key emptied.
  void startEditing();
  // "desconectar": asks first, then disconnects.
  [[nodiscard]] QCoro::Task<void> alertDisconnect();
  [[nodiscard]] QCoro::Task<void> disconnect();
  void setProvider(const QString& provider);
  // Opens the shown provider's tutorial in the browser.
  void openTutorial();

  void dispose() override;

 private:
  // A refused request's alert: the server's own text, else "falha_ao_salvar";
  // nothing when the refusal was already shown.
  void showRefusal(const ApiReply<Json>& reply);
  // A success's toast: the server's message, else the text of `fallbackKey`.
  void toastDone(const ApiReply<Json>& reply, const char* fallbackKey);
  void toastFailure(const std::optional<QString>& failure);

  Api* api_{};
  Permission can_;
  UrlLauncherPlugin* launcher_{};
  PaymentGateway gateway_;
  QString provider_{QStringLiteral("asaas")};
  bool isEditing_{false};
  bool isSaving_{false};
  bool isDisconnecting_{false};
  OptionalErrorField apiKey_;
  OptionalErrorField walletId_;
};

}  // namespace zunaro
