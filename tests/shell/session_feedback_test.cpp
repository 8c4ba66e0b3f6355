// What the session and update holders hand to the user through the feedback
// seam: the route after a sign-in, the "signed in elsewhere" flag of the
// login reply, the change log and the silent-update toast.
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

#include "interface/process_control.h"
#include "provider/update_provider.h"
#include "shell_fixture.h"
#include "support/fake_feedback.h"
#include "translations/localization_scope.h"

namespace shell_test {
namespace {

using testing_support::drive;

// Lets the update provider be built without touching the test process: restart and startDetached
// report failure, and exit returns to its caller instead of ending the run.
class NoProcess : public zunaro::ProcessControl {
 public:
  bool restart() override { return false; }
  void exit(int) override {}
  bool startDetached(const QString&, const QStringList&) override { return false; }
};

// The session built on a recording feedback, in Brazilian Portuguese.
class SessionFeedbackTest : public ::testing::Test {
 protected:
  // The order matters: the server listens before its origin is read, the logger and the
  // preferences are in the scope before the session is built from it, and the API is initialized
  // last. A failed ASSERT here makes GoogleTest skip the test body.
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
    scope.set<zunaro::ConfigurationsSingleton>(
        testing_support::preferencesAt(dataDir.filePath(QStringLiteral("preferences.json"))));
    zunaro::buildSession(scope, feedback);
    // The scope holds the session under its interface, but the tests also call members of the
    // concrete provider. The cast gives null if another implementation was registered, which the
    // next line catches.
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    ASSERT_NE(auth, nullptr);
    scope.get<zunaro::Api>().initialize();
    localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    // The probe reads the field each time it is asked, so a test gives or takes away the context
    // just by setting feedback.context.
    localization.setContextProbe([this] { return feedback.context; });
  }
  zunaro::PreferencesStore& store() { return scope.get<zunaro::ConfigurationsSingleton>().store(); }

  // auth/login answers a session for a user of `companyId`, with
  // `was_logged` set to `wasLogged` (left out when absent).
  void answerLoginWith(qint64 companyId, std::optional<QJsonValue> wasLogged) {
    // Registering the route again replaces the earlier reply, which lets one test go through
    // several logins. The values are captured by copy because the handler runs after this function
    // has returned.
    server.route(
        "POST", QStringLiteral("auth/login"),
        [companyId, wasLogged](const standin::StandinRequest&) {
          QJsonObject user{{QStringLiteral("id"), 9},
                           {QStringLiteral("name"), QStringLiteral("Bia")},
                           {QStringLiteral("type"), QStringLiteral("owner")},
                           {QStringLiteral("company_id"), companyId}};
          // Id 0 stands for a user without a company: company_id is sent as 0 and the company
          // object is left out.
          if (companyId != 0) {
            user.insert(QStringLiteral("company"), QJsonObject{{QStringLiteral("id"), companyId}});
          }
          QJsonObject data{{QStringLiteral("token"), QStringLiteral("t-1")},
                           {QStringLiteral("refresh_token"), QStringLiteral("r-1")},
                           {QStringLiteral("expires_in"), 60},
                           {QStringLiteral("user"), user}};
          // An absent optional leaves the key out, while a JSON null is sent as null. The tests
          // cover the two as separate cases.
          if (wasLogged) data.insert(QStringLiteral("was_logged"), *wasLogged);
          return standin::StandinReply::envelope(data);
        });
  }
  // The result of the login is dropped; the tests look at the session and the feedback afterwards.
  // The outcome depends on the reply registered last, not on this e-mail and password.
  void signIn() {
    zunaro::JsonObject body;
    body["email"] = "bia@exemplo.com";
    body["password"] = "Bia123";
    drive(auth->login(zunaro::Json(body)));
  }

  testing_support::TempDir logDir;
  testing_support::TempDir dataDir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  // Declared before the scope and the localization, which both use it. Members are destroyed in
  // reverse order, so it outlives them.
  testing_support::FakeFeedback feedback;
  zunaro::AppScope scope;
  zunaro::LocalizationScope localization;
  // Points into the session owned by the scope, so it is not deleted here.
  zunaro::AuthProvider* auth{};
  NoProcess process;
};

TEST_F(SessionFeedbackTest, SignInGoesOnToTheCompanyRegistrationOrTheStartRoute) {
  const struct {
    const char* name;
    qint64 companyId;
    const char* route;
  } rows[] = {
      {"no company yet", 0, "/company/registration"},
      {"a company", 4, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Forgets the route of the previous row, so that the size of 1 below counts this sign-in
    // alone.
    feedback.routes.clear();
    answerLoginWith(row.companyId, std::nullopt);
    signIn();
    ASSERT_TRUE(auth->isSignedIn());
    ASSERT_EQ(feedback.routes.size(), 1u);
    EXPECT_EQ(feedback.routes.front().name, QString::fromLatin1(row.route));
    // Both rows expect replaceAll: after a sign-in no earlier page, such as the login, stays
    // below.
    EXPECT_EQ(feedback.routes.front().mode, zunaro::RouteMode::replaceAll);
  }
}

TEST_F(SessionFeedbackTest, WasLoggedFollowsEachLoginReply) {
  // The rows depend on their order, since the session is shared and each login starts with the
  // flag left by the one before. The absent case has to follow a true one to show that it clears
  // the flag. true, 1 and the texts "true" and "1" set it; the other values give false.
  const struct {
    const char* name;
    std::optional<QJsonValue> sent;
    bool wasLogged;
  } rows[] = {
      {"true", QJsonValue(true), true},
      {"absent after true clears it", std::nullopt, false},
      {"1", QJsonValue(1), true},
      {"false", QJsonValue(false), false},
      {"text true", QJsonValue(QStringLiteral("true")), true},
      {"0", QJsonValue(0), false},
      {"text 1", QJsonValue(QStringLiteral("1")), true},
      {"text 0", QJsonValue(QStringLiteral("0")), false},
      {"null", QJsonValue(QJsonValue::Null), false},
      {"another word", QJsonValue(QStringLiteral("sim")), false},
  };
  int changes = 0;
  QObject::connect(auth, &zunaro::NotifierDefault::changed, [&changes] { ++changes; });
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    answerLoginWith(3, row.sent);
    changes = 0;
    signIn();
    ASSERT_TRUE(auth->isSignedIn());
    EXPECT_EQ(auth->wasLogged(), row.wasLogged);
    // Asks for at least one notification without fixing the number, so a sign-in may notify more
    // than once.
    EXPECT_GT(changes, 0);
  }
  // A refused login leaves the flag of the last session alone.
  answerLoginWith(3, QJsonValue(true));
  signIn();
  // The flag has to be true before the refused login, otherwise the last check could not tell a
  // kept flag from a cleared one.
  ASSERT_TRUE(auth->wasLogged());
  server.route("POST", QStringLiteral("auth/login"), [](const standin::StandinRequest&) {
    return standin::StandinReply::error(422, QStringLiteral("E-mail ou senha inválidos"));
  });
  signIn();
  EXPECT_TRUE(auth->wasLogged());
}

class UpdateFeedbackTest : public SessionFeedbackTest {
 protected:
  void SetUp() override {
    // The base goes first, because the provider below is given the API, the store and the session
    // that it sets up.
    SessionFeedbackTest::SetUp();
    drive(auth->init());
    update = std::make_unique<zunaro::UpdateProvider>(scope.get<zunaro::Api>(), store(), feedback,
                                                      process, auth);
  }
  // As a member of the derived class it is destroyed before the base members it was given, such as
  // the feedback and the process control.
  std::unique_ptr<zunaro::UpdateProvider> update;
};

TEST_F(UpdateFeedbackTest, ChangelogMarksTheRunningVersionAndShowsTheLatestChanges) {
  // The texts below repeat this version, so a new release number has to be changed here, in the
  // stored mark and in the heading together.
  ASSERT_EQ(auth->appVersion(), QStringLiteral("1.14.8"));
  const struct {
    const char* name;
    bool context;
    bool shown;
  } rows[] = {
      {"without a window: nothing", false, false},
      {"with one", true, true},
      {"again: shown every time", true, true},
  };
  // Running total of alerts, as the recorded ones are not cleared between rows: 0 after the first
  // row, then 1 and 2.
  std::size_t alerts = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    feedback.context = row.context;
    update->openChangelog();
    if (!row.shown) {
      // This holds only while nothing has been shown yet, so the row without a window has to come
      // first: later rows leave the key in the store.
      EXPECT_FALSE(store().containsKey(QStringLiteral("isChangeLogShowed")));
      EXPECT_EQ(feedback.alerts.size(), alerts);
      continue;
    }
    ++alerts;
    // The mark is the version text and not a plain flag. The third row shows that a mark already
    // present does not keep openChangelog from showing the notes again.
    EXPECT_EQ(store().getString(QStringLiteral("isChangeLogShowed")), QStringLiteral("1.14.8"));
    ASSERT_EQ(feedback.alerts.size(), alerts);
    const auto& shown = feedback.alerts.back();
    EXPECT_EQ(shown.options.title, QStringLiteral("Últimas alterações"));
    // The notes of this version, as an HTML list.
    EXPECT_TRUE(shown.message.startsWith(QStringLiteral("<h3>Versão 1.14.8</h3><ul><li>")))
        << shown.message.toStdString();
    EXPECT_TRUE(shown.message.endsWith(QStringLiteral("</li></ul>")));
    // Our own HTML, read from the start of the line, with the usual button.
    EXPECT_TRUE(shown.options.ownText);
    EXPECT_EQ(shown.options.textAlign, std::optional<Qt::Alignment>(Qt::AlignLeft));
    EXPECT_TRUE(shown.options.titleOk.isEmpty());
    EXPECT_TRUE(shown.options.cancelText.isEmpty());
    EXPECT_TRUE(feedback.toasts.empty());
  }
  // A newer build marks its own version.
  auth->setAppVersion(QStringLiteral("1.15.0"));
  update->openChangelog();
  EXPECT_EQ(store().getString(QStringLiteral("isChangeLogShowed")), QStringLiteral("1.15.0"));
}

TEST_F(UpdateFeedbackTest, SilentUpdateToastStaysAYearAndOpensTheUpdateScreen) {
  update->showSilentUpdateToast();
  ASSERT_EQ(feedback.toasts.size(), 1u);
  const auto& toast = feedback.toasts.front();
  EXPECT_EQ(toast.message, QStringLiteral("Nova atualização disponível. Toque para saber mais."));
  EXPECT_EQ(toast.options.type, std::optional(zunaro::ToastOverlayTypeEnum::ok));
  // 365 days of 86,400 seconds make 31,536,000 seconds. In milliseconds that is 31,536,000,000,
  // beyond a 32-bit integer, so the duration must not be narrowed to one on its way.
  EXPECT_EQ(toast.options.duration,
            std::optional<std::chrono::milliseconds>(std::chrono::seconds(31'536'000)));
  ASSERT_TRUE(toast.options.action);
  // Showing the toast opens nothing by itself; the route comes from the action, called below as a
  // tap would do.
  EXPECT_TRUE(feedback.routes.empty());
  toast.options.action();
  // Runs queued events, so a route that the action opens from the event loop is recorded before
  // the check.
  QCoreApplication::processEvents();
  ASSERT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(feedback.routes.front().name, QStringLiteral("/update"));
  // Pushed, unlike the route after a sign-in, so the page the user was on stays below.
  EXPECT_EQ(feedback.routes.front().mode, zunaro::RouteMode::push);
}

}  // namespace
}  // namespace shell_test
