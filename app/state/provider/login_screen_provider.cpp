/*
 * Drives a sign-in form: it checks the typed e-mail and password, hands them to the session,
 * requests password resets and takes over what a sign-up returns. A failed check sets an error
 * text, notifies the listeners, moves the focus to the field and returns before anything is sent.
 * The e-mail of a sign-in that passed the checks goes to the preference store, and the constructor
 * reads it back into the field.
 */
#include "provider/login_screen_provider.h"

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "routes/routes_enum.h"
#include "service/api/api.h"
#include "service/api/user_service.h"
#include "singleton/preferences_store.h"
#include "utils/fire_and_forget.h"
#include "utils/validations.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

// The controllers and focus nodes get this object as parent and are deleted with it. The QPointer
// members only observe them.
LoginScreenProvider::LoginScreenProvider(Api& api, PreferencesStore& store, AuthProvider* auth,
                                         Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      store_(store),
      auth_(auth),
      emailController_(new TextEditingController({}, this)),
      passwordController_(new TextEditingController({}, this)),
      emailFocus_(new FocusNode(this)),
      passwordFocus_(new FocusNode(this)) {
  try {
    emailController_->setText(store_.getString(QLatin1String(kEmailKey)).value_or(QString()));
  } catch (...) {
    // A store that cannot be read only means no remembered e-mail.
  }
}

LoginScreenProvider::~LoginScreenProvider() = default;

void LoginScreenProvider::toastError(const QString& message) {
  if (Feedback* out = feedback()) out->toast(message, ToastOverlayTypeEnum::error);
}

QString LoginScreenProvider::normalizedEmail(const QString& typed) {
  return typed.trimmed().toLower();
}

QCoro::Task<void> LoginScreenProvider::login() {
  // One sign-in at a time: Enter pressed again while the server has not
  // answered is not a second sign-in.
  if (auth_ && auth_->isLoading()) co_return;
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
    // Cleared before the password is looked at, so a corrected e-mail loses its message even when
    // the password is then missing.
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

    // Stored once both fields have passed and before the server answers, so the e-mail is
    // remembered even if the sign-in is refused.
    store_.setString(QLatin1String(kEmailKey), email);
    AuthProvider* auth = auth_;
    if (!auth) co_return;
    // Nothing after this wait touches the provider, so it needs no lifetime guard like the one in
    // forgotPassword().
    co_await auth->login(Json(request));
  } catch (...) {
    // Sign-in reports its own failures.
  }
}

QCoro::Task<void> LoginScreenProvider::forgotPassword() {
  QPointer<LoginScreenProvider> self(this);
  // The flag goes up before the e-mail is checked, so the early return for an invalid one has to
  // lower it again.
  setIsLoading(true);
  const QString email = normalizedEmail(emailController_->text());
  if (!Validations::isValidMail(email)) {
    emailError_ = QStringLiteral("E-mail inválido!");
    notifyListeners();
    emailFocus_->requestFocus();
    setIsLoading(false);
    co_return;
  }
  emailError_.clear();
  notifyListeners();
  try {
    JsonObject body;
    body["email"] = email.toStdString();
    QCoro::Task<ApiReply<Json>> sent = UserService::forgotPassword(api_, Json(std::move(body)));
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      QString message = reply.message();
      if (message.isEmpty()) message = QStringLiteral("E-mail de recuperação enviado com sucesso.");
      AlertOptions options;
      options.title = QStringLiteral("Sucesso");
      // The alert is started but not awaited, so the loading flag can drop while it is still open.
      if (Feedback* out = feedback()) fireAndForget(out->alert(message, options));
    } else if (Feedback* out = feedback(); out && !reply.handled()) {
      fireAndForget(out->alertErrors(refusalBody(reply.error())));
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    toastError(QString::fromUtf8(error.what()));
  }
  // Success, refusal and a caught exception all meet here, so the flag is lowered in one place.
  if (!self) co_return;
  setIsLoading(false);
}

QCoro::Task<void> LoginScreenProvider::openRegistration() {
  QPointer<LoginScreenProvider> self(this);
  Feedback* out = feedback();
  if (!out) co_return;
  try {
    const QVariant result = co_await out->openRoute(RoutesEnum::userRegistration);
    if (!self) co_return;
    // A result that is not a map leaves the form as it was. A map overwrites both fields, and a
    // key it lacks reads as an empty string and empties its field.
    if (result.typeId() == QMetaType::QVariantMap) {
      const QVariantMap map = result.toMap();
      emailController_->setText(map.value(QStringLiteral("email")).toString());
      passwordController_->setText(map.value(QStringLiteral("password")).toString());
      emailError_.clear();
      passwordError_.clear();
      notifyListeners();
    }
  } catch (const std::exception& error) {
    out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
