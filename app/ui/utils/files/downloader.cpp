/*
 * Saves an export in two stages: the save dialog gives a path, then a worker copies the ReplyFile
 * there. Bytes already in memory are first wrapped in a ReplyFile and then take the same route. A
 * failed wrap or copy is logged and toasted, while a cancelled dialog just ends with none.
 */
#include "utils/files/downloader.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include "feedback/feedback.h"
#include "utils/files/file_utils.h"
#include "utils/files/safe_file_name.h"
#include "utils/logging/log_categories.h"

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

// Run off the UI thread: a large export takes a while to copy.
QString copyReplyFile(ReplyFile file, QString target) {
  return file.copyTo(target);
}

}  // namespace

QCoro::Task<std::optional<QString>> saveDownloadedFile(FileAccess files, QByteArray bytes,
                                                       QString name) {
  QString error;
  ReplyFile file = ReplyFile::fromBytes(bytes, &error);
  // A null file means the bytes could not be wrapped; this ends before the dialog, so the user is
  // not asked for a place that would stay unused.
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

  // The worker gets its own copies of the file handle and path, so nothing it uses depends on this
  // suspended coroutine. An empty string back means success; other text is the reason shown to the
  // user.
  QFuture<QString> copying = QtConcurrent::run(copyReplyFile, file, *path);
  const QString reason = co_await copying;
  if (!reason.isEmpty()) {
    qCWarning(lcUi) << "export not saved:" << reason;
    if (files.feedback) files.feedback->toast(reason, ToastOverlayTypeEnum::error);
    co_return std::nullopt;
  }
  // The file as written: the proposed name is only what the dialog offered.
  FileUtils::announceSaved(files.feedback, *path);
  co_return *path;
}

}  // namespace zunaro
