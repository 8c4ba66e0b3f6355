#include "pages/order/order_view_dialogs.h"

#include <QDialog>

#include <memory>

#include <qcorosignal.h>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "service/api/api.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/orders/cancel_order_widget.h"

namespace zunaro {
namespace {

// The decline sheet: completes when it closes, with the declined order.
QCoro::Task<std::optional<Order>> declineSheet(AppScope& scope, QPointer<QWidget> context,
                                               Order order) {
  if (!context) co_return std::nullopt;
  auto declined = std::make_shared<std::optional<Order>>();
  auto sheet = std::make_shared<QPointer<BottomSheetDialog>>();
  *sheet = CancelOrderWidget::open(
      context, scope.get<Api>(), std::move(order),
      [declined, sheet](const Order& result) {
        *declined = result;
        if (*sheet) (*sheet)->accept();
      },
      &scope.get<Feedback>());
  QPointer<BottomSheetDialog> shown = *sheet;
  if (shown && shown->isVisible()) co_await qCoro(shown.data(), &QDialog::finished);
  co_return *declined;
}

}  // namespace

OrderViewDialogs orderViewDialogs(AppScope& scope, QPointer<QWidget> context) {
  AppScope* where = &scope;
  return [where, context](OrderViewDialogRequest request) -> QCoro::Task<std::optional<Order>> {
    switch (request.which) {
      case OrderViewDialog::decline:
        return declineSheet(*where, context, std::move(request.order));
      default:
        break;
    }
    return []() -> QCoro::Task<std::optional<Order>> { co_return std::nullopt; }();
  };
}

}  // namespace zunaro
