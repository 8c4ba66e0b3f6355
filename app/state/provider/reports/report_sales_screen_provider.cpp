/*
 * Loads the sales summary and turns the same figures into a printout or the input of a PDF. A
 * search clears the figures and `real_`, checks the period, then sends the filter; a successful
 * reply stores the period it was asked for and fills the figures through apply(). `real_` guards
 * both outputs, so neither can be made from the zeros shown before a reply or after a failed
 * search. The printout takes copies of everything it needs, which lets it be built apart from
 * later searches.
 */
#include "provider/reports/report_sales_screen_provider.h"

#include "models/record_fields.h"
#include "provider/auth_provider.h"
#include "provider/reports/report_reply_reader.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/reports_to_print.h"

namespace zunaro {

namespace {

// A free coroutine: the printout maker and every argument live in its frame.
QCoro::Task<QByteArray> buildSalesSummaryPrintout(ReportsToPrint reports, QString companyName,
                                                  Printer printer, QString userName,
                                                  SalesReportFigures figures) {
  QCoro::Task<QByteArray> built = reports.generateSalesReport(
      std::move(companyName), std::move(printer), std::move(userName), figures);
  co_return co_await std::move(built);
}

}  // namespace

ReportSalesScreenProvider::ReportSalesScreenProvider(Api& api, Feedback* feedback,
                                                     AuthProvider* auth, QObject* parent)
    : OneShotReportProvider(api, feedback, policyOf(), &ReportService::salesSummary, parent),
      auth_(auth) {}

ReportPolicy ReportSalesScreenProvider::policyOf() {
  return {.perPage = ReportPolicy::kNoPaging,
          .periodMessage = ReportPolicy::PeriodMessage::Translated};
}

// Reads each amount by its own key and adds nothing up, so the totals are the server's. Anything
// but a map gives default figures.
SalesReportFigures ReportSalesScreenProvider::figuresFrom(const Json& totals) {
  SalesReportFigures figures;
  if (!totals.is_object()) return figures;
  auto money = [&totals](std::string_view key) { return record_fields::amountAt(totals, key); };
  figures.valueTotal = money("value_total");
  figures.paidValue = money("paid_value");
  figures.pendingValue = money("pending_value");
  figures.totalOrders = record_fields::intAt(totals, "total_orders");
  figures.discount = money("discount");
  figures.taxMachineValue = money("tax_machine_value");
  figures.taxCustomerValue = money("tax_customer_value");
  figures.valueService = money("value_service");
  figures.couvertValue = money("couvert_value");
  figures.onlineFeesValue = money("online_fees_value");
  figures.hasPendingOnlineFees =
      Convert::toBool(Convert::valueAt(totals, "has_pending_online_fees"));
  figures.deliveryValue = money("delivery_value");
  figures.withdrawalValue = money("withdrawal_value");
  figures.fixedTableValue = money("fixed_table_value");
  figures.localValue = money("local_value");
  figures.deliveryTax = money("delivery_tax");
  return figures;
}

// The stored period is left as it is, because pdfInput() does not read it while `real_` is false.
// `loaded_` is not reset either.
void ReportSalesScreenProvider::resetTotals() {
  figures_ = SalesReportFigures{};
  real_ = false;
}

QCoro::Task<bool> ReportSalesScreenProvider::getReportAndWait() {
  if (isDisposed()) co_return false;
  // The figures go before the period is checked: a refused search shows
  // zeros, never the last period's figures under the new filter.
  resetTotals();
  if (!validatePeriodWhileLoading()) co_return false;
  // The period goes with the reply it asked for: a date typed while it
  // travels, or after, is not the figures' period.
  QCoro::Task<bool> sent =
      runOnce(&ReportService::salesSummary, Json(searchBody()),
              [this, start = filters().startDate, end = filters().endDate](const Json& reply) {
                // Set before apply(), which notifies: a listener asking for the PDF input at that
                // moment gets the new figures with their own period. If March was searched and
                // April typed while waiting, the figures stay labelled March.
                figuresStart_ = start;
                figuresEnd_ = end;
                apply(reply);
              });
  co_return co_await std::move(sent);
}

void ReportSalesScreenProvider::apply(const Json& reply) {
  figures_ = figuresFrom(replyDataMember(reply, "totals"));
  // Set even when the reply held no totals map; the zeros then count as the server's answer and
  // can be printed.
  real_ = true;
  loaded_ = true;
  notifyListeners();
}

std::optional<PrintBuilder> ReportSalesScreenProvider::printBuilder() const {
  if (!real_) return std::nullopt;
  AuthProvider* auth = auth_.data();
  // Without a session the printout is still offered, with an empty company and user name.
  const bool signedIn = auth != nullptr && auth->isSignedIn();
  const ReportsToPrint reports(auth, feedback());
  // Names and figures are captured by value, so the builder keeps what was on screen when it was
  // made, even if a new search resets the holder.
  PrintBuilder builder = [reports, companyName = signedIn ? auth->user().company.name : QString(),
                          userName = signedIn ? auth->user().name : QString(),
                          figures = figures_](Printer printer) {
    // The captures are const here, so each call copies them into the coroutine's frame. The
    // builder can be called again, or destroyed while a printout is still being built.
    return buildSalesSummaryPrintout(reports, companyName, std::move(printer), userName, figures);
  };
  return builder;
}

std::optional<SalesReportPdfInput> ReportSalesScreenProvider::pdfInput() const {
  if (!real_) return std::nullopt;
  SalesReportPdfInput input;
  input.sections = salesSummarySections(
      figures_, [](double value) { return CurrencyInputMask::formatDouble(value); });
  // Uses the period of the answered search, not the filter, which may have been edited since.
  input.periodStart = figuresStart_;
  input.periodEnd = figuresEnd_;
  input.texts = SalesReportPdf::translatedTexts();
  return input;
}

PrintContext ReportSalesScreenProvider::pdfContext() const {
  return ReportsToPrint(auth_.data(), feedback()).context();
}

}  // namespace zunaro
