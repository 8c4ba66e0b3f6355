/*
 * Runs the report layouts with the session's context and returns their bytes as tasks. Each
 * generate method follows the same path: context() feeds the layout, shown() sends its toasts and
 * takes its bytes, and readyPrintJob wraps them. None of them is a coroutine, so layout and toasts
 * happen during the call itself, even if the task is awaited later.
 */
#include "utils/reports_to_print.h"

#include "provider/auth_provider.h"
#include "utils/print_job_context.h"

namespace zunaro {

ReportsToPrint::ReportsToPrint(AuthProvider* auth, Feedback* feedback, Clock clock)
    : auth_(auth), feedback_(feedback), clock_(std::move(clock)) {}

PrintContext ReportsToPrint::context() const {
  // Built anew for each report, so a session change between two calls is seen. Once the session
  // object is destroyed auth_ reads as null and only the clock is passed.
  return printJobContext(auth_, clock_);
}

QByteArray ReportsToPrint::shown(const PrintDocument& document) const {
  // feedback_ is a plain pointer and must stay valid through the call.
  return printJobBytes(feedback_, document);
}

QCoro::Task<QByteArray> ReportsToPrint::generateCashRegisterReport(
    QString companyName, Printer printer, std::optional<CashRegister> cashRegister,
    CashRegisterSummary summary, QString userName) const {
  // The returned task holds only the bytes, so this object may go before it is awaited.
  return readyPrintJob(shown(ReportPrintouts::generateCashRegisterReport(
      companyName, printer, cashRegister, summary, userName, context())));
}

QCoro::Task<QByteArray> ReportsToPrint::generateBestSellerReport(
    QString companyName, Printer printer, ReportPrintouts::Rows rows, QString userName,
    double totalAmount, double totalValue) const {
  // Both totals are the caller's; nothing is summed from the rows here.
  return readyPrintJob(shown(ReportPrintouts::generateBestSellerReport(
      companyName, printer, rows, userName, totalAmount, totalValue, context())));
}

QCoro::Task<QByteArray> ReportsToPrint::generateLowStockReport(QString companyName, Printer printer,
                                                               ReportPrintouts::Rows rows,
                                                               QString userName) const {
  return readyPrintJob(shown(
      ReportPrintouts::generateLowStockReport(companyName, printer, rows, userName, context())));
}

QCoro::Task<QByteArray> ReportsToPrint::generatePaymentPerMethodReport(
    QString companyName, ReportPrintouts::Rows rows, Printer printer, qint64 totalCount,
    QString userName, double totalValue) const {
  // Rows come before the printer here, unlike in the other reports.
  return readyPrintJob(shown(ReportPrintouts::generatePaymentPerMethodReport(
      companyName, rows, printer, totalCount, userName, totalValue, context())));
}

QCoro::Task<QByteArray> ReportsToPrint::generateSalesReport(QString companyName, Printer printer,
                                                            QString userName,
                                                            SalesReportFigures figures) const {
  return readyPrintJob(shown(
      ReportPrintouts::generateSalesReport(companyName, printer, userName, figures, context())));
}

}  // namespace zunaro
