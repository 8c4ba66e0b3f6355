/*
 * Collects what the order dialogs need from the running app and shows failed replies to the user.
 */
#include "widgets/order_money/order_dialog_deps.h"

#include "feedback/feedback.h"
#include "main/app_access.h"
#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "singleton/alerts.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

void OrderDialogDeps::showReplyErrors(const ApiError& error) const {
  if (error.handled || error.kind == ApiErrorKind::Cancelled) return;
  // A reply body goes to the detailed handler; without a body or a handler the plain message is
  // toasted instead.
  if (replyErrors && !error.body.is_null()) {
    replyErrors(error.body);
    return;
  }
  if (feedback) feedback->toast(error.message, ToastOverlayTypeEnum::error);
}

OrderDialogDeps OrderDialogDeps::fromApp() {
  OrderDialogDeps deps;
  AppScope* scope = appScope();
  if (scope) deps.api = scope->find<Api>();
  deps.feedback = appFeedback();
  deps.replyErrors = [](const Json& reply) { fireAndForget(Alerts::showAlertListError(reply)); };
  // With no auth provider the couvert value keeps its default.
  if (AuthProvider* auth = currentAuthProvider()) {
    deps.companyCouvertValue = auth->user().company.configuration.couvertValue;
  }
  return deps;
}

}  // namespace zunaro
