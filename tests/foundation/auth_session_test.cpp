/*
 * Runs a session, an API object and a preferences store together on a file in a temporary
 * directory, with fake feedback and a fixed clock. The tests feed parsed JSON replies to
 * saveToken, then look at the stored preferences and at the Authorization header the API keeps for
 * its requests. Signing out has to clear both places. The fixture registers the objects in
 * dependency order, because each later one is built from the earlier ones.
 */
#include <gtest/gtest.h>

#include "main/app_scope.h"
#include "provider/auth_session.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"

namespace {

using zunaro::PreferencesStore;

// The scope is declared last, so it is destroyed first, while the feedback object and the
// directory its objects were given still exist.
class AuthSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString file = dir.filePath(QStringLiteral("preferences.json"));
    // This has to be registered before the others, since prefs() reaches the store through it. The
    // lambda captures the path by value, because the local variable ends with SetUp.
    scope.set<zunaro::ConfigurationsSingleton>(
        std::make_unique<zunaro::ConfigurationsSingleton>([file] {
          PreferencesStore::Options options;
          options.filePath = file;
          return std::make_unique<PreferencesStore>(options);
        }));
    auto& logger = scope.get<zunaro::ErrorLogger>();
    auto& api = scope.set<zunaro::Api>(std::make_unique<zunaro::Api>(prefs(), logger));
    scope.set<zunaro::AuthSession>(std::make_unique<zunaro::AuthSession>(api, prefs(), feedback));
    api.initialize();
    // A fixed time makes the stored expiry and save time exact values that the tests can compare.
    session().setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
  }
  zunaro::AuthSession& session() { return scope.get<zunaro::AuthSession>(); }
  PreferencesStore& prefs() { return scope.get<zunaro::ConfigurationsSingleton>().store(); }
  // Gives an empty array when no Authorization header is standing, which is how the sign-out test
  // sees that the token is gone.
  QByteArray standingAuthorization() {
    for (const auto& header : scope.get<zunaro::Api>().standingHeaders())
      if (header.first == "Authorization") return header.second;
    return {};
  }

  testing_support::TempDir dir;
  testing_support::FakeFeedback feedback;
  zunaro::AppScope scope;
};

TEST_F(AuthSessionTest, SaveTokenStoresTheTokensOfTheReplyOrOfItsData) {
  struct Case {
    const char* name;
    const char* reply;
    const char* jwt;
    const char* refresh;
  };
  // The cases run in this order on one session and build on each other: the second stores r2, and
  // the last two expect r2 to survive a missing or empty refresh token. Moving a case changes what
  // the next ones should find.
  const Case cases[] = {
      {"tokens in data",
       R"({"code":200,"data":{"token":"a1","refresh_token":"r1","expires_in":60}})", "a1", "r1"},
      {"tokens at the top", R"({"token":"a2","refresh_token":"r2","expires_in":60})", "a2", "r2"},
      {"no refresh token keeps the stored one", R"({"data":{"token":"a3","expires_in":60}})", "a3",
       "r2"},
      {"empty refresh token keeps the stored one",
       R"({"data":{"token":"a4","refresh_token":"","expires_in":60}})", "a4", "r2"},
  };
  for (const Case& c : cases) {
    testing_support::drive(session().saveToken(*zunaro::parseJson(std::string_view(c.reply))));
    EXPECT_EQ(prefs().getString(QStringLiteral("jwt")), QString::fromLatin1(c.jwt)) << c.name;
    EXPECT_EQ(prefs().getString(QStringLiteral("refresh")), QString::fromLatin1(c.refresh))
        << c.name;
    EXPECT_EQ(standingAuthorization(), "Bearer " + QByteArray(c.jwt)) << c.name;
  }
  // The last reply expires in 60 minutes, so 10:00 on the fixed clock becomes 11:00.
  EXPECT_EQ(prefs().getString(QStringLiteral("jwtExpireIn")),
            QStringLiteral("2026-12-14T11:00:00.000"));
  // jwtTime holds the moment of saving in milliseconds, not the expiry.
  EXPECT_EQ(prefs().getInt(QStringLiteral("jwtTime")),
            QDateTime(QDate(2026, 12, 14), QTime(10, 0)).toMSecsSinceEpoch());
}

TEST_F(AuthSessionTest, SignOutForgetsTheSession) {
  testing_support::drive(session().saveToken(
      *zunaro::parseJson(std::string_view(R"({"token":"a","refresh_token":"r","expires_in":5})"))));
  // Both keys are written by hand: "user" must go with the session, while "other" shows that
  // signing out removes chosen keys and does not clear the whole store.
  prefs().setString(QStringLiteral("user"), QStringLiteral("{}"));
  prefs().setString(QStringLiteral("other"), QStringLiteral("kept"));
  testing_support::drive(session().signOut(false));
  for (const char* key : {"jwt", "refresh", "user", "jwtExpireIn", "jwtTime"}) {
    EXPECT_FALSE(prefs().containsKey(QString::fromLatin1(key))) << key;
  }
  EXPECT_EQ(prefs().getString(QStringLiteral("other")), QStringLiteral("kept"));
  EXPECT_TRUE(standingAuthorization().isEmpty());
}

TEST_F(AuthSessionTest, AnExpiryThatIsNotAWholeNumberRemovesTheStoredOne) {
  struct Case {
    const char* name;
    const char* expiresIn;  // JSON text, or null for a missing key
    const char* stored;     // the expected "jwtExpireIn", or null for none
  };
  // Now is 2026-12-14 10:00; expires_in counts minutes.
  const Case cases[] = {
      {"whole minutes", "90", "2026-12-14T11:30:00.000"},
      {"zero", "0", "2026-12-14T10:00:00.000"},
      {"missing", nullptr, nullptr},
      {"null", "null", nullptr},
      {"text", "\"60\"", nullptr},
      {"fraction", "1.5", nullptr},
      {"a map", "{}", nullptr},
  };
  for (const Case& c : cases) {
    // A valid expiry first, so a stale one would show.
    testing_support::drive(session().saveToken(
        *zunaro::parseJson(std::string_view(R"({"token":"old","expires_in":5})"))));
    // The reply is put together as text so that a null pointer leaves the key out, while the text
    // "null" sends a JSON null. For "90" it becomes {"token":"t1","expires_in":90}.
    std::string reply = R"({"token":"t1")";
    if (c.expiresIn) reply += std::string(R"(,"expires_in":)") + c.expiresIn;
    reply += "}";
    testing_support::drive(session().saveToken(*zunaro::parseJson(std::string_view(reply))));
    EXPECT_EQ(prefs().getString(QStringLiteral("jwt")), QStringLiteral("t1")) << c.name;
    EXPECT_EQ(standingAuthorization(), "Bearer t1") << c.name;
    if (c.stored) {
      EXPECT_EQ(prefs().getString(QStringLiteral("jwtExpireIn")), QString::fromLatin1(c.stored))
          << c.name;
    } else {
      // The key itself must be gone; an empty text left under it would not do. The token is still
      // saved, as the checks above show.
      EXPECT_FALSE(prefs().containsKey(QStringLiteral("jwtExpireIn"))) << c.name;
    }
  }
}

TEST_F(AuthSessionTest, SaveTokenWritesThePreferencesFileOnce) {
  // Counting from here leaves out writes made during set-up. The token, refresh token, expiry and
  // save time must reach the file in one write.
  const int before = prefs().writeCount();
  testing_support::drive(session().saveToken(*zunaro::parseJson(
      std::string_view(R"({"token":"a","refresh_token":"r","expires_in":60})"))));
  EXPECT_EQ(prefs().writeCount() - before, 1);
}

}  // namespace
