/*
 * Makes an order's PDF and saves it where the user chooses. The input is gathered on the UI
 * thread, a worker lays it out, and the save dialog opens only once the bytes exist. The file is
 * then written, and a toast offers to show it in the file manager. A failure to make or write the
 * PDF is logged and toasted; a cancelled dialog ends with none.
 */
#include "utils/files/pdf_generator.h"

#include <QDateTime>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include "feedback/feedback.h"
#include "interface/file_manager.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/log_categories.h"
#include "utils/print/order_pdf.h"

namespace zunaro {
namespace {

struct PdfRendered {
  QByteArray bytes;
  QString error;
};

PdfRendered pdfRender(OrderPdfInput input) {
  PdfRendered out;
  out.bytes = OrderPdf::build(input, &out.error);
  // Makes sure that empty bytes come with a reason, so the error toast has text even when the
  // build gave none.
  if (out.bytes.isEmpty() && out.error.isEmpty()) {
    out.error = QStringLiteral("não foi possível criar o PDF");
  }
  return out;
}

void pdfErrorToast(Feedback* feedback, const QString& text) {
  if (feedback) feedback->toast(text, ToastOverlayTypeEnum::error);
}

}  // namespace

// It is started from a toast tap with nobody awaiting it, so exceptions are turned into a toast
// here instead of leaving the task.
QCoro::Task<void> PdfGenerator::_revealInFileExplorer(Feedback* feedback, QString path) {
  try {
    QCoro::Task<std::optional<QString>> revealing = FileManager::instance().reveal(path);
    const std::optional<QString> failure = co_await std::move(revealing);
    if (failure) pdfErrorToast(feedback, *failure);
  } catch (const std::exception& error) {
    pdfErrorToast(feedback, QString::fromUtf8(error.what()));
  }
}

QCoro::Task<std::optional<QString>> PdfGenerator::saveOrderPdfWithDialog(
    FileAccess files, std::optional<QString> companyDocument, QString companyName,
    std::optional<QString> companyPhone, QString currencySymbol, std::optional<QByteArray> logo,
    Order order) {
  Feedback* feedback = files.feedback;
  OrderPdfInput input;
  input.companyDocument = std::move(companyDocument);
  input.companyName = std::move(companyName);
  input.companyPhone = std::move(companyPhone);
  // Everything that reads the application's settings is read here, on the
  // UI thread; the layout runs on a worker.
  input.currencySymbol = currencySymbol.trimmed().isEmpty() ? CurrencyInputMask::getCurrencySymbol()
                                                            : std::move(currencySymbol);
  input.texts = OrderPdf::translatedTexts();
  input.logo = std::move(logo);
  input.order = std::move(order);
  // Taken before the layout starts, so the proposed name carries the time of the request, not the
  // time the dialog opened.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // The input is moved to the worker and must not be read below this line.
  QFuture<PdfRendered> rendering = QtConcurrent::run(pdfRender, std::move(input));
  const PdfRendered pdf = co_await rendering;
  if (pdf.bytes.isEmpty()) {
    qCWarning(lcUi) << "order PDF not made:" << pdf.error;
    pdfErrorToast(feedback, pdf.error);
    co_return std::nullopt;
  }

  FileDialogOptions options;
  options.title = Translations::tr(QStringLiteral("salvar_pdf"));
  options.suggestedName = OrderPdf::suggestedFileName(now);
  options.nameFilters = {QStringLiteral("PDF (*.pdf)")};
  QCoro::Task<std::optional<QString>> asking = FileUtils::askForFile(files, true, options);
  const std::optional<QString> target = co_await std::move(asking);
  if (!target) co_return std::nullopt;

  // The file is written before anyone is told it was saved.
  QSaveFile out(*target);
  // The order matters: commit puts the new file in place only after the full length was written,
  // so a failed write does not replace an existing file.
  if (!out.open(QIODevice::WriteOnly) || out.write(pdf.bytes) != pdf.bytes.size() ||
      !out.commit()) {
    const QString reason = out.errorString();
    qCWarning(lcUi) << "order PDF not written:" << reason;
    pdfErrorToast(feedback, reason);
    co_return std::nullopt;
  }
  if (feedback) {
    ToastOptions toast;
    toast.type = ToastOverlayTypeEnum::ok;
    // The path is copied into the action because this coroutine has ended by the time of a tap;
    // the feedback is a plain pointer and must still be alive.
    toast.action = [feedback, saved = *target] {
      fireAndForget(_revealInFileExplorer(feedback, saved));
    };
    feedback->toast(Translations::tr(QStringLiteral("sucesso")) + QStringLiteral(": ") + *target +
                        u'\n' + Translations::tr(QStringLiteral("toque_para_abrir_pasta")),
                    std::move(toast));
  }
  co_return *target;
}

}  // namespace zunaro
