#pragma once

#include <QList>

#include "models/category.h"
#include "models/report_best_seller.h"
#include "provider/reports/paged_report_provider.h"

namespace zunaro {

// Profit by item: every product sold in the period (optionally of chosen
// categories), 45 to a page, with a total row the client adds up from the
// rows loaded so far.
class ReportProfitByItemScreenProvider : public PagedReportProvider<ReportProfitByItem> {
 public:
  ReportProfitByItemScreenProvider(Api& api, Feedback* feedback, QObject* parent = nullptr);

  // The rows' sums, named tr("total"); while pages remain the name says how
  // many rows it covers: "Total (45/60)".
  ReportProfitByItem total() const;
  // The total value over the amount; 0 for an amount of 0.
  static double unitValue(const ReportProfitByItem& row);
};

}  // namespace zunaro
