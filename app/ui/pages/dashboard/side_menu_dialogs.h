#pragma once

#include "pages/cash_register/cash_flow_balance_widget.h"
#include "singleton/alerts.h"

class QWidget;

namespace zunaro {

// The two dialogs the side menu opens that are not routes. Both return at
// once; a failure to open one ends in a toast.

// The cash-fund popup: the fund's balance read from the server. Neither a
// click outside it nor Esc closes it, only its own close button, which it
// shows in every state.
void alertBalance(QWidget* context, const CashFundPopupDeps& deps);

// The company of `card.session` (its delivery link) with copy and QR
// actions; an error toast without a signed-in session.
void shareDeliveryLinkModal(const MenuCardDeps& card, QWidget* context);

}  // namespace zunaro
