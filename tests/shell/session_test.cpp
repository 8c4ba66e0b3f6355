// Sign-in, token storage, refresh replies, sign-out and account deletion
// against the stand-in over HTTP.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include "routes/route_page.h"
#include "shell_fixture.h"
#include "standin_company.h"
#include "standin_fault.h"
#include "utils/convert.h"

namespace shell_test {
namespace {

using testing_support::drive;
using testing_support::waitUntil;
using zunaro::Json;
using zunaro::JsonObject;

// Adds two helpers to the navigator fixture: one reads the token the API currently sends, the
// other what a sign-out left on the disk.
class SessionTest : public NavigatorFixture {
 protected:
  // Looks at the headers the API keeps standing rather than at a sent request. Without the header
  // it gives an empty array, which is how the sign-out test sees that the token has gone.
  QByteArray authorizationHeader() {
    for (const auto& header : api().standingHeaders()) {
      if (header.first == "Authorization") return header.second;
    }
    return {};
  }

  // The preferences file as the next start reads it: no tokens, and under
  // "user" the empty user record (a JSON object with id 0 and company id 0).
  ::testing::AssertionResult storedUserIsEmptyOnDisk() {
    // Reads the file and not the store object, so a change that reached only the memory makes the
    // check fail.
    const QByteArray bytes = testing_support::readFile(store().filePath());
    const std::optional<Json> file = zunaro::parseJson(bytes);
    if (!file || !file->is_object()) {
      return ::testing::AssertionFailure() << "not a JSON object: " << bytes.toStdString();
    }
    const zunaro::JsonObject& values = file->get_object();
    // The first key still present ends the check, and the failure message carries the whole file,
    // so the other leftovers can be read from it.
    for (const char* key : {"jwt", "refresh", "jwtTime", "jwtExpireIn"}) {
      if (values.contains(key)) {
        return ::testing::AssertionFailure() << key << " kept: " << bytes.toStdString();
      }
    }
    // The user is kept as JSON text inside a string value, not as a nested object. It therefore
    // has to be a string here and is parsed a second time below.
    const Json* user = values.if_contains("user");
    if (user == nullptr || !user->is_string()) {
      return ::testing::AssertionFailure() << "no user: " << bytes.toStdString();
    }
    // The view points into the text held by the parsed file, which lives until the function
    // returns.
    const std::optional<Json> record =
        zunaro::parseJson(std::string_view(user->get_string().data(), user->get_string().size()));
    // Both ids have to be the number 0. The text "0" is a different JSON value and would not pass.
    if (!record || !record->is_object() || zunaro::Convert::valueAt(*record, "id") != Json(0) ||
        zunaro::Convert::valueAt(*record, "company_id") != Json(0)) {
      return ::testing::AssertionFailure() << "not the empty user: " << bytes.toStdString();
    }
    return ::testing::AssertionSuccess();
  }
};

// Follows one login through each place it must reach: the session, the stored keys, the API
// header, the request sent and the page shown.
TEST_F(SessionTest, LoginStoresTokensUserAndOpensTheStartRoute) {
  signIn("dono@zunaro.test", "Dono123");

  EXPECT_TRUE(auth->isSignedIn());
  EXPECT_EQ(auth->user().id, 1);
  EXPECT_EQ(auth->user().type, QStringLiteral("owner"));
  EXPECT_FALSE(auth->isLoading());
  // value_or turns a missing key into an empty text, so the prefix check fails with a message
  // instead of an empty optional being dereferenced.
  const QString jwt = store().getString(QStringLiteral("jwt")).value_or(QString());
  EXPECT_TRUE(jwt.startsWith(QStringLiteral("session-access-1-")));
  EXPECT_TRUE(store()
                  .getString(QStringLiteral("refresh"))
                  ->startsWith(QStringLiteral("session-refresh-1-")));
  // The header must carry the very token that was stored, so the running session and the next
  // start use the same one.
  EXPECT_EQ(authorizationHeader(), "Bearer " + jwt.toUtf8());

  // jwtExpireIn: local time plus 60 minutes, ISO-8601 with milliseconds, no zone.
  const QString expires = store().getString(QStringLiteral("jwtExpireIn")).value_or(QString());
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$)"))
                  .match(expires)
                  .hasMatch())
      << expires.toStdString();
  // The text has no zone, so Qt reads it as local time, which makes it comparable with
  // currentDateTime below.
  const QDateTime expiry = QDateTime::fromString(expires, Qt::ISODateWithMs);
  // Whole minutes, rounded down: one second after the login 3,599 seconds remain, which gives 59.
  // The lower bound of 58 means 3,480 seconds, so the test may take up to two minutes before it
  // fails.
  const qint64 minutes = QDateTime::currentDateTime().secsTo(expiry) / 60;
  EXPECT_GE(minutes, 58);
  EXPECT_LE(minutes, 60);
  EXPECT_TRUE(store().getInt(QStringLiteral("jwtTime")).has_value());

  // The stored user is the signed-in one.
  const auto stored = zunaro::parseJson(store().getString(QStringLiteral("user"))->toUtf8());
  ASSERT_TRUE(stored);
  EXPECT_EQ(zunaro::Convert::toIntOrZero(zunaro::Convert::valueAt(*stored, "id")), 1);

  // The password went as typed, and the start route then leads to the dashboard.
  EXPECT_EQ(server.requests(QStringLiteral("auth/login")).last().field(QStringLiteral("password")),
            QJsonValue(QStringLiteral("Dono123")));
  // The start route moves on to the dashboard by itself some time after the login has finished, so
  // the name is waited for and not checked at once.
  EXPECT_TRUE(waitUntil([&] {
    return scope.get<zunaro::NavigationService>().currentRouteName() ==
           QStringLiteral("/dashboard");
  }));
  // The start route does not stay below the dashboard, so going back cannot lead to it.
  EXPECT_EQ(scope.get<zunaro::NavigationService>().pages().size(), 1);
}

TEST_F(SessionTest, SignInWritesThePreferencesFileOnce) {
  // Set-up may already have written the file, so the difference is checked and not the total.
  const int before = store().writeCount();
  signIn("dono@zunaro.test", "Dono123");
  ASSERT_TRUE(auth->isSignedIn());
  // Tokens, their times and the user: one write of the file.
  EXPECT_EQ(store().writeCount() - before, 1);
}

TEST_F(SessionTest, LoginOfAnOwnerWithoutCompanyGoesToCompanyRegistration) {
  signIn("novo@zunaro.test", "Novo1234");
  EXPECT_TRUE(auth->isSignedIn());
  // Checked without waiting: this route is already current when signIn returns, while the
  // dashboard is reached by way of the start route.
  EXPECT_EQ(scope.get<zunaro::NavigationService>().currentRouteName(),
            QStringLiteral("/company/registration"));
}

// Only the store holds an old session here; nobody is signed in. The refused login must leave both
// keys as they were, and must also end the loading state.
TEST_F(SessionTest, RefusedLoginKeepsTheStoredSession) {
  store().setString(QStringLiteral("jwt"), QStringLiteral("old-token"));
  store().setString(QStringLiteral("emailLogin"), QStringLiteral("dono@zunaro.test"));
  signIn("dono@zunaro.test", "wrong");
  EXPECT_FALSE(auth->isSignedIn());
  EXPECT_FALSE(auth->isLoading());
  EXPECT_EQ(store().getString(QStringLiteral("jwt")), QStringLiteral("old-token"));
  EXPECT_EQ(store().getString(QStringLiteral("emailLogin")), QStringLiteral("dono@zunaro.test"));
}

TEST_F(SessionTest, SuccessfulLoginReplyWithoutTokensStartsNoSession) {
  store().setString(QStringLiteral("jwt"), QStringLiteral("old-token"));
  // A reply with status 200 and a user but no token. The session must judge it by its content and
  // not by the status.
  const QJsonObject body{
      {QStringLiteral("code"), 200},
      {QStringLiteral("message"), QStringLiteral("OK")},
      {QStringLiteral("data"),
       QJsonObject{{QStringLiteral("user"),
                    QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("company_id"), 1}}}}}};
  // The fault is used here just to replace the reply, as its status is 200. once limits it to a
  // single request.
  server.setFault(QStringLiteral("POST auth/login"),
                  standin::StandinFault::error(200, body).once());
  signIn("dono@zunaro.test", "Dono123");
  EXPECT_FALSE(auth->isSignedIn());
  EXPECT_EQ(store().getString(QStringLiteral("jwt")), QStringLiteral("old-token"));
  // Not even the user of that reply is stored, so the old token is not paired with a new user.
  EXPECT_FALSE(store().containsKey(QStringLiteral("user")));
}

TEST_F(SessionTest, SignOutTellsTheServerAndClearsTheSessionKeys) {
  signIn("dono@zunaro.test", "Dono123");
  // Copied before the sign-out, which removes the key; the copy is needed to check the header of
  // the logout request.
  const QString jwt = *store().getString(QStringLiteral("jwt"));
  // The keys planted from here on stand for the two kinds of stored data: what belongs to the
  // session and must go, and what belongs to the device or to another company and must stay.
  store().setString(QStringLiteral("emailLogin"), QStringLiteral("dono@zunaro.test"));
  store().setString(QStringLiteral("printersIos"), QStringLiteral("[]"));
  store().setBool(QStringLiteral("fcmTokenSended"), true);
  store().setString(QStringLiteral("openedOrdersCache_1"), QStringLiteral("{}"));
  store().setString(QStringLiteral("openedOrdersCache_2"), QStringLiteral("{}"));

  // With true the server is told first, and the session is cleared after it has agreed.
  EXPECT_TRUE(drive(auth->signOutSession(true)));

  const auto logout = server.requests(QStringLiteral("auth/logout"));
  ASSERT_EQ(logout.size(), 1);
  // The request still carries the access token, so the header may be removed only after the logout
  // has been sent.
  EXPECT_EQ(logout.first().header("Authorization"), "Bearer " + jwt.toUtf8());
  EXPECT_FALSE(auth->isSignedIn());
  for (const char* key :
       {"jwt", "refresh", "jwtTime", "jwtExpireIn", "fcmTokenSended", "openedOrdersCache_1"}) {
    EXPECT_FALSE(store().containsKey(QString::fromLatin1(key))) << key;
  }
  // Another company's cache, the e-mail and the printers stay.
  EXPECT_TRUE(store().containsKey(QStringLiteral("openedOrdersCache_2")));
  EXPECT_TRUE(store().containsKey(QStringLiteral("emailLogin")));
  EXPECT_TRUE(store().containsKey(QStringLiteral("printersIos")));
  // The stored user is the empty user record, on the disk too.
  EXPECT_TRUE(storedUserIsEmptyOnDisk());
  // Memory and disk have to agree: the user held by the session is the empty one too, and the API
  // sends no token any more.
  EXPECT_EQ(auth->user().id, 0);
  EXPECT_TRUE(authorizationHeader().isEmpty());
}

// The counterpart of the sign-out above: when the server answers 500, signOutSession gives false
// and neither the session nor the stored token is touched.
TEST_F(SessionTest, RefusedLogoutKeepsTheSession) {
  signIn("dono@zunaro.test", "Dono123");
  server.setFault(
      QStringLiteral("POST auth/logout"),
      standin::StandinFault::error(500, QJsonObject{{QStringLiteral("code"), 500}}).once());
  EXPECT_FALSE(drive(auth->signOutSession(true)));
  EXPECT_TRUE(auth->isSignedIn());
  EXPECT_TRUE(store().containsKey(QStringLiteral("jwt")));
}

TEST_F(SessionTest, LocalSignOutSendsNothing) {
  signIn("dono@zunaro.test", "Dono123");
  // With false the sign-out succeeds without the server: no logout request goes out, and still the
  // session ends.
  EXPECT_TRUE(drive(auth->signOutSession(false)));
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/logout")), 0);
  EXPECT_FALSE(auth->isSignedIn());
}

// The two missing values are treated differently. The old refresh token is kept, as nothing
// replaces it, but the old expiry is removed, because it belonged to the previous token.
TEST_F(SessionTest, SaveTokenWithoutExpiryOrRefreshKeepsAUsableSession) {
  store().setString(QStringLiteral("refresh"), QStringLiteral("old-refresh"));
  // A time long past: left beside the new token, it would make that token look expired.
  store().setString(QStringLiteral("jwtExpireIn"), QStringLiteral("2020-01-01T00:00:00.000"));
  JsonObject reply;
  // Here the token stands at the top level of the reply, while the next test puts it under "data".
  // saveToken has to read both forms.
  reply["token"] = "fresh-access";
  drive(auth->saveToken(Json(reply)));
  EXPECT_EQ(store().getString(QStringLiteral("jwt")), QStringLiteral("fresh-access"));
  EXPECT_EQ(store().getString(QStringLiteral("refresh")), QStringLiteral("old-refresh"));
  EXPECT_FALSE(store().containsKey(QStringLiteral("jwtExpireIn")));
  EXPECT_EQ(authorizationHeader(), QByteArray("Bearer fresh-access"));
}

TEST_F(SessionTest, SaveTokenReadsTheTokensUnderData) {
  JsonObject data;
  data["token"] = "under-data";
  data["refresh_token"] = "refresh-under-data";
  data["expires_in"] = 30;
  JsonObject reply;
  reply["code"] = 200;
  reply["data"] = data;
  drive(auth->saveToken(Json(reply)));
  EXPECT_EQ(store().getString(QStringLiteral("jwt")), QStringLiteral("under-data"));
  EXPECT_EQ(store().getString(QStringLiteral("refresh")), QStringLiteral("refresh-under-data"));
  // The counterpart of the test above: expires_in is present in the reply, so an expiry is stored.
  EXPECT_TRUE(store().containsKey(QStringLiteral("jwtExpireIn")));
}

TEST_F(SessionTest, UpdateMeReloadsTheUserFromTheServer) {
  signIn("garcom@zunaro.test", "Garcom123");
  // The old name is put into the session alone and not on the server, so the name checked below
  // can only have come from the reload.
  zunaro::User changed = auth->user();
  changed.name = QStringLiteral("Nome antigo");
  auth->setUser(changed);
  drive(auth->updateMe());
  EXPECT_EQ(auth->user().name, QStringLiteral("Carla Garçom"));
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/me")), 1);
}

// remove answers with one of two types: the server's reply as Json when it refuses, so the caller
// can show why, and the bool true once the account is deleted.
TEST_F(SessionTest, DeleteWithTheWrongPasswordAnswersTheReply) {
  signIn("admin@zunaro.test", "Admin123");
  JsonObject body;
  body["password"] = "nope";
  const auto result = drive(auth->remove(Json(body)));
  ASSERT_TRUE(std::holds_alternative<Json>(result));
  EXPECT_EQ(zunaro::Convert::toIntOrZero(zunaro::Convert::valueAt(std::get<Json>(result), "code")),
            422);
  EXPECT_TRUE(auth->isSignedIn());
  // The deleting state must end after a refusal too, so that a second attempt is possible.
  EXPECT_FALSE(auth->isDeleting());

  // The same body with the right password. The session that survived the refusal is the one used
  // for this second request.
  body["password"] = "Admin123";
  const auto deleted = drive(auth->remove(Json(body)));
  ASSERT_TRUE(std::holds_alternative<bool>(deleted));
  EXPECT_TRUE(std::get<bool>(deleted));
  EXPECT_FALSE(auth->isSignedIn());
  EXPECT_FALSE(store().containsKey(QStringLiteral("jwt")));
}

TEST_F(SessionTest, RefreshWithoutUserKeepsTheUserAndStoresNewTokens) {
  signIn("dono@zunaro.test", "Dono123");
  // Both old tokens are copied now, as the refresh overwrites them in the store; the refresh token
  // is needed again to check the request.
  const QString oldJwt = *store().getString(QStringLiteral("jwt"));
  const QString oldRefresh = *store().getString(QStringLiteral("refresh"));
  // A reply with new tokens and no user.
  server.setFault(QStringLiteral("POST auth/refresh"),
                  standin::StandinFault::error(
                      200, QJsonObject{{"code", 200},
                                       {"data", QJsonObject{{"token", "jwt-novo"},
                                                            {"refresh_token", "refresh-novo"},
                                                            {"expires_in", 60}}}})
                      .once());
  // Two callers at once share one request.
  auto first = auth->refreshToken();
  auto second = auth->refreshToken();
  EXPECT_TRUE(drive(std::move(first)));
  EXPECT_TRUE(drive(std::move(second)));
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
  // The refresh is authorized with the refresh token and not with the access token that other
  // requests carry.
  EXPECT_EQ(server.requests(QStringLiteral("auth/refresh")).first().header("Authorization"),
            "Bearer " + oldRefresh.toUtf8());
  EXPECT_NE(store().getString(QStringLiteral("jwt")), oldJwt);
  EXPECT_NE(store().getString(QStringLiteral("refresh")), oldRefresh);
  EXPECT_TRUE(auth->isSignedIn());
  // The reply named no user, so the signed-in one has to stay and not be replaced by an empty
  // record with id 0.
  EXPECT_EQ(auth->user().id, 1);
  EXPECT_FALSE(auth->isLoading());
}

// A restart refreshes the session with the server's user: what changed in
// the company meanwhile (its online menu, its Pix key) shows at once.
TEST_F(SessionTest, ARestartShowsTheCompanyAsTheServerHoldsItNow) {
  signIn("dono@zunaro.test", "Dono123");
  // The menu has to be off at first, or the later checks would pass without the refresh having
  // changed anything.
  ASSERT_FALSE(auth->user().company.configuration.showOnlineMenu);
  QJsonObject company = standin::companyOf(server.store(), 1);
  // toObject gives a copy, so the changed configuration has to be put back into the company, and
  // the company into the server's store. The app is not told of any of this.
  QJsonObject configuration = company.value(QStringLiteral("configuration")).toObject();
  configuration.insert(QStringLiteral("show_online_menu"), true);
  configuration.insert(QStringLiteral("pix_key"), QStringLiteral("11222333000181"));
  company.insert(QStringLiteral("configuration"), configuration);
  ASSERT_TRUE(standin::storeCompany(server.store(), company));

  // The start sequence: the stored user first, then the refresh.
  drive(auth->init());
  // init restores the user saved at the login, so the old value is still shown at this point,
  // although the server already holds the new one.
  EXPECT_FALSE(auth->user().company.configuration.showOnlineMenu);
  EXPECT_TRUE(drive(auth->refreshToken()));
  EXPECT_TRUE(auth->user().company.configuration.showOnlineMenu);
  EXPECT_EQ(auth->user().company.configuration.pixKey, QStringLiteral("11222333000181"));
  // And it is what the next start restores.
  EXPECT_TRUE(
      store().getString(QStringLiteral("user"))->contains(QStringLiteral("11222333000181")));
}

// A refresh refused with 422 gives false but leaves the session as it is. The next test shows that
// 401 is the status that ends it.
TEST_F(SessionTest, RefreshRefusedWith422KeepsTheSession) {
  signIn("dono@zunaro.test", "Dono123");
  server.setFault(
      QStringLiteral("POST auth/refresh"),
      standin::StandinFault::error(422, QJsonObject{{QStringLiteral("code"), 422}}).once());
  EXPECT_FALSE(drive(auth->refreshToken()));
  EXPECT_TRUE(auth->isSignedIn());
  EXPECT_TRUE(store().containsKey(QStringLiteral("jwt")));
}

TEST_F(SessionTest, RefreshRefusedWith401SignsOutLocally) {
  signIn("dono@zunaro.test", "Dono123");
  store().setString(QStringLiteral("refresh"), QStringLiteral("unknown-refresh"));
  EXPECT_FALSE(drive(auth->refreshToken()));
  // The sign-out may finish after refreshToken has given its answer, so it is waited for before
  // the store is checked.
  EXPECT_TRUE(waitUntil([&] { return !auth->isSignedIn(); }));
  EXPECT_FALSE(store().containsKey(QStringLiteral("jwt")));
  // The refused refresh is not tried again, and the sign-out that follows it sends no logout
  // request.
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/logout")), 0);
  // The keys were removed and the empty user written back after them: the
  // file holds it.
  EXPECT_TRUE(storedUserIsEmptyOnDisk());
}

}  // namespace
}  // namespace shell_test
