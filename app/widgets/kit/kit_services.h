#pragma once

#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <functional>

class QWidget;

namespace zunaro {

class UrlLauncherPlugin;

// What the kit asks of the application shell: navigation, alerts, toasts and
// the URL launcher. The shell fills these in when it builds the main window;
// until then each has a harmless default, and tests put in fakes. One set per
// AppScope.
struct KitServices {
  // Opens a named route with its arguments and completes with the value the
  // route closes with (an invalid QVariant when it closes without one). The
  // default answers at once with none, as when no navigator exists.
  std::function<QCoro::Task<QVariant>(QString route, QVariant arguments)> push;
  // Closes the top route. `from` is the widget asking, so the default can
  // close the dialog or window it stands in.
  std::function<void(QWidget* from)> goBack;
  // A plain alert with a title and a text.
  std::function<void(QWidget* from, QString title, QString text)> showAlert;
  // A toast; type is "ok", "warn", "error" or empty.
  std::function<void(QString text, QString type)> showToast;
  // The platform's URL launcher; null until the shell sets it.
  UrlLauncherPlugin* urlLauncher{};

  KitServices();

  // The services of the current AppScope; defaults without a scope.
  static KitServices& instance();
};

}  // namespace zunaro
