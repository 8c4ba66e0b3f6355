#include "api_fixture.h"

#include <QDateTime>

#include <fstream>

#include "platform/system_product.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "zunaro/version.h"

namespace api_test {
namespace {

using zunaro::Api;

class ApiHeaders : public ApiFixture {};

// Empty when the system product cannot be read; the caller asserts that it is not, so the header
// is never compared with an empty expectation.
QByteArray expectedSystemVersion() {
  const auto product = platform::ReadSystemProduct();
  if (!product) return {};
  return QByteArray::fromStdString(product->name + " - " + product->displayVersion);
}

TEST_F(ApiHeaders, StandingHeadersAsTheServerReceivesThem) {
  // The sources are, in order, the token, the language and the app version. They have to be in
  // place before initialize(), which reads them.
  api().setHeaderSources({[] { return std::optional<QString>(QStringLiteral("stored-jwt")); },
                          [] { return QStringLiteral("pt_BR"); },
                          [] { return QStringLiteral("1.14.8"); }});
  api().initialize();
  const zunaro::ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  ASSERT_TRUE(result.replied());

  const standin::StandinRequest got = server.lastRequest();
  EXPECT_EQ(got.method, "GET");
  EXPECT_EQ(got.fullPath, "/api/v1/_test/echo");
  EXPECT_EQ(got.header("app-origin"), "windows");
  EXPECT_EQ(got.header("Authorization"), "Bearer stored-jwt");
  EXPECT_EQ(got.header("language"), "pt_BR");
  // Compares with the formatter for the current zone, while the next check pins the text itself:
  // an offset of -10800 seconds gives -3:00:00.000000.
  EXPECT_EQ(got.header("x-time-zone"),
            Api::timeZoneHeader(QDateTime::currentDateTime().offsetFromUtc()).toUtf8());
  EXPECT_EQ(got.header("x-time-zone"), "-3:00:00.000000");  // the test main's São Paulo
  EXPECT_EQ(got.header("app-version"), "1.14.8");
  EXPECT_EQ(got.header("Content-Type"), "application/json");
  const QByteArray system = expectedSystemVersion();
  ASSERT_FALSE(system.isEmpty()) << "this machine has /etc/os-release";
  EXPECT_EQ(got.header("x-system-version"), system);
  // Presence is checked apart from the value, because the expected value is empty.
  EXPECT_TRUE(got.hasHeader("x-device"));
  EXPECT_EQ(got.header("x-device"), "");
}

TEST_F(ApiHeaders, WithoutStoredTokenThereIsNoAuthorizationUntilSetHeader) {
  // No header sources are set here, so the client falls back to its defaults: no token, and "en"
  // as the language.
  api().initialize();
  run(api().get(QStringLiteral("_test/echo")));
  EXPECT_FALSE(server.lastRequest().hasHeader("Authorization"));
  EXPECT_EQ(server.lastRequest().header("language"), "en");  // no current context yet

  api().setHeader(QStringLiteral("new-token"));
  run(api().post(QStringLiteral("_test/echo")));
  EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer new-token");

  // A null string takes the header away altogether; it does not send "Bearer" with nothing after
  // it.
  api().setHeader(QString());
  run(api().post(QStringLiteral("_test/echo")));
  EXPECT_FALSE(server.lastRequest().hasHeader("Authorization"));
}

// The client reads its token from a preferences file of the test's own.
class ApiHeadersWithStore : public ApiHeaders {
 protected:
  // Called by the fixture's SetUp before it asks the scope for the store, so the client is built
  // on this one. The lambda copies the path because the singleton keeps the factory beyond this
  // function.
  void prepareStore() override {
    const QString file = prefs.filePath(QStringLiteral("preferences.json"));
    scope.set<zunaro::ConfigurationsSingleton>(
        std::make_unique<zunaro::ConfigurationsSingleton>([file] {
          zunaro::PreferencesStore::Options options;
          options.filePath = file;
          return std::make_unique<zunaro::PreferencesStore>(options);
        }));
  }
  testing_support::TempDir prefs;
};

TEST_F(ApiHeadersWithStore, AuthorizationFromTheStoredTokenAtCreation) {
  auto& configurations = scope.get<zunaro::ConfigurationsSingleton>();
  EXPECT_EQ(api().storedToken(), std::nullopt);
  configurations.store().setString(QStringLiteral("jwt"), QString());
  EXPECT_EQ(api().storedToken(), std::nullopt);  // an empty token is no token
  configurations.store().setString(QStringLiteral("jwt"), QStringLiteral("jwt-from-store"));
  EXPECT_EQ(api().storedToken(), QStringLiteral("jwt-from-store"));

  // The token must be stored before this call for the standing header to contain it.
  api().initialize();
  run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer jwt-from-store");

  // The standing header is read at creation only; the authentication
  // interceptor puts the token stored now on each request and brings the
  // standing header up to date.
  configurations.store().setString(QStringLiteral("jwt"), QStringLiteral("newer"));
  api().initialize();
  // Looks at the client's own header list and not at a sent request, so it shows the old token
  // until the next call has gone through the interceptor. Empty when there is no such header.
  auto authorization = [this] {
    for (const auto& header : api().standingHeaders())
      if (header.first == "Authorization") return header.second;
    return QByteArray();
  };
  EXPECT_EQ(authorization(), "Bearer jwt-from-store");
  run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer newer");
  EXPECT_EQ(authorization(), "Bearer newer");
}

TEST_F(ApiHeaders, SettersDoNothingBeforeInitialize) {
  api().setHeader(QStringLiteral("early"));
  api().setHeaderKey(QStringLiteral("9.9.9"));
  const zunaro::ApiResult early = run(api().get(QStringLiteral("_test/echo")));
  // Without initialize() a call returns at once with its own outcome and no body, and the server
  // sees no request.
  EXPECT_EQ(early.outcome, zunaro::ApiOutcome::NotInitialized);
  EXPECT_FALSE(early.body.has_value());
  EXPECT_EQ(server.requests().size(), 0);

  api().initialize();
  run(api().get(QStringLiteral("_test/echo")));
  EXPECT_FALSE(server.lastRequest().hasHeader("Authorization"));
  // Neither early setter left a trace: there is no token, and the version is the built-in one
  // instead of 9.9.9.
  EXPECT_EQ(server.lastRequest().header("app-version"), zunaro::version::kVersion);
}

TEST_F(ApiHeaders, SecondInitializeKeepsCreationHeadersAndInterceptors) {
  QString language = QStringLiteral("pt_BR");
  // Empty functions leave the token and the version to their defaults. The language is captured by
  // reference so that the test can change what the source returns.
  api().setHeaderSources({{}, [&] { return language; }, {}});
  api().initialize();
  api().setHeaderKey(QStringLiteral("2.0.0"));
  const size_t interceptors = api().interceptors().size();
  EXPECT_EQ(interceptors, 2u);  // error logging, then authentication

  language = QStringLiteral("es");
  // Must neither add the two interceptors again nor read the sources again: the language stays
  // pt_BR though the source now says es, and the version set by hand stays 2.0.0.
  api().initialize();
  EXPECT_EQ(api().interceptors().size(), interceptors);
  run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(server.lastRequest().header("language"), "pt_BR");
  EXPECT_EQ(server.lastRequest().header("app-version"), "2.0.0");
  // Headers are not duplicated by the merge.
  int systemHeaders = 0;
  for (const auto& header : server.lastRequest().headers) {
    // HTTP header names ignore case, so a duplicate spelled in another case has to be counted too.
    if (header.first.compare("x-system-version", Qt::CaseInsensitive) == 0) ++systemHeaders;
  }
  EXPECT_EQ(systemHeaders, 1);
}

TEST_F(ApiHeaders, CallerHeadersAndQueryReachTheServer) {
  api().initialize();
  zunaro::ApiCallOptions options;
  options.query.addQueryItem(QStringLiteral("page"), QStringLiteral("2"));
  // The spaces and the ã must be percent-encoded on the way; the check below compares the fully
  // decoded text, whatever the encoded form was.
  options.query.addQueryItem(QStringLiteral("search"), QStringLiteral("pão de queijo"));
  options.headers.emplaceBack("x-extra", "1");
  run(api().get(QStringLiteral("_test/echo"), options));
  const standin::StandinRequest got = server.lastRequest();
  EXPECT_EQ(got.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded),
            QStringLiteral("pão de queijo"));
  EXPECT_EQ(got.query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
  EXPECT_EQ(got.header("x-extra"), "1");
}

TEST(ApiTimeZoneHeader, DurationText) {
  struct Case {
    const char* name;
    int offsetSeconds;
    const char* expected;
  };
  // Hours are not padded, while minutes and seconds have two digits. The sign stands once at the
  // front: -(3 * 3600 + 1800) is -12600 seconds and gives -3:30, with no sign on the minutes.
  // Offsets are whole seconds, so the six decimals stay zero; 2707 seconds give 0:45:07.000000.
  const Case cases[] = {
      {"utc", 0, "0:00:00.000000"},
      {"three hours behind", -3 * 3600, "-3:00:00.000000"},
      {"five and a half ahead", 5 * 3600 + 1800, "5:30:00.000000"},
      {"half hour behind", -(3 * 3600 + 1800), "-3:30:00.000000"},
      {"fourteen ahead", 14 * 3600, "14:00:00.000000"},
      {"odd seconds", 45 * 60 + 7, "0:45:07.000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Api::timeZoneHeader(c.offsetSeconds), QString::fromLatin1(c.expected)) << c.name;
  }
}

TEST(OsRelease, NameAndDisplayVersion) {
  // VERSION wins over VERSION_ID when both are there, and PRETTY_NAME must not be taken for NAME
  // although it ends the same way.
  const auto debian = platform::ParseOsRelease(
      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
      "VERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\nID=debian\n");
  ASSERT_TRUE(debian.has_value());
  EXPECT_EQ(debian->name, "Debian GNU/Linux");
  EXPECT_EQ(debian->displayVersion, "12 (bookworm)");

  // Single quotes are stripped like double ones, an unquoted value is accepted, and VERSION_ID
  // serves as the display version when there is no VERSION.
  const auto rolling = platform::ParseOsRelease("NAME='Arch Linux'\nVERSION_ID=rolling\n");
  ASSERT_TRUE(rolling.has_value());
  EXPECT_EQ(rolling->name, "Arch Linux");
  EXPECT_EQ(rolling->displayVersion, "rolling");

  // A comment and an ID provide neither a name nor a version, so there is no product at all.
  EXPECT_FALSE(platform::ParseOsRelease("# nothing\nID=x\n").has_value());
}

}  // namespace
}  // namespace api_test
