#pragma once

class QWidget;

namespace zunaro {

// The two dialogs the side menu opens that are not routes. Both return at
// once; a failure to open one ends in a toast.

// The cash-fund popup. Neither a click outside it nor Esc closes it, only
// its own button. Its body (the balance) comes with the cash screens.
void alertBalance(QWidget* context);

// The signed-in company's delivery link with copy and QR actions.
void shareDeliveryLinkModal(QWidget* context);

}  // namespace zunaro
