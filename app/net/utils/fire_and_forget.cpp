#include "utils/fire_and_forget.h"

#include <exception>

#include "utils/error_hooks.h"

namespace zunaro::detail {

QCoro::Task<void> runGuarded(QCoro::Task<void> task) {
  try {
    co_await std::move(task);
  } catch (...) {
    // The asynchronous error hook: logged, and the application goes on.
    ErrorHooks::reportAsyncError(std::current_exception());
  }
}

}  // namespace zunaro::detail
