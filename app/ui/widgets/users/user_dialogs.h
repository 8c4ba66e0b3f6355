#pragma once

#include <QWidget>

namespace zunaro {

class Api;
class AlertButtons;
class AuthProvider;
class ButtonApp;
class ChangePasswordWidgetProvider;
class Feedback;
class InputApp;
class KitDialog;
class ModalDeleteAccountWidgetProvider;
class PasswordStrenghtMeter;

// The password change dialog's content: the header with its close button,
// the current and the new password (with the strength meter under it) and
// the change button. It follows its holder, which it takes over.
class ChangePasswordWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ChangePasswordWidget(ChangePasswordWidgetProvider* provider, QWidget* parent = nullptr);

  ChangePasswordWidgetProvider& provider() const { return *provider_; }
  InputApp* currentInput() const { return current_; }
  InputApp* newInput() const { return next_; }
  PasswordStrenghtMeter* meter() const { return meter_; }
  ButtonApp* changeButton() const { return change_; }
  QWidget* closeButton() const { return close_; }

 private:
  void refresh();

  ChangePasswordWidgetProvider* provider_{};
  InputApp* current_{};
  InputApp* next_{};
  PasswordStrenghtMeter* meter_{};
  ButtonApp* change_{};
  QWidget* close_{};
  QString meterText_;
};

// The sign-out confirmation: the title, the question and cancel / confirm,
// both busy while the session holder works. Confirming signs out with the
// server told, then closes.
class SignOutWidget : public QWidget {
  Q_OBJECT

 public:
  explicit SignOutWidget(AuthProvider* auth, QWidget* parent = nullptr);

  AlertButtons* buttons() const { return buttons_; }
  // What cancel does: closes the dialog unless the sign-out is under way.
  void cancel();

 private:
  void refresh();
  void confirm();

  AuthProvider* auth_{};
  AlertButtons* buttons_{};
  bool signingOut_{false};
};

// The account deletion: the warning, the password and the two buttons,
// which follow the session's deletion in progress. It takes its holder over.
class ModalDeleteAccountWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ModalDeleteAccountWidget(ModalDeleteAccountWidgetProvider* provider,
                                    QWidget* parent = nullptr);

  ModalDeleteAccountWidgetProvider& provider() const { return *provider_; }
  InputApp* passwordInput() const { return password_; }
  ButtonApp* cancelButton() const { return cancel_; }
  ButtonApp* deleteButton() const { return delete_; }
  // What cancel does: closes the dialog unless the deletion is under way.
  void cancel();

 private:
  void refresh();

  ModalDeleteAccountWidgetProvider* provider_{};
  InputApp* password_{};
  ButtonApp* cancel_{};
  ButtonApp* delete_{};
};

// The dialogs over `context`'s window. None closes on a click outside it;
// Esc does what its close or cancel button does. Each deletes itself when
// closed.
KitDialog* openChangePassword(QWidget* context, Api* api, Feedback* feedback);
KitDialog* openSignOut(QWidget* context, AuthProvider* auth);
KitDialog* openDeleteAccount(QWidget* context, AuthProvider* auth, Feedback* feedback);

}  // namespace zunaro
