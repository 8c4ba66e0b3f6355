#include "guarded_application.h"

#include <QEvent>
#include <QMetaEnum>

#include <cstdio>
#include <string>

namespace zunaro::host {
namespace {

std::string textOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "excecao desconhecida";
  }
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

GuardedApplication::~GuardedApplication() = default;

QString GuardedApplication::describe(const char* receiverClass, const QEvent* event) {
  const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
  const char* type = event ? types.valueToKey(event->type()) : nullptr;
  const QString typeText =
      type ? QString::fromLatin1(type)
           : QStringLiteral("evento %1").arg(event ? static_cast<int>(event->type()) : -1);
  return QStringLiteral("Evento %1 para %2")
      .arg(typeText, receiverClass ? QString::fromLatin1(receiverClass) : QStringLiteral("?"));
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  // Taken before dispatch: the handler may have deleted the receiver by the
  // time its exception arrives here. The class name is static data.
  const char* receiverClass = receiver ? receiver->metaObject()->className() : nullptr;
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    report(std::current_exception(), describe(receiverClass, event));
  }
  return false;
}

void GuardedApplication::setUncaughtHandler(Handler handler) {
  handler_ = std::move(handler);
}

void GuardedApplication::report(const std::exception_ptr& error, const QString& where) noexcept {
  try {
    if (handler_) {
      handler_(error, where);
      return;
    }
  } catch (...) {
    // A failing handler must not take the program down either; the console
    // line below still says what happened.
  }
  std::fprintf(stderr, "Excecao nao tratada (%s): %s\n", where.toUtf8().constData(),
               textOf(error).c_str());
}

}  // namespace zunaro::host
