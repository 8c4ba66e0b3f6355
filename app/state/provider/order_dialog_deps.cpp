#include "provider/order_dialog_deps.h"

#include "feedback/feedback.h"
#include "service/api/api_reply.h"

namespace zunaro {

void OrderDialogDeps::showReplyErrors(const ApiError& error) const {
  if (error.handled || error.kind == ApiErrorKind::Cancelled) return;
  if (replyErrors && !error.body.is_null()) {
    replyErrors(error.body);
    return;
  }
  if (feedback) feedback->toast(error.message, ToastOverlayTypeEnum::error);
}

void toastThrown(Feedback* feedback, const std::exception& error) {
  if (feedback) feedback->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
