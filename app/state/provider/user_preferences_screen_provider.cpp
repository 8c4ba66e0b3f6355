/*
 * Edits three flags on a working copy of the user's preferences and sends them to the server on
 * request. The setters share one path that marks the copy as changed, and that mark decides
 * whether closing needs a confirmation. A successful save writes the flags into the session's user
 * and clears the mark; a failed one leaves both as they were, so the user can try again.
 */
#include "provider/user_preferences_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "service/api/user_preferences_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

UserPreferencesScreenProvider::UserPreferencesScreenProvider(Api* api, AuthProvider* auth,
                                                             Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent), api_(api), auth_(auth) {
  if (auth_ != nullptr) preferences_ = UserPreferences::fromMap(auth_->user().preferences.toMap());
}

UserPreferencesScreenProvider::~UserPreferencesScreenProvider() = default;

// flag refers to a member of preferences_, so the assignment edits the working copy directly.
// Setting a value it already has neither marks a change nor notifies.
void UserPreferencesScreenProvider::change(bool& flag, bool value) {
  // The switches rest while a save runs.
  if (isSaving_ || flag == value) return;
  flag = value;
  isUpdatedSomeField_ = true;
  notifyListeners();
}

void UserPreferencesScreenProvider::hideEditOrderButton(bool value) {
  change(preferences_.hideEditOrderButton, value);
}

void UserPreferencesScreenProvider::hideRetroactiveFields(bool value) {
  change(preferences_.hideRetroactiveFields, value);
}

void UserPreferencesScreenProvider::hideQuickSaleButton(bool value) {
  change(preferences_.hideQuickSaleButton, value);
}

QCoro::Task<void> UserPreferencesScreenProvider::save() {
  if (isSaving_) co_return;
  QPointer<UserPreferencesScreenProvider> self(this);
  // Set before the first suspension, so a second press finds it true and returns without sending
  // another request.
  isSaving_ = true;
  notifyListeners();
  std::optional<QString> failure;
  try {
    const UserPreferences sent = preferences_;
    JsonObject body;
    body["hide_edit_order_button"] = sent.hideEditOrderButton;
    body["hide_retroactive_fields"] = sent.hideRetroactiveFields;
    body["hide_quick_sale_button"] = sent.hideQuickSaleButton;
    // Thrown inside the try so that it ends like other failures: as an error toast, with isSaving_
    // cleared below.
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> updating = UserPreferencesService::update(*api_, Json(body));
    const ApiReply<Json> reply = co_await std::move(updating);
    if (!self) co_return;
    Feedback* out = feedback();
    if (reply.ok()) {
      // The flags that were sent; the reply's body is not read.
      if (QPointer<AuthProvider> auth(auth_); auth) {
        // Starts from the session's current user, so what else changed there during the request is
        // kept and just these three flags are overwritten.
        User user = auth->user();
        user.preferences.hideEditOrderButton = sent.hideEditOrderButton;
        user.preferences.hideRetroactiveFields = sent.hideRetroactiveFields;
        user.preferences.hideQuickSaleButton = sent.hideQuickSaleButton;
        auth->setUser(std::move(user));
      }
      if (out != nullptr) {
        out->toast(Translations::tr("configuracoes_salvas_com_sucesso"), ToastOverlayTypeEnum::ok);
      }
      // Cleared on success only: after a refused or failed save alertClose() still asks before
      // leaving. The notification here goes out with isSaving_ still true; the one at the end
      // reports it as finished.
      isUpdatedSomeField_ = false;
      notifyListeners();
    } else if (out != nullptr && !reply.handled() && !reply.cancelled()) {
      const ApiError& error = reply.error();
      // A refusal without a text from the server gets the general "falha_ao_salvar"; a refusal
      // with one, or an error of another kind, shows the reply's own message.
      const bool ownText = error.serverMessage || error.kind != ApiErrorKind::Refused;
      fireAndForget(out->alert(ownText ? reply.message() : Translations::tr("falha_ao_salvar")));
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  if (failure) {
    if (Feedback* out = feedback()) out->toast(*failure, ToastOverlayTypeEnum::error);
  }
  isSaving_ = false;
  notifyListeners();
}

QCoro::Task<bool> UserPreferencesScreenProvider::alertClose() {
  if (!isUpdatedSomeField_) co_return true;
  Feedback* out = feedback();
  // With nowhere to ask the question, closing is allowed and unsaved changes are dropped.
  if (out == nullptr) co_return true;
  try {
    QCoro::Task<AlertAnswer> asked =
        out->confirm(Translations::tr("sair_sem_salvar_configuracoes"), Translations::tr("sair"),
                     Translations::tr("cancelar"));
    const AlertAnswer answer = co_await std::move(asked);
    co_return answer == AlertAnswer::Confirmed;
  } catch (const std::exception& error) {
    out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // Reached when the question itself failed: the screen stays open and the changes are kept.
  co_return false;
}

}  // namespace zunaro
