// A session that ends under an open dialog, driven from the start-up as a
// user would: the account is signed in on another device and the server
// refuses this one's tokens. The login must be what is on screen, not a
// dialog of the screens that went away.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "main/app_access.h"
#include "pages/dashboard/mandatory_country_modal.h"
#include "pages/login/login_screen.h"
#include "service/api/token_refresher.h"
#include "standin_fault.h"
#include "start_fixture.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/alert_dialog.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/toolbar_user.h"
#include "widgets/users/user_dialogs.h"

namespace start_test {
namespace {

using standin::StandinFault;
using testing_support::waitUntil;

class SessionEndTest : public StartFixture {
 protected:
  void SetUp() override {
    StartFixture::SetUp();
    window.resize(1100, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void TearDown() override {
    for (QDialog* dialog : shownDialogs()) dialog->done(QDialog::Rejected);
    StartFixture::TearDown();
  }

  // Signs in through the login screen, as the user types it.
  void signInAt(const char* email, const char* password) {
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    auto* screen = currentScreen<zunaro::LoginScreen>();
    ASSERT_NE(screen, nullptr);
    type(screen->emailInput(), QString::fromUtf8(email));
    type(screen->passwordInput(), QString::fromUtf8(password));
    QTest::keyClick(screen->passwordInput()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dashboard")));
    // The renewals of the start-up are over, and their answer is not reused
    // for the refusal to come.
    auto& refresher = scope->get<zunaro::TokenRefresher>();
    ASSERT_TRUE(waitUntil([&] { return !refresher.refreshPending(); }));
    zunaro::TokenRefresher::Timing timing = refresher.timing();
    timing.reuseWindow = std::chrono::milliseconds(0);
    refresher.setTiming(timing);
  }
  static void type(zunaro::InputApp* input, const QString& text) {
    input->lineEdit()->setFocus();
    input->lineEdit()->clear();
    QTest::keyClicks(input->lineEdit(), text);
  }

  // The server no longer knows this device's tokens: `call` is refused, and
  // so is the renewal the client then asks for.
  void signedInElsewhere(const QString& call) {
    const QJsonObject refused{{QStringLiteral("code"), 401},
                              {QStringLiteral("message"), QStringLiteral("Unauthenticated.")}};
    server.setFault(call, StandinFault::error(401, refused));
    server.setFault(QStringLiteral("POST auth/refresh"), StandinFault::error(401, refused));
  }

  // The user menu's entry `value`, chosen.
  void chooseFromUserMenu(const QString& value) {
    auto* user = navigation().currentPage()->findChild<zunaro::ToolbarUser*>();
    ASSERT_NE(user, nullptr);
    QTest::mouseClick(user, Qt::LeftButton);
    ASSERT_NE(user->menu(), nullptr);
    QAction* chosen = nullptr;
    for (QAction* entry : user->menu()->actions()) {
      if (entry->data().toString() == value) chosen = entry;
    }
    ASSERT_NE(chosen, nullptr);
    user->menu()->hide();
    chosen->trigger();
  }
  QDialog* shownDialog(const QString& name) {
    QDialog* found = nullptr;
    waitUntil([&] {
      for (QDialog* shown : shownDialogs()) {
        if (shown->objectName() == name) found = shown;
      }
      return found != nullptr;
    });
    return found;
  }

  // Every dialog on screen over the window, whoever opened it.
  QList<QDialog*> shownDialogs() const {
    QList<QDialog*> shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(top);
      if (dialog && dialog->isVisible()) shown << dialog;
    }
    return shown;
  }
  static QString namesOf(const QList<QDialog*>& dialogs) {
    QStringList names;
    for (QDialog* dialog : dialogs) {
      names << QString::fromLatin1(dialog->metaObject()->className()) + u' ' + dialog->objectName();
    }
    return names.join(QStringLiteral(", "));
  }
  // What is left over the login once the session is gone: only the alert
  // that says why.
  QList<QDialog*> leftOverTheLogin() const {
    QList<QDialog*> left;
    for (QDialog* dialog : shownDialogs()) {
      if (!qobject_cast<zunaro::AlertDialog*>(dialog)) left << dialog;
    }
    return left;
  }
  // The session is gone and the login is on screen, with nothing over it
  // but the alert that says why.
  void expectAClearLogin() {
    ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    EXPECT_FALSE(zunaro::currentAuthProvider()->isSignedIn());
    EXPECT_TRUE(waitUntil([&] { return leftOverTheLogin().isEmpty(); }))
        << namesOf(leftOverTheLogin()).toStdString();
  }
};

// The password change meets the refused session: the login comes up and the
// password dialog is gone with the session, the alert saying why stays.
TEST_F(SessionEndTest, APasswordChangeRefusedForTheSessionLeavesTheLoginClear) {
  ASSERT_NO_FATAL_FAILURE(signInAt("dono@zunaro.test", "Dono123"));
  ASSERT_NO_FATAL_FAILURE(chooseFromUserMenu(QStringLiteral("change-password")));
  QDialog* dialog = shownDialog(QStringLiteral("changePasswordDialog"));
  ASSERT_NE(dialog, nullptr);
  auto* form = dialog->findChild<zunaro::ChangePasswordWidget*>();
  ASSERT_NE(form, nullptr);
  type(form->currentInput(), QStringLiteral("Dono123"));
  type(form->newInput(), QStringLiteral("NovaSenha1"));

  signedInElsewhere(QStringLiteral("POST users/change-password"));
  QTest::keyClick(form->newInput()->lineEdit(), Qt::Key_Return);
  ASSERT_NO_FATAL_FAILURE(expectAClearLogin());
}

// The sign-out asked from the user menu and an account deleted from the
// profile: the dialog that ended the session closes with it, and the login
// is left clear.
TEST_F(SessionEndTest, SigningOutAndDeletingTheAccountEndAtAClearLogin) {
  ASSERT_NO_FATAL_FAILURE(signInAt("dono@zunaro.test", "Dono123"));
  ASSERT_NO_FATAL_FAILURE(chooseFromUserMenu(QStringLiteral("logout")));
  QDialog* signOut = shownDialog(QStringLiteral("signOutDialog"));
  ASSERT_NE(signOut, nullptr);
  auto* buttons = signOut->findChild<zunaro::AlertButtons*>();
  ASSERT_NE(buttons, nullptr);
  QTest::mouseClick(buttons->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/logout")), 1);
  EXPECT_TRUE(waitUntil([&] { return shownDialogs().isEmpty(); }))
      << namesOf(shownDialogs()).toStdString();

  auto* screen = currentScreen<zunaro::LoginScreen>();
  ASSERT_NE(screen, nullptr);
  type(screen->emailInput(), QStringLiteral("admin@zunaro.test"));
  type(screen->passwordInput(), QStringLiteral("Admin123"));
  QTest::keyClick(screen->passwordInput()->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/dashboard")));
  ASSERT_NO_FATAL_FAILURE(chooseFromUserMenu(QStringLiteral("profile")));
  ASSERT_TRUE(waitForRoute(QStringLiteral("/user/profile")));
  auto* remove = navigation().currentPage()->findChild<QAbstractButton*>(
      QStringLiteral("deleteAccountButton"));
  ASSERT_NE(remove, nullptr);
  QTest::mouseClick(remove, Qt::LeftButton);
  QDialog* confirm = shownDialog(QStringLiteral("deleteAccountDialog"));
  ASSERT_NE(confirm, nullptr);
  auto* form = confirm->findChild<zunaro::ModalDeleteAccountWidget*>();
  ASSERT_NE(form, nullptr);
  auto* password = confirm->findChild<zunaro::InputApp*>(QStringLiteral("passwordInput"));
  ASSERT_NE(password, nullptr);
  type(password, QStringLiteral("Admin123"));
  auto* deleteButton = confirm->findChild<QAbstractButton*>(QStringLiteral("deleteButton"));
  ASSERT_NE(deleteButton, nullptr);
  QTest::mouseClick(deleteButton, Qt::LeftButton);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/delete")), 1);
  EXPECT_FALSE(zunaro::currentAuthProvider()->isSignedIn());
  EXPECT_TRUE(waitUntil([&] { return shownDialogs().isEmpty(); }))
      << namesOf(shownDialogs()).toStdString();
}

// An owner whose company has no country is held by a prompt that cannot be
// dismissed. The session ends under it (the live channel's token renewal is
// refused): the login must be reachable.
TEST_F(SessionEndTest, TheCountryPromptGoesWithTheSession) {
  ASSERT_NO_FATAL_FAILURE(signInAt("sempais@zunaro.test", "SemPais123"));
  QDialog* prompt = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (QDialog* shown : shownDialogs()) {
      if (qobject_cast<zunaro::MandatoryCountryModal*>(shown)) prompt = shown;
    }
    return prompt != nullptr;
  }));

  signedInElsewhere(QStringLiteral("POST auth/refresh"));
  zunaro::fireAndForget(zunaro::currentAuthProvider()->refreshToken());
  ASSERT_NO_FATAL_FAILURE(expectAClearLogin());

  // And the login takes the keys: the next owner signs in from it.
  server.clearFaults();
  auto* screen = currentScreen<zunaro::LoginScreen>();
  ASSERT_NE(screen, nullptr);
  type(screen->emailInput(), QStringLiteral("dono@zunaro.test"));
  type(screen->passwordInput(), QStringLiteral("Dono123"));
  QTest::mouseClick(screen->loginButton(), Qt::LeftButton);
  EXPECT_TRUE(waitForRoute(QStringLiteral("/dashboard")));
}

}  // namespace
}  // namespace start_test
