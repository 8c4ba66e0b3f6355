/*
 * Lists profit by item page by page and derives a totals row from the rows loaded so far, as no
 * totals are read from the server under the default policy.
 */
#include "provider/reports/report_profit_by_item_screen_provider.h"

#include "translations/translations.h"

namespace zunaro {

ReportProfitByItemScreenProvider::ReportProfitByItemScreenProvider(Api& api, Feedback* feedback,
                                                                   QObject* parent)
    : PagedReportProvider(api, feedback, ReportPolicy{}, &ReportService::profitByItem, parent) {}

ReportProfitByItem ReportProfitByItemScreenProvider::total() const {
  ReportProfitByItem sum;
  for (const ReportProfitByItem& row : rows()) {
    sum.totalAmount += row.totalAmount;
    sum.totalValue += row.totalValue;
    sum.totalCost += row.totalCost;
    sum.totalProfit += row.totalProfit;
  }
  sum.name = Translations::tr(QStringLiteral("total"));
  const Pagination& paging = pagination();
  // While pages remain, the label shows how much the sum covers: 45 rows loaded of 120 gives "
  // (45/120)" after the name.
  if (paging.currentPage < paging.lastPage) {
    sum.name += QStringLiteral(" (%1/%2)").arg(rows().size()).arg(paging.total);
  }
  return sum;
}

double ReportProfitByItemScreenProvider::unitValue(const ReportProfitByItem& row) {
  // A value of 10 over an amount of 4 gives 2.5; a zero or negative amount gives 0 and avoids the
  // division.
  return row.totalAmount > 0 ? row.totalValue / row.totalAmount : 0.0;
}

}  // namespace zunaro
