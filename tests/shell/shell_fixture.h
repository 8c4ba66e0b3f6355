#pragma once

#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QStringList>

#include <memory>

#include "main/app_scope.h"
#include "support/scope_setup.h"
#include "provider/auth_provider.h"
#include "routes/navigation_service.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "support/host_fixture.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace shell_test {

using namespace std::chrono_literals;

// A scope with its own error log and preferences file, the stand-in on a
// free port, the client pointed at it and the session holder in place.
class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    logger = &scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
    prefsPath = dataDir.filePath(QStringLiteral("preferences.json"));
    scope.set<zunaro::ConfigurationsSingleton>(testing_support::preferencesAt(prefsPath));
    testing_support::buildScope(scope, testing_support::uiFeedbackIn(scope));
    api().setTimeouts({5000ms, 5000ms, 5000ms});
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    api().initialize();
  }

  zunaro::Api& api() { return scope.get<zunaro::Api>(); }
  zunaro::PreferencesStore& store() { return scope.get<zunaro::ConfigurationsSingleton>().store(); }

  // Signs in through the stand-in as the seeded user.
  void signIn(const char* email, const char* password) {
    zunaro::JsonObject body;
    body["email"] = email;
    body["password"] = password;
    testing_support::drive(auth->login(zunaro::Json(body)));
  }

  QString logText() const {
    if (logger->filePath().isEmpty()) return {};
    return QString::fromUtf8(testing_support::readFile(logger->filePath()));
  }

  testing_support::TempDir logDir;
  testing_support::TempDir dataDir;
  testing_support::ScopedEnv env;
  zunaro::AppScope scope;
  standin::StandinServer server;
  zunaro::ErrorLogger* logger{};
  zunaro::AuthProvider* auth{};
  QString prefsPath;
};

// The same with a page stack as the navigator, so routes open as pages.
class NavigatorFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    navigation().setNavigator(&stack);
  }
  void TearDown() override { navigation().setNavigator(nullptr); }
  zunaro::NavigationService& navigation() { return scope.get<zunaro::NavigationService>(); }

  QStackedWidget stack;
};

}  // namespace shell_test
