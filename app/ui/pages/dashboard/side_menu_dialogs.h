#pragma once

#include "singleton/alerts.h"

class QWidget;

namespace zunaro {

// The two dialogs the side menu opens that are not routes. Both return at
// once; a failure to open one ends in a toast.

// The cash-fund popup. Neither a click outside it nor Esc closes it, only
// its own button. Its body (the balance) comes with the cash screens.
void alertBalance(QWidget* context);

// The company of `card.session` (its delivery link) with copy and QR
// actions; an error toast without a signed-in session.
void shareDeliveryLinkModal(const MenuCardDeps& card, QWidget* context);

}  // namespace zunaro
