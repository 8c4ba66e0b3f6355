/*
 * Sends the typed password to transfer ownership to the target user, then gives the opener the
 * previous and new owner from the reply. A blank password is refused at the field, a server
 * refusal goes to httpError_, and exceptions become toasts. The loading flag spans the whole save
 * and turns away a second one.
 */
#include "provider/modal_transfer_ownership_widget_provider.h"

#include <QPointer>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/user_service.h"
#include "translations/translations.h"

namespace zunaro {
namespace {

// The owner record under `key` of the reply's data, when it is a user.
std::optional<User> transferredOwner(const Json& data, const char* key) {
  // Anything but an object with a positive user id under the key yields no owner, so the opener
  // must cope with either one missing.
  if (!data.is_object()) return std::nullopt;
  const Json* map = data.as_object().if_contains(key);
  if (map == nullptr || !map->is_object()) return std::nullopt;
  User user = User::fromMap(*map);
  if (user.id <= 0) return std::nullopt;
  return user;
}

}  // namespace

ModalTransferOwnershipWidgetProvider::ModalTransferOwnershipWidgetProvider(
    Api* api, Feedback* feedback, OnDone onDone, User target, QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      onDone_(std::move(onDone)),
      target_(std::move(target)) {}

QCoro::Task<void> ModalTransferOwnershipWidgetProvider::save() {
  if (isLoading()) co_return;
  // Raised before the password check, so the blank path has to lower it again itself.
  setIsLoading(true);
  if (password_.controller.text().trimmed().isEmpty()) {
    password_.refuse(Translations::tr(QStringLiteral("senha_invalida")));
    setIsLoading(false);
    co_return;
  }
  password_.error.reset();
  notifyListeners();
  QPointer<ModalTransferOwnershipWidgetProvider> self(this);
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    JsonObject body;
    // As typed: the account's password may have blanks at its ends.
    body["password"] = password_.controller.text().toStdString();
    QCoro::Task<ApiReply<Json>> sent =
        UserService::transferOwnership(*api_, Json(std::move(body)), target_.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    // Once the holder is gone or disposed, the reply is dropped and onDone_ is not called.
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      httpError_.reset();
      notifyListeners();
      // Called through a local copy, because the callback may destroy this holder and with it the
      // stored function.
      OnDone done = onDone_;
      if (done)
        done(transferredOwner(reply.value(), "previous_owner"),
             transferredOwner(reply.value(), "new_owner"));
    } else if (!reply.error().handled && reply.error().kind != ApiErrorKind::Cancelled) {
      const ApiError& error = reply.error();
      // A refusal without a server message gets the general text; other failures show their own.
      const bool own = error.kind != ApiErrorKind::Refused || error.serverMessage;
      httpError_ =
          own ? error.message : Translations::tr(QStringLiteral("falha_ao_executar_operacao"));
    }
  } catch (const std::exception& error) {
    // The exception may surface after the holder has been destroyed, and feedback() is one of its
    // members.
    if (self) {
      if (Feedback* out = feedback()) {
        out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
      }
    }
  }
  // Checked again, since the done callback may have ended the holder.
  if (self) setIsLoading(false);
}

}  // namespace zunaro
