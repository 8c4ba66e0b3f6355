#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace zunaro {

class ErrorLogger;
class EventDispatchGuard;

// What the UI layer knows of an error it caught.
struct FrameworkErrorDetails {
  QString exception;    // the error's text
  QString stack;        // its stack trace, when known
  QString context;      // what was happening ("construindo a rota /order"); empty: none
  QString library;      // the reporting layer ("widgets")
  QString information;  // extra diagnostics; empty: none
};

// The two process-wide error hooks. Exceptions never cross the event loop:
// what escapes a slot or an event handler is caught by the host's application
// object at event dispatch (attachTo), a callable may be wrapped with guard()
// to report with its own context, and a task nobody awaits runs through
// fireAndForget(); all end here, the error goes to the console and the error
// log, and the application carries on.
class ErrorHooks {
 public:
  // Installs both hooks (start-up), writing to the process's error log;
  // before that errors reach the console only.
  static void install(ErrorLogger& logger);
  // Sends what escapes event dispatch to reportAsyncError, with where it
  // escaped as the entry's trace. Null (no host application object): nothing.
  static void attachTo(EventDispatchGuard* guard);
  static bool isInstalled();
  // For tests: back to the state before install().
  static void uninstall();
  // The logger is going away: the hooks fall back to the console if it is
  // theirs (the logger's destructor calls it).
  static void detach(const ErrorLogger& logger);

  // The UI error hook: a console dump, then one error-log entry whose
  // additional data holds "Context", "Library" and "Informação adicional".
  static void reportFrameworkError(const FrameworkErrorDetails& details);
  // The asynchronous error hook: one error-log entry for an error nobody
  // caught. Answers true (handled).
  static bool reportAsyncError(const std::exception_ptr& error, const QString& stack = {});

  // Wraps a callable (a slot) so that an exception it throws is reported as
  // a UI error with the given context instead of reaching the event loop.
  template <class F>
  static auto guard(QString context, F function) {
    return [context = std::move(context), function = std::move(function)](auto&&... args) {
      try {
        function(std::forward<decltype(args)>(args)...);
      } catch (...) {
        reportCaught(std::current_exception(), context);
      }
    };
  }

  // Reports the exception being handled as a UI error.
  static void reportCaught(const std::exception_ptr& error, const QString& context,
                           const QString& library = QStringLiteral("widgets"));
};

}  // namespace zunaro
