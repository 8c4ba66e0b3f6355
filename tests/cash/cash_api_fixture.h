#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <memory>

#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_cash_routes.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace cash_test {

using namespace std::chrono_literals;

// The till's calls against the stand-in over loopback, signed in as the demo
// owner (user 1) unless a test signs in as someone else.
class CashApiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    cash = server.findChild<standin::StandinCash*>();
    ASSERT_NE(cash, nullptr);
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

  void signInAs(qint64 userId) {
    auto* sessions = server.findChild<standin::StandinSessions*>();
    ASSERT_NE(sessions, nullptr);
    const QString token = sessions->issue(userId).value(QStringLiteral("token")).toString();
    store->setString(QStringLiteral("jwt"), token);
    if (api) api->setHeader(token);
  }

  template <typename T>
  T run(QCoro::Task<T> task) {
    return testing_support::drive(std::move(task), 10000);
  }

  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  standin::StandinCash* cash{nullptr};
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::ErrorLogger> logger;
  std::unique_ptr<zunaro::Api> api;
};

}  // namespace cash_test
