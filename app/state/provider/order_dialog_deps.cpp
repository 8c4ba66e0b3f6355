/*
 * Turns the outcome of a sent order change into the state and messages the money dialogs share.
 * takeOrderChange waits for the reply and updates the held order on success; on a failure it hands
 * the same error first to showReplyErrors and then to readBackAfter.
 */
#include "provider/order_dialog_deps.h"

#include <QPointer>

#include "feedback/feedback.h"
#include "provider/notifier_default.h"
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

void OrderDialogDeps::readBackAfter(const ApiError& error) const {
  const bool uncertain =
      error.kind == ApiErrorKind::TimedOut || error.kind == ApiErrorKind::Transport;
  if (uncertain && reloadOrder) reloadOrder();
}

QCoro::Task<bool> takeOrderChange(NotifierDefault& holder, const OrderDialogDeps& deps,
                                  QCoro::Task<ApiReply<Order>> sent, Order& held,
                                  std::function<void(Order& order)> applyLocally) {
  // The holder may be destroyed during the wait. `deps` and `held` are its members, so they may be
  // touched only after this pointer has been checked.
  QPointer<NotifierDefault> self(&holder);
  ApiReply<Order> reply = co_await std::move(sent);
  if (!self) co_return false;
  if (reply.ok()) {
    held = std::move(reply).value();
  } else if (reply.error().kind == ApiErrorKind::Malformed) {
    // `held` still has its values from before the change here, so the callback must write each
    // changed field itself.
    applyLocally(held);
  } else {
    holder.setHasError(true);
    deps.showReplyErrors(reply.error());
    deps.readBackAfter(reply.error());
    co_return false;
  }
  holder.setHasError(false);
  co_return true;
}

void toastThrown(Feedback* feedback, const std::exception& error) {
  if (feedback) feedback->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
