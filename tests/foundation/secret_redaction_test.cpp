/*
 * Pins how secrets are masked with "***" before text is shown or logged, from single key names up
 * to whole bodies. The key test decides which names count as secret; the JSON, URL and body tests
 * then check that values under such names disappear while everything around them survives. Body
 * texts come in two groups: clean JSON or forms, which are masked by structure, and damaged or
 * free text, which is masked in place. Expected results are full strings, so a change in spacing,
 * key order or escaping fails as well as a leaked value.
 */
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
  // Case does not matter, and a hyphen counts like an underscore: "chave-api" and "chave_api" are
  // both secret. "api" and "key" alone are harmless words and become secret when joined, as in
  // "ApiKey" or "X-Api-Key".
  const Case cases[] = {
      {"password", true},      {"current_password", true},
      {"NEW_PASSWORD", true},  {"senha", true},
      {"jwt_token", true},     {"refresh", true},
      {"client_secret", true}, {"api_key", true},
      {"ApiKey", true},        {"chave_api", true},
      {"wallet_id", true},     {"Authorization", true},
      {"name", false},         {"email", false},
      {"total", false},        {"api", false},
      {"key", false},          {"X-Api-Key", true},
      {"chave-api", true},     {"x-request-id", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zunaro::isSecretKey(QString::fromLatin1(c.key)), c.secret) << c.key;
  }
}

TEST(SecretRedaction, JsonAtAnyDepthAndInLists) {
  const Json input = *zunaro::parseJson(std::string_view(
      R"({"email":"a@b.c","password":"p","data":{"refresh_token":"r","items":[{"api_key":{"x":1},"id":2}]},"n":5.0})"));
  // The object under "api_key" is replaced whole by one string, so nothing nested in it can leak.
  // Comparing the written text also pins the key order and that 5.0 is not shortened to 5.
  EXPECT_EQ(
      zunaro::writeJson(zunaro::redactSecrets(input)),
      R"({"email":"a@b.c","password":"***","data":{"refresh_token":"***","items":[{"api_key":"***","id":2}]},"n":5.0})");
}

TEST(SecretRedaction, QueryUrlAndBodies) {
  const QUrl url(
      QStringLiteral("https://user:pw@h.example/api/v1/x?page=2&token=abc%20d&name=Jo%C3%A3o"));
  const QUrl redacted = zunaro::redactUrl(url);
  // Qt treats null and empty strings as equal here, so this holds whether the password is removed
  // or blanked.
  EXPECT_EQ(redacted.password(), QString());
  const QUrlQuery query(redacted);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("token")), QStringLiteral("***"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
  // The escaped name must still decode to the same text, which shows that masking the token leaves
  // the encoding of its neighbours intact.
  EXPECT_EQ(query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded),
            QStringLiteral("João"));

  EXPECT_EQ(zunaro::redactBodyText(R"({"senha":"x","a":[1,2]})"),
            QStringLiteral(R"({"senha":"***","a":[1,2]})"));
  // The escape %40 in the harmless value comes back as it was written.
  EXPECT_EQ(zunaro::redactBodyText("email=a%40b.c&password=segredo"),
            QStringLiteral("email=a%40b.c&password=***"));
  EXPECT_EQ(zunaro::redactBodyText("plain text body"), QStringLiteral("plain text body"));
}

// Bodies that are not clean JSON nor a clean form: each secret value is
// masked where it stands, the rest of the text is kept.
TEST(SecretRedaction, TextThatDoesNotParse) {
  struct Case {
    const char* name;
    QByteArray body;
    const char* expected;
  };
  // Where a secret value ends depends on its surroundings. A quoted value runs to its closing
  // quote or, when cut, to the end of the text, and no quote is added. An object is swallowed
  // through its matching brace. A form value runs to the next "&", blanks included, so "se gredo"
  // goes as a whole. A header value runs to the end of its line, while a bearer token in prose
  // stops at the next blank.
  const Case cases[] = {
      {"token reply cut in flight", R"({"token":"eyJhbGciOi.x","refresh_token":"r3fr)",
       R"({"token":"***","refresh_token":"***)"},
      {"json with trailing bytes", R"({"token":"abc","id":7}xyz)", R"({"token":"***","id":7}xyz)"},
      {"json with a byte-order mark", "\xEF\xBB\xBF{\"password\": \"p\", \"a\": 1}",
       "\xEF\xBB\xBF{\"password\": \"***\", \"a\": 1}"},
      {"unquoted value cut", R"({"senha":12345,"a":1)", R"({"senha":***,"a":1)"},
      {"object after a secret key", R"({"wallet":{"id":1,"pin":"9"},"a":2,)",
       R"({"wallet":***,"a":2,)"},
      {"single quotes", "{'senha': 'abc', 'a': 1", "{'senha': '***', 'a': 1"},
      {"escaped json inside a cut string", R"({"body":"{\"password\":\"p\"}")",
       R"({"body":"{\"password\":\"***\"}")"},
      {"unicode-escaped key", R"({"pass\u0077ord":"p")", R"({"pass\u0077ord":"***")"},
      {"bracketed form key", "user[email]=a%40b.c&user[password]=segredo",
       "user[email]=a%40b.c&user[password]=***"},
      {"form with spaces", "email=a b&password=se gredo&x=1", "email=a b&password=***&x=1"},
      {"malformed escape after an escaped key", "pass%77ord%=segredo&a=1", "pass%77ord%=***&a=1"},
      {"malformed escape before an escaped key", "%%70assword=segredo", "%%70assword=***"},
      {"header lines", "GET /x\nAuthorization: Bearer abc.def\nX-Api-Key: k1\nAccept: */*",
       "GET /x\nAuthorization: ***\nX-Api-Key: ***\nAccept: */*"},
      {"bearer token in prose", "token recusado; Bearer abc.def-ghi= expirou",
       "token recusado; Bearer *** expirou"},
      {"bearer token form-encoded", "h=Bearer+abc%2Fdef&x=1", "h=Bearer+***&x=1"},
      {"plain text stays", "Tipo: Erro\nplain text body", "Tipo: Erro\nplain text body"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zunaro::redactBodyText(c.body), QString::fromUtf8(c.expected)) << c.name;
  }
}

// Clean JSON and clean forms keep their shape; their texts are masked like
// any text.
TEST(SecretRedaction, TextsInsideCleanBodies) {
  struct Case {
    const char* name;
    QByteArray body;
    const char* expected;
  };
  // In the row with a form as a key, the key's own text is masked and, as the key names a
  // password, its value 1 is masked too. In the last row the key comes back decoded as "password";
  // in the malformed forms above, keys keep their escapes.
  const Case cases[] = {
      {"bearer token in a message", R"({"message":"Bearer abc rejeitado","a":[1,2]})",
       R"({"message":"Bearer *** rejeitado","a":[1,2]})"},
      {"query in a text", R"({"url":"/x?token=abc&page=2"})", R"({"url":"/x?token=***&page=2"})"},
      {"form as a key", R"({"password=abc":1})", R"({"password=***":"***"})"},
      {"escaped key in a clean form", "pa%73sword=segredo&a=1", "password=***&a=1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zunaro::redactBodyText(c.body), QString::fromUtf8(c.expected)) << c.name;
  }
}

}  // namespace
