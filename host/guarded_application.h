#pragma once

#include <QApplication>

#include "interface/event_dispatch_guard.h"

namespace zunaro::host {

// The program's application object. Every event goes through notify(): an
// exception that escapes a slot or an event handler is caught there, handed
// to the application's handler and the event counts as not handled, so the
// message loop goes on. Tests of that path build this same class.
class GuardedApplication : public QApplication, public EventDispatchGuard {
  Q_OBJECT

 public:
  GuardedApplication(int& argc, char** argv);
  ~GuardedApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;
  void setUncaughtHandler(Handler handler) override;

  // "<event type> para <receiver class>", as written with the error.
  static QString describe(const char* receiverClass, const QEvent* event);

 private:
  void report(const std::exception_ptr& error, const QString& where) noexcept;

  Handler handler_;
};

}  // namespace zunaro::host
