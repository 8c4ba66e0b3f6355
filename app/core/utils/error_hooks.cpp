/*
 * Sends errors to the console first and then, when a logger is installed, to the error log. A
 * caught exception is turned into details and takes the framework path; what escapes event
 * dispatch takes the asynchronous path. Both share one plain pointer that does not own the logger,
 * so it must be cleared before the logger dies.
 */
#include "utils/error_hooks.h"

#include <QDebug>

#include "interface/event_dispatch_guard.h"
#include "utils/exception_text.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/log_categories.h"

namespace zunaro {
namespace {
// Set once at start-up from the UI thread, like the hooks themselves.
ErrorLogger* g_logger = nullptr;

QString textOf(const std::exception_ptr& error) {
  return exceptionText(error, QStringLiteral("erro desconhecido"));
}

QString orNa(const QString& text) {
  return text.isEmpty() ? QStringLiteral("N/A") : text;
}
}  // namespace

void ErrorHooks::install(ErrorLogger& logger) {
  g_logger = &logger;
}

void ErrorHooks::attachTo(EventDispatchGuard* guard) {
  if (!guard) return;
  // The handler captures nothing and the logger is looked up when an error arrives, so attaching
  // may come before install().
  guard->setUncaughtHandler([](const std::exception_ptr& error, const QString& where) {
    reportAsyncError(error, where);
  });
}

bool ErrorHooks::isInstalled() {
  return g_logger != nullptr;
}

void ErrorHooks::uninstall() {
  g_logger = nullptr;
}

void ErrorHooks::detach(const ErrorLogger& logger) {
  // Comparing addresses keeps the destruction of one logger from unhooking another that was
  // installed after it.
  if (g_logger == &logger) g_logger = nullptr;
}

void ErrorHooks::reportFrameworkError(const FrameworkErrorDetails& details) {
  qCWarning(lcUi).noquote() << "══╡ ERRO ╞══" << details.library << "\n"
                            << details.exception << "\n"
                            << orNa(details.context) << "\n"
                            << details.stack;
  if (!g_logger) return;
  JsonObject additional;
  additional["Context"] = jsonString(orNa(details.context));
  additional["Library"] = jsonString(details.library);
  additional["Informação adicional"] = jsonString(orNa(details.information));
  // An empty stack is passed as no value, so the logger can tell it from a real trace.
  g_logger->logError(
      details.exception, additional,
      details.stack.isEmpty() ? std::nullopt : std::optional<QString>(details.stack));
}

bool ErrorHooks::reportAsyncError(const std::exception_ptr& error, const QString& stack) {
  qCWarning(lcUi).noquote() << "Erro assíncrono não tratado:" << textOf(error);
  if (g_logger) g_logger->logException(error, stack);
  return true;
}

void ErrorHooks::reportCaught(const std::exception_ptr& error, const QString& context,
                              const QString& library) {
  // Stack and information stay empty here, so the entry carries no trace and "N/A" as its extra
  // information.
  FrameworkErrorDetails details;
  details.exception = textOf(error);
  details.context = context;
  details.library = library;
  reportFrameworkError(details);
}

}  // namespace zunaro
