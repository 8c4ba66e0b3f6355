#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "api_fixture.h"
#include "provider/auth_session.h"
#include "routes/navigation_service.h"
#include "service/api/auth_interceptor.h"
#include "service/api/token_refresher.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "standin_auth.h"
#include "standin_fault.h"
#include "support/fake_feedback.h"
#include "support/scope_setup.h"
#include "translations/localization_scope.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/modal_maintenance.h"
#include "main/app_access.h"

namespace api_test {
namespace {

using standin::StandinFault;
using zunaro::Api;
using zunaro::ApiOutcome;
using zunaro::ApiResult;
using zunaro::AuthInterceptor;
using zunaro::DialogService;
using zunaro::NavigationService;
using zunaro::PreferencesStore;
using zunaro::TokenRefresher;

// A session whose user may or may not open the till.
class FakeSession : public zunaro::AuthSession {
 public:
  using AuthSession::AuthSession;
  // Read at the moment of each permission check, so a test can change it between two requests.
  bool mayManageCash{false};
  // Rises when a sign-out starts, not when it has ended.
  int signOuts{0};
  // With 0 a refresh carries no x-auth-id header; with 42 it carries "42".
  qint64 userId{0};
  // Built anew on each call, so a userId set in the middle of a test shows in the next summary.
  // The other fields keep their defaults.
  zunaro::SessionSummary summary() const override {
    zunaro::SessionSummary who;
    who.userId = userId;
    return who;
  }
  // Any alias other than manage_cash_flow is refused, even while mayManageCash is set.
  bool hasAdminPermission(const QString& alias, bool) const override {
    return mayManageCash && alias == QStringLiteral("manage_cash_flow");
  }
  // The real sign-out still runs after the count, so a test can also look at what it leaves in the
  // preferences.
  QCoro::Task<void> signOut(bool tellServer) override {
    ++signOuts;
    co_await AuthSession::signOut(tellServer);
  }
};

// A QCoro task starts running when it is created, so the first loop has all requests under way
// before the second awaits one. The results stand in the order of the calls, not of the replies.
// The path is taken by value so that it lives in the coroutine frame across suspensions; the
// client is only referenced and must outlive the task.
QCoro::Task<std::vector<ApiResult>> concurrently(Api& api, QString path, int count) {
  std::vector<QCoro::Task<ApiResult>> calls;
  for (int i = 0; i < count; ++i) calls.push_back(api.get(path));
  std::vector<ApiResult> results;
  for (auto& call : calls) results.push_back(co_await std::move(call));
  co_return results;
}

// A missing label gives a text such as "<no title>" instead of a null dereference, so the failed
// comparison names the label that was not found.
QString labelText(QWidget* dialog, const char* name) {
  auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Null when the dialog has no such button. Some tests expect just that, and the others must have
// the button before they click it.
QAbstractButton* button(QWidget* dialog, const char* name) {
  return dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

class AuthInterceptorTest : public ApiFixture {
 protected:
  // The preferences live in the test's own temporary directory, so tokens stored by one test are
  // not found by the next. The lambda holds the file name by value and stays usable after this
  // method has returned.
  void prepareStore() override {
    const QString file = prefsDir.filePath(QStringLiteral("preferences.json"));
    scope.set<zunaro::ConfigurationsSingleton>(
        std::make_unique<zunaro::ConfigurationsSingleton>([file] {
          PreferencesStore::Options options;
          options.filePath = file;
          return std::make_unique<PreferencesStore>(options);
        }));
  }
  // The scope owns the session. The plain pointer is kept so that tests can set the permission and
  // the user and read the sign-out count, and it is good only as long as the scope holds this
  // object.
  void prepareSession() override {
    session = &scope.set<zunaro::AuthSession>(
        std::make_unique<FakeSession>(api(), prefs(), feedbackToUse()));
  }
  // These cases check the real dialogs; the fake-driven ones are below.
  zunaro::Feedback& feedbackToUse() override { return testing_support::uiFeedbackIn(scope); }
  // The base class comes first because the lines below use the scope and the client. The locale is
  // fixed because labels and messages are compared with Brazilian Portuguese texts. The window
  // gets a size but is not shown: a test that needs dialogs calls showWindow() itself.
  void SetUp() override {
    ApiFixture::SetUp();
    scope.get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    api().initialize();
    window.resize(1024, 768);
    // The lambda reads the member each time it is asked, so adding to clockNow is enough to move
    // the refresher's time.
    refresher().setClock([this] { return clockNow; });
  }
  // The dialog service is reached through instance() and not through the scope, so a dialog left
  // open here could be counted by the next test.
  void TearDown() override {
    for (QDialog* dialog : DialogService::instance().openDialogs()) dialog->reject();
  }

  // Tests that expect a dialog or a sign-out call this before sending. Without a main window a 503
  // comes back as an ordinary reply, as MaintenanceWithoutAWindowPassesTheReplyOn checks.
  void showWindow() {
    window.show();
    scope.get<NavigationService>().setMainWindow(&window);
  }
  PreferencesStore& prefs() { return zunaro::sharedPreferences(); }
  // An absent refresh token is not written, but one stored earlier is not removed either. A test
  // that needs none must start without it or remove it.
  void storeTokens(const QString& jwt, const std::optional<QString>& refresh) {
    prefs().setString(QStringLiteral("jwt"), jwt);
    if (refresh) prefs().setString(QStringLiteral("refresh"), *refresh);
  }
  // The session's tokens expired at the server; the client still holds them.
  void expireSession() {
    storeTokens(server.auth().accessToken(), server.auth().refreshToken());
    // Only the access token is ended. The refresh token stays good at the server, so the 401 that
    // follows can be recovered from.
    server.auth().expireAccessTokens();
  }
  TokenRefresher& refresher() { return scope.get<TokenRefresher>(); }
  // Moves the refresher's clock past the window in which an ended refresh's
  // answer is handed out again.
  void pastTheReuseWindow() { clockNow += std::chrono::milliseconds(150); }

  // Stands still unless a test moves it, so the time a test really takes does not decide whether
  // an ended refresh is reused.
  std::chrono::steady_clock::time_point clockNow = std::chrono::steady_clock::now();
  testing_support::TempDir prefsDir;
  FakeSession* session{};
  QWidget window;
};

TEST_F(AuthInterceptorTest, TheStoredTokenGoesOnEveryRequest) {
  storeTokens(server.auth().accessToken(), std::nullopt);
  const ApiResult result = run(api().get(QStringLiteral("_test/secure")));
  EXPECT_TRUE(result.isSuccess());
  EXPECT_EQ(server.lastRequest().header("Authorization"),
            "Bearer " + server.auth().accessToken().toUtf8());
}

TEST_F(AuthInterceptorTest, ThreeConcurrent401sShareOneRefreshAndEachIsRetried) {
  expireSession();
  // Slow enough that all three 401s arrive while the refresh is under way.
  server.setFault(QStringLiteral("POST auth/refresh"), StandinFault::delay(200));
  const auto results =
      testing_support::drive(concurrently(api(), QStringLiteral("_test/secure"), 3));

  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
  // Read after the run on purpose: the refresh has changed the server's token by then, and the
  // retries must carry the new one, not the one that expireSession() stored.
  const QByteArray fresh = "Bearer " + server.auth().accessToken().toUtf8();
  ASSERT_EQ(results.size(), 3u);
  for (const ApiResult& result : results) {
    EXPECT_EQ(result.outcome, ApiOutcome::Replied);
    EXPECT_TRUE(result.isSuccess());
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(result.data(), nullptr);
    // The reply's data gives back the authorization header the server received, so this shows what
    // each retry was really sent with.
    EXPECT_EQ(result.data()->at("authorization").as_string(), fresh.toStdString());
  }
  // Three 401s, three retries.
  EXPECT_EQ(server.requestCount(QStringLiteral("_test/secure")), 6);
  // Client and server must hold the same pair again, or the next request would start with an
  // outdated token.
  EXPECT_EQ(prefs().getString(QStringLiteral("jwt")), server.auth().accessToken());
  EXPECT_EQ(prefs().getString(QStringLiteral("refresh")), server.auth().refreshToken());
  EXPECT_EQ(session->signOuts, 0);
}

TEST_F(AuthInterceptorTest, TheRefreshPresentsTheRefreshTokenWithCurrentHeaders) {
  expireSession();
  // Copied before the request, because a successful refresh gives the server a new refresh token
  // and the old one is what the header must show.
  const QString refreshToken = server.auth().refreshToken();
  run(api().get(QStringLiteral("_test/secure")));
  const auto refreshes = server.requests(QStringLiteral("auth/refresh"));
  ASSERT_EQ(refreshes.size(), 1);
  EXPECT_EQ(refreshes[0].header("Authorization"), "Bearer " + refreshToken.toUtf8());
  EXPECT_EQ(refreshes[0].header("app-origin"), "windows");
  EXPECT_FALSE(refreshes[0].header("x-time-zone").isEmpty());
  EXPECT_TRUE(refreshes[0].body.isEmpty());
}

TEST_F(AuthInterceptorTest, TheRefreshNamesTheUserSignedInAtThatMoment) {
  expireSession();
  session->userId = 0;
  run(api().get(QStringLiteral("_test/secure")));
  ASSERT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
  EXPECT_FALSE(server.requests(QStringLiteral("auth/refresh"))[0].hasHeader("x-auth-id"));

  // The clock stands still by itself, so without this step the second 401 would be answered from
  // the first refresh and the count below would stay at 1.
  pastTheReuseWindow();
  // The first refresh left the client with a good token, which has to expire before another 401
  // can come.
  server.auth().expireAccessTokens();
  session->userId = 42;  // signed in after the client was created
  run(api().get(QStringLiteral("_test/secure")));
  ASSERT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 2);
  EXPECT_EQ(server.requests(QStringLiteral("auth/refresh"))[1].header("x-auth-id"), "42");
}

TEST_F(AuthInterceptorTest, A401WhoseBodyIsNotJsonIsRefreshedAndRetriedToo) {
  storeTokens(server.auth().accessToken(), server.auth().refreshToken());
  // The stored tokens are good, so the 401 comes from the fault alone. As it applies once, the
  // retry gets the server's normal answer.
  server.setFault(QStringLiteral("GET _test/secure"),
                  StandinFault::error(401, "<html>Unauthorized</html>", "text/html").once());
  const ApiResult result = run(api().get(QStringLiteral("_test/secure")));
  EXPECT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_TRUE(result.isSuccess());
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
}

// The retry after a refresh sends the form's bytes again, although the file
// it was read from is gone by then.
TEST_F(AuthInterceptorTest, AMultipartFormIsResentWholeAfterTheRefresh) {
  expireSession();
  testing_support::TempDir files;
  const QString photo = files.filePath(QStringLiteral("foto.png"));
  // The length is given because the bytes include a zero at index 30: counted up to the first zero
  // they would be 30, and the last five would be lost. The dashes and line breaks look like a
  // multipart delimiter, which the parts must survive.
  const QByteArray bytes("\x89PNG\r\n\x1a\n-- not a boundary --\r\n\0tail", 35);
  {
    // The inner block ends the QFile's life, which flushes and closes the file before the form
    // reads it.
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  zunaro::ApiMultipart form;
  form.addField("name", QStringLiteral("Açaí 500 ml"));
  ASSERT_TRUE(form.addFileFromPath("photo", photo, "image/png"));
  ASSERT_TRUE(QFile::remove(photo));

  const ApiResult result = run(api().postMultipart(QStringLiteral("_test/secure"), form));
  EXPECT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_TRUE(result.isSuccess());
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
  const auto sent = server.requests(QStringLiteral("_test/secure"));
  ASSERT_EQ(sent.size(), 2);
  // Equal bodies also mean an equal boundary, since it is written around the parts.
  EXPECT_EQ(sent[0].body, sent[1].body);
  EXPECT_EQ(sent[1].bearerToken(), server.auth().accessToken());
  for (const auto& request : sent) {
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    const auto parts = request.formParts();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, "name");
    EXPECT_FALSE(parts[0].isFile);
    EXPECT_EQ(QString::fromUtf8(parts[0].value), QStringLiteral("Açaí 500 ml"));
    EXPECT_EQ(parts[1].name, "photo");
    EXPECT_TRUE(parts[1].isFile);
    EXPECT_EQ(parts[1].fileName, QStringLiteral("foto.png"));
    EXPECT_EQ(parts[1].contentType, "image/png");
    EXPECT_EQ(parts[1].value, bytes);
  }
}

TEST_F(AuthInterceptorTest, WithoutARefreshTokenTheAccessTokenIsPresented) {
  // The server does not know this token and answers 401. With no refresh token stored, it is also
  // the only one the refresh can present.
  storeTokens(QStringLiteral("only-access"), std::nullopt);
  run(api().get(QStringLiteral("_test/secure")));
  ASSERT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
  EXPECT_EQ(server.requests(QStringLiteral("auth/refresh"))[0].header("Authorization"),
            "Bearer only-access");
}

TEST_F(AuthInterceptorTest, RefreshFailuresOtherThanCode401NeverSignOut) {
  struct Case {
    const char* name;
    StandinFault refreshFault;
  };
  // None of these replies carries the code 401, the one answer that ends a session. The rows with
  // "200" as text and 200.0 as a double have HTTP status 200 and a token, and are still expected
  // to fail.
  const Case cases[] = {
      {"connection dropped", StandinFault::drop()},
      {"code 500",
       StandinFault::error(500, R"({"code":500,"message":"erro"})", "application/json")},
      {"success without tokens",
       StandinFault::error(200, R"({"code":200,"message":"OK","data":{}})", "application/json")},
      {"code sent as text",
       StandinFault::error(200, R"({"code":"200","data":{"token":"x"}})", "application/json")},
      {"code sent as a double",
       StandinFault::error(200, R"({"code":200.0,"data":{"token":"x"}})", "application/json")},
      {"a gateway's html page",
       StandinFault::error(502, "<html><h1>502 Bad Gateway</h1></html>", "text/html")},
  };
  showWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expireSession();
    // Kept to show below that a failed refresh leaves the stored token as it was. The dereference
    // relies on expireSession() having just stored one.
    const QString storedJwt = *prefs().getString(QStringLiteral("jwt"));
    server.clearRequests();
    // Not a one-shot: the network stack resends a request whose connection
    // dropped, and the resend must fail too.
    server.setFault(QStringLiteral("POST auth/refresh"), c.refreshFault);
    const ApiResult result = run(api().get(QStringLiteral("_test/secure")));
    server.clearFault(QStringLiteral("POST auth/refresh"));
    EXPECT_EQ(result.outcome, ApiOutcome::Rejected);
    EXPECT_EQ(result.httpStatus, 401);
    // Unlike the maintenance and cash register cases, where a dialog has told the user, nothing
    // was shown here, so the result is not marked as handled.
    EXPECT_FALSE(result.handled);
    EXPECT_EQ(result.message(), AuthInterceptor::sessionNotRenewedMessage());
    EXPECT_EQ(server.requestCount(QStringLiteral("_test/secure")), 1);  // no retry
    EXPECT_EQ(session->signOuts, 0);
    EXPECT_EQ(prefs().getString(QStringLiteral("jwt")), storedJwt);
    // Past the reuse window, so the next case starts its own refresh.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !refresher().refreshPending(); }));
    pastTheReuseWindow();
  }
}

TEST_F(AuthInterceptorTest, ARefreshAnsweredWithCode401SignsOutOnce) {
  showWindow();
  // The server accepts neither token: the first brings the 401, the second makes the refresh
  // itself end with code 401.
  storeTokens(QStringLiteral("stale"), QStringLiteral("already-used"));
  server.auth().expireAccessTokens();
  // The spy has to exist before the first request, or it would miss the signal.
  QSignalSpy signedOut(&refresher(), &TokenRefresher::signedOut);

  const ApiResult first = run(api().get(QStringLiteral("_test/secure")));
  EXPECT_EQ(first.outcome, ApiOutcome::Rejected);
  EXPECT_EQ(first.message(), AuthInterceptor::sessionExpiredMessage());
  ASSERT_TRUE(testing_support::waitUntil([&] { return session->signOuts == 1; }));
  EXPECT_FALSE(prefs().containsKey(QStringLiteral("jwt")));
  EXPECT_FALSE(prefs().containsKey(QStringLiteral("refresh")));

  // Within the next two seconds further 401s are refused without a refresh.
  pastTheReuseWindow();
  // The clock is now 150 ms on, past the 100 ms of reuse but well within the two seconds, so it is
  // the sign-out and not a reused answer that keeps the refresh count at 1.
  const auto more = testing_support::drive(concurrently(api(), QStringLiteral("_test/secure"), 3));
  for (const ApiResult& result : more) EXPECT_EQ(result.outcome, ApiOutcome::Rejected);
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
  EXPECT_EQ(session->signOuts, 1);
  EXPECT_EQ(signedOut.count(), 1);
}

TEST_F(AuthInterceptorTest, ARefreshStartedSignedOutNeverEndsTheSessionSignedInMeanwhile) {
  // A request of the old session (the live channel's, say) meets a 401 after
  // sign-out; while its refresh runs without a token, the user signs in.
  showWindow();
  prefs().remove(QStringLiteral("jwt"));
  prefs().remove(QStringLiteral("refresh"));
  server.setFault(QStringLiteral("POST auth/refresh"), standin::StandinFault::delay(300).once());
  auto stale = api().get(QStringLiteral("_test/secure"));
  // The new tokens may be stored only after the refresh has reached the server. Stored earlier,
  // they could be presented by that refresh, which would then succeed. The 300 ms delay leaves the
  // time to store them before its answer arrives.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return server.requestCount(QStringLiteral("auth/refresh")) == 1; }));
  storeTokens(server.auth().accessToken(), server.auth().refreshToken());
  run(std::move(stale));
  EXPECT_EQ(session->signOuts, 0);
  EXPECT_TRUE(prefs().containsKey(QStringLiteral("jwt")));
}

TEST_F(AuthInterceptorTest, AnEndedRefreshsAnswerIsReusedFor100MillisecondsOnly) {
  storeTokens(server.auth().accessToken(), server.auth().refreshToken());
  // Calls the refresher directly, so the steps below need no 401 to start a refresh.
  ASSERT_TRUE(testing_support::drive(refresher().refresh()));
  ASSERT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
  // Each advance adds to the ones before. The clock goes to 99 ms, where the first answer still
  // holds, then to 100 ms, where a second refresh runs. At 150 ms that one is 50 ms old and is
  // reused; at 220 ms it is 120 ms old and a third one runs.
  const struct {
    const char* name;
    int advanceMs;
    int refreshesAfter;
  } steps[] = {
      {"at once: the same answer", 0, 1},
      {"99 ms after it ended: still the same answer", 99, 1},
      {"100 ms after it ended: a new refresh", 1, 2},
      {"right after that new one: its answer", 50, 2},
      {"120 ms after the second: another refresh", 70, 3},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    clockNow += std::chrono::milliseconds(step.advanceMs);
    EXPECT_TRUE(testing_support::drive(refresher().refresh()));
    EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), step.refreshesAfter);
  }
}

TEST_F(AuthInterceptorTest, ARetryAnswered401AgainReachesTheCallerWithoutASecondRefresh) {
  storeTokens(server.auth().accessToken(), server.auth().refreshToken());
  // One 401 for the first sending and one for the retry. The second comes back as Replied with
  // status 401, not as Rejected, since a retried request is not refreshed again.
  server.setFault(QStringLiteral("GET _test/secure"), standin::unauthorizedFault().repeat(2));
  const ApiResult result = run(api().get(QStringLiteral("_test/secure")));
  EXPECT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_EQ(result.httpStatus, 401);
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
  EXPECT_EQ(server.requestCount(QStringLiteral("_test/secure")), 2);
}

TEST_F(AuthInterceptorTest, AWaiterGivesUpAfterItsLimitWhileTheStarterIsRetried) {
  expireSession();
  TokenRefresher::Timing timing;
  // The refresh takes 600 ms, so the request that waits for another's refresh gives up after 100
  // ms. The one that started it is not bound by this limit.
  timing.waitLimit = std::chrono::milliseconds(100);
  refresher().setTiming(timing);
  server.setFault(QStringLiteral("POST auth/refresh"), StandinFault::delay(600));
  const auto results =
      testing_support::drive(concurrently(api(), QStringLiteral("_test/secure"), 2));
  // Outcomes are counted instead of read by index, so the test does not depend on which of the two
  // calls started the refresh.
  int retried = 0;
  int refused = 0;
  for (const ApiResult& result : results) {
    if (result.outcome == ApiOutcome::Replied && result.isSuccess()) ++retried;
    if (result.outcome == ApiOutcome::Rejected) ++refused;
  }
  EXPECT_EQ(retried, 1);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
}

TEST_F(AuthInterceptorTest, MaintenanceShowsTheNoticeInOneDialog) {
  showWindow();
  const QJsonObject notice{
      {QStringLiteral("title"), QStringLiteral("Manutenção programada")},
      {QStringLiteral("description"), QStringLiteral("Voltamos logo")},
      {QStringLiteral("time_to_finish"), QStringLiteral("2026-12-14 18:30:00")}};
  // The key names no method and the fault is not limited to one use, so it answers all four
  // requests and also the one sent after the dialog is closed.
  server.setFault(QStringLiteral("_test/echo"), standin::maintenanceFault(notice));
  const auto results = testing_support::drive(concurrently(api(), QStringLiteral("_test/echo"), 4));
  for (const ApiResult& result : results) {
    EXPECT_EQ(result.outcome, ApiOutcome::Rejected);
    EXPECT_TRUE(result.handled);
    EXPECT_EQ(result.message(), QStringLiteral("Voltamos logo"));
  }
  ASSERT_TRUE(testing_support::waitUntil(
      [] { return !DialogService::instance().openDialogs().isEmpty(); }));
  const auto dialogs = DialogService::instance().openDialogs();
  ASSERT_EQ(dialogs.size(), 1);
  QDialog* dialog = dialogs.first();
  EXPECT_NE(qobject_cast<zunaro::ModalMaintenance*>(dialog), nullptr);
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_EQ(labelText(dialog, "title"), QStringLiteral("Manutenção programada"));
  EXPECT_EQ(labelText(dialog, "description"), QStringLiteral("Voltamos logo"));
  // 18:30 UTC is 15:30 in São Paulo.
  EXPECT_EQ(labelText(dialog, "endTime"), QStringLiteral("Previsão de retorno: 15:30"));
  EXPECT_EQ(labelText(dialog, "waitText"),
            QStringLiteral("Por favor, aguarde e tente novamente em alguns instantes."));
  ASSERT_NE(button(dialog, "close"), nullptr);
  EXPECT_EQ(button(dialog, "close")->toolTip(), QStringLiteral("Fechar"));

  QTest::mouseClick(button(dialog, "close"), Qt::LeftButton);
  // The dialog must be gone before the next request, because a 503 that arrives while it is open
  // does not open another.
  ASSERT_TRUE(
      testing_support::waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }));
  // Closed: the next 503 opens a dialog again.
  run(api().get(QStringLiteral("_test/echo")));
  EXPECT_TRUE(testing_support::waitUntil(
      [] { return DialogService::instance().openDialogs().size() == 1; }));
}

TEST_F(AuthInterceptorTest, MaintenanceWithOnlyAMessageShowsTheStandardTitle) {
  showWindow();
  server.setFault(QStringLiteral("_test/echo"),
                  standin::maintenanceFault({}, QStringLiteral("Volte às 14h")));
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.message(), QStringLiteral("Volte às 14h"));
  ASSERT_TRUE(testing_support::waitUntil(
      [] { return DialogService::instance().openDialogs().size() == 1; }));
  QDialog* dialog = DialogService::instance().openDialogs().first();
  EXPECT_EQ(labelText(dialog, "title"), QStringLiteral("Sistema em Manutenção"));
  EXPECT_EQ(labelText(dialog, "description"), QStringLiteral("Volte às 14h"));
  // Without time_to_finish the label is not created at all, so the absence is checked on the
  // widget and not on its text.
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("endTime")), nullptr);
}

// A proxy in front of the server answers maintenance with its own page.
TEST_F(AuthInterceptorTest, MaintenancePageThatIsNoJsonStillOpensTheDialog) {
  showWindow();
  server.setFault(QStringLiteral("_test/echo"),
                  StandinFault::error(503, "<html><body>Em manutenção</body></html>", "text/html"));
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Rejected);
  EXPECT_EQ(result.httpStatus, 503);
  EXPECT_TRUE(result.handled);
  // With no JSON to read, the standard message is used and none of the page's own text reaches the
  // user.
  EXPECT_EQ(result.message(),
            QStringLiteral("Estamos realizando uma manutenção programada. Por favor, tente "
                           "novamente em alguns instantes."));
  ASSERT_TRUE(testing_support::waitUntil(
      [] { return DialogService::instance().openDialogs().size() == 1; }));
  QDialog* dialog = DialogService::instance().openDialogs().first();
  EXPECT_EQ(labelText(dialog, "title"), QStringLiteral("Sistema em Manutenção"));
}

TEST_F(AuthInterceptorTest, MaintenanceWithoutAWindowPassesTheReplyOn) {
  server.setFault(QStringLiteral("_test/echo"), standin::maintenanceFault());
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_EQ(result.httpStatus, 503);
}

TEST_F(AuthInterceptorTest, CashRegisterRequiredLeadsToTheOpeningScreenForUsersWhoMayOpenIt) {
  showWindow();
  // With the permission the dialog has two buttons, and confirming pushes the route. Without it,
  // as in the next test, a single button only closes the dialog.
  session->mayManageCash = true;
  QSignalSpy pushed(&scope.get<NavigationService>(), &NavigationService::routePushed);
  server.setFault(QStringLiteral("_test/echo"), standin::cashRegisterRequiredFault());
  const auto results = testing_support::drive(concurrently(api(), QStringLiteral("_test/echo"), 2));
  for (const ApiResult& result : results) {
    EXPECT_EQ(result.outcome, ApiOutcome::Rejected);
    EXPECT_TRUE(result.handled);
    EXPECT_EQ(result.message(),
              QStringLiteral("É necessário abrir o caixa para realizar essa operação."));
  }
  ASSERT_TRUE(testing_support::waitUntil(
      [] { return !DialogService::instance().openDialogs().isEmpty(); }));
  ASSERT_EQ(DialogService::instance().openDialogs().size(), 1);
  QDialog* dialog = DialogService::instance().openDialogs().first();
  EXPECT_EQ(labelText(dialog, "title"), QStringLiteral("Caixa"));
  EXPECT_EQ(labelText(dialog, "message"),
            QStringLiteral("É necessário abrir o caixa para realizar essa operação."));
  ASSERT_NE(button(dialog, "cancel"), nullptr);
  EXPECT_EQ(button(dialog, "cancel")->text(), QStringLiteral("Cancelar"));
  EXPECT_EQ(button(dialog, "confirm")->text(), QStringLiteral("Abrir caixa"));
  QTest::mouseClick(button(dialog, "confirm"), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return pushed.count() == 1; }));
  // The first index picks the emission, the second its argument, here the route.
  EXPECT_EQ(pushed.at(0).at(0).toString(), QStringLiteral("/cash-flow/register"));
  EXPECT_TRUE(
      testing_support::waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }));
}

TEST_F(AuthInterceptorTest, CashRegisterAlertOffersNoOpeningWithoutThePermission) {
  showWindow();
  QSignalSpy pushed(&scope.get<NavigationService>(), &NavigationService::routePushed);
  server.setFault(QStringLiteral("_test/echo"), standin::cashRegisterRequiredFault(true).once());
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Rejected);
  ASSERT_TRUE(testing_support::waitUntil(
      [] { return DialogService::instance().openDialogs().size() == 1; }));
  QDialog* dialog = DialogService::instance().openDialogs().first();
  EXPECT_EQ(button(dialog, "cancel"), nullptr);
  EXPECT_EQ(button(dialog, "confirm")->text(), QStringLiteral("Voltar"));
  QTest::mouseClick(button(dialog, "confirm"), Qt::LeftButton);
  ASSERT_TRUE(
      testing_support::waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }));
  // Checked only after the dialog has closed, so that a route pushed by the click would already
  // have been counted.
  EXPECT_EQ(pushed.count(), 0);
}

TEST_F(AuthInterceptorTest, OtherRepliesPassUntouched) {
  showWindow();
  struct Case {
    const char* name;
    int status;
    const char* body;
  };
  // A 422 alone does not mean a closed cash register: the row with another error must come through
  // like the rest, without a dialog.
  const Case cases[] = {
      {"422 for another reason", 422,
       R"({"code":422,"message":"Dados inválidos","data":{"error":"x"}})"},
      {"500", 500, R"({"code":500,"message":"erro"})"},
      {"404", 404, R"({"code":404,"message":"não encontrado"})"},
      {"403", 403, R"({"code":403,"message":"proibido"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.setFault(QStringLiteral("_test/echo"),
                    StandinFault::error(c.status, c.body, "application/json").once());
    const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
    EXPECT_EQ(result.outcome, ApiOutcome::Replied);
    EXPECT_EQ(result.httpStatus, c.status);
    EXPECT_EQ(result.rawBody, QByteArray(c.body));
  }
  EXPECT_TRUE(DialogService::instance().openDialogs().isEmpty());
  // A 403 is not taken for an expired token, so no refresh is started for it.
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 0);
}

// The interceptor's own rules, with the recording feedback in place of the
// screens (the cases above check the real dialogs).
class AuthInterceptorRules : public AuthInterceptorTest {
 protected:
  // Gives the session the fixture's recorder, whose hold and context flags let a test keep a
  // notice open or take the context away.
  zunaro::Feedback& feedbackToUse() override { return feedback; }
};

TEST_F(AuthInterceptorRules, ABurstOf503sAsksForOneNoticeWhileItIsOpen) {
  feedback.hold = true;
  server.setFault(QStringLiteral("_test/echo"), standin::maintenanceFault());
  const auto results = testing_support::drive(concurrently(api(), QStringLiteral("_test/echo"), 3));
  for (const ApiResult& result : results) {
    EXPECT_EQ(result.outcome, ApiOutcome::Rejected);
    EXPECT_TRUE(result.handled);
  }
  EXPECT_EQ(feedback.maintenanceNotices.size(), 1u);
  feedback.release();
  // Each poll sends another request, because the interceptor may learn of the closed notice only
  // in a later turn of the event loop. Requests before that add no notice; the first one after it
  // brings the count to 2.
  ASSERT_TRUE(testing_support::waitUntil([&] {
    run(api().get(QStringLiteral("_test/echo")));
    return feedback.maintenanceNotices.size() == 2u;
  }));
}

TEST_F(AuthInterceptorRules, WithoutAContextNothingIsAskedAndThe503PassesOn) {
  // Has the same effect as a missing main window in the tests with real dialogs.
  feedback.context = false;
  server.setFault(QStringLiteral("_test/echo"), standin::maintenanceFault());
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_TRUE(feedback.maintenanceNotices.empty());
}

TEST_F(AuthInterceptorRules, TheCashRegisterPromptOffersTheTillOnlyWithThePermission) {
  struct Case {
    const char* name;
    bool mayManageCash;
  };
  const Case cases[] = {{"with manage_cash_flow", true}, {"without it", false}};
  for (const Case& c : cases) {
    // The recorder keeps its prompts between rows, and each row expects exactly one.
    feedback.cashPrompts.clear();
    session->mayManageCash = c.mayManageCash;
    server.setFault(QStringLiteral("_test/echo"), standin::cashRegisterRequiredFault().once());
    const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
    EXPECT_EQ(result.outcome, ApiOutcome::Rejected) << c.name;
    ASSERT_EQ(feedback.cashPrompts.size(), 1u) << c.name;
    EXPECT_EQ(feedback.cashPrompts[0], c.mayManageCash) << c.name;
  }
}

TEST_F(AuthInterceptorRules, ARefreshAnswered401SignsOutOnlyWithAContext) {
  // The same tokens as in ARefreshAnsweredWithCode401SignsOutOnce, where a window is shown and the
  // session ends. Here the request is refused as well, but the user stays signed in.
  feedback.context = false;
  storeTokens(QStringLiteral("stale"), QStringLiteral("already-used"));
  server.auth().expireAccessTokens();
  const ApiResult result = run(api().get(QStringLiteral("_test/secure")));
  EXPECT_EQ(result.outcome, ApiOutcome::Rejected);
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
  EXPECT_EQ(session->signOuts, 0);
}

}  // namespace
}  // namespace api_test
