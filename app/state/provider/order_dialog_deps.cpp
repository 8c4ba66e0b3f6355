#include "provider/order_dialog_deps.h"

#include "feedback/feedback.h"
#include "service/api/api_reply.h"

#include <utility>

namespace zunaro {

void OrderDialogDeps::showReplyErrors(const ApiError& error) const {
  if (error.handled || error.kind == ApiErrorKind::Cancelled) return;
  if (replyErrors && !error.body.is_null()) {
    replyErrors(error.body);
    return;
  }
  if (feedback) feedback->toast(error.message, ToastOverlayTypeEnum::error);
}

bool takeChangedOrder(ApiReply<Order>& reply, Order& held,
                      const std::function<void(Order& order)>& applyLocally) {
  if (reply.ok()) {
    held = std::move(reply).value();
    return true;
  }
  if (reply.error().kind != ApiErrorKind::Malformed) return false;
  applyLocally(held);
  return true;
}

void toastThrown(Feedback* feedback, const std::exception& error) {
  if (feedback) feedback->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
