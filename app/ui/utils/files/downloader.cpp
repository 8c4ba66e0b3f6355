#include "utils/files/downloader.h"

#include <QDir>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include "feedback/feedback.h"
#include "interface/file_manager.h"
#include "utils/files/file_utils.h"
#include "utils/files/safe_file_name.h"
#include "utils/logging/log_categories.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

QString SpreadsheetType::nameFilter() {
  return QStringLiteral("%1 (*.%2)").arg(QLatin1String(kLabel), QLatin1String(kExtension));
}

QString suggestedExportName(const QString& name) {
  QString out = name;
  out.replace(u'/', u'_');
  out.replace(u':', u'_');
  out.remove(u' ');
  return safeFileName(out);
}

namespace {

QCoro::Task<void> revealSaved(Feedback* feedback, QString path) {
  QCoro::Task<std::optional<QString>> revealing = FileManager::instance().reveal(path);
  const std::optional<QString> failure = co_await std::move(revealing);
  if (failure) {
    if (feedback) feedback->toast(*failure, ToastOverlayTypeEnum::error);
  }
}

// Run off the UI thread: a large export takes a while to copy.
QString copyReplyFile(ReplyFile file, QString target) {
  return file.copyTo(target);
}

}  // namespace

QCoro::Task<std::optional<QString>> saveDownloadedFile(FileAccess files, QByteArray bytes,
                                                       QString name) {
  QString error;
  ReplyFile file = ReplyFile::fromBytes(bytes, &error);
  if (file.isNull()) {
    qCWarning(lcUi) << "export not saved:" << error;
    if (files.feedback) files.feedback->toast(error, ToastOverlayTypeEnum::error);
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<QString>> saved =
      saveDownloadedFile(files, std::move(file), std::move(name));
  co_return co_await std::move(saved);
}

QCoro::Task<std::optional<QString>> saveDownloadedFile(FileAccess files, ReplyFile file,
                                                       QString name) {
  FileDialogOptions options;
  options.suggestedName = suggestedExportName(name);
  options.nameFilters = {SpreadsheetType::nameFilter()};
  QCoro::Task<std::optional<QString>> asking = FileUtils::askForFile(files, true, options);
  const std::optional<QString> path = co_await std::move(asking);
  if (!path) co_return std::nullopt;

  QFuture<QString> copying = QtConcurrent::run(copyReplyFile, file, *path);
  const QString reason = co_await copying;
  if (!reason.isEmpty()) {
    qCWarning(lcUi) << "export not saved:" << reason;
    if (files.feedback) files.feedback->toast(reason, ToastOverlayTypeEnum::error);
    co_return std::nullopt;
  }
  if (Feedback* feedback = files.feedback) {
    ToastOptions toast;
    toast.type = ToastOverlayTypeEnum::ok;
    toast.action = [feedback, saved = *path] { fireAndForget(revealSaved(feedback, saved)); };
    // The file as written: the proposed name is only what the dialog offered.
    feedback->toast(QStringLiteral("Arquivo salvo com sucesso: ") + QDir::toNativeSeparators(*path),
                    std::move(toast));
  }
  co_return *path;
}

}  // namespace zunaro
