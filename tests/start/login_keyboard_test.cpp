// The login screen driven from the keyboard alone: where the focus starts,
// where Enter and Tab take it, and where it comes back after an alert.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "pages/login/login_screen.h"
#include "standin_fault.h"
#include "start_fixture.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_button.h"

namespace start_test {
namespace {

using testing_support::waitUntil;

class LoginKeyboardTest : public StartFixture {
 protected:
  void SetUp() override {
    StartFixture::SetUp();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void TearDown() override {
    // The scope may not exist if the set-up stopped early, and it may hold no dialog service, so
    // both are checked before any open dialog is rejected ahead of the base teardown.
    if (zunaro::DialogService* dialogs = scope ? scope->find<zunaro::DialogService>() : nullptr) {
      for (QDialog* dialog : dialogs->openDialogs()) dialog->reject();
    }
    StartFixture::TearDown();
  }

  zunaro::LoginScreen* openLogin() {
    // Null stands for either a failed start or a login route that never came, so callers assert on
    // the result before using it.
    if (start() == nullptr || !waitForRoute(QStringLiteral("/login"))) return nullptr;
    return currentScreen<zunaro::LoginScreen>();
  }

  // What a keyboard user does: keys go to whatever has the focus.
  static QWidget* focused() { return QApplication::focusWidget(); }
  static void typeHere(const QString& text) {
    // A failed ASSERT here returns from this helper only; the calling test records the failure and
    // carries on.
    ASSERT_NE(focused(), nullptr);
    QTest::keyClicks(focused(), text);
  }
  static void press(Qt::Key key) {
    ASSERT_NE(focused(), nullptr);
    // The focus is looked up anew on each call, so after an Enter that moves it, the next key goes
    // to the new widget.
    QTest::keyClick(focused(), key);
  }
};

TEST_F(LoginKeyboardTest, TheEmailFieldHasTheFocusWhenTheLoginOpens) {
  zunaro::LoginScreen* screen = openLogin();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(waitUntil([&] { return focused() == screen->emailInput()->lineEdit(); }))
      << (focused() ? focused()->metaObject()->className() : "nothing");
}

TEST_F(LoginKeyboardTest, EnterWalksTheFormAndSignsIn) {
  zunaro::LoginScreen* screen = openLogin();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitUntil([&] { return focused() == screen->emailInput()->lineEdit(); }));
  typeHere(QStringLiteral("dono@zunaro.test"));
  press(Qt::Key_Return);
  // Checked without waiting: the focus must already have moved when the key press returns, because
  // the password is typed straight after.
  EXPECT_EQ(focused(), screen->passwordInput()->lineEdit());
  typeHere(QStringLiteral("Dono123"));
  press(Qt::Key_Return);
  EXPECT_TRUE(waitForRoute(QStringLiteral("/dashboard")));
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/login")), 1);
}

// A slow server: Enter pressed again while the sign-in is under way, as the
// button is pressed again, signs in once.
TEST_F(LoginKeyboardTest, EnterPressedAgainWhileSigningInSendsOneSignIn) {
  zunaro::LoginScreen* screen = openLogin();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitUntil([&] { return focused() == screen->emailInput()->lineEdit(); }));
  // Set before the password's Enter so that the sign-in request meets the delay; once() limits it
  // to a single request.
  server.setFault(QStringLiteral("POST auth/login"), standin::StandinFault::delay(1500).once());
  typeHere(QStringLiteral("dono@zunaro.test"));
  press(Qt::Key_Return);
  typeHere(QStringLiteral("Dono123"));
  press(Qt::Key_Return);
  // The server has counted the first request but is still holding its answer, so the presses below
  // fall inside the sign-in.
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(QStringLiteral("auth/login")) == 1; }));
  press(Qt::Key_Return);
  // Qt has separate codes for the main Return key and the keypad's Enter, and both are tried.
  press(Qt::Key_Enter);
  QTest::mouseClick(screen->loginButton(), Qt::LeftButton);
  EXPECT_TRUE(waitForRoute(QStringLiteral("/dashboard")));
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/login")), 1);
}

TEST_F(LoginKeyboardTest, TabVisitsEveryControlInReadingOrder) {
  zunaro::LoginScreen* screen = openLogin();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitUntil([&] { return focused() == screen->emailInput()->lineEdit(); }));
  struct Stop {
    const char* name;
    QWidget* widget;
  };
  // The email field already has the focus, so the first Tab is expected to land on the password
  // field.
  const Stop stops[] = {
      {"password field", screen->passwordInput()->lineEdit()},
      {"show-password eye", screen->passwordInput()->eyeButton()},
      {"forgot-password link", screen->forgotLink()},
      {"sign-in button", screen->loginButton()},
      {"sign-up button", screen->registerButton()},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    press(Qt::Key_Tab);
    // EXPECT lets the loop go on after a wrong stop, so one run reports every control that is out
    // of order.
    EXPECT_EQ(focused(), stop.widget)
        << (focused() ? focused()->metaObject()->className() : "nothing") << " "
        << (focused() ? focused()->objectName().toStdString() : "");
  }
}

TEST_F(LoginKeyboardTest, AfterTheWrongPasswordAlertTheFocusIsBackInTheForm) {
  zunaro::LoginScreen* screen = openLogin();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitUntil([&] { return focused() == screen->emailInput()->lineEdit(); }));
  typeHere(QStringLiteral("dono@zunaro.test"));
  press(Qt::Key_Return);
  typeHere(QStringLiteral("Errada123"));
  press(Qt::Key_Return);
  ASSERT_TRUE(
      waitUntil([] { return zunaro::DialogService::instance().openDialogs().size() == 1; }));
  // The alert takes the keys: Enter answers it.
  ASSERT_TRUE(waitUntil([] {
    QWidget* now = QApplication::focusWidget();
    // window() climbs to the top-level widget, so this holds only once the focus is inside a
    // dialog and no longer in the login's window.
    return now && qobject_cast<QDialog*>(now->window()) != nullptr;
  }));
  press(Qt::Key_Return);
  ASSERT_TRUE(waitUntil([] { return zunaro::DialogService::instance().openDialogs().isEmpty(); }));
  EXPECT_TRUE(waitUntil([&] { return focused() == screen->passwordInput()->lineEdit(); }))
      << (focused() ? focused()->metaObject()->className() : "nothing");
  // Typing goes on where it was: a corrected password signs in.
  QLineEdit* password = screen->passwordInput()->lineEdit();
  // With the whole text selected, the typed password replaces whatever the field still holds
  // instead of being appended to it.
  password->selectAll();
  typeHere(QStringLiteral("Dono123"));
  press(Qt::Key_Return);
  EXPECT_TRUE(waitForRoute(QStringLiteral("/dashboard")));
}

}  // namespace
}  // namespace start_test
