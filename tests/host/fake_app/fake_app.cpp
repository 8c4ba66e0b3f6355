// A stand-in application library for the host's tests: records what the
// host handed over, then closes the main window.
#include <QFile>
#include <QTimer>
#include <QWidget>

#include "interface/engine_api.h"
#include "interface/plugin_registrar.h"

extern "C" Q_DECL_EXPORT bool zunaro_app_main(const zunaro::EngineStart* start) {
  const QByteArray out = qgetenv("ZUNARO_FAKE_APP_OUT");
  if (!out.isEmpty()) {
    QFile file(QString::fromLocal8Bit(out));
    if (file.open(QIODevice::WriteOnly)) {
      file.write("args:" + QByteArray::number(start->project->entryPointArguments.size()) + "\n");
      for (const auto& arg : start->project->entryPointArguments) {
        file.write("arg=" + QByteArray::fromStdString(arg) + "\n");
      }
      for (const auto& name : start->registrar->names()) {
        file.write("plugin=" + QByteArray::fromStdString(name) + "\n");
      }
      file.write("library=" + QByteArray::fromStdString(start->project->applicationLibrary) + "\n");
    }
  }
  if (qEnvironmentVariableIsSet("ZUNARO_FAKE_APP_FAIL")) return false;
  QWidget* window = start->window;
  // Close once the window has been shown, as a user would.
  QTimer::singleShot(50, window, [window] {
    QFile marker(QString::fromLocal8Bit(qgetenv("ZUNARO_FAKE_APP_OUT")) + ".visible");
    if (marker.open(QIODevice::WriteOnly)) marker.write(window->isVisible() ? "1" : "0");
    window->close();
  });
  return true;
}
