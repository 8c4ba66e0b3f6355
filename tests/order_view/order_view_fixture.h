#pragma once

// The stand-in on a free port and a REST client signed in to it as a
// seeded user: what the order view's tests start from.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace order_view_support {

class StandinClientFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace std::chrono_literals;
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    zunaro::PreferencesStore::Options options;
    options.filePath = dir.filePath(QStringLiteral("prefs.json"));
    store = std::make_unique<zunaro::PreferencesStore>(options);
    signInAs(1);
    logger = std::make_unique<zunaro::ErrorLogger>(dir.filePath(QStringLiteral("logs")));
    api = std::make_unique<zunaro::Api>(*store, *logger);
    api->setTimeouts({2000ms, 2000ms, 2000ms});
    api->initialize();
  }

  void TearDown() override { server.releaseHung(); }

  // The client presents a fresh token of the seeded user from now on.
  void signInAs(qint64 user) {
    auto* sessions = server.findChild<standin::StandinSessions*>();
    ASSERT_NE(sessions, nullptr);
    store->setString(QStringLiteral("jwt"),
                     sessions->issue(user).value(QStringLiteral("token")).toString());
  }

  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::ErrorLogger> logger;
  std::unique_ptr<zunaro::Api> api;
};

}  // namespace order_view_support
