#include "main/scope_error_logger.h"

#include "main/app_scope.h"
#include "utils/logging/error_logger.h"

namespace zunaro {

ErrorLogger& errorLogger() {
  if (AppScope* scope = AppScope::current()) return scope->get<ErrorLogger>();
  // Not a service: it holds no file and no state worth sharing.
  static ErrorLogger consoleOnly{ErrorLogger::ConsoleOnly{}};
  return consoleOnly;
}

}  // namespace zunaro
