/*
 * Keeps the typed e-mail and password, their focus nodes and their error texts, and runs the three
 * actions of the sign-in page as coroutines. Signing in checks the fields and hands the request to
 * the auth provider, recovery posts the address to the API, and registration opens another route
 * and fills the fields from its result. Listeners are notified after the error texts change, so
 * the page can redraw them. The object may be destroyed while a coroutine waits, so code that uses
 * members after a wait checks a QPointer first.
 */
#include "pages/login/login_screen_provider.h"

#include "main/app_access.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "routes/navigation_service.h"
#include "routes/routes_enum.h"
#include "service/api/api.h"
#include "singleton/alerts.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "utils/fire_and_forget.h"
#include "utils/validations.h"
#include "utils/text_editing_controller.h"
#include "widgets/kit/toast_overlay.h"

namespace zunaro {

LoginScreenProvider::LoginScreenProvider()
    : NotifierDefault(appFeedback()),
      emailController_(new TextEditingController({}, this)),
      passwordController_(new TextEditingController({}, this)),
      emailFocus_(new FocusNode(this)),
      passwordFocus_(new FocusNode(this)) {
  // Puts back the address login() stored last; without one the field starts empty.
  try {
    emailController_->setText(
        sharedPreferences().getString(QLatin1String(kEmailKey)).value_or(QString()));
  } catch (...) {
    // A store that cannot be read only means no remembered e-mail.
  }
}

LoginScreenProvider::~LoginScreenProvider() = default;

QString LoginScreenProvider::normalizedEmail(const QString& typed) {
  return typed.trimmed().toLower();
}

// Checks the e-mail first and stops there if it is bad, so the password is not looked at and its
// earlier error stays. No member is used after the wait, which is why there is no QPointer here.
QCoro::Task<void> LoginScreenProvider::login() {
  try {
    const QString email = normalizedEmail(emailController_->text());
    if (!Validations::isValidMail(email)) {
      emailError_ = QStringLiteral("Login vazio ou inválido!");
      notifyListeners();
      emailFocus_->requestFocus();
      co_return;
    }
    JsonObject request;
    request["email"] = email.toStdString();
    emailError_.clear();
    notifyListeners();

    // The password goes exactly as typed: accounts older than today's
    // strength rule, or with edge spaces, must still get in.
    const QString password = passwordController_->text();
    if (password.isEmpty()) {
      passwordError_ = QStringLiteral("Informe a senha!");
      notifyListeners();
      passwordFocus_->requestFocus();
      co_return;
    }
    request["password"] = password.toStdString();
    passwordError_.clear();
    notifyListeners();

    // Stored before the sign-in is tried, so the address is remembered even when the password
    // turns out wrong.
    sharedPreferences().setString(QLatin1String(kEmailKey), email);
    AuthProvider* auth = currentAuthProvider();
    if (!auth) co_return;
    co_await auth->login(Json(request));
  } catch (...) {
    // Sign-in reports its own failures.
  }
}

QCoro::Task<void> LoginScreenProvider::forgotPassword() {
  QPointer<LoginScreenProvider> self(this);
  setIsLoading(true);
  const QString email = normalizedEmail(emailController_->text());
  if (!Validations::isValidMail(email)) {
    emailError_ = QStringLiteral("E-mail inválido!");
    notifyListeners();
    emailFocus_->requestFocus();
    // This exit does not reach the end of the method, so it has to end the loading state itself.
    setIsLoading(false);
    co_return;
  }
  emailError_.clear();
  notifyListeners();
  try {
    JsonObject body;
    body["email"] = email.toStdString();
    const ApiResult reply = co_await AppScope::current()->get<Api>().post(
        QStringLiteral("users/forgot-password"), Json(body));
    if (!self) co_return;
    if (reply.isSuccess()) {
      QString message = reply.message();
      if (message.isEmpty()) message = QStringLiteral("E-mail de recuperação enviado com sucesso.");
      AlertOptions options;
      options.title = QStringLiteral("Sucesso");
      // The alert is not awaited, so the loading state ends without waiting for the user to close
      // it.
      fireAndForget(Alerts::showAlert(message, options));
    } else {
      // A reply without a body is passed on as an empty object.
      fireAndForget(Alerts::showAlertListError(reply.body.value_or(Json(JsonObject{}))));
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    ToastOverlay::showMessage(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (!self) co_return;
  setIsLoading(false);
}

QCoro::Task<void> LoginScreenProvider::openRegistration() {
  QPointer<LoginScreenProvider> self(this);
  try {
    const QVariant result =
        co_await NavigationService::instance().push(RoutesEnum::userRegistration);
    if (!self) co_return;
    // Any result other than a map leaves the fields and errors untouched. Within a map, a missing
    // key gives an empty string and so clears its field.
    if (result.typeId() == QMetaType::QVariantMap) {
      const QVariantMap map = result.toMap();
      emailController_->setText(map.value(QStringLiteral("email")).toString());
      passwordController_->setText(map.value(QStringLiteral("password")).toString());
      emailError_.clear();
      passwordError_.clear();
      notifyListeners();
    }
  } catch (const std::exception& error) {
    ToastOverlay::showMessage(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
