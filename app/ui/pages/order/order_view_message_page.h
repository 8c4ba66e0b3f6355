#pragma once

#include "pages/order/order_view_rules.h"
#include "pages/order/order_view_session.h"

class QWidget;

namespace zunaro {

class OrderViewScreenProvider;

// The order view's message page for `body` (error, waiter call or closed
// table), made afresh for what the holder shows now; its button runs a step
// of the holder.
QWidget* makeOrderViewMessagePage(OrderViewRules::Body body, OrderViewScreenProvider* provider,
                                  const OrderViewSession& session, QWidget* parent);

}  // namespace zunaro
