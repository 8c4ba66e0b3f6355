#pragma once

#include <QCoroTask>

namespace zunaro {

namespace detail {
QCoro::Task<void> runGuarded(QCoro::Task<void> task);

template <class T>
QCoro::Task<void> dropValue(QCoro::Task<T> task) {
  co_await std::move(task);
}
}  // namespace detail

// Starts a task nobody awaits (a dialog left open, a sign-out started from a
// reply hook). Its exceptions are logged here and never reach the event loop.
inline void fireAndForget(QCoro::Task<void> task) {
  detail::runGuarded(std::move(task));
}

template <class T>
void fireAndForget(QCoro::Task<T> task) {
  detail::runGuarded(detail::dropValue(std::move(task)));
}

}  // namespace zunaro
