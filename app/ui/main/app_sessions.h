#pragma once

#include "provider/menu_order_screen_widget_provider.h"
#include "provider/order_line_session.h"
#include "pages/cash_register/cash_register_screen.h"
#include "utils/files/file_utils.h"
#include "widgets/clients/client_list_deps.h"
#include "widgets/kit/toolbar_app.h"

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
// The top bar's collaborators: the scope's session, update check and brand
// (reading them creates the update check and the brand holder, as for every
// registered holder).
ToolbarDeps toolbarDepsFrom(AppScope& scope);
// The client list's collaborators: the REST client, feedback, the session's
// permissions and company, and the file dialogs for its export.
ClientListDeps clientListDepsFrom(AppScope& scope);
// The till's screens: the REST client, feedback, the session and printer
// picker for the shift report, and the top bar.
CashRegisterScreenDeps cashRegisterDepsFrom(AppScope& scope);

}  // namespace zunaro
