#pragma once

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include "provider/notifier_default.h"

#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;
class PreferencesStore;

// The login form's state: the two fields with their focus, their error texts
// and the e-mail remembered from the last valid attempt ("emailLogin"). Its
// isLoading belongs to the password recovery only; the sign-in's busy state
// is AuthProvider's.
class LoginScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  static constexpr const char* kEmailKey = "emailLogin";

  // The session signs in; the store remembers the e-mail; alerts, toasts and
  // the sign-up route go through the feedback.
  LoginScreenProvider(Api& api, PreferencesStore& store, AuthProvider* auth, Feedback* feedback,
                      QObject* parent = nullptr);
  ~LoginScreenProvider() override;

  TextEditingController& emailController() const { return *emailController_; }
  TextEditingController& passwordController() const { return *passwordController_; }
  FocusNode& emailFocus() const { return *emailFocus_; }
  FocusNode& passwordFocus() const { return *passwordFocus_; }
  const QString& emailError() const { return emailError_; }
  const QString& passwordError() const { return passwordError_; }

  // Checks both fields (the e-mail first) and signs in.
  [[nodiscard]] QCoro::Task<void> login();
  // Asks the server to mail a password reset for the typed e-mail.
  [[nodiscard]] QCoro::Task<void> forgotPassword();
  // Opens the owner sign-up; what it returns fills the form.
  [[nodiscard]] QCoro::Task<void> openRegistration();

  // The typed e-mail as it is checked, sent and remembered.
  static QString normalizedEmail(const QString& typed);

 private:
  void toastError(const QString& message);

  Api& api_;
  PreferencesStore& store_;
  QPointer<AuthProvider> auth_;
  QPointer<TextEditingController> emailController_;
  QPointer<TextEditingController> passwordController_;
  QPointer<FocusNode> emailFocus_;
  QPointer<FocusNode> passwordFocus_;
  QString emailError_;
  QString passwordError_;
};

}  // namespace zunaro
