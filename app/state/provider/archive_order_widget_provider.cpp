/*
 * Sends the opposite of the archived state the dialog opened with, then either hands the resulting
 * order to onArchive or keeps a message for the dialog to show. isArchived_ never changes after
 * construction, so a retry sends the same value again.
 */
#include "provider/archive_order_widget_provider.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"
#include "service/api/order_service.h"
#include "translations/translations.h"

namespace zunaro {

// isArchived_ is declared before order_, so order.archived is read before the order is moved from.
ArchiveOrderWidgetProvider::ArchiveOrderWidgetProvider(Api& api, Feedback* feedback, Order order,
                                                       std::function<void(Order)> onArchive,
                                                       QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      feedback_(feedback),
      isArchived_(order.archived),
      order_(std::move(order)),
      onArchive_(std::move(onArchive)) {}

QCoro::Task<void> ArchiveOrderWidgetProvider::callFunction() {
  if (isLoading() || isDisposed()) co_return;
  QPointer<ArchiveOrderWidgetProvider> self(this);
  setIsLoading(true);
  notifyListeners();
  try {
    JsonObject body;
    body["value"] = !isArchived_;
    QCoro::Task<ApiReply<Order>> sent =
        OrderService::archive(api_, Json(std::move(body)), order_.id);
    ApiReply<Order> reply = co_await std::move(sent);
    if (!self) co_return;
    // A success without an order map still archived it: flip the held one.
    const bool withoutOrder = !reply.ok() && reply.error().kind == ApiErrorKind::Malformed;
    if (reply.ok() || withoutOrder) {
      setHasError(false);
      message_.reset();
      notifyListeners();
      if (reply.ok()) {
        order_ = std::move(reply).value();
      } else {
        // The same value that was sent: a dialog opened on an unarchived order sent true, so the
        // held order becomes archived.
        order_.archived = !isArchived_;
      }
      // The callback may close the dialog and drop this holder with it.
      auto onArchive = onArchive_;
      const Order handed = order_;
      if (onArchive) onArchive(handed);
    } else {
      setHasError(true);
      // The reply's own text is shown only if the server wrote it and it is not empty; other
      // failures get the generic text.
      message_ = reply.error().serverMessage && !reply.error().message.isEmpty()
                     ? reply.error().message
                     : Translations::tr(QStringLiteral("erro_acao_tente_novamente"));
      notifyListeners();
    }
  } catch (const std::exception& error) {
    // An exception thrown by onArchive also lands here, after the order was already archived.
    if (!self) co_return;
    setHasError(true);
    message_ = QString::fromUtf8(error.what());
    if (feedback_) feedback_->toast(*message_, ToastOverlayTypeEnum::error);
  }
  // Checked again because onArchive may have destroyed this holder.
  if (!self) co_return;
  setIsLoading(false);
  notifyListeners();
}

}  // namespace zunaro
