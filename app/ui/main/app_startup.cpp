#include "main/app_startup.h"

#include <QDebug>
#include <QLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <memory>

#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "utils/error_hooks.h"
#include "main/holder_stubs.h"
#include "main/my_app.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/log_categories.h"

namespace zunaro {
namespace {

void step(const StartupOptions& options, const char* name) {
  if (options.trace) options.trace(QString::fromLatin1(name));
}

}  // namespace

const QStringList& AppStartup::holderOrder() {
  static const QStringList order{
      QStringLiteral("AuthProvider"),         QStringLiteral("UpdateProvider"),
      QStringLiteral("LocaleProvider"),       QStringLiteral("BluetoothProviderBase"),
      QStringLiteral("ThemeProvider"),        QStringLiteral("NetworkprintProvider"),
      QStringLiteral("ReverbService"),        QStringLiteral("AutoPrintProvider"),
      QStringLiteral("LocalPrinterProvider"),
  };
  return order;
}

void AppStartup::centre(QWidget* window) {
  if (!window) return;
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

void AppStartup::applyWindowOptions(QWidget* window) {
  if (!window) return;
  const QSize size(kWindowWidth, kWindowHeight);
  window->setMinimumSize(size);
  window->resize(size);
  centre(window);
  // The follow-up is not awaited: start-up goes on while it runs.
  QPointer<QWidget> target(window);
  QTimer::singleShot(0, window, [target, size] {
    if (!target) return;
    target->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    target->setMinimumSize(size);
    centre(target);
    target->show();
    target->raise();
    target->activateWindow();
    target->setFocus();
  });
}

void AppStartup::registerGlobalHolders(AppScope& scope, const StartupOptions& options) {
  // Registration is by type in the scope; all but one are made on first
  // read. AuthProvider is already in place (made and initialised before).
  for (const QString& name : holderOrder()) {
    if (options.trace) options.trace(QStringLiteral("register:") + name);
  }
  // Made at once, so its order-event listeners come before every screen's.
  scope.get<AutoPrintProvider>();
  step(options, "auto_print_created");
}

QCoro::Task<MyApp*> AppStartup::run(AppScope& scope, StartupOptions options) {
  // 1. HTTP settings: Qt's defaults are what the application wants (system
  //    certificates verified normally, nothing else set), so nothing changes.
  step(options, "http_overrides");

  // 2-3. The window manager: the host's window, through its plug-in.
  PluginDirectory& plugins = scope.get<PluginDirectory>();
  plugins.setRegistrar(options.registrar);
  QWidget* window = options.window;
  if (auto* manager = plugins.find<WindowManagerPlugin>(); manager && manager->window()) {
    window = manager->window();
  }
  step(options, "window_manager");

  // 4. The print log.
  try {
    PrinterLogger::initialize();
  } catch (const std::exception& error) {
    qCWarning(lcStartup).noquote() << "Falha ao iniciar o log de impressão:" << error.what();
  }
  step(options, "print_log");

  // 5. The error log, with the plug-in that opens its folder.
  try {
    ErrorLogger& logger = scope.get<ErrorLogger>();
    logger.setUrlLauncher(plugins.find<UrlLauncherPlugin>());
    logger.initialize();
  } catch (const std::exception& error) {
    qCWarning(lcStartup).noquote() << "Falha ao iniciar o log de erros:" << error.what();
  }
  step(options, "error_log");

  // 6-7. The two error hooks.
  ErrorHooks::install();
  step(options, "error_hooks");

  // 8. The session, restored from the preferences store.
  Api& api = scope.get<Api>();
  auto* auth = &scope.set<AuthSession>(std::make_unique<AuthProvider>(scope));
  Api::HeaderSources sources;
  sources.language = [] { return Translations::getCurrentLanguage(); };
  sources.appVersion = [auth] { return auth->appVersion(); };
  api.setHeaderSources(std::move(sources));
  co_await auth->init();
  step(options, "auth_init");

  // 9. The window options.
  applyWindowOptions(window);
  step(options, "window_options");

  // 10. The global holders, then the root app.
  registerGlobalHolders(scope, options);
  if (!options.view) co_return nullptr;
  auto* app = new MyApp(scope, options.view);
  if (QLayout* layout = options.view->layout()) {
    layout->addWidget(app);
  }
  step(options, "my_app");
  co_return app;
}

}  // namespace zunaro
