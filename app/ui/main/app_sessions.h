#pragma once

#include "provider/menu_order_screen_widget_provider.h"
#include "provider/order_line_session.h"

namespace zunaro {

// The order line widgets' session from the application's signed-in session
// and feedback (nothing allowed without a session holder).
OrderLineSession orderLineSessionFromApp();
// The order menu's session: the application's session holder, share
// plug-in and feedback.
MenuOrderSession menuOrderSessionFromApp();

}  // namespace zunaro
