#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

#include "interface/plugin_registrar.h"
#include "interface/platform_plugins.h"
#include "interface/process_control.h"
#include "main/app_scope.h"
#include "main/app_startup.h"
#include "utils/error_hooks.h"
#include "main/my_app.h"
#include "provider/auth_provider.h"
#include "provider/update_provider.h"
#include "routes/navigation_service.h"
#include "routes/route_page.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "standin_updates.h"
#include "support/fake_plugins.h"
#include "support/host_fixture.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace start_test {

using testing_support::FakeWindowManager;

// Records what would have ended or started a process.
class FakeProcessControl : public zunaro::ProcessControl {
 public:
  bool restart() override {
    ++restarts;
    // Tests can set restartWorks to false to play a refused restart; the attempt is counted either
    // way.
    return restartWorks;
  }
  // Unlike a real exit this returns to its caller, so code placed after the call still runs under
  // test.
  void exit(int code) override { exits << code; }
  // Keeps the program path only, drops the arguments and reports success.
  bool startDetached(const QString& program, const QStringList&) override {
    started << program;
    return true;
  }
  bool restartWorks{true};
  int restarts{0};
  QList<int> exits;
  QStringList started;
};

// The host's part around the real start-up: a main window with the engine's
// view, the stand-in on a free port and the client pointed at it.
class StartFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    // The origin holds the port, which is settled only once listen() has succeeded.
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    view = testing_support::addEngineView(window);
    registrar.registerPlugin("window_manager", std::make_unique<FakeWindowManager>(&window));
    scope->set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
    prefsPath = dataDir.filePath(QStringLiteral("preferences.json"));
    scope->set<zunaro::ConfigurationsSingleton>(testing_support::preferencesAt(prefsPath));
    // The scope takes ownership; process is a borrowed pointer and must not be used after
    // scope.reset().
    process = &scope->set<zunaro::ProcessControl>(std::make_unique<FakeProcessControl>());
  }
  void TearDown() override {
    server.releaseHung();
    // Goes before the scope it was started with. The QPointer is null when start() never ran or
    // the app is already gone, and deleting null does nothing.
    delete app.data();
    scope.reset();
    zunaro::ErrorHooks::uninstall();
  }

  // Blocks until the start coroutine has finished. The result can be null, so tests assert on it
  // before going on.
  zunaro::MyApp* start() {
    zunaro::StartupOptions options;
    options.view = view;
    options.registrar = &registrar;
    app = testing_support::drive(zunaro::AppStartup::run(*scope, options));
    return app;
  }

  zunaro::NavigationService& navigation() { return scope->get<zunaro::NavigationService>(); }
  // Polls, since the route may change only after start() or a click has returned; gives false when
  // the limit runs out.
  bool waitForRoute(const QString& name) {
    return testing_support::waitUntil([&] { return navigation().currentRouteName() == name; },
                                      10000);
  }
  template <class Screen>
  Screen* currentScreen() {
    auto* page = navigation().currentPage();
    // Null both when no page is open and when the page holds another type of screen, so wait for
    // the route first.
    return page ? qobject_cast<Screen*>(page->screen()) : nullptr;
  }
  standin::StandinUpdates& updates() { return *standin::StandinUpdates::of(server); }

  testing_support::TempDir logDir;
  testing_support::TempDir dataDir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  QWidget window;
  QWidget* view{};
  zunaro::PluginRegistrar registrar;
  // Held by pointer so that TearDown can destroy it while the server and the window still exist.
  std::unique_ptr<zunaro::AppScope> scope = std::make_unique<zunaro::AppScope>();
  FakeProcessControl* process{};
  QPointer<zunaro::MyApp> app;
  QString prefsPath;
};

// The build's own version (1.14.8) runs; the update server offers what a
// test publishes.
class UpdateFixture : public StartFixture {
 protected:
  // The server's latest Windows version; "is_silent" left out when unset.
  void publish(const char* version, bool mandatory, std::optional<bool> silent) {
    QJsonObject data{{QStringLiteral("id"), 7},
                     {QStringLiteral("version"), QString::fromUtf8(version)},
                     {QStringLiteral("title"), QStringLiteral("Versão nova")},
                     {QStringLiteral("description"), QStringLiteral("Correções")},
                     {QStringLiteral("operating_system"), QStringLiteral("windows")},
                     {QStringLiteral("mandatory"), mandatory}};
    // A missing key and an explicit false are separate cases for the client, hence the optional.
    if (silent) data.insert(QStringLiteral("is_silent"), *silent);
    // Replaces what was published before; a client sees it at its next check.
    updates().latest = data;
  }
  zunaro::UpdateProvider& provider() { return scope->get<zunaro::UpdateProvider>(); }
};

}  // namespace start_test
