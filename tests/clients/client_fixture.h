#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "interface/platform_plugins.h"
#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_clients.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/fake_feedback.h"
#include "support/fake_plugins.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"
#include "widgets/clients/client_list_widget.h"

namespace clients_test {

using namespace std::chrono_literals;

using testing_support::FakeSaveDialog;

// The client services and screens against the stand-in over loopback,
// signed in as the demo owner (user 1) unless a test signs in as someone
// else. Users: 1 owner, 2 admin, 3 waiter (no registrations permission).
class ClientFixture : public ::testing::Test {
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
    api->setTimeouts({3000ms, 3000ms, 3000ms});
    api->initialize();
  }

  void signInAs(qint64 userId) {
    auto* sessions = server.findChild<standin::StandinSessions*>();
    ASSERT_NE(sessions, nullptr);
    const QString token = sessions->issue(userId).value(QStringLiteral("token")).toString();
    store->setString(QStringLiteral("jwt"), token);
    if (api) api->setHeader(token);
    userType = userId == 1 ? "owner" : userId == 2 ? "admin" : "waiter";
  }

  standin::StandinClients& clients() { return *server.findChild<standin::StandinClients*>(); }

  // What the screens get: the signed-in user's rights as the session
  // answers them (owners and admins everything, the waiter none of these).
  zunaro::ClientListDeps deps() {
    zunaro::ClientListDeps out;
    out.api = api.get();
    out.feedback = &feedback;
    const std::string type = userType;
    out.can = [type](const QString&) { return type != "waiter"; };
    out.companyId = 1;
    out.files = {&saveDialog, &feedback};
    return out;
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
  testing_support::FakeFeedback feedback;
  FakeSaveDialog saveDialog;
  std::string userType{"owner"};
};

}  // namespace clients_test
