#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <memory>

#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_orders.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace payments_test {

using namespace std::chrono_literals;

// The payment services against the stand-in over loopback, signed in as the
// demo owner (user 1) unless a test signs in as someone else.
class PaymentApiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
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

  // A seeded open order of the demo company: "Balcão 1", two lines (ids
  // 1001 and 1002), no payments.
  static QString openOrderId() { return QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101"); }
  // The seeded online-menu order paid online (payment 9001, with fees).
  static QString onlinePaidOrderId() {
    return QStringLiteral("9b1c0d3e-0000-4000-8000-000000000116");
  }

  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::ErrorLogger> logger;
  std::unique_ptr<zunaro::Api> api;
};

}  // namespace payments_test
