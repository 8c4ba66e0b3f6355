#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <memory>

#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_report_routes.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/fake_feedback.h"
#include "translations/localization_scope.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace reports_test {

using namespace std::chrono_literals;

// The texts in Brazilian Portuguese, as on a shown window, while it lives.
struct ReportsPortuguese {
  ReportsPortuguese() {
    scope.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    scope.setContextProbe([] { return true; });
  }
  zunaro::LocalizationScope scope;
};

// The report services and screens against the stand-in over loopback,
// signed in as the demo owner (user 1) unless a test signs in as the
// waiter (user 3, without access_reports).
class ReportFixture : public ::testing::Test {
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
    signInAs(1);
  }

  void signInAs(qint64 userId) {
    auto* sessions = server.findChild<standin::StandinSessions*>();
    ASSERT_NE(sessions, nullptr);
    const QString token = sessions->issue(userId).value(QStringLiteral("token")).toString();
    store->setString(QStringLiteral("jwt"), token);
    api->setHeader(token);
  }

  standin::StandinReports& reports() { return *server.findChild<standin::StandinReports*>(); }

  // `count` rows named "Linha 001" … under `path`'s seed.
  void seedRows(const QString& path, int count, QJsonObject extra = {}) {
    QJsonArray rows;
    for (int i = 1; i <= count; ++i) {
      rows.append(QJsonObject{
          {QStringLiteral("name"), QStringLiteral("Linha %1").arg(i, 3, 10, QChar(u'0'))},
          {QStringLiteral("total_amount"), 2},
          {QStringLiteral("total_value"), 10.0 * i},
          {QStringLiteral("total_cost"), 4.0 * i},
          {QStringLiteral("total_profit"), 6.0 * i}});
    }
    extra.insert(QStringLiteral("rows"), rows);
    reports().setSeed(path, extra);
  }

  template <typename T>
  T run(QCoro::Task<T> task) {
    return testing_support::drive(std::move(task), 10000);
  }
  void run(QCoro::Task<void> task) { testing_support::drive(std::move(task), 10000); }

  ReportsPortuguese portuguese;
  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::ErrorLogger> logger;
  std::unique_ptr<zunaro::Api> api;
  testing_support::FakeFeedback feedback;
};

}  // namespace reports_test
