// The client from its start-up to the dashboard and back, driven as a user
// would, against the in-process stand-in.
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QDialog>
#include <QTest>

#include <cstdlib>

#include "main/app_access.h"
#include "pages/login/login_screen.h"
#include "provider/login_screen_provider.h"
#include "pages/start/start_screen.h"
#include "provider/start_screen_provider.h"
#include "routes/route_page.h"
#include "translations/localization_scope.h"
#include "start_fixture.h"
#include "utils/fire_and_forget.h"
#include "standin_fault.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"

namespace start_test {
namespace {

using testing_support::drive;
using testing_support::waitUntil;

class LoginFlowTest : public StartFixture {
 protected:
  // Ask again after a change of route: a pointer taken earlier may belong to a page that has been
  // removed.
  zunaro::LoginScreen* loginScreen() { return currentScreen<zunaro::LoginScreen>(); }

  void type(zunaro::InputApp* input, const QString& text) {
    QLineEdit* line = input->lineEdit();
    line->setFocus();
    line->selectAll();
    // Clearing with Backspace matters for the rows with an empty text, since keyClicks would type
    // nothing and leave the selection standing.
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
  }

  // With no request yet the object is empty and its fields read as empty strings, so check the
  // request count where that difference matters.
  QJsonObject lastLoginBody() {
    const auto requests = server.requests(QStringLiteral("auth/login"));
    return requests.isEmpty() ? QJsonObject() : requests.last().json().toObject();
  }
};

TEST_F(LoginFlowTest, OwnerSignsInOutAndInAgainWithTheRememberedEmail) {
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  // Nobody signed in: the sequence asks for updates but renews nothing.
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 0);
  // One check for updates during the start-up shows that the sequence did run, so the zero
  // refreshes above mean something.
  EXPECT_EQ(server.requestCount(QStringLiteral("versions/check-for-update")), 1);

  zunaro::LoginScreen* screen = loginScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->showsNarrowPage());
  type(screen->emailInput(), QStringLiteral("  Dono@Zunaro.TEST "));
  type(screen->passwordInput(), QStringLiteral("Dono123"));
  QTest::mouseClick(screen->loginButton(), Qt::LeftButton);

  ASSERT_TRUE(waitForRoute(QStringLiteral("/dashboard")));
  // The dashboard has replaced the login in the stack instead of lying on top of it.
  EXPECT_EQ(navigation().pages().size(), 1);
  const QJsonObject body = lastLoginBody();
  EXPECT_EQ(body.value(QStringLiteral("email")).toString(), QStringLiteral("dono@zunaro.test"));
  EXPECT_EQ(body.value(QStringLiteral("password")).toString(), QStringLiteral("Dono123"));
  EXPECT_EQ(
      scope->get<zunaro::ConfigurationsSingleton>().store().getString(QStringLiteral("emailLogin")),
      QStringLiteral("dono@zunaro.test"));

  zunaro::AuthProvider* auth = zunaro::currentAuthProvider();
  ASSERT_NE(auth, nullptr);
  // drive() sees the sign-out through to its end; the way back to the login is then waited for
  // separately.
  drive(auth->signOut(true));
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  EXPECT_FALSE(auth->isSignedIn());

  screen = loginScreen();
  ASSERT_NE(screen, nullptr);
  // Nothing was typed into this field since the sign-out, so the text can only have been filled in
  // by the client. Only the password is entered again.
  EXPECT_EQ(screen->emailInput()->lineEdit()->text(), QStringLiteral("dono@zunaro.test"));
  type(screen->passwordInput(), QStringLiteral("Dono123"));
  // This time the form is sent with Return in the password field, where the first sign-in used the
  // button.
  QTest::keyClick(screen->passwordInput()->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/dashboard")));
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/login")), 2);
  EXPECT_EQ(lastLoginBody().value(QStringLiteral("email")).toString(),
            QStringLiteral("dono@zunaro.test"));
}

TEST_F(LoginFlowTest, WrongPasswordKeepsTheFormUsable) {
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  zunaro::LoginScreen* screen = loginScreen();
  type(screen->emailInput(), QStringLiteral("dono@zunaro.test"));
  type(screen->passwordInput(), QStringLiteral("Errada123"));
  QTest::mouseClick(screen->loginButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(QStringLiteral("auth/login")) == 1; }));
  // The server counts the request before the client has handled the answer, so the end of loading
  // is awaited as well. Loading alone would not do, as it is also false before the request starts.
  ASSERT_TRUE(waitUntil([&] { return !zunaro::currentAuthProvider()->isLoading(); }));
  EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("/login"));
  EXPECT_FALSE(zunaro::currentAuthProvider()->isSignedIn());
}

TEST_F(LoginFlowTest, TheWordBetweenSignInAndRegisterIsInTheInterfaceLanguage) {
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  const struct {
    zunaro::AppLocale locale;
    const char* word;
  } cases[] = {
      {{QStringLiteral("pt"), QStringLiteral("BR")}, "ou"},
      {{QStringLiteral("es"), QString()}, "o"},
      {{QStringLiteral("en"), QString()}, "or"},
  };
  for (const auto& c : cases) {
    // The language is set before the screen is built, so each round reads the word from a screen
    // made in that language. These screens stand alone, outside the navigation.
    scope->get<zunaro::LocalizationScope>().setLocale(c.locale);
    zunaro::LoginScreen screen(*scope);
    auto* word = screen.findChild<QLabel*>(QStringLiteral("loginOr"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->text(), QString::fromUtf8(c.word)) << c.locale.text().toStdString();
    const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
    // Pictures are taken for Brazilian Portuguese only, one for each width: login_800.png,
    // login_1100.png and login_1366.png.
    if (!shots.isEmpty() && c.locale.countryCode == QLatin1String("BR")) {
      for (const int width : {800, 1100, 1366}) {
        screen.resize(width, 700);
        screen.show();
        QCoreApplication::processEvents();
        screen.grab().save(shots + QStringLiteral("/login_%1.png").arg(width));
      }
    }
  }
}

struct ValidationCase {
  // Becomes part of the test's name, so it may hold only letters and digits and must differ from
  // row to row.
  const char* name;
  const char* email;
  const char* password;
  const char* emailError;
  const char* passwordError;
};

// Takes the helpers of the login fixture and adds the row as a parameter. The tests written for
// LoginFlowTest itself are not repeated for the rows.
class LoginValidationTest : public LoginFlowTest,
                            public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(LoginValidationTest, NothingIsSentAndTheErrorIsShown) {
  const ValidationCase& row = GetParam();
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  zunaro::LoginScreen* screen = loginScreen();
  type(screen->emailInput(), QString::fromUtf8(row.email));
  type(screen->passwordInput(), QString::fromUtf8(row.password));
  drive(screen->provider().login());
  // Both errors are compared in every row, so a field that should have none is checked to be empty
  // too.
  EXPECT_EQ(screen->provider().emailError(), QString::fromUtf8(row.emailError));
  EXPECT_EQ(screen->provider().passwordError(), QString::fromUtf8(row.passwordError));
  // The provider's login() has already finished here, so a request sent in spite of the error
  // would have been counted.
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/login")), 0);
}

// The e-mail is judged first: with "dono@" and no password, only its error is expected and the
// password's stays empty. The password's error appears once the address is valid.
INSTANTIATE_TEST_SUITE_P(Rows, LoginValidationTest,
                         ::testing::Values(ValidationCase{"EmptyEmail", "", "Dono123",
                                                          "Login vazio ou inválido!", ""},
                                           ValidationCase{"BothInvalidOnlyEmailReported", "dono@",
                                                          "", "Login vazio ou inválido!", ""},
                                           ValidationCase{"EmptyPassword", "dono@zunaro.test", "",
                                                          "", "Informe a senha!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginFlowTest, PasswordIsSentExactlyAsTyped) {
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  zunaro::LoginScreen* screen = loginScreen();
  // Older accounts may have a weak password or one with edge spaces.
  type(screen->emailInput(), QStringLiteral("dono@zunaro.test"));
  // Three letters with a space on each side must go through whole: the sign-in neither trims a
  // password, as it does the e-mail, nor turns down a weak one.
  type(screen->passwordInput(), QStringLiteral(" abc "));
  drive(screen->provider().login());
  // Stops here if nothing was sent, as the body below would then be an empty object.
  ASSERT_EQ(server.requestCount(QStringLiteral("auth/login")), 1);
  EXPECT_EQ(lastLoginBody().value(QStringLiteral("password")).toString(), QStringLiteral(" abc "));
}

// A server that refuses the credentials with HTTP 401, as many do: nobody
// is signed in, so it is the sign-in's answer, shown as the server words it
// on the same form, and no session is renewed or ended.
TEST_F(LoginFlowTest, CredentialsRefusedWith401ShowTheServersMessageOnTheSameForm) {
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  zunaro::LoginScreen* screen = loginScreen();
  // The fault covers the sign-in request alone, and its body carries the message that the alert is
  // expected to show.
  server.setFault(QStringLiteral("POST auth/login"),
                  standin::StandinFault::error(
                      401, QJsonObject{{QStringLiteral("code"), 401},
                                       {QStringLiteral("message"),
                                        QStringLiteral("E-mail ou senha inválidos")}}));
  // The start-up has already asked for updates, so the count is noted now and compared at the end.
  // An equal count shows that the start-up sequence was not run again.
  const int updateChecks = server.requestCount(QStringLiteral("versions/check-for-update"));
  type(screen->emailInput(), QStringLiteral("dono@zunaro.test"));
  type(screen->passwordInput(), QStringLiteral("Errada123"));
  QTest::keyClick(screen->passwordInput()->lineEdit(), Qt::Key_Return);
  QDialog* alert = nullptr;
  // The alert opens some time after the answer. The lambda stores the dialog opened last in the
  // variable outside, which is therefore set once the wait succeeds.
  ASSERT_TRUE(waitUntil([&] {
    const QList<QDialog*> open = zunaro::DialogService::instance().openDialogs();
    alert = open.isEmpty() ? nullptr : open.last();
    return alert != nullptr;
  }));
  QStringList texts;
  // The message may be in any label of the dialog. On a failure all the texts are printed, joined
  // by a bar.
  for (QLabel* label : alert->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("E-mail ou senha inválidos")))
      << texts.join(u'|').toStdString();
  alert->reject();
  // The same pointer means the screen was not rebuilt, and the password typed before is still in
  // its field.
  EXPECT_EQ(loginScreen(), screen);
  EXPECT_EQ(screen->passwordInput()->lineEdit()->text(), QStringLiteral("Errada123"));
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 0);
  EXPECT_EQ(server.requestCount(QStringLiteral("versions/check-for-update")), updateChecks);
}

TEST_F(LoginFlowTest, ServerDownShowsTheLoginAndStaysUsable) {
  // Only the sign-in request is dropped. The start-up's own requests are answered as usual, so the
  // login is reached in the normal way.
  server.setFault(QStringLiteral("POST auth/login"), standin::StandinFault::drop());
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  zunaro::LoginScreen* screen = loginScreen();
  type(screen->emailInput(), QStringLiteral("dono@zunaro.test"));
  type(screen->passwordInput(), QStringLiteral("Dono123"));
  // A longer limit than the default, as a dropped request may take a while before the client gives
  // it up.
  drive(screen->provider().login(), 20000);
  EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("/login"));
  // The loading state must be over after the failure, because the same form is used for another
  // attempt below.
  EXPECT_FALSE(zunaro::currentAuthProvider()->isLoading());
  // Back up: the same form signs in.
  server.clearFaults();
  drive(screen->provider().login());
  EXPECT_TRUE(waitForRoute(QStringLiteral("/dashboard")));
}

TEST_F(LoginFlowTest, NarrowWindowSwapsInTheMobilePageAndKeepsWhatWasTyped) {
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  zunaro::LoginScreen* screen = loginScreen();
  type(screen->emailInput(), QStringLiteral("ana@exemplo.com"));
  // Without this the window could not go below its minimum size, and the narrow page might not be
  // reached.
  window.setMinimumSize(0, 0);
  window.resize(600, 700);
  EXPECT_TRUE(waitUntil([&] { return screen->showsNarrowPage(); })) << screen->width();
  // Back to 900, so the wide page returns; the change between the two lies somewhere from 600 to
  // 900. The e-mail is read only after both swaps.
  window.resize(900, 700);
  EXPECT_TRUE(waitUntil([&] { return !screen->showsNarrowPage(); })) << screen->width();
  EXPECT_EQ(screen->emailInput()->lineEdit()->text(), QStringLiteral("ana@exemplo.com"));
}

TEST_F(LoginFlowTest, ScreenshotOfTheLoginScreen) {
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  const QImage image = window.grab().toImage();
  ASSERT_FALSE(image.isNull());
  zunaro::LoginScreen* screen = loginScreen();
  ASSERT_NE(screen, nullptr);
  // Turns a point of a widget into a point of the window, where the picture was taken. This fits
  // while one pixel of the picture is one unit of the window.
  const auto at = [&](QWidget* widget, QPoint point) {
    return image.pixelColor(widget->mapTo(&window, point));
  };
  // Within a step of the colour: the gradient is interpolated.
  const auto near = [](QColor got, QRgb expected) {
    const QColor want = QColor::fromRgba(expected);
    return std::abs(got.red() - want.red()) <= 2 && std::abs(got.green() - want.green()) <= 2 &&
           std::abs(got.blue() - want.blue()) <= 2;
  };
  // The default brand's gradient runs from its tone 20 at the top left to
  // its tone 30 at the bottom right.
  const QColor topLeft = at(screen, QPoint(2, 2));
  // The last pixel is at width - 1, so width - 3 is two pixels in from the edge, mirroring the (2,
  // 2) used at the top left.
  const QColor bottomRight = at(screen, QPoint(screen->width() - 3, screen->height() - 3));
  EXPECT_TRUE(near(topLeft, 0xFF143052)) << qPrintable(topLeft.name());
  EXPECT_TRUE(near(bottomRight, 0xFF1E487B)) << qPrintable(bottomRight.name());
  // The card is white around the black sign-in button.
  EXPECT_EQ(at(screen->loginButton(), QPoint(-8, -8)), QColor(Qt::white));
  EXPECT_EQ(at(screen->loginButton(), QPoint(screen->loginButton()->width() / 2, 4)),
            QColor(Qt::black));
  // The checks above do not stop the test, so the picture is saved even when a colour is wrong,
  // which is when it is most useful.
  const QString folder = qEnvironmentVariable("ZUNARO_START_SCREENSHOTS");
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("login_screen.png"))));
  }
}

// The "#" in the message marks where the error goes, and the error here holds a "#" of its own. It
// must be put in once and left alone: replacing again in the finished text would damage "falhou
// #2".
TEST(StartScreenFailureText, HashInTheErrorIsKept) {
  const QString text = zunaro::StartScreenProvider::failureText(
      QStringLiteral("falhou #2"), QStringLiteral("Erro ao iniciar, tente novamente!\n\n#"));
  EXPECT_EQ(text, QStringLiteral("Erro ao iniciar, tente novamente!\n\nfalhou #2"));
}

}  // namespace
}  // namespace start_test
