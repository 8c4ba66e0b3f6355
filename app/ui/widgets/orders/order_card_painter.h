#pragma once

#include "widgets/orders/order_card_list_dashboard.h"

class QPainter;

namespace zunaro {

// Paints an order card from its layout (OrderCardListDashboard::layout):
// the grids' delegate and the tests' galleries draw every card through it.
class OrderCardPainter {
 public:
  static void paint(QPainter& painter, const OrderCardLayout& layout,
                    OrderCardPaintState state = {});
};

}  // namespace zunaro
