/*
 * Checks the two password fields and sends the change to the server. changePassword() turns away a
 * second press and sets the loading flag, then runs runChange() under runToastingFailure().
 * runChange() returns early on a refused field, throws when there is no Api, and does not touch
 * the loading flag on any of its paths.
 */
#include "provider/change_password_widget_provider.h"

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/guarded_run.h"
#include "service/api/api.h"
#include "service/api/user_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/validations.h"

namespace zunaro {

ChangePasswordWidgetProvider::ChangePasswordWidgetProvider(Api* api, Feedback* feedback,
                                                           std::function<void()> close,
                                                           QObject* parent)
    : NotifierDefault(feedback, parent), api_(api), close_(std::move(close)) {}

ChangePasswordWidgetProvider::~ChangePasswordWidgetProvider() = default;

QCoro::Task<void> ChangePasswordWidgetProvider::changePassword() {
  if (isLoading()) co_return;
  setIsLoading(true);
  co_await runToastingFailure(this, feedback(), runChange());
}

QCoro::Task<void> ChangePasswordWidgetProvider::runChange() {
  QPointer<ChangePasswordWidgetProvider> self(this);
  // As typed: an account whose password has blanks at its ends still signs
  // in with it, so it must be able to confirm it here too.
  const QString current = current_.controller.text();
  // Trimming serves only the blank test: "   " is refused, while " abc " is sent with its blanks.
  if (current.trimmed().isEmpty()) {
    current_.refuse(Translations::tr("informe_senha_atual"));
    notifyListeners();
    co_return;
  }
  current_.error.clear();
  const QString next = next_.controller.text().trimmed();
  // The empty case is tested apart only to choose the message.
  if (next.isEmpty() || !Validations::isValidPassword(next)) {
    next_.refuse(
        Translations::tr(next.isEmpty() ? "informe_nova_senha" : "informe_uma_senha_valida"));
    notifyListeners();
    co_return;
  }
  next_.error.clear();
  notifyListeners();

  JsonObject body;
  body["current_password"] = current.toStdString();
  body["new_password"] = next.toStdString();
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  QCoro::Task<ApiReply<Json>> sent = UserService::changePassword(*api_, Json(std::move(body)));
  const ApiReply<Json> reply = co_await std::move(sent);
  // `self` comes first because isDisposed() is a member call, and the dialog may have been
  // destroyed during the request.
  if (!self || isDisposed()) co_return;
  if (reply.ok()) {
    if (Feedback* out = feedback()) {
      out->toast(Translations::tr("senha_alterada_com_sucesso"), ToastOverlayTypeEnum::ok);
    }
    // Comes last, after the toast: closing may end this object, and nothing here uses a member
    // afterwards.
    if (close_) close_();
    co_return;
  }
  if (reply.handled() || reply.cancelled()) co_return;
  // The alert is not awaited, so runChange() finishes while it may still be open. Replies already
  // handled or cancelled never get this far.
  if (Feedback* out = feedback()) fireAndForget(out->alertErrors(refusalBody(reply.error())));
}

}  // namespace zunaro
