/*
 * Asks, downloads and saves a report's spreadsheet on behalf of a provider, the holder.
 * alertDownloadReport() continues into downloadReport() only on a confirmed answer. The download
 * sorts the reply into silence, a saved file or an alert text, and every path that still has a
 * live holder ends by clearing the loading flag. The holder may go away during any wait, so it is
 * checked again after each one that is followed by more work.
 */
#include "provider/reports/report_export.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <exception>
#include <optional>

#include "feedback/feedback.h"
#include "provider/notifier_default.h"
#include "service/api/api.h"
#include "utils/date_utils_app.h"

namespace zunaro {

ReportExport::ReportExport(NotifierDefault& holder, Api& api, Feedback* feedback, QString prefix,
                           ReportCall download, Clock clock)
    : holder_(holder),
      api_(api),
      feedback_(feedback),
      prefix_(std::move(prefix)),
      download_(download),
      clock_(std::move(clock)) {}

QString ReportExport::confirmMessage() {
  return QStringLiteral(
      "\n\nSerá exportado um relatório de acordo com os filtros aplicados em tela, deseja "
      "continuar?\n\n");
}

bool ReportExport::isWorkbook(int httpStatus, const QByteArray& bytes) {
  // The status alone is not enough: an error page sent with 200 fails on the first four bytes,
  // which are those of a ZIP archive, the container of .xlsx files.
  return httpStatus >= 200 && httpStatus < 300 && bytes.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

QString ReportExport::fileName() const {
  return prefix_ + DateUtilsApp::currentDate(QStringLiteral("dd/MM/yyyy HH:mm:ss"), clock_) +
         QStringLiteral(".xlsx");
}

QCoro::Task<bool> ReportExport::confirmExport(Feedback* feedback) {
  AlertOptions options;
  options.title = QStringLiteral("Salvar relatório");
  options.titleOk = QStringLiteral("Exportar");
  options.cancelText = QStringLiteral("Cancelar");
  options.cancelFunction = [] {};
  QCoro::Task<AlertAnswer> asked = feedback->alert(confirmMessage(), std::move(options));
  // Any answer other than Confirmed counts as a no.
  co_return co_await std::move(asked) == AlertAnswer::Confirmed;
}

QCoro::Task<void> ReportExport::alertDownloadReport(Json body) {
  // Without a Feedback the question cannot be asked, so nothing is downloaded.
  if (!feedback_ || holder_.isDisposed()) co_return;
  // An export that is a member of its holder is destroyed with it. After a wait the local QPointer
  // must therefore be tested before holder_ or any other member is touched.
  QPointer<NotifierDefault> holder(&holder_);
  QCoro::Task<bool> asked = confirmExport(feedback_);
  const bool confirmed = co_await std::move(asked);
  if (!holder || holder_.isDisposed() || !confirmed) co_return;
  QCoro::Task<void> downloading = downloadReport(std::move(body));
  co_await std::move(downloading);
}

namespace {

// A refusal's own message: a JSON map with `message`.
std::optional<QString> exportRefusalText(const QByteArray& bytes) {
  // Bytes that are not JSON give a null document, which is not an object, so an HTML page ends as
  // nullopt.
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  if (!document.isObject() || !document.object().contains(QStringLiteral("message"))) {
    return std::nullopt;
  }
  // Going through QVariant also gives text for a message that is not a string: 404 becomes "404",
  // where QJsonValue::toString() would return an empty string.
  return document.object().value(QStringLiteral("message")).toVariant().toString();
}

}  // namespace

QCoro::Task<void> ReportExport::downloadReport(Json body) {
  QPointer<NotifierDefault> holder(&holder_);
  if (holder_.isDisposed()) co_return;
  // Raised before the first wait, so that callers testing isLoading() refuse a second request at
  // once.
  holder_.setIsLoading(true);
  QString alertText;
  try {
    if (body.is_object()) body.as_object()["export"] = true;
    QCoro::Task<ApiResult> sent = download_(api_, std::move(body));
    const ApiResult reply = co_await std::move(sent);
    if (!holder || holder_.isDisposed()) co_return;
    // Tested before the other outcomes so that such a reply raises no alert, whatever else it
    // carries; the loading flag is still cleared below.
    if (reply.handled || reply.cancelled()) {
      // Already shown (session, maintenance), or the user's own cancel.
    } else if (!reply.replied()) {
      alertText = reply.message();
      if (alertText.isEmpty()) alertText = QStringLiteral("Erro desconhecido no servidor.");
    } else if (isWorkbook(reply.httpStatus, reply.rawBody)) {
      if (feedback_) {
        QCoro::Task<std::optional<QString>> saved =
            feedback_->saveFile(reply.replyFile, fileName());
        co_await std::move(saved);
        if (!holder || holder_.isDisposed()) co_return;
      }
    } else if (std::optional<QString> refusal = exportRefusalText(reply.rawBody);
               refusal && !refusal->trimmed().isEmpty()) {
      alertText = *refusal;
    } else {
      alertText = reply.message();
      if (alertText.trimmed().isEmpty())
        alertText = QStringLiteral("Erro desconhecido no servidor.");
    }
  } catch (const std::exception& error) {
    // co_await is not allowed inside a handler, so the text is only kept here and the alert is
    // awaited after the try block. Catching also lets the loading flag be cleared after an
    // exception.
    alertText = QString::fromUtf8(error.what());
  }
  if (!holder || holder_.isDisposed()) co_return;
  // Cleared before the alert is awaited; otherwise the holder would stay loading until the user
  // closed it.
  holder_.setIsLoading(false);
  if (feedback_ && !alertText.isEmpty()) {
    QCoro::Task<AlertAnswer> shown = feedback_->alert(alertText);
    co_await std::move(shown);
  }
}

}  // namespace zunaro
