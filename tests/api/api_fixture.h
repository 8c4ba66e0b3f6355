#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "main/app_scope.h"
#include "main/app_services.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "support/fake_feedback.h"
#include "service/api/api.h"
#include "standin_server.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace api_test {

using namespace std::chrono_literals;

// A scope with its own error log, the stand-in on a free port and the client
// pointed at it. Time-outs are short so failures show quickly.
class ApiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    logger = &scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
    prepareStore();
    zunaro::PreferencesStore& store = scope.get<zunaro::ConfigurationsSingleton>().store();
    scope.set<zunaro::Api>(std::make_unique<zunaro::Api>(store, *logger));
    prepareSession();
    zunaro::buildSession(scope, feedbackToUse());
    api().setTimeouts({5000ms, 5000ms, 5000ms});
  }
  // Before the client is built: a test's own preferences store.
  virtual void prepareStore() {}
  // After the client, before the session: a test's own session.
  virtual void prepareSession() {}
  // What the interceptor and the session ask the user through.
  virtual zunaro::Feedback& feedbackToUse() { return feedback; }

  zunaro::Api& api() { return scope.get<zunaro::Api>(); }

  zunaro::ApiResult run(QCoro::Task<zunaro::ApiResult> task, int timeoutMs = 10000) {
    return testing_support::drive(std::move(task), timeoutMs);
  }

  // The entry blocks of the error log, oldest first (header left out).
  QStringList logEntries() const {
    const QString text = logText();
    QStringList blocks = text.split(QStringLiteral("========= versão do sistema ==========\n"));
    if (!blocks.isEmpty()) blocks.removeFirst();
    return blocks;
  }
  // Empty while nothing was logged (the first entry opens the file).
  QString logText() const {
    if (logger->filePath().isEmpty()) return {};
    return QString::fromUtf8(testing_support::readFile(logger->filePath()));
  }

  testing_support::TempDir logDir;
  testing_support::ScopedEnv env;
  testing_support::FakeFeedback feedback;  // outlives the scope's holders
  zunaro::AppScope scope;
  standin::StandinServer server;
  zunaro::ErrorLogger* logger{};
};

}  // namespace api_test
