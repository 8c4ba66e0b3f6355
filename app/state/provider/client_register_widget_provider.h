#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "models/client.h"
#include "provider/notifier_default.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The client form's state: name, phone (a country of the offered ten and
// the national number), e-mail, document, the two switches and the credit
// limit typed as cents. Filling from a stored client reads its phone as
// "+" + country code + phone; saving checks the name, then the e-mail, then
// the phone, and sends the client body with save or update.
class ClientRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSaved = std::function<void(const Client& saved)>;

  // `companyId`: the signed-in user's company; none without a screen
  // context (sent as null).
  ClientRegisterWidgetProvider(Api* api, Feedback* feedback, std::optional<Client> client,
                               OnSaved onSaved, std::optional<qint64> companyId,
                               QObject* parent = nullptr);

  const std::optional<Client>& client() const { return client_; }
  FormTextField<>& name() { return name_; }
  FormTextField<>& email() { return email_; }
  FormTextField<>& document() { return document_; }
  TextEditingController& creditLimitController() { return creditLimit_; }
  TextEditingController& phoneNumberController() { return phone_; }

  // The phone's country (ISO code, "BR").
  const QString& phoneCountry() const { return phoneCountry_; }
  // A country chosen in the phone field: the dialling code follows it.
  void setPhoneCountry(const QString& iso);
  // The dialling code's digits of the phone's country ("55"); the document
  // field carries the CPF/CNPJ mask while it is "55".
  const QString& dialCode() const { return dialCode_; }
  bool documentMasked() const { return dialCode_ == QLatin1String("55"); }
  int documentMaxLength() const { return documentMasked() ? 18 : 25; }

  bool acceptOrder() const { return acceptOrder_; }
  bool allowCredit() const { return allowCredit_; }
  void setAcceptOrder(bool value) { setAndNotify(acceptOrder_, value); }
  void setAllowCredit(bool value) { setAndNotify(allowCredit_, value); }

  // Whether the national number is one its country allows.
  bool validatePhone() const;
  // The body save or update sends; none when a check failed (its error is
  // set, or its toast shown).
  std::optional<Json> validatedBody();
  [[nodiscard]] QCoro::Task<void> save();
  // A help icon's text in an alert.
  void showHelp(const QString& text);

 private:
  void fill();
  void toastError(const QString& text) {
    if (Feedback* out = feedback()) out->toast(text, ToastOverlayTypeEnum::error);
  }

  Api* api_{};
  std::optional<Client> client_;
  OnSaved onSaved_;
  std::optional<qint64> companyId_;
  FormTextField<> name_;
  FormTextField<> email_;
  FormTextField<> document_;
  TextEditingController creditLimit_;
  TextEditingController phone_;
  QString phoneCountry_{QStringLiteral("BR")};
  QString dialCode_{QStringLiteral("55")};
  bool acceptOrder_{true};
  bool allowCredit_{false};
};

}  // namespace zunaro
