// The top bar's user block with the real session against the stand-in.
#include <QAction>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "main/app_sessions.h"
#include "shell_fixture.h"
#include "translations/localization_scope.h"
#include "widgets/kit/alert_dialog.h"
#include "standin_fault.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/toast_overlay.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/toolbar_user.h"

namespace shell_test {
namespace {

using testing_support::waitUntil;

// Adds a shown 1100 x 700 window with a navigator to the shell fixture, plus the steps that lead
// to the sign-out dialog. The tests place a ToolbarUser in that window, change the session through
// auth, and read the outcome from the dialogs, the store and the server's request counts.
class UserMenuTest : public ShellFixture {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp returns just from that function; the macro stops this one
    // too, before it uses a scope that was not set up.
    ASSERT_NO_FATAL_FAILURE(ShellFixture::SetUp());
    stack = testing_support::showNavigatorWindow(scope, window, {1100, 700});
  }
  // Rejecting the open dialogs answers whatever still waits for them, as the dialog service is
  // shared between tests. The navigation service must then let go of the window and its stack,
  // which are destroyed with the fixture.
  void TearDown() override {
    for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->reject();
    navigation().setNavigator(nullptr);
    navigation().setMainWindow(nullptr);
  }

  // The sign-out confirmation asked from the user block's menu.
  QDialog* askToSignOut(zunaro::ToolbarUser* user) {
    // Answers null when the menu is missing or not shaped as expected, so callers must check
    // before using the dialog. The size test comes first because it guards the access to
    // entries[3].
    QTest::mouseClick(user, Qt::LeftButton);
    if (user->menu() == nullptr) return nullptr;
    const QList<QAction*> entries = user->menu()->actions();
    if (entries.size() != 4 || entries[3]->data().toString() != QStringLiteral("logout")) {
      return nullptr;
    }
    entries[3]->trigger();
    // Looked up straight after the trigger, so the dialog has to be shown within that call.
    return shownSignOut();
  }
  // A closed dialog may remain a child of the window until it is deleted, so finding it by name is
  // not enough; it must be visible too.
  QDialog* shownSignOut() {
    for (QDialog* dialog : window.findChildren<QDialog*>(QStringLiteral("signOutDialog"))) {
      if (dialog->isVisible()) return dialog;
    }
    return nullptr;
  }

  QWidget window;
  QStackedWidget* stack{};
};

// The bar is built before the sign-in, so its user block can fill in only by following the
// session.
TEST_F(UserMenuTest, BarShowsTheSignedInUserAndFollowsTheSession) {
  zunaro::ToolbarApp bar(
      {.title = QStringLiteral("Painel"), .deps = zunaro::toolbarDepsFrom(scope)}, &window);
  // The bar itself is never shown, so isVisible() would be false before and after the sign-in.
  // isHidden() looks at the block's own state and can tell the two apart.
  EXPECT_TRUE(bar.userWidget()->isHidden());
  signIn("dono@zunaro.test", "Dono123");
  ASSERT_TRUE(auth->isSignedIn());
  EXPECT_FALSE(bar.userWidget()->isHidden());
  // Takes the part before the first space, so "Ana Dona Lima" would give "Ana".
  const QString first = auth->user().name.trimmed().section(QLatin1Char(' '), 0, 0);
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(bar.userWidget()->firstName(), first);
  EXPECT_EQ(bar.userWidget()->companyName(), auth->user().company.name);
}

TEST_F(UserMenuTest, CancellingTheSignOutKeepsTheSession) {
  // A session in place without the start screen's own work running beside.
  zunaro::User owner;
  owner.id = 1;
  owner.name = QStringLiteral("Dono");
  owner.type = QStringLiteral("owner");
  auth->setUser(owner);
  ASSERT_FALSE(auth->isLoading());
  zunaro::ToolbarUser user(zunaro::toolbarDepsFrom(scope), &window);
  user.show();
  QDialog* dialog = askToSignOut(&user);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("title"))->text(),
            QStringLiteral("Desconectar do aplicativo"));
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("message"))->text(),
            QStringLiteral("Deseja realmente desconectar?"));
  auto* cancel = dialog->findChild<QAbstractButton*>(QStringLiteral("cancel"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
  QTest::mouseClick(cancel, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return shownSignOut() == nullptr; }));
  // Let the menu's wait for the answer resume; a sign-out would start now.
  QCoreApplication::processEvents();
  EXPECT_FALSE(auth->isLoading());
  EXPECT_TRUE(auth->isSignedIn());
  // The absence of a request proves more than the kept session: a sign-out that was sent and then
  // failed would leave the user signed in as well.
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/logout")), 0);
}

TEST_F(UserMenuTest, ClickingTheAvatarWithoutAPhotoOpensTheMenu) {
  zunaro::User owner;
  owner.id = 1;
  owner.name = QStringLiteral("Dono");
  owner.type = QStringLiteral("owner");
  auth->setUser(owner);
  zunaro::ToolbarUser user(zunaro::toolbarDepsFrom(scope), &window);
  user.show();
  // The click goes to the photo, a child of the user block, and must still open the block's menu.
  auto* photo = user.findChild<QWidget*>(QStringLiteral("toolbarUserPhoto"));
  ASSERT_NE(photo, nullptr);
  QTest::mouseClick(photo, Qt::LeftButton);
  ASSERT_NE(user.menu(), nullptr);
  EXPECT_TRUE(user.menu()->isVisible());
  ASSERT_FALSE(user.menu()->actions().isEmpty());
  EXPECT_EQ(user.menu()->actions().first()->data().toString(), QStringLiteral("profile"));
  // No picture viewer (and so no "failed to load" picture) comes up behind it.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(zunaro::DialogService::instance().openDialogs().isEmpty());
  user.menu()->close();
}

TEST_F(UserMenuTest, ConfirmingTheSignOutTellsTheServerAndEndsTheSession) {
  signIn("dono@zunaro.test", "Dono123");
  zunaro::ToolbarUser user(zunaro::toolbarDepsFrom(scope), &window);
  user.show();
  QDialog* dialog = askToSignOut(&user);
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->findChild<QAbstractButton*>(QStringLiteral("confirm"));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->text(), QStringLiteral("Desconectar"));
  QTest::mouseClick(confirm, Qt::LeftButton);
  // The session ends after the server's answer has arrived, so the state is waited for. The count
  // of exactly one also rules out a request sent twice.
  ASSERT_TRUE(waitUntil([&] { return !auth->isSignedIn(); }));
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/logout")), 1);
  EXPECT_FALSE(store().containsKey(QStringLiteral("jwt")));
}

TEST_F(UserMenuTest, ASignOutTheServerDoesNotTakeKeepsTheSessionAndSaysWhy) {
  struct Case {
    const char* name;
    standin::StandinFault fault;
    QString expectedToast;
  };
  // With a refusal the toast ends in the server's own message. A dropped connection has no such
  // message, so just the fixed beginning is given and the comparison below uses startsWith().
  const Case cases[] = {
      {"server refuses",
       standin::StandinFault::error(
           500, QJsonObject{{QStringLiteral("message"), QStringLiteral("Erro interno")}}),
       QStringLiteral("Não foi possível desconectar: Erro interno")},
      {"server gone", standin::StandinFault::drop(),
       QStringLiteral("Não foi possível desconectar: ")},
  };
  // One sign-in serves both rounds, which works because the first failed sign-out must leave the
  // session in place.
  signIn("dono@zunaro.test", "Dono123");
  ASSERT_TRUE(auth->isSignedIn());
  zunaro::ToolbarUser user(zunaro::toolbarDepsFrom(scope), &window);
  user.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous round's toast; otherwise the wait for a current toast would be met at
    // once by the old one.
    zunaro::ToastOverlay::instance().removeAllOverlays();
    server.setFault(QStringLiteral("POST auth/logout"), c.fault);
    QDialog* dialog = askToSignOut(&user);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("confirm")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return zunaro::ToastOverlay::instance().current() != nullptr; }));
    // The toast may appear while the request is still being wound up, so the session is judged
    // once loading has ended.
    ASSERT_TRUE(waitUntil([&] { return !auth->isLoading(); }));
    EXPECT_TRUE(zunaro::ToastOverlay::instance().current()->text().startsWith(c.expectedToast))
        << zunaro::ToastOverlay::instance().current()->text().toStdString();
    EXPECT_TRUE(auth->isSignedIn());
    EXPECT_TRUE(store().containsKey(QStringLiteral("jwt")));
    // The confirmation has done its part and closes.
    ASSERT_TRUE(waitUntil([&] { return shownSignOut() == nullptr; }));
    // Takes the fault away so that the next round starts from a server that answers normally.
    server.clearFaults();
  }
}

}  // namespace
}  // namespace shell_test
