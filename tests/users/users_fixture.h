#pragma once

#include <gtest/gtest.h>

#include <QJsonObject>

#include <chrono>
#include <memory>

#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace users_test {

using namespace std::chrono_literals;

// The users' holders against the stand-in over loopback, with a recording
// feedback; signed in as the demo owner (user 1) when a test asks.
class UsersFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    zunaro::PreferencesStore::Options options;
    options.filePath = dir.filePath(QStringLiteral("prefs.json"));
    store = std::make_unique<zunaro::PreferencesStore>(options);
    logger = std::make_unique<zunaro::ErrorLogger>(dir.filePath(QStringLiteral("logs")));
    api = std::make_unique<zunaro::Api>(*store, *logger);
    api->setTimeouts({3000ms, 3000ms, 3000ms});
    api->initialize();
  }

  void signInAs(qint64 userId) {
    auto* sessions = server.findChild<standin::StandinSessions*>();
    ASSERT_NE(sessions, nullptr);
    const QString token = sessions->issue(userId).value(QStringLiteral("token")).toString();
    store->setString(QStringLiteral("jwt"), token);
    api->setHeader(token);
  }

  template <typename T>
  T run(QCoro::Task<T> task, int timeoutMs = 10000) {
    return testing_support::drive(std::move(task), timeoutMs);
  }

  QString logText() const {
    if (logger->filePath().isEmpty()) return {};
    return QString::fromUtf8(testing_support::readFile(logger->filePath()));
  }

  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::ErrorLogger> logger;
  std::unique_ptr<zunaro::Api> api;
  testing_support::FakeFeedback feedback;
};

}  // namespace users_test
