#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>

class QWidget;

namespace zunaro {

class AppScope;
class MyApp;
class PluginRegistrar;

// What start-up is given: the engine's view (the root app goes inside it),
// the main window and the host's plug-ins. `trace` hears each step's name in
// order (tests).
struct StartupOptions {
  QWidget* view{};
  QWidget* window{};
  const PluginRegistrar* registrar{};
  std::function<void(const QString& step)> trace;
};

// The application's start, in its fixed order: HTTP settings, window
// manager, print log, error log, the two error hooks, the session (restored
// from the preferences store), the window options, the nine global holders,
// then the root app.
class AppStartup {
 public:
  static constexpr int kWindowWidth = 1100;
  static constexpr int kWindowHeight = 700;

  // The registration order of the global holders.
  static const QStringList& holderOrder();

  // Runs start-up in the scope; answers the root app (null when there is no
  // view to put it in). Never throws.
  [[nodiscard]] static QCoro::Task<MyApp*> run(AppScope& scope, StartupOptions options);

  // The window options: 1100 x 700, centred, that minimum; then, once the
  // window is ready (the next turn of the event loop), resizable, the
  // minimum again, centred, shown and focused.
  static void applyWindowOptions(QWidget* window);
  static void centre(QWidget* window);

 private:
  static void registerGlobalHolders(AppScope& scope, const StartupOptions& options);
};

}  // namespace zunaro
