#include "provider/reports/report_partial_payment_screen_provider.h"

#include <QVariantMap>

#include "feedback/feedback.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ReportPartialPaymentScreenProvider::ReportPartialPaymentScreenProvider(Api& api, Feedback* feedback,
                                                                       QObject* parent)
    : PagedReportProvider(api, feedback, policyOf(), &ReportService::partialPayments, parent) {}

ReportPolicy ReportPartialPaymentScreenProvider::policyOf() {
  ReportPolicy policy;
  policy.perPage = 45;
  policy.periodMessage = ReportPolicy::PeriodMessage::Literal;
  policy.laterPage = ReportPolicy::LaterPageFailure::Alert;
  return policy;
}

void ReportPartialPaymentScreenProvider::setNotReported(bool value) {
  notReported_ = value;
  notifyListeners();
}

void ReportPartialPaymentScreenProvider::setOnlyOpened(bool value) {
  onlyOpened_ = value;
  notifyListeners();
}

void ReportPartialPaymentScreenProvider::setPaymentMethods(const QList<PaymentMethod>& methods) {
  filters().paymentMethods.assign(methods.begin(), methods.end());
}

JsonObject ReportPartialPaymentScreenProvider::searchBody() const {
  JsonObject body;
  body["page"] = 1;
  body["per_page"] = policy().perPage;
  body["not_reported"] = notReported_;
  body["only_opened"] = onlyOpened_;
  for (const auto& entry : filters().toMap()) body[entry.key()] = entry.value();
  return body;
}

void ReportPartialPaymentScreenProvider::openOrder(const ReportPartialPayments& row) {
  Feedback* out = feedback();
  if (!out || isDisposed()) return;
  QVariantMap arguments{{QStringLiteral("id"), row.orderId}};
  fireAndForget(out->openRoute(QStringLiteral("/order"), arguments));
}

}  // namespace zunaro
