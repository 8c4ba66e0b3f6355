#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "models/cash_register.h"
#include "models/cash_register_summary.h"
#include "models/printer.h"
#include "utils/clock.h"
#include "utils/print/print_context.h"
#include "utils/print/report_printouts.h"

namespace zunaro {

class AuthProvider;
class Feedback;

// The cash-register summary and the report printouts for one printer. Made
// per job: it builds the layouts' context from the session (whose
// configuration decides whether long product names wrap) and shows the
// layouts' toasts. A document that failed is answered empty after its
// error toast.
class ReportsToPrint {
 public:
  // auth: the signed-in session (none: names are cut, never wrapped).
  // feedback: where the toasts go (none: nobody is told).
  explicit ReportsToPrint(AuthProvider* auth, Feedback* feedback = nullptr, Clock clock = {});

  [[nodiscard]] QCoro::Task<QByteArray> generateCashRegisterReport(
      QString companyName, Printer printer, std::optional<CashRegister> cashRegister,
      CashRegisterSummary summary, QString userName) const;
  [[nodiscard]] QCoro::Task<QByteArray> generateBestSellerReport(
      QString companyName, Printer printer, ReportPrintouts::Rows rows, QString userName,
      double totalAmount, double totalValue) const;
  [[nodiscard]] QCoro::Task<QByteArray> generateLowStockReport(QString companyName, Printer printer,
                                                               ReportPrintouts::Rows rows,
                                                               QString userName) const;
  [[nodiscard]] QCoro::Task<QByteArray> generatePaymentPerMethodReport(
      QString companyName, ReportPrintouts::Rows rows, Printer printer, qint64 totalCount,
      QString userName, double totalValue) const;
  [[nodiscard]] QCoro::Task<QByteArray> generateSalesReport(QString companyName, Printer printer,
                                                            QString userName,
                                                            SalesReportFigures figures) const;

  // What the layouts see of the session.
  PrintContext context() const;

 private:
  QByteArray shown(const PrintDocument& document) const;

  QPointer<AuthProvider> auth_;
  Feedback* feedback_;
  Clock clock_;
};

}  // namespace zunaro
