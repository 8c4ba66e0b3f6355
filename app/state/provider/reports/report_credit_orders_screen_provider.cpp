/*
 * Searches and exports the credit orders totals with one shared body. searchBody() reduces the
 * common filters to this report's keys and adds the date and status choices; getReportAndWait()
 * sends it, and apply() stores the totals that come back. The export methods pass the same body to
 * ReportExport. All three requests first check disposal, the loading flag and the period, in that
 * order.
 */
#include "provider/reports/report_credit_orders_screen_provider.h"

#include <algorithm>
#include <cmath>

#include "provider/reports/report_reply_reader.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ReportCreditOrdersScreenProvider::ReportCreditOrdersScreenProvider(Api& api, Feedback* feedback,
                                                                   Clock clock, QObject* parent)
    : OneShotReportProvider(api, feedback, policyOf(), &ReportService::creditOrders, parent),
      export_(*this, api, feedback, QStringLiteral("creditOrdersReport_"),
              &ReportService::creditOrdersDownload, std::move(clock)) {}

ReportPolicy ReportCreditOrdersScreenProvider::policyOf() {
  return {.perPage = 1,
          .periodMessage = ReportPolicy::PeriodMessage::Translated,
          .rangeRule = ReportPolicy::RangeRule::SixMonths};
}

double ReportCreditOrdersScreenProvider::receivedShare(const CreditOrdersTotals& totals) {
  // Written as a negation so that a NaN total also gives 0; `total <= 0` would let it through.
  if (!(totals.total > 0)) return 0.0;
  const double share = totals.totalPaid / totals.total;
  // An infinite or NaN quotient must stop here, since clamp would turn infinity into a full share
  // and let NaN pass.
  if (!std::isfinite(share)) return 0.0;
  return std::clamp(share, 0.0, 1.0);
}

int ReportCreditOrdersScreenProvider::receivedPercent(const CreditOrdersTotals& totals) {
  // Rounds halves up: 50 paid of 80 is 0.625, so 62.5 becomes 63. A nearly paid total can read
  // 100, as 199.5 of 200 does.
  return static_cast<int>(std::lround(receivedShare(totals) * 100.0));
}

JsonObject ReportCreditOrdersScreenProvider::searchBody() const {
  // Only these keys: the filter's other keys are not this report's.
  const JsonObject all = filters().toMap();
  JsonObject body;
  // A key absent from the filter stays absent from the body instead of being sent as null.
  auto copy = [&all, &body](const char* key) {
    if (const Json* value = all.if_contains(key)) body[key] = *value;
  };
  copy("start_date");
  copy("end_date");
  body["date_param"] = toWire(dateParam_).toStdString();
  body["status"] = toWire(status_).toStdString();
  body["page"] = 1;
  body["per_page"] = 1;
  if (const Json* ids = all.if_contains("client_ids");
      ids && ids->is_array() && !ids->as_array().empty()) {
    body["client_ids"] = *ids;
  }
  return body;
}

QCoro::Task<bool> ReportCreditOrdersScreenProvider::getReportAndWait() {
  // The period check comes last, so a call made while a request runs returns without the toast of
  // a refused period.
  if (isDisposed() || isLoading() || !validatePeriod()) co_return false;
  QCoro::Task<bool> sent = runReport(Json(searchBody()));
  co_return co_await std::move(sent);
}

void ReportCreditOrdersScreenProvider::apply(const Json& reply) {
  // No totals map is an answer without orders.
  totals_ = CreditOrdersTotals::fromMap(replyDataMember(reply, "totals"));
  // clearResult() empties totals_ but leaves this flag set, which is why canExport() tests both.
  searchedOk_ = true;
  notifyListeners();
}

void ReportCreditOrdersScreenProvider::alertDownloadReport() {
  fireAndForget(alertDownloadReportAndWait());
}

QCoro::Task<void> ReportCreditOrdersScreenProvider::alertDownloadReportAndWait() {
  if (isDisposed() || isLoading() || !validatePeriod()) co_return;
  // The body is built before the question is asked, so filters changed while the dialog is open do
  // not reach this export.
  QCoro::Task<void> asked = export_.alertDownloadReport(Json(searchBody()));
  co_await std::move(asked);
}

QCoro::Task<void> ReportCreditOrdersScreenProvider::downloadReport() {
  if (isDisposed() || isLoading() || !validatePeriod()) co_return;
  QCoro::Task<void> sent = export_.downloadReport(Json(searchBody()));
  co_await std::move(sent);
}

}  // namespace zunaro
