#pragma once

#include <QPointer>

#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

class QPushButton;

namespace zunaro {

class ClientRegisterWidgetProvider;
class InputApp;
class SwitchApp;

// The client form: name, phone (country and number), e-mail, document, the
// order and credit switches, the credit limit while credit is allowed, and
// "salvar". It never closes itself: the list closes its sheet when the
// saved client comes back.
class ClientRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  explicit ClientRegisterWidget(ClientRegisterWidgetProvider* provider, QWidget* parent = nullptr);

  ClientRegisterWidgetProvider& provider() const { return *provider_; }
  InputApp* nameField() const { return name_; }
  InputApp* phoneField() const { return phone_; }
  InputApp* documentField() const { return document_; }
  InputApp* creditLimitField() const { return creditLimit_; }
  QWidget* creditBlock() const { return creditBlock_; }
  QPushButton* countryButton() const { return country_; }
  SwitchApp* allowCreditSwitch() const { return allowCredit_; }
  // The country chooser while it is open.
  CountryPickerDialog* countryPicker() const;

 private:
  void refresh();
  // The form's phone laid out in the field.
  void showPhone();
  void applyDocumentMask();
  void openCountries();
  void help(const char* key);
  // A switch under its title with the help icon, added to the body.
  SwitchApp* addSwitch(const char* titleKey, const char* helpKey, const char* labelKey,
                       void (ClientRegisterWidgetProvider::*set)(bool), const QString& name);

  ClientRegisterWidgetProvider* provider_{};
  InputApp* name_{};
  InputApp* phone_{};
  InputApp* email_{};
  InputApp* document_{};
  InputApp* creditLimit_{};
  QWidget* creditBlock_{};
  QPushButton* country_{};
  SwitchApp* acceptOrder_{};
  SwitchApp* allowCredit_{};
  bool documentMasked_{true};
  // While a typed number goes to the form, which must not lay it out anew.
  bool phoneTyped_{false};
  QPointer<CountryPickerDialog> picker_;
  HolderLink holderLink_;
};

}  // namespace zunaro
