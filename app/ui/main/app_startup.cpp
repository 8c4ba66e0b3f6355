#include "main/app_startup.h"

#include <QDebug>
#include <QLayout>
#include <QGuiApplication>
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <memory>

#include "interface/platform_plugins.h"
#include "widgets/kit/kit_popups.h"
#include "interface/plugin_directory.h"
#include "interface/process_control.h"
#include "main/app_scope.h"
#include "main/app_services.h"
#include "utils/error_hooks.h"
#include "main/print_transports.h"
#include "provider/auto_print_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/update_provider.h"
#include "main/my_app.h"
#include "main/ui_feedback.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "routes/navigation_service.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/printer_logger.h"
#include "widgets/kit/app_fonts.h"
#include "utils/logging/log_categories.h"

namespace zunaro {
namespace {

void step(const StartupOptions& options, const char* name) {
  if (options.trace) options.trace(QString::fromLatin1(name));
}

// The scope's feedback: the screens' own unless a test put one in place.
Feedback& feedbackOf(AppScope& scope) {
  if (Feedback* existing = scope.find<Feedback>()) return *existing;
  AppScope* owner = &scope;
  auto files = [owner]() -> FileSelectorPlugin* {
    PluginDirectory* directory = owner->find<PluginDirectory>();
    return directory ? directory->find<FileSelectorPlugin>() : nullptr;
  };
  return scope.set<Feedback>(std::make_unique<UiFeedback>(scope.get<NavigationService>(),
                                                          ProcessControl::instance(), files));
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
  buildGlobalHolders(scope, feedbackOf(scope), ProcessControl::instance());
  step(options, "auto_print_created");
}

QCoro::Task<MyApp*> AppStartup::run(AppScope& scope, StartupOptions options) {
  // The typeface first: the host shows its window on the next turn of the
  // event loop, and nothing may paint in the system's font before.
  AppFonts::install();
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    kit::installKitPopups(*app);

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
    scope.get<PrinterLogger>().initialize();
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
  ErrorHooks::install(scope.get<ErrorLogger>());
  step(options, "error_hooks");

  // 8. The session, restored from the preferences store. The services and
  // holders are built here, in order, with what they use.
  Feedback& feedback = feedbackOf(scope);
  buildSession(scope, feedback);
  Api::HeaderSources sources;
  sources.language = [] { return Translations::getCurrentLanguage(); };
  AuthSession* session = &scope.get<AuthSession>();
  sources.appVersion = [session] { return session->appVersion(); };
  scope.get<Api>().setHeaderSources(std::move(sources));
  if (auto* auth = dynamic_cast<AuthProvider*>(session)) co_await auth->init();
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
