#pragma once

#include "models/report_average_ticket.h"
#include "provider/reports/report_provider.h"

namespace zunaro {

// The average ticket: every closed order of the period read from
// reports/sales, 1,000 per request, one request after the other, and summed
// (each order's total plus its surcharges paid) as its page arrives; the
// rows are dropped once summed, since nothing shows them. The average
// divides by the orders summed; the count shown is the list's
// `pagination.total` (a warning is logged when the two differ).
//
// The loading flag holds for the whole chain. A page refused or failed,
// whichever, shows the error view and the error-list alert and leaves the
// previous result as it was.
class ReportAverageValuationScreenProvider : public ReportProvider {
  Q_OBJECT

 public:
  static constexpr int kPerPage = 1000;

  ReportAverageValuationScreenProvider(Api& api, Feedback* feedback, QObject* parent = nullptr);

  static ReportPolicy policyOf();

  const ReportAverageTicket& result() const { return result_; }
  // Requests sent by the last search.
  int pagesRead() const { return pagesRead_; }

  void getReport();
  [[nodiscard]] QCoro::Task<bool> getReportAndWait();

 private:
  void clearResult() override { result_ = {}; }
  // One page summed into the running figures; false when it failed.
  struct AverageTicketPage {
    bool ok{false};
    bool superseded{false};
    double value{};
    qint64 summed{};
    int lastPage{1};
    std::optional<qint64> paginationTotal;
  };
  [[nodiscard]] QCoro::Task<AverageTicketPage> sumPage(JsonObject body, quint64 generation);

  ReportAverageTicket result_;
  quint64 generation_{0};
  int pagesRead_{0};
};

}  // namespace zunaro
