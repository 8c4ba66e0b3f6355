/*
 * Runs the owner sign-up: it checks the typed fields, sends them with an optional photo and hands
 * the e-mail and password to the close callback on success. save() guards the run with the loading
 * flag and turns exceptions into toasts, while runSave() does the checks and the request. The same
 * flag decides whether the screen may be left. A picked photo waits in this holder until a save
 * sends it.
 */
#include "provider/user_registration_screen_provider.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/user_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/images/image_decoding.h"
#include "utils/validations.h"

namespace zunaro {
namespace {

void registrationToast(Feedback* out, const QString& message, ToastOverlayTypeEnum type,
                       std::optional<std::chrono::milliseconds> duration = std::nullopt) {
  if (out == nullptr) return;
  ToastOptions options;
  options.type = type;
  options.duration = duration;
  out->toast(message, std::move(options));
}

}  // namespace

UserRegistrationScreenProvider::UserRegistrationScreenProvider(UserRegistrationDeps deps,
                                                               QObject* parent)
    : NotifierDefault(deps.feedback, parent), deps_(std::move(deps)) {}

UserRegistrationScreenProvider::~UserRegistrationScreenProvider() = default;

ApiMultipart UserRegistrationScreenProvider::buildForm(const QString& name, const QString& email,
                                                       const QString& password,
                                                       const std::optional<ImageData>& photo) {
  ApiMultipart form;
  form.addField("name", name);
  form.addField("email", email);
  form.addField("password", password);
  form.addField("type", QStringLiteral("owner"));
  // A photo without bytes is treated as no photo, so the form then has no "photo" part at all.
  if (photo && !photo->bytes.isEmpty()) {
    form.addFile("photo", QStringLiteral("image.jpg"), photo->bytes, "image/jpg");
  }
  return form;
}

QCoro::Task<void> UserRegistrationScreenProvider::save() {
  // One request per press: a second press while saving is not a second sign-up.
  if (isLoading()) co_return;
  QPointer<UserRegistrationScreenProvider> self(this);
  setIsLoading(true);
  try {
    QCoro::Task<void> running = runSave();
    co_await std::move(running);
  } catch (const std::exception& error) {
    if (self) {
      registrationToast(feedback(), QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
  // Covers the ways runSave() can end early, such as a failed check, a refusal or an exception.
  // self is tested because the close callback may have destroyed this holder.
  if (self) setIsLoading(false);
}

QCoro::Task<void> UserRegistrationScreenProvider::runSave() {
  QPointer<UserRegistrationScreenProvider> self(this);
  // These cleaned copies are what gets checked, sent and passed to close, so the three agree: "
  // Bia " is checked and sent as "Bia". The text in the fields stays as typed.
  const QString name = name_.text().trimmed();
  const QString email = email_.text().trimmed().toLower();
  const QString password = password_.text().trimmed();

  // The order here decides the focus. With a valid name but a bad e-mail and password, both errors
  // show and the e-mail field takes the focus.
  const bool passed = passesInOrder<QString>({
      {Validations::isValidName(name), nameError_, Translations::tr("informe_um_nome_valido"),
       nameFocus_},
      {Validations::isValidMail(email), emailError_, Translations::tr("informe_um_email_valido"),
       emailFocus_},
      {Validations::isValidPassword(password), passwordError_,
       Translations::tr("informe_uma_senha_valida"), passwordFocus_},
  });
  // Needed when the checks pass too, since errors from an earlier press have just been cleared.
  notifyListeners();
  if (!passed) co_return;

  // Caught in save(), which shows the text as an error toast and ends the loading state.
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  QCoro::Task<ApiReply<Json>> sent =
      UserService::save(*deps_.api, buildForm(name, email, password, photo_));
  const ApiReply<Json> reply = co_await std::move(sent);
  // The holder may be disposed but not yet deleted, so the pointer alone is not enough to tell
  // that the screen is gone.
  if (!self || isDisposed()) co_return;
  if (reply.ok()) {
    registrationToast(feedback(), Translations::tr("registro_realizado_com_sucesso"),
                      ToastOverlayTypeEnum::ok);
    // Done before closing: the route refuses to be left while saving.
    setIsLoading(false);
    QVariantMap result;
    result.insert(QStringLiteral("email"), email);
    result.insert(QStringLiteral("password"), password);
    if (deps_.close) deps_.close(result);
    co_return;
  }
  // Nothing more is shown for these, and the form stays open with its text for another try.
  if (reply.handled() || reply.cancelled()) co_return;
  if (Feedback* out = feedback()) fireAndForget(out->alertErrors(refusalBody(reply.error())));
}

QCoro::Task<void> UserRegistrationScreenProvider::addPhoto() {
  // photo_ lives inside this holder, so pickUserPhoto checks that the holder still exists before
  // it writes there. A cancelled or failed pick keeps the earlier photo.
  QCoro::Task<void> picking = pickUserPhoto(this, feedback(), deps_.pickPhoto, &photo_);
  co_await std::move(picking);
}

bool UserRegistrationScreenProvider::mayLeaveNow() {
  if (!isLoading()) return true;
  registrationToast(feedback(), Translations::tr("aguarde_finalizar_processamento"),
                    ToastOverlayTypeEnum::warn, std::chrono::seconds(3));
  return false;
}

QCoro::Task<bool> UserRegistrationScreenProvider::mayLeave() {
  // Gives the same answer, warning toast included, to callers that await one; it does not wait for
  // the save to finish.
  co_return mayLeaveNow();
}

}  // namespace zunaro
