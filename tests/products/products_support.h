#pragma once

// The stand-in with its catalogue and a REST client signed in to it (the
// seeded owner unless a test signs in someone else): what the product
// tests start from.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <memory>

#include "service/api/api.h"
#include "singleton/preferences_store.h"
#include "standin_catalog.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace products_test {

// JSON text written in a test.
inline zunaro::Json parsed(const char* text) {
  return *zunaro::parseJson(std::string_view(text));
}

class StandinFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace std::chrono_literals;
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    zunaro::PreferencesStore::Options options;
    options.filePath = dir.filePath(QStringLiteral("prefs.json"));
    store = std::make_unique<zunaro::PreferencesStore>(options);
    signIn(1);
    logger = std::make_unique<zunaro::ErrorLogger>(dir.filePath(QStringLiteral("logs")));
    api = std::make_unique<zunaro::Api>(*store, *logger);
    api->setTimeouts({3000ms, 3000ms, 3000ms});
    api->initialize();
    catalog = server.findChild<standin::StandinCatalog*>();
    ASSERT_NE(catalog, nullptr);
  }

  void TearDown() override { server.releaseHung(); }

  // The next calls go out with that seeded user's token (3 is a waiter
  // without `manage_registrations`).
  void signIn(qint64 userId) {
    auto* sessions = server.findChild<standin::StandinSessions*>();
    ASSERT_NE(sessions, nullptr);
    const QString token = sessions->issue(userId).value(QStringLiteral("token")).toString();
    store->setString(QStringLiteral("jwt"), token);
    if (api) api->setHeader(token);
  }

  // The stored product row of that id (empty when there is none).
  QJsonObject row(qint64 id) const { return catalog->product(id); }

  // The parts of a received multipart request as "name=value" lines, files as
  // "name:file=fileName;type" (their bytes left out), in the order sent.
  static QStringList partLines(const standin::StandinRequest& request) {
    QStringList lines;
    for (const standin::StandinFormPart& part : request.formParts()) {
      if (part.isFile) {
        lines.append(QString::fromUtf8(part.name) + QStringLiteral(":file=") + part.fileName +
                     u';' + QString::fromUtf8(part.contentType));
      } else {
        lines.append(QString::fromUtf8(part.name) + u'=' + QString::fromUtf8(part.value));
      }
    }
    return lines;
  }

  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  standin::StandinCatalog* catalog{};
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::ErrorLogger> logger;
  std::unique_ptr<zunaro::Api> api;
  testing_support::FakeFeedback feedback;
};

}  // namespace products_test
