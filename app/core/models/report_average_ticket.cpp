#include "models/report_average_ticket.h"
#include "utils/logging/log_categories.h"

#include <QDebug>

namespace zunaro {

ReportAverageTicket ReportAverageTicket::fromOrders(const std::vector<Order>& loadedOrders,
                                                    qint64 paginationTotal) {
  ReportAverageTicket report;
  report.ordersCount = paginationTotal;
  for (const Order& order : loadedOrders) report.totalValue += order.total() + order.taxPayd();
  const auto summed = static_cast<qint64>(loadedOrders.size());
  if (summed != paginationTotal) {
    qCWarning(lcRecords).noquote()
        << "Ticket médio:" << summed << "pedidos somados de" << paginationTotal;
  }
  report.averageTicket = summed < 1 ? 0.0 : report.totalValue / static_cast<double>(summed);
  return report;
}

}  // namespace zunaro
