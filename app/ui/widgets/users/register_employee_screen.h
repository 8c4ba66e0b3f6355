#pragma once

#include "widgets/kit/form_frame.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class ButtonApp;
class InputApp;
class KitDialog;
class PasswordStrenghtMeter;
class RegisterEmployeeScreenProvider;
class UserPermissionsRegisterListWidget;
class UserPermissionsRegisterListWidgetProvider;

// The employee form: name, e-mail, the password with its strength meter
// (a new employee, or the owner changing one), the type with its help and,
// for a waiter, the permission checklist; "cadastrar" or "alterar".
class RegisterEmployeeScreen : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit RegisterEmployeeScreen(RegisterEmployeeScreenProvider* provider,
                                  QWidget* parent = nullptr);

  RegisterEmployeeScreenProvider* provider() const { return provider_; }
  InputApp* nameInput() const { return name_; }
  InputApp* emailInput() const { return email_; }
  // Null when the form shows no password.
  InputApp* passwordInput() const { return password_; }
  PasswordStrenghtMeter* meter() const { return meter_; }
  QLabel* typeErrorLabel() const { return typeError_; }
  // Null unless the chosen type is "waiter".
  UserPermissionsRegisterListWidget* checklist() const { return checklist_; }
  ButtonApp* saveButton() const { return appSaveButton(); }

  // The form in its dialog (object name "registerEmployee"), closed by its
  // "fechar" or by the opener once the save went through.
  static KitDialog* open(QWidget* context, RegisterEmployeeScreenProvider* provider);

 Q_SIGNALS:
  void closeRequested();

 private:
  void refresh();
  void rebuildType();
  // Moves the save after everything the form holds in the Tab order: the
  // type and the checklist's cards are built after it.
  void keepSaveLast();

  RegisterEmployeeScreenProvider* provider_{};
  InputApp* name_{};
  InputApp* email_{};
  InputApp* password_{};
  PasswordStrenghtMeter* meter_{};
  QString meterText_;
  QVBoxLayout* typeHolder_{};
  QWidget* type_{};
  QString shownTypeValue_;
  QString shownTypeError_;
  QLabel* typeError_{};
  QVBoxLayout* checklistHolder_{};
  UserPermissionsRegisterListWidget* checklist_{};
  UserPermissionsRegisterListWidgetProvider* shownChecklist_{};
};

}  // namespace zunaro
