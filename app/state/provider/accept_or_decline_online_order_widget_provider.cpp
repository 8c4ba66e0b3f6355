/*
 * Carries an order through being accepted or declined and reports the outcome to the owner's
 * callbacks. The base class sends the acceptance and shows failures; the two subclasses differ in
 * declining, one through a form that yields the declined order, the other through a confirmation
 * followed by its own request. Each operation refuses to start while loading or disposed, and
 * checks a QPointer after waiting because the holder may be gone by then. Callbacks run last,
 * since they may destroy the holder.
 */
#include "provider/accept_or_decline_online_order_widget_provider.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"
#include "service/api/order_service.h"
#include "translations/translations.h"

namespace zunaro {

// The base is initialised before deps_ takes over deps, so deps.feedback is still there to read.
AcceptOrDeclineOrderProviderBase::AcceptOrDeclineOrderProviderBase(
    Deps deps, Order order, std::function<void(Order)> onAcceptOrder,
    std::function<void(Order)> onDeclineOrder, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      order_(std::move(order)),
      onAcceptOrder_(std::move(onAcceptOrder)),
      onDeclineOrder_(std::move(onDeclineOrder)) {}

// Gives at most one message: handled and cancelled errors stay silent, a reply body goes to
// replyErrors when that is set, and everything else becomes a toast.
void AcceptOrDeclineOrderProviderBase::showRefusal(const ApiError& error) {
  if (error.handled || error.kind == ApiErrorKind::Cancelled) return;
  if (deps_.replyErrors && !error.body.is_null()) {
    deps_.replyErrors(error.body);
  } else if (deps_.feedback) {
    deps_.feedback->toast(error.message, ToastOverlayTypeEnum::error);
  }
}

void AcceptOrDeclineOrderProviderBase::showException(const std::exception& error) {
  if (deps_.feedback) {
    deps_.feedback->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void AcceptOrDeclineOrderProviderBase::handDeclined(Order order) {
  // Called through a local copy, since the callback may destroy this object and the member with
  // it.
  auto onDecline = onDeclineOrder_;
  if (onDecline) onDecline(std::move(order));
}

QCoro::Task<void> AcceptOrDeclineOrderProviderBase::acceptOrder() {
  if (isLoading() || isDisposed()) co_return;
  QPointer<AcceptOrDeclineOrderProviderBase> self(this);
  setIsLoading(true);
  notifyListeners();
  std::optional<Order> accepted;
  try {
    QCoro::Task<ApiReply<Order>> sent = OrderService::acceptOrder(deps_.api, order_.id);
    ApiReply<Order> reply = co_await std::move(sent);
    // Comes before order_ or the loading state is touched, as both belong to an object that may
    // have been destroyed during the request.
    if (!self) co_return;
    if (reply.ok()) {
      order_ = std::move(reply).value();
      // A separate copy for the callback, so the order handed over does not depend on this
      // object's lifetime.
      accepted = order_;
    } else {
      showRefusal(reply.error());
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    showException(error);
  }
  // Reached after success, refusal and a caught std::exception alike, so loading ends in all three
  // cases.
  setIsLoading(false);
  notifyListeners();
  // Last: the order view redraws without this panel and drops the holder.
  if (accepted) {
    auto onAccept = onAcceptOrder_;
    if (onAccept) onAccept(std::move(*accepted));
  }
}

// ---- any type but table -----------------------------------------------------------

AcceptOrDeclineOnlineOrderWidgetProvider::AcceptOrDeclineOnlineOrderWidgetProvider(
    Deps deps, Order order, std::function<void(Order)> onAcceptOrder,
    std::function<void(Order)> onDeclineOrder, OpenDeclineForm openDeclineForm, QObject* parent)
    : AcceptOrDeclineOrderProviderBase(std::move(deps), std::move(order), std::move(onAcceptOrder),
                                       std::move(onDeclineOrder), parent),
      openDeclineForm_(std::move(openDeclineForm)) {}

// Sends no request itself and leaves the loading state alone; formOpen_ is what keeps a second
// form from opening. An empty result from the form means nothing was declined, and the callback is
// not called.
QCoro::Task<void> AcceptOrDeclineOnlineOrderWidgetProvider::declineOrder() {
  if (isLoading() || isDisposed() || formOpen_ || !openDeclineForm_) co_return;
  QPointer<AcceptOrDeclineOnlineOrderWidgetProvider> self(this);
  formOpen_ = true;
  std::optional<Order> declined;
  try {
    QCoro::Task<std::optional<Order>> shown = openDeclineForm_(order_);
    declined = co_await std::move(shown);
  } catch (const std::exception& error) {
    // Does not return here: the check after the block covers both the normal and the failed path.
    if (self) showException(error);
  }
  if (!self) co_return;
  formOpen_ = false;
  if (declined) handDeclined(std::move(*declined));
}

// ---- table ------------------------------------------------------------------------

QString AcceptOrDeclineOnlineTableOrderWidgetProvider::confirmationText(const Order& order) {
  return QStringLiteral("Deseja realmente recusar o pedido da mesa ") + order.name +
         QStringLiteral("? Essa ação não poderá ser desfeita.");
}

QCoro::Task<void> AcceptOrDeclineOnlineTableOrderWidgetProvider::declineOrder() {
  if (isLoading() || isDisposed() || asking_) co_return;
  QPointer<AcceptOrDeclineOnlineTableOrderWidgetProvider> self(this);
  // Without feedback the question cannot be asked, so the order is left undeclined.
  if (!deps_.feedback) co_return;
  asking_ = true;
  QCoro::Task<AlertAnswer> asked = deps_.feedback->confirm(
      confirmationText(order_), Translations::tr(QStringLiteral("recusar")),
      Translations::tr(QStringLiteral("cancelar")), Translations::tr(QStringLiteral("atencao")),
      /*destructive=*/true);
  const AlertAnswer answer = co_await std::move(asked);
  if (!self) co_return;
  // Cleared whatever the answer, so a cancelled question can be asked again. After a confirmation,
  // the loading state set by _declineOrder() takes over as the guard.
  asking_ = false;
  if (answer != AlertAnswer::Confirmed) co_return;
  QCoro::Task<void> declining = _declineOrder();
  co_await std::move(declining);
}

QCoro::Task<void> AcceptOrDeclineOnlineTableOrderWidgetProvider::_declineOrder() {
  // Checked again because acceptOrder() does not look at asking_ and may have started while the
  // question was open.
  if (isLoading() || isDisposed()) co_return;
  QPointer<AcceptOrDeclineOnlineTableOrderWidgetProvider> self(this);
  setIsLoading(true);
  notifyListeners();
  std::optional<Order> declined;
  try {
    QCoro::Task<ApiReply<Order>> sent = OrderService::declineOrder(deps_.api, order_.id, QString());
    ApiReply<Order> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      declined = std::move(reply).value();
    } else if (reply.error().kind == ApiErrorKind::Malformed) {
      // Declined, but the reply carries no order: the held one, canceled.
      Order held = order_;
      // Only these two fields change; the rest stays as last held, so the callback still gets a
      // complete order.
      held.status = QStringLiteral("canceled");
      held.isOpen = false;
      declined = std::move(held);
    } else {
      showRefusal(reply.error());
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    showException(error);
  }
  // Empty after a refusal or an exception, in which case order_ keeps its value and the callback
  // is skipped. Copied here because the same order is moved into the callback below.
  if (declined) order_ = *declined;
  setIsLoading(false);
  notifyListeners();
  if (declined) handDeclined(std::move(*declined));
}

}  // namespace zunaro
