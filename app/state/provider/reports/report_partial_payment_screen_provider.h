#pragma once

#include <QList>

#include "models/payment_method.h"
#include "models/report_best_seller.h"
#include "provider/reports/paged_report_provider.h"

namespace zunaro {

// The partial payments report: the payments registered on orders in a
// period, 45 to a page. Both switches start on; the body is `page`,
// `per_page`, `not_reported`, `only_opened`, then the filter's keys.
class ReportPartialPaymentScreenProvider : public PagedReportProvider<ReportPartialPayments> {
 public:
  ReportPartialPaymentScreenProvider(Api& api, Feedback* feedback, QObject* parent = nullptr);

  bool notReported() const { return notReported_; }
  bool onlyOpened() const { return onlyOpened_; }
  // Store and notify; nothing is sent.
  void setNotReported(bool value) { setAndNotify(notReported_, value); }
  void setOnlyOpened(bool value) { setAndNotify(onlyOpened_, value); }

  JsonObject searchBody() const override;

  // Opens the row's order by its id; what the route answers is dropped.
  void openOrder(const ReportPartialPayments& row);

 private:
  bool notReported_{true};
  bool onlyOpened_{true};
};

}  // namespace zunaro
