#pragma once

#include <QWidget>

class QLabel;

namespace zunaro {

class Api;
class AlertButtons;
class AuthProvider;
class ButtonApp;
class ChangePasswordWidgetProvider;
class Feedback;
class InputApp;
class KitDialog;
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

 private:
  void refresh();
  void confirm();

  AuthProvider* auth_{};
  AlertButtons* buttons_{};
  bool signingOut_{false};
};

// The two dialogs over `context`'s window. Neither closes on a click outside
// it or on the back key; each deletes itself when closed.
KitDialog* openChangePassword(QWidget* context, Api* api, Feedback* feedback);
KitDialog* openSignOut(QWidget* context, AuthProvider* auth);

}  // namespace zunaro
