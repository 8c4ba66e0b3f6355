#pragma once

// The stand-in on a free port and a REST client of the test's own (its
// preferences and error log in the test's folder), signed in as a seeded
// user: what the service and holder tests start from. Seeded users: 1 the
// demo owner, 2 an admin, 3 a waiter.

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace testing_support {

class StandinApiFixture : public ::testing::Test {
 public:
  struct Options {
    // Every phase's time-out; none: the client's own.
    std::optional<std::chrono::milliseconds> timeout;
    // The seeded user signed in at set-up; none: nobody.
    std::optional<qint64> user{1};
    // Off for tests of what the client does before it is initialised.
    bool initialize{true};
  };

  void SetUp() override {
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    zunaro::PreferencesStore::Options preferences;
    preferences.filePath = dir.filePath(QStringLiteral("prefs.json"));
    store = std::make_unique<zunaro::PreferencesStore>(preferences);
    if (options.user) {
      ASSERT_NO_FATAL_FAILURE(signInAs(*options.user));
    }
    logger = std::make_unique<zunaro::ErrorLogger>(dir.filePath(QStringLiteral("logs")));
    api = std::make_unique<zunaro::Api>(*store, *logger);
    if (options.timeout) api->setTimeouts({*options.timeout, *options.timeout, *options.timeout});
    if (options.initialize) api->initialize();
  }

  void TearDown() override { server.releaseHung(); }

  // The client presents a fresh token of that seeded user from now on.
  void signInAs(qint64 userId) {
    auto* sessions = server.findChild<standin::StandinSessions*>();
    ASSERT_NE(sessions, nullptr);
    const QString token = sessions->issue(userId).value(QStringLiteral("token")).toString();
    store->setString(QStringLiteral("jwt"), token);
    if (api) api->setHeader(token);
  }

  template <typename T>
  T run(QCoro::Task<T> task, int timeoutMs = 10000) {
    return drive(std::move(task), timeoutMs);
  }
  void run(QCoro::Task<void> task, int timeoutMs = 10000) { drive(std::move(task), timeoutMs); }

  // What the client wrote to its error log so far.
  QString logText() const {
    if (logger->filePath().isEmpty()) return {};
    return QString::fromUtf8(readFile(logger->filePath()));
  }

  // What SetUp makes; a fixture sets it in its constructor.
  Options options;
  TempDir dir;
  ScopedEnv env;
  standin::StandinServer server;
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::ErrorLogger> logger;
  std::unique_ptr<zunaro::Api> api;
};

}  // namespace testing_support
