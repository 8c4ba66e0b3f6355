// The stand-in's sessions across a restart (a new server with the same
// secret) and its password-recovery route, over plain HTTP.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

#include "standin_server.h"
#include "support/test_support.h"

namespace api_test {
namespace {

// Status stays 0 when the reply carries no HTTP status, and body is empty when the reply is not a
// JSON object.
struct HttpAnswer {
  int status{};
  QJsonObject body;
};

// One request to a stand-in, waited for with a deadline.
HttpAnswer callStandin(const standin::StandinServer& server, const QByteArray& method,
                       const QString& path, const QString& bearer = {},
                       const QJsonObject& body = {}) {
  // The manager lives for one call, so no connection is carried over from one request, or one
  // server, to the next.
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(server.origin() + QStringLiteral("/api/v1/") + path));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setRawHeader("Accept", "application/json");
  // Refresh tokens travel in this same header. An empty bearer sends no header at all, which is
  // how the login and password-recovery calls are made.
  if (!bearer.isEmpty()) request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
  // The default body is an empty object, so even a GET sends "{}".
  QNetworkReply* reply = manager.sendCustomRequest(
      request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
  // ASSERT cannot be used in a function that returns a value, so a timeout is recorded as a
  // failure and the caller still gets an answer to compare.
  EXPECT_TRUE(testing_support::waitUntil([&] { return reply->isFinished(); }, 5000));
  HttpAnswer answer;
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  answer.body = QJsonDocument::fromJson(reply->readAll()).object();
  reply->deleteLater();
  return answer;
}

struct IssuedPair {
  QString access;
  QString refresh;
};

// If the login fails, the missing fields read as empty strings; callers have to check the pair
// before relying on it.
IssuedPair signInOn(const standin::StandinServer& server) {
  const HttpAnswer login =
      callStandin(server, "POST", QStringLiteral("auth/login"), {},
                  {{QStringLiteral("email"), QStringLiteral("dono@zunaro.test")},
                   {QStringLiteral("password"), QStringLiteral("Dono123")}});
  EXPECT_EQ(login.status, 200);
  const QJsonObject data = login.body.value(QStringLiteral("data")).toObject();
  return {data.value(QStringLiteral("token")).toString(),
          data.value(QStringLiteral("refresh_token")).toString()};
}

// What a token does on the stand-in that follows the one that issued it.
TEST(StandinSessionRestart, TokensOfAnEarlierRunAsARestartedServerSeesThem) {
  // Each step selects the requests sent to the restarted server. expectedStatus applies to the
  // last one, kept in answer, while earlier requests are checked inside their own case.
  enum class Step { Me, Refresh, RefreshTwice, MeAfterSignOut, ForgedMe, RefreshAsAccess };
  struct Case {
    const char* name;
    Step step;
    int expectedStatus;
  };
  const Case cases[] = {
      {"the access token still signs the user in", Step::Me, 200},
      {"the refresh token renews the pair", Step::Refresh, 200},
      {"a refresh token works only once", Step::RefreshTwice, 401},
      {"signing out ends the earlier run's tokens", Step::MeAfterSignOut, 401},
      {"a token with a changed signature is refused", Step::ForgedMe, 401},
      {"a refresh token is no access token", Step::RefreshAsAccess, 401},
  };
  // Every case signs in anew and uses its own two servers, so a spent refresh token or a sign-out
  // cannot affect the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IssuedPair pair;
    {
      // The block ends the first server before the second is created, and only the two token
      // strings leave it.
      standin::StandinServer first;
      ASSERT_TRUE(first.listen());
      pair = signInOn(first);
      // An empty token would send no Authorization header, and a case expecting 401 could then
      // pass without testing any token.
      ASSERT_FALSE(pair.access.isEmpty());
    }
    standin::StandinServer restarted;
    ASSERT_TRUE(restarted.listen());
    HttpAnswer answer;
    switch (c.step) {
      case Step::Me:
        answer = callStandin(restarted, "GET", QStringLiteral("auth/me"), pair.access);
        // The body is examined only after a 200, so a refused token is reported once, by the
        // status check at the end of the loop.
        if (answer.status == 200) {
          EXPECT_EQ(answer.body.value(QStringLiteral("data"))
                        .toObject()
                        .value(QStringLiteral("email"))
                        .toString(),
                    QStringLiteral("dono@zunaro.test"));
        }
        break;
      case Step::Refresh:
        answer = callStandin(restarted, "POST", QStringLiteral("auth/refresh"), pair.refresh);
        if (answer.status == 200) {
          const QString renewed = answer.body.value(QStringLiteral("data"))
                                      .toObject()
                                      .value(QStringLiteral("token"))
                                      .toString();
          // Renewal must give a different access token, and that token must itself sign the user
          // in.
          EXPECT_NE(renewed, pair.access);
          EXPECT_EQ(callStandin(restarted, "GET", QStringLiteral("auth/me"), renewed).status, 200);
        }
        break;
      case Step::RefreshTwice:
        // The first use has to succeed, or the 401 on the second would not show that the token was
        // used up.
        EXPECT_EQ(
            callStandin(restarted, "POST", QStringLiteral("auth/refresh"), pair.refresh).status,
            200);
        answer = callStandin(restarted, "POST", QStringLiteral("auth/refresh"), pair.refresh);
        break;
      case Step::MeAfterSignOut:
        // Only the access token is sent to sign out, yet the refresh token must be refused
        // afterwards as well, so signing out ends the whole pair.
        EXPECT_EQ(callStandin(restarted, "POST", QStringLiteral("auth/logout"), pair.access).status,
                  200);
        EXPECT_EQ(
            callStandin(restarted, "POST", QStringLiteral("auth/refresh"), pair.refresh).status,
            401);
        answer = callStandin(restarted, "GET", QStringLiteral("auth/me"), pair.access);
        break;
      case Step::ForgedMe: {
        QString forged = pair.access;
        // Turns the 1 in this text into a 2 and leaves the rest of the token as issued. If the
        // text were absent, replace would change nothing and the unaltered token would be
        // accepted, failing the case.
        forged.replace(QStringLiteral("session-access-1-"), QStringLiteral("session-access-2-"));
        answer = callStandin(restarted, "GET", QStringLiteral("auth/me"), forged);
        break;
      }
      case Step::RefreshAsAccess:
        // The same refresh token is valid at auth/refresh, so the 401 here comes from its kind and
        // not from its age.
        answer = callStandin(restarted, "GET", QStringLiteral("auth/me"), pair.refresh);
        break;
    }
    EXPECT_EQ(answer.status, c.expectedStatus);
  }
}

TEST(StandinForgotPassword, AnswersEveryAddressAlikeAndRefusesMalformedOnes) {
  struct Case {
    const char* name;
    QString email;
    int expectedStatus;
    // True when the reply must list at least one entry under data.errors.
    bool expectErrors;
  };
  const Case cases[] = {
      {"an address with an account", QStringLiteral("dono@zunaro.test"), 200, false},
      {"an address without one answers the same", QStringLiteral("ninguem@zunaro.test"), 200,
       false},
      {"no at sign", QStringLiteral("dono.zunaro.test"), 422, true},
      {"empty", QString(), 422, true},
  };
  standin::StandinServer server;
  ASSERT_TRUE(server.listen());
  // Holds the message of the first 200 reply. The address with an account comes first in the
  // table, so its wording is the reference for the address without one.
  QString answerForKnown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpAnswer answer = callStandin(server, "POST", QStringLiteral("users/forgot-password"),
                                          {}, {{QStringLiteral("email"), c.email}});
    EXPECT_EQ(answer.status, c.expectedStatus);
    const QString message = answer.body.value(QStringLiteral("message")).toString();
    // An empty message would also leave answerForKnown unset, and the comparison below would then
    // have no reference.
    EXPECT_FALSE(message.isEmpty());
    // A missing data or errors field reads as an empty array, so the 200 rows pass with or without
    // the field, while the 422 rows need a filled list.
    EXPECT_EQ(answer.body.value(QStringLiteral("data"))
                  .toObject()
                  .value(QStringLiteral("errors"))
                  .toArray()
                  .isEmpty(),
              !c.expectErrors);
    if (c.expectedStatus == 200) {
      // The first 200 row is compared with itself; the second does the real work, since a
      // different message would reveal which addresses have accounts.
      if (answerForKnown.isEmpty()) answerForKnown = message;
      EXPECT_EQ(message, answerForKnown);
    }
  }
}

}  // namespace
}  // namespace api_test
