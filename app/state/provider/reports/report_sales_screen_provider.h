#pragma once

#include <QPointer>

#include <optional>
#include <vector>

#include "models/category.h"
#include "models/client.h"
#include "models/payment_method.h"
#include "models/user.h"
#include "provider/printer_selection_modal_provider.h"
#include "provider/reports/report_provider.h"
#include "utils/enum/order_status_enum.h"
#include "utils/print/report_printouts.h"
#include "utils/print/sales_report_pdf.h"

namespace zunaro {

class AuthProvider;

// The sales summary: the period's sales figures as the server totals them
// (reports/sales-summary, the filter's keys and nothing else), shown as
// cards, printed through the printer picker and saved as a PDF.
//
// A search zeroes the figures first, also when the period is refused. The
// loaded flag is set by the first answered search and never cleared, so
// "salvar" and "imprimir" stay once shown; they are enabled only while the
// figures on screen came from a successful reply (figuresAreReal()), so a
// refused or failed search never saves or prints zeros as the period's.
class ReportSalesScreenProvider : public OneShotReportProvider {
  Q_OBJECT

 public:
  // `auth`: the session whose company and user names head the printout
  // (none: empty names).
  ReportSalesScreenProvider(Api& api, Feedback* feedback, AuthProvider* auth,
                            QObject* parent = nullptr);

  static ReportPolicy policyOf();
  // The sixteen figures of a `totals` map; unreadable ones are 0 (false).
  static SalesReportFigures figuresFrom(const Json& totals);

  const SalesReportFigures& figures() const { return figures_; }
  bool isLoaded() const { return loaded_; }
  bool figuresAreReal() const { return real_; }

  [[nodiscard]] QCoro::Task<bool> getReportAndWait() override;

  // The printout for the printer the user picks; none while the figures
  // are not a successful reply's.
  std::optional<PrintBuilder> printBuilder() const;

  // What the PDF of the figures shows: the figures as the screen shows
  // them, the period they were searched for (not the one typed since) and
  // the labels in the current language; none while the figures are not a
  // successful reply's. Made on the UI thread.
  std::optional<SalesReportPdfInput> pdfInput() const;
  // The session's company, user and clock for the PDF.
  PrintContext pdfContext() const;

 private:
  void resetTotals();
  void apply(const Json& reply) override;

  QPointer<AuthProvider> auth_;
  SalesReportFigures figures_;
  // The period of the search that answered figures_.
  QString figuresStart_;
  QString figuresEnd_;
  bool loaded_{false};
  bool real_{false};
};

}  // namespace zunaro
