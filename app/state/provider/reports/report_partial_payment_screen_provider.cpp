/*
 * Lists partial payments page by page, with two switches added to the common search body, and
 * opens the order behind a row. The base policy applies with its defaults.
 */
#include "provider/reports/report_partial_payment_screen_provider.h"

#include <QVariantMap>

#include "feedback/feedback.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ReportPartialPaymentScreenProvider::ReportPartialPaymentScreenProvider(Api& api, Feedback* feedback,
                                                                       QObject* parent)
    : PagedReportProvider(api, feedback, ReportPolicy{}, &ReportService::partialPayments, parent) {}

JsonObject ReportPartialPaymentScreenProvider::searchBody() const {
  return searchBodyWith({{"not_reported", notReported_}, {"only_opened", onlyOpened_}});
}

void ReportPartialPaymentScreenProvider::openOrder(const ReportPartialPayments& row) {
  Feedback* out = feedback();
  if (!out || isDisposed()) return;
  QVariantMap arguments{{QStringLiteral("id"), row.orderId}};
  // Only the id travels to the route, and the task is detached, so the caller neither waits nor
  // learns the outcome.
  fireAndForget(out->openRoute(QStringLiteral("/order"), arguments));
}

}  // namespace zunaro
