#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace orders_test {

using namespace std::chrono_literals;

// The services against the stand-in, signed in as the demo owner (who may
// do everything), with short time-outs.
class OrderApiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    zunaro::PreferencesStore::Options options;
    options.filePath = dir.filePath(QStringLiteral("prefs.json"));
    store = std::make_unique<zunaro::PreferencesStore>(options);
    auto* sessions = server.findChild<standin::StandinSessions*>();
    ASSERT_NE(sessions, nullptr);
    store->setString(QStringLiteral("jwt"),
                     sessions->issue(1).value(QStringLiteral("token")).toString());
    logger = std::make_unique<zunaro::ErrorLogger>(dir.filePath(QStringLiteral("logs")));
    api = std::make_unique<zunaro::Api>(*store, *logger);
    api->setTimeouts({2000ms, 2000ms, 2000ms});
  }

  template <typename T>
  T run(QCoro::Task<T> task) {
    return testing_support::drive(std::move(task), 10000);
  }

  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::ErrorLogger> logger;
  std::unique_ptr<zunaro::Api> api;
};

}  // namespace orders_test
