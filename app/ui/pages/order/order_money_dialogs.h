#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "provider/order_view_screen_provider.h"

namespace zunaro {

class AppScope;

// The order view's money dialogs and sheets (discount, service percentage,
// cover charge, cash change, bill split), its options sheet and the line
// transfer, over `context`. Completes when the dialog closes, with the order
// it changed, or nothing; nothing at once for any other request.
QCoro::Task<std::optional<Order>> openOrderMoneyDialog(AppScope& scope, QPointer<QWidget> context,
                                                       OrderViewDialogRequest request);

// Whether openOrderMoneyDialog serves this kind of request.
bool isOrderMoneyDialog(OrderViewDialog which);

}  // namespace zunaro
