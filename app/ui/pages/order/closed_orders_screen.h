#pragma once

#include "pages/order/order_list_screen.h"

namespace zunaro {

class AppScope;
class ClosedOrdersScreenProvider;

// The route "/order/closed": the company's closed orders of a period, the
// most recently closed first.
class ClosedOrdersScreen : public OrderListScreen {
  Q_OBJECT

 public:
  explicit ClosedOrdersScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  ClosedOrdersScreen(ClosedOrdersScreenProvider* provider, Feedback* feedback, ToolbarDeps toolbar,
                     QWidget* parent = nullptr);

  ClosedOrdersScreenProvider& provider() const;
};

}  // namespace zunaro
