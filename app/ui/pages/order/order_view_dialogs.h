#pragma once

#include <QPointer>
#include <QWidget>

#include "provider/order_view_screen_provider.h"

namespace zunaro {

class AppScope;

// The dialogs the order view opens over `context`, for its holder. A
// request for a dialog this build does not have completes at once with
// nothing.
OrderViewDialogs orderViewDialogs(AppScope& scope, QPointer<QWidget> context);
// The loading dialog over `context`'s window.
OrderViewShowLoading orderViewLoading(QPointer<QWidget> context);

}  // namespace zunaro
