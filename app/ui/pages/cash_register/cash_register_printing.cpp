/*
 * Hands the printer picker a builder that turns one shift and its figures into report bytes once a
 * printer is picked. The session and summary are checked first; then all the report needs is
 * copied into the builder, so later changes to the caller's shift or summary do not reach it.
 */
#include "pages/cash_register/cash_register_printing.h"

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/reports_to_print.h"
#include "widgets/print/printer_selection_modal_widget.h"

namespace zunaro {
namespace {

// A free coroutine: the report maker and every argument live in its frame.
QCoro::Task<QByteArray> buildReport(ReportsToPrint reports, QString companyName, Printer printer,
                                    std::optional<CashRegister> shift, CashRegisterSummary summary,
                                    QString userName) {
  // The task may go on using `reports` after this call returns. Awaiting it here keeps the frame,
  // and so `reports`, alive until the bytes are ready.
  QCoro::Task<QByteArray> built =
      reports.generateCashRegisterReport(std::move(companyName), std::move(printer),
                                         std::move(shift), std::move(summary), std::move(userName));
  co_return co_await std::move(built);
}

}  // namespace

BottomSheetDialog* printCashRegisterReport(QWidget* context, const CashPrintDeps& deps,
                                           std::optional<CashRegister> shift,
                                           std::optional<CashRegisterSummary> summary) {
  AuthProvider* auth = deps.auth.data();
  // The order matters: isSignedIn() is reached only with a non-null session, and `*summary` below
  // only with a value.
  if (!summary || auth == nullptr || !auth->isSignedIn()) {
    if (deps.feedback != nullptr) {
      deps.feedback->toast(Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar")),
                           ToastOverlayTypeEnum::error);
    }
    return nullptr;
  }
  const QString companyName = auth->user().company.name;
  const QString userName = auth->user().name;
  const ReportsToPrint reports(auth, deps.feedback);
  // The lambda is not mutable, so a call copies its captures instead of moving them out, and the
  // builder can run again for another printer.
  PrintBuilder builder = [reports, companyName, shift, figures = *summary,
                          userName](Printer printer) {
    return buildReport(reports, companyName, std::move(printer), shift, figures, userName);
  };
  return PrinterSelectionModalHelper::showWithPrint(context, std::move(builder), deps.printers);
}

}  // namespace zunaro
