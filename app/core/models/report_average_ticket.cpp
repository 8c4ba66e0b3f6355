/*
 * Computes the average ticket by adding up valueOf for the loaded orders and handing the sum to
 * fromSums, which a caller with its own running sum can also use directly. The reported order
 * count comes from the paged total, while the divisor is the number of orders summed.
 */
#include "models/report_average_ticket.h"
#include "utils/logging/log_categories.h"

#include <QDebug>

namespace zunaro {

ReportAverageTicket ReportAverageTicket::fromOrders(const std::vector<Order>& loadedOrders,
                                                    qint64 paginationTotal) {
  double totalValue = 0;
  for (const Order& order : loadedOrders) totalValue += valueOf(order);
  return fromSums(totalValue, static_cast<qint64>(loadedOrders.size()), paginationTotal);
}

ReportAverageTicket ReportAverageTicket::fromSums(double totalValue, qint64 summed,
                                                  qint64 paginationTotal) {
  ReportAverageTicket report;
  report.ordersCount = paginationTotal;
  report.totalValue = totalValue;
  if (summed != paginationTotal) {
    qCWarning(lcRecords).noquote()
        << "Ticket médio:" << summed << "pedidos somados de" << paginationTotal;
  }
  // With 3 orders summing to 90 out of a paged total of 10, the average is 30, not 9; with none
  // summed it is 0 instead of a division by zero.
  report.averageTicket = summed < 1 ? 0.0 : report.totalValue / static_cast<double>(summed);
  return report;
}

}  // namespace zunaro
