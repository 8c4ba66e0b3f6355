#pragma once

#include <vector>

#include "models/order.h"

namespace zunaro {

// The average ticket report, computed from the orders it lists.
class ReportAverageTicket {
 public:
  qint64 ordersCount{};    // orders of the period (the paged list's total)
  double totalValue{};     // each loaded order's total plus its surcharges paid
  double averageTicket{};  // totalValue over the orders actually summed

  // The average divides by the number of orders summed, so a list that is
  // not fully loaded still gives a true average; a count that differs from
  // the paged total is logged.
  static ReportAverageTicket fromOrders(const std::vector<Order>& loadedOrders,
                                        qint64 paginationTotal);
};

}  // namespace zunaro
