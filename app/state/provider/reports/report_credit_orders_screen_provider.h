#pragma once

#include <optional>
#include <vector>

#include "models/client.h"
#include "models/report_best_seller.h"
#include "provider/reports/report_export.h"
#include "provider/reports/report_provider.h"
#include "utils/clock.h"
#include "utils/enum/credit_orders_date_param.h"
#include "utils/enum/credit_orders_status_filter.h"

namespace zunaro {

// The credit orders report (reports/credit-orders): the totals of the
// orders sold on the client's account in a period of at most six months,
// by close or payment date, all, open or paid, optionally of chosen
// clients. It asks for one page of one row and reads only the totals. The
// export sends the filters as they are on screen with `export` true and
// saves the workbook as "creditOrdersReport_…xlsx". Search and export
// share the loading flag, so one runs at a time.
class ReportCreditOrdersScreenProvider : public OneShotReportProvider {
  Q_OBJECT

 public:
  ReportCreditOrdersScreenProvider(Api& api, Feedback* feedback, Clock clock = {},
                                   QObject* parent = nullptr);

  static ReportPolicy policyOf();
  // The share of the total already received, 0..1; 0 when the total is
  // not above 0.
  static double receivedShare(const CreditOrdersTotals& totals);
  // That share in whole percent.
  static int receivedPercent(const CreditOrdersTotals& totals);

  // The totals of the last successful search; none before one.
  const std::optional<CreditOrdersTotals>& totals() const { return totals_; }
  // Set by the first successful search, never cleared (a failed one does
  // not set it, unlike ReportProvider::hasSearched()).
  bool hasSearched() const { return searchedOk_; }
  // The export is offered after a successful search that found orders.
  bool canExport() const { return searchedOk_ && totals_ && totals_->count > 0; }

  CreditOrdersDateParam dateParamFilter() const { return dateParam_; }
  CreditOrdersStatusFilter statusFilterValue() const { return status_; }
  void setDateParamFilter(CreditOrdersDateParam value) { setAndNotify(dateParam_, value); }
  void setStatusFilterValue(CreditOrdersStatusFilter value) { setAndNotify(status_, value); }

  // `start_date`, `end_date` (UTC), `date_param`, `status`, `page` 1,
  // `per_page` 1, and `client_ids` once clients are chosen.
  JsonObject searchBody() const override;

  [[nodiscard]] QCoro::Task<bool> getReportAndWait() override;
  // The export's confirmation, then the download; nothing for a refused
  // period (after its toast) or while a request runs.
  void alertDownloadReport();
  [[nodiscard]] QCoro::Task<void> alertDownloadReportAndWait();
  [[nodiscard]] QCoro::Task<void> downloadReport();

 private:
  void clearResult() override { totals_.reset(); }
  void apply(const Json& reply) override;

  ReportExport export_;
  std::optional<CreditOrdersTotals> totals_;
  bool searchedOk_{false};
  CreditOrdersDateParam dateParam_{CreditOrdersDateParam::closed};
  CreditOrdersStatusFilter status_{CreditOrdersStatusFilter::all};
};

}  // namespace zunaro
