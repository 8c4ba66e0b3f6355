/*
 * Reads the printers a user can pick from, hands the picked one on, and runs the print job that
 * follows. The constructor starts _init, which fills the list or warns and closes the sheet when
 * it is empty. The print job is static and keeps no link to the picker: it builds the bytes, sends
 * them through the transports and reports the outcome as a toast, because by then the sheet has
 * normally closed.
 */
#include "provider/printer_selection_modal_provider.h"

#include <exception>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/print_transports.h"
#include "provider/auth_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/print_order_widget_provider.h"
#include "translations/translations.h"
#include "utils/exception_text.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/log_categories.h"

namespace zunaro {
namespace {

void showToast(Feedback* feedback, const QString& text, ToastOverlayTypeEnum type) {
  if (feedback) feedback->toast(text, type);
}

// The reason goes on a second line, after one space, below the translated headline.
QString printFailure(const QString& reason) {
  return Translations::tr(QStringLiteral("erro_impressao")) + QStringLiteral("\n ") + reason;
}

}  // namespace

PrinterPickerDeps PrinterPickerDeps::fromScope(AppScope& scope) {
  PrinterPickerDeps deps;
  deps.auth = scope.authProvider();
  deps.localPrinters = &scope.get<LocalPrinterProvider>();
  deps.transports = PrintTransports::fromScope(scope);
  deps.feedback = scope.find<Feedback>();
  deps.errorLog = &scope.get<ErrorLogger>();
  return deps;
}

// The base class is initialized before deps_, so deps.feedback is read before deps is moved from.
PrinterSelectionModalProvider::PrinterSelectionModalProvider(
    std::function<void(Printer)> onSelected, PrinterPickerDeps deps,
    std::function<void()> closeSheet, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      onSelected_(std::move(onSelected)),
      deps_(std::move(deps)),
      closeSheet_(std::move(closeSheet)) {
  // Reading the printers starts at once: no listener yet to tell.
  setIsLoading(true);
  // A QCoro task runs at once up to its first real wait. With no local provider there is none, so
  // `closeSheet` can be called before this constructor has returned.
  fireAndForget(_init());
}

QCoro::Task<void> PrinterSelectionModalProvider::_init() {
  QPointer<PrinterSelectionModalProvider> self(this);
  // Kept in a local so that the catch below can still toast when the picker has gone during the
  // wait; deps_ would be gone with it.
  Feedback* feedback = deps_.feedback;
  setIsLoading(true);
  try {
    QPointer<LocalPrinterProvider> local = deps_.localPrinters;
    QList<Printer> localPrinters;
    if (local) {
      QCoro::Task<void> loading = local->loadSavedPrinters();
      co_await std::move(loading);
      if (!self) co_return;
      if (local) localPrinters = local->savedPrinters();
    }
    QPointer<AuthProvider> auth = deps_.auth;
    QList<Printer> listed;
    if (auth) {
      listed = auth->user().company.configuration.printers;
      listed += auth->printersIos();
      listed += localPrinters;
    }
    if (listed.isEmpty()) {
      showToast(feedback, Translations::tr(QStringLiteral("nenhuma_impressora_cadastrada")),
                ToastOverlayTypeEnum::warn);
      if (closeSheet_) closeSheet_();
    } else {
      printers_ = std::move(listed);
    }
  } catch (const std::exception& error) {
    showToast(feedback, QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // Clears the flag after success, an empty list and a failure alike. The check is needed because
  // closing the sheet may have destroyed this object.
  if (self) setIsLoading(false);
}

void PrinterSelectionModalProvider::selectPrinter(const Printer& printer) {
  // The sheet goes first: the document is built after it has closed.
  const std::function<void(Printer)> onSelected = onSelected_;
  try {
    if (closeSheet_) closeSheet_();
    // Called through the local copy, since closing the sheet can take onSelected_ away with this
    // object.
    if (onSelected) onSelected(printer);
  } catch (const std::exception& error) {
    showToast(deps_.feedback, QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// The printer, builder and deps are taken by value, so they live in the task and the job can
// outlast the picker. The objects deps points to are not copied and must stay alive until the job
// ends.
QCoro::Task<void> PrinterSelectionModalProvider::_printReport(Printer printer, PrintBuilder builder,
                                                              PrinterPickerDeps deps) {
  QByteArray bytes;
  std::exception_ptr failure;
  try {
    // With no builder the bytes stay empty and no failure is recorded, so the job ends silently at
    // the empty check below.
    if (builder) {
      QCoro::Task<QByteArray> building = builder(printer);
      bytes = co_await std::move(building);
    }
  } catch (...) {
    // Catches what is not a std::exception as well. The failure is only kept here; it is logged
    // and shown after the block.
    failure = std::current_exception();
  }
  if (failure) {
    const QString reason = exceptionText(failure, QStringLiteral("erro desconhecido"));
    qCWarning(lcPrint).noquote() << "report build failed:" << reason;
    if (deps.errorLog) {
      deps.errorLog->logError(
          QStringLiteral("Falha ao montar o documento para a impressora ") + printer.printerName,
          JsonObject{{"erro", reason.toStdString()}});
    }
    showToast(deps.feedback, printFailure(reason), ToastOverlayTypeEnum::error);
    co_return;
  }
  // Empty bytes: building failed and the builder said so.
  if (bytes.isEmpty()) co_return;
  PrintResult result;
  try {
    QCoro::Task<PrintResult> sending =
        PrintDispatcher::dispatch(deps.transports, std::move(bytes), printer);
    result = co_await std::move(sending);
  } catch (const std::exception& error) {
    // A throw while sending becomes a failed result, so both kinds of failure share the reporting
    // below. Only the thrown kind is written to the error log here.
    result = PrintResult::failed(QString::fromUtf8(error.what()));
    if (deps.errorLog) {
      deps.errorLog->logError(QStringLiteral("Falha ao imprimir em ") + printer.printerName,
                              JsonObject{{"erro", error.what()}});
    }
  }
  if (result.ok) {
    // The picker has closed: the toast is the only sign the job went.
    showToast(deps.feedback,
              Translations::tr(QStringLiteral("impressao_concluida_em")) + u' ' +
                  PrintOrderWidgetProvider::displayName(printer),
              ToastOverlayTypeEnum::ok);
  } else if (!result.shown) {
    // A failure whose result is marked as shown gets no second toast.
    showToast(deps.feedback, printFailure(result.reason), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
