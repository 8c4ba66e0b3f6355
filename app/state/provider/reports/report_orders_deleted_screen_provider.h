#pragma once

#include <QString>

#include <QCoroTask>

#include "models/order.h"
#include "models/order_filter.h"
#include "provider/reports/paged_report_provider.h"

namespace zunaro {

// The deleted orders report: the orders deleted in a period, narrowed by a
// search text, 45 to a page, from the order service. The body is `page`,
// `per_page`, `name` (trimmed, also when empty), then the order filter's keys
// (`date_ini`, `date_end`, `sort_by` from the order lists' stored sort). Any
// refused page, first or later, shows the error view and no alert; a card
// opens its order read-only from the record as loaded.
class ReportOrdersDeletedScreenProvider : public PagedReportProvider<Order> {
 public:
  // `orderFilter`: a filter with the stored sort order
  // (filter_preferences::loadOrderFilter); its dates are the period's.
  ReportOrdersDeletedScreenProvider(Api& api, Feedback* feedback, OrderFilter orderFilter,
                                    QObject* parent = nullptr);

  static ReportPolicy policyOf();

  const QString& searchText() const { return searchText_; }
  void setSearchText(const QString& text) { searchText_ = text; }
  const OrderFilter& orderFilter() const { return orderFilter_; }

  JsonObject searchBody() const override;

  // Opens the order view on the record, read-only: no request by its id.
  // A failure to open shows its text as a toast.
  void openOrder(const Order& order);
  [[nodiscard]] QCoro::Task<void> openOrderAndWait(Order order);

 private:
  OrderFilter orderFilter_;
  QString searchText_;
};

}  // namespace zunaro
