/*
 * Fills an edit form with the signed-in user, tracks whether it differs from what was last loaded
 * or saved, and sends the changes to the server. loadUser refreshes the session through the auth
 * provider and hands the result to init, which sets both the fields and the saved copies that
 * hasUnsavedChanges compares with. save keeps the busy flag and catches what is thrown, runSave
 * validates and sends, and applySaved carries the reply into the session and the theme. The
 * provider may be destroyed during a co_await, so loadUser, save and runSave test a guarded
 * pointer before touching members again.
 */
#include "provider/profile_page_user_data_widget_provider.h"

#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "service/api/api.h"
#include "service/api/user_service.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "utils/images/image_decoding.h"
#include "utils/validations.h"

namespace zunaro {
namespace {

void profileToast(Feedback* out, const QString& message,
                  std::optional<ToastOverlayTypeEnum> type = std::nullopt) {
  if (out == nullptr) return;
  ToastOptions options;
  options.type = type;
  out->toast(message, std::move(options));
}

}  // namespace

// The base class is initialised before deps_, so deps.feedback is read before deps is moved from.
ProfilePageUserDataWidgetProvider::ProfilePageUserDataWidgetProvider(ProfilePageUserDataDeps deps,
                                                                     QObject* parent)
    : NotifierDefault(deps.feedback, parent), deps_(std::move(deps)) {}

ProfilePageUserDataWidgetProvider::~ProfilePageUserDataWidgetProvider() = default;

// The fields get the text as it came, while the saved copies are normalised the way
// hasUnsavedChanges normalises the fields. A name loaded as " Ana " is kept as "Ana" and compares
// equal, so a freshly filled form does not count as changed. Without a user, fields and copies
// stay as they were.
void ProfilePageUserDataWidgetProvider::init(const std::optional<User>& user) {
  if (!user) return;
  name_.setText(user->name);
  email_.setText(user->email);
  savedName_ = user->name.trimmed();
  savedEmail_ = user->email.trimmed().toLower();
}

bool ProfilePageUserDataWidgetProvider::hasUnsavedChanges() const {
  if (!user_) return false;
  // savedPhoto_ starts empty, so the first photo chosen counts as a change until a save with those
  // bytes succeeds.
  if (photo_ && !photo_->bytes.isEmpty() && photo_->bytes != savedPhoto_) return true;
  return name_.text().trimmed() != savedName_ || email_.text().trimmed().toLower() != savedEmail_;
}

QCoro::Task<void> ProfilePageUserDataWidgetProvider::loadUser() {
  QPointer<ProfilePageUserDataWidgetProvider> self(this);
  setHasError(false);
  setIsLoading(true);
  try {
    // Guarded too, because the auth provider may be destroyed while updateMe runs; it is tested
    // again after the wait.
    QPointer<AuthProvider> auth(deps_.auth);
    if (auth) {
      QCoro::Task<void> refreshing = auth->updateMe();
      co_await std::move(refreshing);
      if (!self) co_return;
    }
    // A refused auth/me keeps the session's user, which the form shows.
    user_ = auth && auth->user().id > 0 ? std::optional<User>(auth->user()) : std::nullopt;
    init(user_);
  } catch (const std::exception& error) {
    // feedback() and setHasError() are members, so a provider destroyed before the exception
    // arrived must not reach them.
    if (!self) co_return;
    profileToast(feedback(), QString::fromUtf8(error.what()));
    setHasError(true);
  }
  if (!self) co_return;
  setIsLoading(false);
}

ApiMultipart ProfilePageUserDataWidgetProvider::buildForm(qint64 id, const QString& name,
                                                          const QString& email,
                                                          const std::optional<ImageData>& photo) {
  ApiMultipart form;
  form.addField("id", QString::number(id));
  form.addField("name", name);
  form.addField("email", email);
  if (photo && !photo->bytes.isEmpty()) {
    form.addFile("photo", QStringLiteral("image.jpg"), photo->bytes, "image/jpg");
  }
  return form;
}

QCoro::Task<void> ProfilePageUserDataWidgetProvider::save() {
  // One request per press: a second press while one runs sends nothing.
  if (isSaving_) co_return;
  QPointer<ProfilePageUserDataWidgetProvider> self(this);
  setIsSaving(true);
  try {
    QCoro::Task<void> running = runSave();
    co_await std::move(running);
  } catch (const std::exception& error) {
    if (self)
      profileToast(feedback(), QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // Reached after a success, a failed check, a refused reply and a caught exception alike, so the
  // flag cannot stay set and block later presses.
  if (self) setIsSaving(false);
}

QCoro::Task<void> ProfilePageUserDataWidgetProvider::runSave() {
  QPointer<ProfilePageUserDataWidgetProvider> self(this);
  const qint64 id = user_ ? user_->id : 0;
  const QString name = name_.text().trimmed();
  // Lower case, as the sign-up and the login send it.
  const QString email = email_.text().trimmed().toLower();
  const bool passed = passesInOrder<QString>({
      {Validations::isValidName(name), nameError_, Translations::tr("informe_um_nome_valido"),
       nameFocus_},
      {Validations::isValidMail(email), emailError_, Translations::tr("informe_um_email_valido"),
       emailFocus_},
  });
  // Comes before the early return so that the error texts of a refused form reach the view.
  notifyListeners();
  if (!passed) co_return;

  // save() catches this and shows the text as an error toast.
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  // A photo chosen while this one is on its way is still to be saved.
  const QByteArray sentPhoto = photo_ ? photo_->bytes : QByteArray();
  QCoro::Task<ApiReply<Json>> sent =
      UserService::update(*deps_.api, buildForm(id, name, email, photo_));
  const ApiReply<Json> reply = co_await std::move(sent);
  if (!self || isDisposed()) co_return;
  if (reply.ok()) {
    // These are the values sent, not the fields as they stand now. If "Ana" was sent and the field
    // became "Ana B" during the request, hasUnsavedChanges still answers true.
    savedName_ = name;
    savedEmail_ = email;
    savedPhoto_ = sentPhoto;
    QCoro::Task<void> applying = applySaved(reply.value());
    co_await std::move(applying);
    co_return;
  }
  if (reply.handled() || reply.cancelled()) co_return;
  if (Feedback* out = feedback()) fireAndForget(out->alertErrors(refusalBody(reply.error())));
}

// After its co_await this method uses only the guarded locals auth and theme and no members, so it
// needs no guard on the provider itself.
QCoro::Task<void> ProfilePageUserDataWidgetProvider::applySaved(Json reply) {
  profileToast(feedback(), Translations::tr("sucesso"), ToastOverlayTypeEnum::ok);
  QPointer<AuthProvider> auth(deps_.auth);
  QPointer<ThemeProvider> theme(deps_.theme);
  if (!auth) co_return;
  // The reply's user replaces the session's only when it is that same user:
  // a reply without it must not leave the session with an empty user.
  const Json& data = Convert::valueAt(reply, "data");
  const qint64 signedInId = auth->user().id;
  // An id that is missing reads as 0, so without the test for a positive signedInId such a reply
  // would match a session without a user, 0 against 0.
  if (data.is_object() && signedInId > 0 &&
      Convert::toIntOrZero(Convert::valueAt(data, "id")) == signedInId) {
    auth->setUser(User::fromMap(data));
  } else {
    QCoro::Task<void> refreshing = auth->updateMe();
    co_await std::move(refreshing);
  }
  // The company's colours follow the user the session now holds.
  if (theme && auth) theme->initColors();
}

// The helper gets the address of photo_, the same field that runSave sends and hasUnsavedChanges
// compares.
QCoro::Task<void> ProfilePageUserDataWidgetProvider::addPhoto() {
  QCoro::Task<void> picking = pickUserPhoto(this, feedback(), deps_.pickPhoto, &photo_);
  co_await std::move(picking);
}

void ProfilePageUserDataWidgetProvider::openDeleteAccountModal() {
  try {
    if (deps_.openDeleteAccount) deps_.openDeleteAccount();
  } catch (const std::exception& error) {
    profileToast(feedback(), QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
