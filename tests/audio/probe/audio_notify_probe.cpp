// Plays the new-order sound the way the dashboard does (the live handler's
// notifySong over the host's registered audio plug-in), twice, while a
// heartbeat timer measures the longest stall of the UI thread. Prints every
// line of the handler and "ALIVE <longest stall in ms>" before leaving.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "interface/platform_plugins.h"
#include "interface/plugin_registrar.h"
#include "plugins/platform_plugins.h"
#include "service/api/api.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "singleton/preferences_store.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  zunaro::PreferencesStore::Options options;
  options.filePath = dir.filePath(QStringLiteral("prefs.json"));
  zunaro::PreferencesStore store(options);
  zunaro::ErrorLogger logger(dir.filePath(QStringLiteral("logs")));
  zunaro::Api api(store, logger);
  zunaro::ReverbService channel(
      zunaro::ReverbConfig::fromOrigin(QStringLiteral("http://127.0.0.1:1"), "k"), api, store);
  zunaro::PluginRegistrar registrar;
  zunaro::host::RegisterPlatformPlugins(registrar, nullptr);

  int failures = 0;
  std::unique_ptr<zunaro::OrderWebSocketHandler> handler;
  handler = std::make_unique<zunaro::OrderWebSocketHandler>(
      channel, store, registrar.find<zunaro::AudioPlayerPlugin>(), [&](const QString& line) {
        std::printf("LINE %s\n", qPrintable(line));
        std::fflush(stdout);
        if (!line.contains(QStringLiteral("Erro ao reproduzir som"))) return;
        // The second new order comes after the first sound failed.
        if (++failures == 1) {
          QTimer::singleShot(0, &app, [&] { zunaro::fireAndForget(handler->notifySong()); });
        } else {
          QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
      });

  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 longest = 0;
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    longest = std::max(longest, clock.elapsed() - last);
    last = clock.elapsed();
  });
  heartbeat.start(10);
  QTimer::singleShot(20000, &app, &QCoreApplication::quit);  // a sound that never reports
  zunaro::fireAndForget(handler->notifySong());
  app.exec();
  handler.reset();
  std::printf("ALIVE %lld\n", static_cast<long long>(std::max(longest, clock.elapsed() - last)));
  std::fflush(stdout);
  return 0;
}
