/*
 * Sends the one request of the delivery status dialog and passes the answered order on. setStatus
 * keeps the loading flag up while the request runs, which is also what turns a second press away.
 * After the wait a QPointer tells whether the holder outlived its dialog; if not, no member is
 * touched again.
 */
#include "provider/order_status_change_widget_provider.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"
#include "service/api/order_service.h"

namespace zunaro {

OrderStatusChangeWidgetProvider::OrderStatusChangeWidgetProvider(
    Api& api, Feedback* feedback, Order order, std::function<void(Order)> onChanged,
    std::function<void()> close, std::function<void(const Json&)> replyErrors, QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      feedback_(feedback),
      order_(std::move(order)),
      onChanged_(std::move(onChanged)),
      close_(std::move(close)),
      replyErrors_(std::move(replyErrors)) {}

QString OrderStatusChangeWidgetProvider::questionKey(const Order& order) {
  return order.orderType == OrderTypeEnum::withdrawal
             ? QStringLiteral("mudarParaAguardandoRetirada")
             : QStringLiteral("mudarParaSaiuParaEntrega");
}

QCoro::Task<void> OrderStatusChangeWidgetProvider::setStatus() {
  if (isLoading() || isDisposed()) co_return;
  QPointer<OrderStatusChangeWidgetProvider> self(this);
  setIsLoading(true);
  notifyListeners();
  try {
    QCoro::Task<ApiReply<Order>> sent = OrderService::setDeliveryStatus(api_, order_.id);
    ApiReply<Order> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      order_ = std::move(reply).value();
      // The callbacks may drop this holder with its dialog: keep what they
      // need first.
      auto onChanged = onChanged_;
      const Order changed = order_;
      // Loading ends before the callbacks run, as the holder may be gone once they return.
      setIsLoading(false);
      notifyListeners();
      if (close_) close_();
      if (onChanged) onChanged(changed);
      co_return;
    }
    const ApiError& error = reply.error();
    if (!error.handled && error.kind != ApiErrorKind::Cancelled) {
      // The error list needs a reply body to read from; a failure without one falls back to the
      // toast, as does an unset replyErrors_.
      if (replyErrors_ && !error.body.is_null()) {
        replyErrors_(error.body);
      } else if (feedback_) {
        feedback_->toast(error.message, ToastOverlayTypeEnum::error);
      }
    }
  } catch (const std::exception& error) {
    // An exception can also surface after the holder has gone, and feedback_ is a member.
    if (!self) co_return;
    if (feedback_) feedback_->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (!self) co_return;
  setIsLoading(false);
  notifyListeners();
}

}  // namespace zunaro
