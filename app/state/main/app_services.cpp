#include "main/app_services.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/print_transports.h"
#include "provider/auth_provider.h"
#include "provider/auto_print_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/bluetooth_provider.h"
#include "provider/theme_provider.h"
#include "provider/update_provider.h"
#include "service/api/api.h"
#include "service/api/auth_interceptor.h"
#include "service/api/logo_cache_service.h"
#include "service/api/token_refresher.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "service/outside/map_tile_cache.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "utils/logging/printer_logger.h"

namespace zunaro {
namespace {

// The scope's T, or the one `make` builds, put in place.
template <class T, class Make>
T& findOrBuild(AppScope& scope, Make make) {
  if (T* existing = scope.find<T>()) return *existing;
  return scope.set<T>(make());
}

// The session's refresh, or false once the session is gone.
QCoro::Task<bool> refreshThrough(QPointer<AuthProvider> auth) {
  if (!auth) co_return false;
  auto refreshing = auth->refreshToken();
  co_return co_await std::move(refreshing);
}

}  // namespace

void buildSession(AppScope& scope, Feedback& feedback) {
  // The log first: the scope destroys newest first, and everything below
  // may write to it until it goes.
  ErrorLogger& logger = scope.get<ErrorLogger>();
  PreferencesStore& store = scope.get<ConfigurationsSingleton>().store();
  Api& api = findOrBuild<Api>(scope, [&] { return std::make_unique<Api>(store, logger); });
  TokenRefresher& refresher = findOrBuild<TokenRefresher>(
      scope, [&] { return std::make_unique<TokenRefresher>(api, store, feedback); });
  AuthSession& session = findOrBuild<AuthSession>(scope, [&] {
    return std::make_unique<AuthProvider>(api, store, logger, feedback, refresher);
  });
  refresher.setSession(&session);
  api.setAuthInterceptor(std::make_unique<AuthInterceptor>(api, refresher, session, feedback));

  if (auto* auth = dynamic_cast<AuthProvider*>(&session)) {
    // Money shows the signed-in company's symbol (or its country's); records
    // never take it in, so nothing they store or send carries it.
    scope.set<CompanyCurrencySymbol>(std::make_unique<CompanyCurrencySymbol>(
        [auth = QPointer<AuthProvider>(auth)]() -> std::optional<QString> {
          return auth ? auth->companyCurrencySymbol() : std::nullopt;
        }));
  }
}

void buildGlobalHolders(AppScope& scope, Feedback& feedback, ProcessControl& process) {
  // All but the automatic printing are made on first read, each with what
  // it uses; registration follows the start-up order.
  scope.provide<UpdateProvider>([&scope, &feedback, &process] {
    return std::make_unique<UpdateProvider>(scope.get<Api>(),
                                            scope.get<ConfigurationsSingleton>().store(), feedback,
                                            process, scope.find<AuthSession>());
  });
  scope.provide<ThemeProvider>([&scope, &feedback] {
    auto* auth = scope.authProvider();
    auto theme = std::make_unique<ThemeProvider>(auth, feedback);
    if (auth) {
      // A sign-in brings the company's colours once a window shows them.
      QObject::connect(auth, &AuthProvider::signedIn, theme.get(),
                       [theme = theme.get(), &feedback] {
                         if (feedback.hasContext()) theme->initColors();
                       });
      // So does any other change of the company's colours.
      QObject::connect(auth, &NotifierDefault::changed, theme.get(),
                       [theme = theme.get()] { theme->followSession(); });
    }
    return theme;
  });
  // The live-event channel, unconnected until the dashboard starts it. Its
  // token refresh is the session's single-flight one.
  scope.provide<ReverbService>([&scope] {
    auto* auth = scope.authProvider();
    ReverbService::TokenRefresh refresh;
    if (auth) {
      refresh = [auth = QPointer<AuthProvider>(auth)]() -> QCoro::Task<bool> {
        return refreshThrough(auth);
      };
    }
    auto channel = std::make_unique<ReverbService>(ReverbConfig::deployment(), scope.get<Api>(),
                                                   scope.get<ConfigurationsSingleton>().store(),
                                                   std::move(refresh));
    if (auth) {
      // A signed-out app keeps no channel open, nor tries to reopen it.
      QObject::connect(auth, &AuthProvider::signedOut, channel.get(),
                       [channel = channel.get()] { fireAndForget(channel->disconnect()); });
    }
    return channel;
  });
  scope.provide<OrderWebSocketHandler>([&scope] {
    PluginDirectory* plugins = scope.find<PluginDirectory>();
    return std::make_unique<OrderWebSocketHandler>(
        scope.get<ReverbService>(), scope.get<ConfigurationsSingleton>().store(),
        plugins ? plugins->find<AudioPlayerPlugin>() : nullptr);
  });
  // The printer transports: network, local (spooler) and Bluetooth LE over
  // the host's central (none registered: every Bluetooth job fails).
  scope.provide<BluetoothProviderBase>(
      [&scope, &feedback]() -> std::unique_ptr<BluetoothProviderBase> {
        PluginDirectory* plugins = scope.find<PluginDirectory>();
        return std::make_unique<BluetoothProviderBleUnified>(
            plugins ? plugins->find<BluetoothLePlugin>() : nullptr, &scope.get<PrinterLogger>(),
            &feedback);
      });
  scope.provide<NetworkprintProvider>([&scope, &feedback] {
    return std::make_unique<NetworkprintProvider>(&scope.get<PrinterLogger>(), &feedback);
  });
  scope.provide<LocalPrinterService>([] { return std::make_unique<LocalPrinterService>(); });
  // The logo receipts print, cached in the preferences store.
  scope.provide<LogoCacheService>([&scope] {
    return std::make_unique<LogoCacheService>(scope.get<ConfigurationsSingleton>().store());
  });
  // The map's tiles, kept for the whole run so a reopened map is instant.
  scope.provide<MapTileCache>([] { return std::make_unique<MapTileCache>(); });
  scope.provide<LocalPrinterProvider>([&scope] {
    return std::make_unique<LocalPrinterProvider>(&scope.get<ConfigurationsSingleton>().store(),
                                                  &scope.get<LocalPrinterService>());
  });
  // Made at once, so its order-event listeners come before every screen's.
  scope.provide<AutoPrintProvider>([&scope, &feedback] {
    AutoPrintDeps deps;
    deps.handler = &scope.get<OrderWebSocketHandler>();
    deps.store = &scope.get<ConfigurationsSingleton>().store();
    deps.feedback = &feedback;
    deps.errorLog = &scope.get<ErrorLogger>();
    deps.auth = scope.authProvider();
    deps.transports = [&scope] { return PrintTransports::fromScope(scope); };
    deps.localPrinters = [&scope] { return scope.get<LocalPrinterProvider>().savedPrinters(); };
    deps.logos = [&scope] { return &scope.get<LogoCacheService>(); };
    return std::make_unique<AutoPrintProvider>(std::move(deps));
  });
  scope.get<AutoPrintProvider>();
}

}  // namespace zunaro
