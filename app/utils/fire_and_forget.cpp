/*
 * Awaits a task and logs whatever exception it throws, so a failure ends here instead of reaching
 * the awaiting code.
 */
#include "utils/fire_and_forget.h"

#include <QDebug>

#include <exception>

namespace zunaro::detail {

QCoro::Task<void> runGuarded(QCoro::Task<void> task) {
  try {
    co_await std::move(task);
  } catch (const std::exception& error) {
    qWarning().noquote() << "Tarefa em segundo plano falhou:" << error.what();
  } catch (...) {
    qWarning().noquote() << "Tarefa em segundo plano falhou";
  }
}

}  // namespace zunaro::detail
