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
  // The same from a running sum: `totalValue` over `summed` orders, the
  // list counting `paginationTotal`.
  static ReportAverageTicket fromSums(double totalValue, qint64 summed, qint64 paginationTotal);
  // What one order adds to the total value: its total plus its surcharges paid.
  static double valueOf(const Order& order) { return order.total() + order.taxPayd(); }
};

}  // namespace zunaro
