/*
 * Drives the declining of one order: it checks the reason, sends it and hands the updated order to
 * the callback, or shows why the server refused. An order paid online takes another path and goes
 * to the payments dialog, whose result replaces the held order. Both paths wait on work during
 * which the dialog may close, so they hold a guarded pointer to this object and test it before
 * touching members again.
 */
#include "provider/cancel_order_widget_provider.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"
#include "service/api/order_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

CancelOrderWidgetProvider::CancelOrderWidgetProvider(Api& api, Order order,
                                                     OnCancelOrder onCancelOrder,
                                                     Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      order_(std::move(order)),
      onCancelOrder_(std::move(onCancelOrder)),
      errorPresenter_([feedback](const Json& reply) {
        // Not awaited, so declineOrder() can end its loading state while the alert is still open.
        if (feedback) fireAndForget(feedback->alertErrors(reply));
      }) {}

QString CancelOrderWidgetProvider::confirmationText(const Order& order) {
  QString text = Translations::tr(QStringLiteral("confirmarCancelamentoPedido"));
  const QString client = order.client ? order.client->name : QString();
  // One pass, so a name holding "@" or "#" is not replaced again.
  QString out;
  out.reserve(text.size() + order.name.size() + client.size());
  // With the text "# (@)", an order named "A@1" and a client "Ana", this gives "A@1 (Ana)"; two
  // replacements in a row would turn the name into "AAna1".
  for (const QChar c : text) {
    if (c == u'#') {
      out += order.name;
    } else if (c == u'@') {
      out += client;
    } else {
      out += c;
    }
  }
  return out;
}

void CancelOrderWidgetProvider::showError(const QString& text) {
  if (Feedback* out = feedback()) out->toast(text, ToastOverlayTypeEnum::error);
}

QCoro::Task<void> CancelOrderWidgetProvider::declineOrder() {
  // Tested on each call against the held order, so an order that comes back from its payments no
  // longer marked as paid online goes on to the reason check next time.
  if (order_.isOnlinePaid) {
    co_await openPayments();
    co_return;
  }
  if (isLoading()) co_return;
  QPointer<CancelOrderWidgetProvider> self(this);
  setIsLoading(true);
  try {
    const QString text = reason_.text().trimmed();
    // Counted after trimming: "  erro " has four characters left and is refused, "error" has five
    // and passes.
    if (text.size() < kMinimumReason) {
      reasonError_ = Translations::tr(QStringLiteral("informe_descricao_valida"));
      reasonFocus_.requestFocus();
      setIsLoading(false);
      co_return;
    }
    reasonError_.clear();
    notifyListeners();
    QCoro::Task<ApiReply<Order>> sent = OrderService::declineOrder(api_, order_.id, text);
    ApiReply<Order> reply = co_await std::move(sent);
    // The holder may have been destroyed during the wait; no member may be read before this test.
    if (!self) co_return;
    if (reply) {
      order_ = std::move(reply).value();
      // The callback may close the dialog and destroy this holder, which is why self is asked once
      // more at the end.
      if (onCancelOrder_) onCancelOrder_(order_);
    } else if (!reply.handled()) {
      // Only a map can hold a list of errors for the presenter; any other body falls back to the
      // reply's message as a toast.
      if (reply.error().body.is_object()) {
        errorPresenter_(reply.error().body);
      } else {
        showError(reply.message());
      }
    }
  } catch (const std::exception& error) {
    if (self) showError(QString::fromUtf8(error.what()));
  }
  if (self) setIsLoading(false);
}

QCoro::Task<void> CancelOrderWidgetProvider::openPayments() {
  QPointer<CancelOrderWidgetProvider> self(this);
  try {
    if (!paymentsOpener_) {
      if (Feedback* out = feedback()) out->toast(QStringLiteral("Método não implementado ainda"));
      co_return;
    }
    QCoro::Task<std::optional<Order>> shown = paymentsOpener_(order_);
    std::optional<Order> changed = co_await std::move(shown);
    // A dialog closed without an order leaves the held one as it was, and listeners are not told.
    if (!self || !changed) co_return;
    order_ = std::move(*changed);
    notifyListeners();
  } catch (const std::exception& error) {
    if (self) showError(QString::fromUtf8(error.what()));
  }
}

}  // namespace zunaro
