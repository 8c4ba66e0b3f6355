/*
 * Restarts, ends and launches processes through Qt, behind an instance that is created on the
 * first request and kept in the current AppScope.
 */
#include "interface/process_control.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>
#include <stdexcept>

#include "main/app_scope.h"

namespace zunaro {

ProcessControl& ProcessControl::instance() {
  AppScope* scope = AppScope::current();
  if (!scope) throw std::logic_error("ProcessControl::instance() without an AppScope");
  if (ProcessControl* existing = scope->find<ProcessControl>()) return *existing;
  return scope->set<ProcessControl>(std::make_unique<QtProcessControl>());
}

bool QtProcessControl::restart() {
  // The arguments go as a list, never through a shell.
  QStringList arguments = QCoreApplication::arguments();
  // The first argument is the program itself, which startDetached gets separately; left in, the
  // new process would receive it as an extra argument.
  if (!arguments.isEmpty()) arguments.removeFirst();
  if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments)) return false;
  // Reached only once the new process has started, so a failed launch leaves this one running. It
  // just tells the event loop to end, so control comes back here and the caller still gets its
  // answer.
  exit(0);
  return true;
}

void QtProcessControl::exit(int code) {
  QCoreApplication::exit(code);
}

bool QtProcessControl::startDetached(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

}  // namespace zunaro
