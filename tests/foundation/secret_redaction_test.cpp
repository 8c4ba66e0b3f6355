#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

#include "utils/json.h"
#include "utils/logging/secret_redaction.h"

namespace {

using zunaro::Json;

TEST(SecretRedaction, SecretKeys) {
  struct Case {
    const char* key;
    bool secret;
  };
  const Case cases[] = {
      {"password", true},      {"current_password", true},
      {"NEW_PASSWORD", true},  {"senha", true},
      {"jwt_token", true},     {"refresh", true},
      {"client_secret", true}, {"api_key", true},
      {"ApiKey", true},        {"chave_api", true},
      {"wallet_id", true},     {"Authorization", true},
      {"name", false},         {"email", false},
      {"total", false},        {"api", false},
      {"key", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zunaro::isSecretKey(QString::fromLatin1(c.key)), c.secret) << c.key;
  }
}

TEST(SecretRedaction, JsonAtAnyDepthAndInLists) {
  const Json input = *zunaro::parseJson(std::string_view(
      R"({"email":"a@b.c","password":"p","data":{"refresh_token":"r","items":[{"api_key":{"x":1},"id":2}]},"n":5.0})"));
  EXPECT_EQ(
      zunaro::writeJson(zunaro::redactSecrets(input)),
      R"({"email":"a@b.c","password":"***","data":{"refresh_token":"***","items":[{"api_key":"***","id":2}]},"n":5.0})");
}

TEST(SecretRedaction, QueryUrlAndBodies) {
  const QUrl url(
      QStringLiteral("https://user:pw@h.example/api/v1/x?page=2&token=abc%20d&name=Jo%C3%A3o"));
  const QUrl redacted = zunaro::redactUrl(url);
  EXPECT_EQ(redacted.password(), QString());
  const QUrlQuery query(redacted);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("token")), QStringLiteral("***"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded),
            QStringLiteral("João"));

  EXPECT_EQ(zunaro::redactBodyText(R"({"senha":"x","a":[1,2]})"),
            QStringLiteral(R"({"senha":"***","a":[1,2]})"));
  EXPECT_EQ(zunaro::redactBodyText("email=a%40b.c&password=segredo"),
            QStringLiteral("email=a%40b.c&password=***"));
  EXPECT_EQ(zunaro::redactBodyText("plain text body"), QStringLiteral("plain text body"));
}

}  // namespace
