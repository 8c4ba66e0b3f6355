/*
 * Wraps the callbacks the screen supplies for dialogs, loading and reply errors, so that action
 * code can use them without handling exceptions or unset callbacks itself. A dialog that throws
 * becomes a toast and a false result, and a refused reply goes to either the alert or a toast.
 */
#include "provider/order_view_prompts.h"

#include <QPointer>

#include <exception>
#include <utility>

#include "feedback/feedback.h"
#include "service/api/api_reply.h"

namespace zunaro {

OrderViewPrompts::OrderViewPrompts(Feedback& feedback, OrderViewDialogs dialogs,
                                   OrderViewShowLoading showLoading,
                                   std::function<void(const Json& reply)> replyErrors,
                                   QObject* parent)
    : QObject(parent),
      feedback_(feedback),
      dialogs_(std::move(dialogs)),
      showLoading_(std::move(showLoading)),
      replyErrors_(std::move(replyErrors)) {}

QCoro::Task<bool> OrderViewPrompts::awaitDialog(OrderViewDialogRequest request,
                                                std::optional<Order>* handedBack, bool errorToast) {
  QPointer<OrderViewPrompts> self(this);
  try {
    // An unset `dialogs_` would throw std::bad_function_call here and end as a toast;
    // canOpenDialogs lets callers check beforehand.
    QCoro::Task<std::optional<Order>> shown = dialogs_(std::move(request));
    std::optional<Order> order = co_await std::move(shown);
    if (!self) co_return false;
    // True means the dialog closed normally, not that it returned an order: closing with nothing
    // stores an empty optional. The caller must keep the target alive until the task completes.
    if (handedBack) *handedBack = std::move(order);
    co_return true;
  } catch (const std::exception& error) {
    if (self) {
      ToastOptions options;
      if (errorToast) options.type = ToastOverlayTypeEnum::error;
      feedback_.toast(QString::fromUtf8(error.what()), std::move(options));
    }
  }
  co_return false;
}

std::unique_ptr<OrderViewLoading> OrderViewPrompts::showLoading(bool dismissible,
                                                                std::function<void()> onDismissed) {
  if (!showLoading_) return nullptr;
  return showLoading_(dismissible, std::move(onDismissed));
}

void OrderViewPrompts::showReplyErrors(const ApiError& error) {
  if (error.handled || error.kind == ApiErrorKind::Cancelled) return;
  // An error without a body has nothing to list, so it gets the toast below even when the alert
  // callback is set.
  if (replyErrors_ && !error.body.is_null()) {
    replyErrors_(error.body);
    return;
  }
  feedback_.toast(error.message, ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
