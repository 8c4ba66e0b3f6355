/*
 * Shows a file in the desktop's file manager. Outside Windows, reveal first asks over D-Bus and is
 * done if that succeeds; failing that, and on Windows from the start, it launches a program as a
 * child process. The result is empty on success and holds the process's error text when the
 * program did not start. The FileManager itself is created on the first request and kept in the
 * current AppScope.
 */
#include "main/system_file_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QPointer>
#include <QProcess>

#include <QCoroProcess>
#include <QCoroSignal>

#include <stdexcept>

#include "main/app_scope.h"
#include "platform/file_reveal.h"
#include "utils/logging/log_categories.h"

namespace zunaro {

FileManager& FileManager::instance() {
  AppScope* scope = AppScope::current();
  if (!scope) throw std::logic_error("FileManager::instance() without an AppScope");
  if (FileManager* existing = scope->find<FileManager>()) return *existing;
  return scope->set<FileManager>(std::make_unique<SystemFileManager>());
}

namespace {

#ifndef Q_OS_WIN
// Asks the desktop's file manager to select the file; false when no file
// manager answers on the session bus.
QCoro::Task<bool> showItemsOverDBus(QString path) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) co_return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"),
      QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  // ShowItems takes a list of URIs, not plain paths, followed by a startup id.
  const QString uri = QString::fromStdString(platform::FileUri(path.toStdString()));
  call << QStringList{uri} << QString();
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
  watcher->deleteLater();
  QPointer<QDBusPendingCallWatcher> guard(watcher);
  if (!watcher->isFinished()) co_await qCoro(watcher, &QDBusPendingCallWatcher::finished);
  if (!guard) co_return false;
  co_return !watcher->isError();
}
#endif

}  // namespace

QCoro::Task<std::optional<QString>> SystemFileManager::reveal(QString path) {
  // A relative path is resolved against this process's working directory, which the file manager
  // need not share. From /home/u, "docs/../a.xlsx" becomes "/home/u/a.xlsx".
  const QString absolute = QDir::cleanPath(QDir().absoluteFilePath(path));
#ifndef Q_OS_WIN
  QCoro::Task<bool> asking = showItemsOverDBus(absolute);
  // False covers both a missing session bus and an error reply; either way the command below gets
  // its turn.
  if (co_await std::move(asking)) co_return std::nullopt;
#endif
  const platform::RevealCommand command =
      platform::FileRevealCommand(QDir::toNativeSeparators(absolute).toStdString());
  QStringList arguments;
  for (const std::string& argument : command.arguments) {
    arguments << QString::fromStdString(argument);
  }
  auto* process = new QProcess();
  // The process has no parent, so it deletes itself when it ends, which may be long after this
  // coroutine has returned.
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
#ifdef Q_OS_WIN
  // explorer reads "/select,<path>" itself and does not take the quoting
  // QProcess would put around a path with spaces; a Windows path holds no '"'.
  process->setProgram(QString::fromStdString(command.program));
  // For C:\My Files\a.xlsx this passes /select,"C:\My Files\a.xlsx", with the quotes around the
  // path alone.
  process->setNativeArguments(QStringLiteral("/select,\"") + QDir::toNativeSeparators(absolute) +
                              u'"');
  const bool started = co_await qCoro(process).start();
#else
  const QString program = QString::fromStdString(command.program);
  // Waits for the start only, not for the end, so an open file manager does not hold up the
  // caller.
  const bool started = co_await qCoro(process).start(program, arguments);
#endif
  if (!started) {
    const QString error = process->errorString();
    qCWarning(lcUi) << "file manager not started:" << error;
    // A process that failed to start emits no finished signal, so the connection above would not
    // delete it.
    process->deleteLater();
    co_return error;
  }
  co_return std::nullopt;
}

}  // namespace zunaro
