#pragma once

#include "provider/menu_order_screen_widget_provider.h"
#include "provider/order_line_session.h"
#include "utils/files/file_utils.h"

namespace zunaro {

class AppScope;

// The order line widgets' session from the scope's signed-in session and
// feedback (nothing allowed without a session holder).
OrderLineSession orderLineSessionFrom(AppScope& scope);
// The order menu's session: the scope's session holder, share plug-in and
// feedback.
MenuOrderSession menuOrderSessionFrom(AppScope& scope);
// The file helpers' collaborators: the host's file dialogs and the scope's
// feedback.
FileAccess fileAccessFrom(AppScope& scope);

}  // namespace zunaro
