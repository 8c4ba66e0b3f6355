#include "utils/reports_to_print.h"

#include "feedback/feedback.h"
#include "provider/auth_provider.h"

namespace zunaro {
namespace {

QCoro::Task<QByteArray> ready(QByteArray bytes) {
  co_return bytes;
}

}  // namespace

ReportsToPrint::ReportsToPrint(AuthProvider* auth, Feedback* feedback, Clock clock)
    : auth_(auth), feedback_(feedback), clock_(std::move(clock)) {}

PrintContext ReportsToPrint::context() const {
  PrintContext context;
  context.clock = clock_;
  if (!auth_) return context;
  const User& user = auth_->user();
  context.user = user;
  context.company = user.company;
  context.configuration = user.company.configuration;
  return context;
}

QByteArray ReportsToPrint::shown(const PrintDocument& document) const {
  if (feedback_) {
    for (const QString& toast : document.errorToasts) {
      feedback_->toast(toast, ToastOverlayTypeEnum::error);
    }
  }
  return document.bytes;
}

QCoro::Task<QByteArray> ReportsToPrint::generateCashRegisterReport(
    QString companyName, Printer printer, std::optional<CashRegister> cashRegister,
    CashRegisterSummary summary, QString userName) const {
  return ready(shown(ReportPrintouts::generateCashRegisterReport(companyName, printer, cashRegister,
                                                                 summary, userName, context())));
}

QCoro::Task<QByteArray> ReportsToPrint::generateBestSellerReport(
    QString companyName, Printer printer, ReportPrintouts::Rows rows, QString userName,
    double totalAmount, double totalValue) const {
  return ready(shown(ReportPrintouts::generateBestSellerReport(
      companyName, printer, rows, userName, totalAmount, totalValue, context())));
}

QCoro::Task<QByteArray> ReportsToPrint::generateLowStockReport(QString companyName, Printer printer,
                                                               ReportPrintouts::Rows rows,
                                                               QString userName) const {
  return ready(shown(
      ReportPrintouts::generateLowStockReport(companyName, printer, rows, userName, context())));
}

QCoro::Task<QByteArray> ReportsToPrint::generatePaymentPerMethodReport(
    QString companyName, ReportPrintouts::Rows rows, Printer printer, qint64 totalCount,
    QString userName, double totalValue) const {
  return ready(shown(ReportPrintouts::generatePaymentPerMethodReport(
      companyName, rows, printer, totalCount, userName, totalValue, context())));
}

QCoro::Task<QByteArray> ReportsToPrint::generateSalesReport(QString companyName, Printer printer,
                                                            QString userName,
                                                            SalesReportFigures figures) const {
  return ready(shown(
      ReportPrintouts::generateSalesReport(companyName, printer, userName, figures, context())));
}

}  // namespace zunaro
