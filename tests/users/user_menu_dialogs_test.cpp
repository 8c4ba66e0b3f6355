// The top bar's user menu per user type, its password change and sign-out
// dialogs, and the signed-in-elsewhere sheet, against the stand-in.
#include <QAction>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QtTest/QTest>

#include <QCoroNetworkReply>

#include "main/app_sessions.h"
#include "pages/dashboard/dashboard_sheets.h"
#include "provider/change_password_widget_provider.h"
#include "provider/was_logged_modal_widget_provider.h"
#include "service/api/links.h"
#include "standin_fault.h"
#include "standin_session.h"
#include "translations/translations.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "users_screen_fixture.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/toolbar_user.h"
#include "widgets/kit/list_photos.h"
#include "widgets/users/password_strenght_meter.h"
#include "widgets/users/user_dialogs.h"

namespace users_test {
namespace {

using testing_support::waitUntil;

// Drives the user menu and the dialogs it opens with real clicks and keys, then checks the outcome
// in the widgets, the session and the server's request counts. A test first puts a session in
// place, builds a user block on the shared scope, takes a menu entry by its value and triggers it,
// and finds the resulting dialog by object name. Most effects arrive through the event loop, so
// the tests poll for a state before asserting on it. The sheet test needs no session and builds
// its sheet directly.
class UserMenuDialogsTest : public UsersScreenFixture {
 protected:
  std::unique_ptr<zunaro::ToolbarUser> userBlock() {
    auto user = std::make_unique<zunaro::ToolbarUser>(zunaro::toolbarDepsFrom(scope), &window);
    user->show();
    return user;
  }
  // Opens the menu with a click and reads the data value of its actions, not their labels, so
  // translated texts don't matter here. Without a menu the list is empty.
  static QStringList entryValues(zunaro::ToolbarUser& user) {
    QTest::mouseClick(&user, Qt::LeftButton);
    QStringList values;
    if (user.menu() == nullptr) return values;
    for (QAction* entry : user.menu()->actions()) values << entry->data().toString();
    return values;
  }
  // Clicks only when the block has no menu yet; a menu left from an earlier opening is reused. The
  // result is null when the user type has no such entry, so callers assert on it before
  // triggering.
  static QAction* entry(zunaro::ToolbarUser& user, const QString& value) {
    if (user.menu() == nullptr) QTest::mouseClick(&user, Qt::LeftButton);
    if (user.menu() == nullptr) return nullptr;
    for (QAction* action : user.menu()->actions()) {
      if (action->data().toString() == value) return action;
    }
    return nullptr;
  }
  // The old text is cleared in code, but the new one arrives key by key, so whatever listens to
  // typing runs as it does for a user. The input must be a single-line one, since its line edit is
  // used unchecked.
  static void type(zunaro::InputApp* input, const QString& text) {
    input->lineEdit()->clear();
    QTest::keyClicks(input->lineEdit(), text);
  }
  // A missing error label and an empty one both read as no error.
  static QString errorUnder(zunaro::InputApp* input) {
    return input->errorText() ? input->errorText()->text() : QString();
  }
  // A press outside the card: it may not close it.
  void pressOutside(QDialog* dialog) {
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    // Lets a close that was queued by the press run now; otherwise a visibility check right after
    // it could pass too early.
    QCoreApplication::processEvents();
  }
  // Esc where the keyboard is: on the widget with the focus in `dialog`.
  static void pressEscapeIn(QDialog* dialog) {
    // The focus may be in another window or nowhere, for example just after an alert has closed.
    // The key then goes to the dialog itself.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == dialog ? focus : dialog, Qt::Key_Escape);
    QCoreApplication::processEvents();
  }
};

TEST_F(UserMenuDialogsTest, MenuEntriesFollowTheUserType) {
  struct Case {
    const char* name;
    const char* email;
    const char* password;
    QStringList values;
  } cases[] = {
      {"owner", "dono@zunaro.test", "Dono123", {"profile", "company", "change-password", "logout"}},
      {"admin",
       "admin@zunaro.test",
       "Admin123",
       {"profile", "company", "change-password", "logout"}},
      {"waiter: no company entry",
       "garcom@zunaro.test",
       "Garcom123",
       {"profile", "change-password", "logout"}},
  };
  // Each case signs out at its end, so the next user signs in from a clean session and gets a
  // newly built block.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    signIn(c.email, c.password);
    ASSERT_TRUE(auth->isSignedIn());
    auto user = userBlock();
    EXPECT_EQ(entryValues(*user), c.values);
    // An open menu is a popup that holds the mouse, so it is closed before the session changes and
    // the block goes away.
    if (user->menu()) user->menu()->close();
    testing_support::drive(auth->signOut(false));
  }
}

TEST_F(UserMenuDialogsTest, ThePhotoIsTheThumbnailOrThePlaceholder) {
  // A session in place without the start-up's own refresh running beside.
  zunaro::User owner;
  owner.id = 1;
  owner.name = QStringLiteral("Ana Dona Lima");
  owner.type = QStringLiteral("owner");
  auth->setUser(owner);
  auto user = userBlock();
  ASSERT_NE(user->photo(), nullptr);
  EXPECT_EQ(user->photo()->state(), zunaro::ListPhotos::State::empty);
  EXPECT_EQ(user->photo()->size(), QSize(45, 45));
  // Starts from a copy of the session's user, so the photo addresses are the one difference. The
  // block is not rebuilt: it has to pick up the change from the session.
  zunaro::User withPhoto = auth->user();
  withPhoto.photoThumb = server.origin() + QStringLiteral("/images/users/1_thumb.png");
  withPhoto.photo = server.origin() + QStringLiteral("/images/users/1.png");
  auth->setUser(withPhoto);
  // The thumbnail is what the block shows, while the full picture is kept beside it as a second
  // address.
  EXPECT_EQ(user->photo()->options().url, *withPhoto.photoThumb);
  EXPECT_EQ(user->photo()->options().fullUrl, withPhoto.photo);
  // The picture is fetched from the test server over HTTP, hence the longer limit of 8000 ms.
  ASSERT_TRUE(
      waitUntil([&] { return user->photo()->state() == zunaro::ListPhotos::State::loaded; }, 8000));
}

// One dialog goes through four attempts in a row: empty, weak, wrong current password, right. The
// texts stay in the fields between attempts, so the order of the steps matters.
TEST_F(UserMenuDialogsTest, PasswordChangeFromTheMenu) {
  signIn("dono@zunaro.test", "Dono123");
  auto user = userBlock();
  QAction* change = entry(*user, QStringLiteral("change-password"));
  ASSERT_NE(change, nullptr);
  change->trigger();
  QDialog* dialog = shownDialog(QStringLiteral("changePasswordDialog"));
  ASSERT_NE(dialog, nullptr);
  auto* form = dialog->findChild<zunaro::ChangePasswordWidget*>();
  ASSERT_NE(form, nullptr);
  pressOutside(dialog);
  EXPECT_TRUE(dialog->isVisible());

  // Both empty: only the current password is named.
  QTest::mouseClick(form->changeButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !errorUnder(form->currentInput()).isEmpty(); }));
  EXPECT_EQ(errorUnder(form->currentInput()), QStringLiteral("Informe a senha atual"));
  EXPECT_TRUE(errorUnder(form->newInput()).isEmpty());
  // A weak new password is refused here.
  type(form->currentInput(), QStringLiteral("Dono123"));
  type(form->newInput(), QStringLiteral("fraca"));
  EXPECT_EQ(form->meter()->labelText(), QStringLiteral("A senha ainda está fraca"));
  QTest::mouseClick(form->changeButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !errorUnder(form->newInput()).isEmpty(); }));
  EXPECT_EQ(errorUnder(form->newInput()), QStringLiteral("Informe uma senha válida"));
  // Still no request after two presses, which shows that both refusals came from the form and not
  // from the server.
  EXPECT_EQ(server.requestCount(QStringLiteral("users/change-password")), 0);
  savePicture(dialog, QStringLiteral("change_password"));

  // A wrong current password: the server's list, both texts kept.
  type(form->currentInput(), QStringLiteral("Errada123"));
  type(form->newInput(), QStringLiteral("NovaSenha1"));
  QTest::mouseClick(form->changeButton(), Qt::LeftButton);
  // Both conditions are needed. The request is counted before its reply has been handled, and the
  // loading flag alone could also be down before the request has started.
  ASSERT_TRUE(waitUntil([&] {
    return server.requestCount(QStringLiteral("users/change-password")) == 1 &&
           !form->provider().isLoading();
  }));
  QDialog* alert = nullptr;
  // The password dialog is itself in the service's list of open dialogs, so it is skipped; the
  // other visible one is the error alert.
  ASSERT_TRUE(waitUntil([&] {
    for (QDialog* open : zunaro::DialogService::instance().openDialogs()) {
      if (open != dialog && open->isVisible()) alert = open;
    }
    return alert != nullptr;
  }));
  alert->reject();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(form->currentInput()->lineEdit()->text(), QStringLiteral("Errada123"));
  EXPECT_EQ(form->newInput()->lineEdit()->text(), QStringLiteral("NovaSenha1"));

  // The right one: the ok toast and the dialog closes; the new password signs in.
  type(form->currentInput(), QStringLiteral("Dono123"));
  // Only the current password was typed again. The new one is still NovaSenha1 from the refused
  // attempt, and that is what gets saved and later signs in.
  QTest::mouseClick(form->changeButton(), Qt::LeftButton);
  ASSERT_TRUE(
      waitUntil([&] { return shownDialog(QStringLiteral("changePasswordDialog")) == nullptr; }));
  EXPECT_EQ(toastText(), QStringLiteral("Senha alterada com sucesso!"));
  testing_support::drive(auth->signOut(false));
  signIn("dono@zunaro.test", "NovaSenha1");
  EXPECT_TRUE(auth->isSignedIn());
}

TEST_F(UserMenuDialogsTest, EscClosesThePasswordDialogAlsoAfterItsErrorAlert) {
  signIn("dono@zunaro.test", "Dono123");
  auto user = userBlock();
  QAction* change = entry(*user, QStringLiteral("change-password"));
  ASSERT_NE(change, nullptr);

  // Right after it opens.
  change->trigger();
  // A guarded pointer, because the dialog may be deleted once it closes; the wait below takes
  // either a null pointer or a hidden dialog as closed.
  QPointer<QDialog> first = shownDialog(QStringLiteral("changePasswordDialog"));
  ASSERT_NE(first, nullptr);
  pressEscapeIn(first);
  ASSERT_TRUE(waitUntil([&] { return !first || !first->isVisible(); }));
  // Deferred deletes are not carried out by a plain processEvents, so they are flushed here. A
  // first dialog that is waiting for deletion is then gone before the second one opens.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // After a refused change: Esc closes the error alert, then the dialog.
  change = entry(*user, QStringLiteral("change-password"));
  ASSERT_NE(change, nullptr);
  change->trigger();
  QDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    dialog = shownDialog(QStringLiteral("changePasswordDialog"));
    return dialog != nullptr;
  }));
  auto* form = dialog->findChild<zunaro::ChangePasswordWidget*>();
  ASSERT_NE(form, nullptr);
  type(form->currentInput(), QStringLiteral("Errada123"));
  type(form->newInput(), QStringLiteral("NovaSenha1"));
  QTest::mouseClick(form->changeButton(), Qt::LeftButton);
  QPointer<QDialog> alert;
  ASSERT_TRUE(waitUntil([&] {
    for (QDialog* open : zunaro::DialogService::instance().openDialogs()) {
      if (open != dialog && open->isVisible()) alert = open;
    }
    return alert != nullptr;
  }));
  // Activation moves the keyboard to the alert, so that Esc is sent inside it and not to the form
  // underneath.
  alert->activateWindow();
  pressEscapeIn(alert);
  ASSERT_TRUE(waitUntil([&] { return !alert || !alert->isVisible(); }));
  // The guard is taken while the dialog is still alive. Closing may delete it, and the raw pointer
  // could not tell that afterwards.
  QPointer<QDialog> second(dialog);
  ASSERT_TRUE(second && second->isVisible());
  dialog->activateWindow();
  pressEscapeIn(dialog);
  ASSERT_TRUE(waitUntil([&] { return !second || !second->isVisible(); }));
  // One request for the one press of the button: neither Esc sent the form again. The old password
  // signing in below shows that the refused change left the account as it was.
  EXPECT_EQ(server.requestCount(QStringLiteral("users/change-password")), 1);
  // The password is the old one still.
  testing_support::drive(auth->signOut(false));
  signIn("dono@zunaro.test", "Dono123");
  EXPECT_TRUE(auth->isSignedIn());
}

TEST_F(UserMenuDialogsTest, SignOutStaysOpenAndBusyWhileTheSessionWorks) {
  // A session in place (the demo owner's token) without the start-up that a
  // sign-in runs beside.
  auto* sessions = server.findChild<standin::StandinSessions*>();
  // The token is issued for user 1, the same id as the owner set below, so the server knows the
  // session that the sign-out ends.
  const QString token = sessions->issue(1).value(QStringLiteral("token")).toString();
  scope.get<zunaro::ConfigurationsSingleton>().store().setString(QStringLiteral("jwt"), token);
  api().setHeader(token);
  zunaro::User owner;
  owner.id = 1;
  owner.name = QStringLiteral("Ana Dona Lima");
  owner.type = QStringLiteral("owner");
  auth->setUser(owner);
  ASSERT_TRUE(auth->isSignedIn());
  // The session has to be idle at this point. If it were already busy, the later wait for loading
  // would pass without the sign-out having started.
  ASSERT_FALSE(auth->isLoading());
  auto user = userBlock();
  QAction* logout = entry(*user, QStringLiteral("logout"));
  ASSERT_NE(logout, nullptr);
  logout->trigger();
  QDialog* dialog = shownDialog(QStringLiteral("signOutDialog"));
  ASSERT_NE(dialog, nullptr);
  savePicture(dialog, QStringLiteral("sign_out"));
  pressOutside(dialog);
  EXPECT_TRUE(dialog->isVisible());
  auto* buttons = dialog->findChild<zunaro::AlertButtons*>();
  ASSERT_NE(buttons, nullptr);
  // The half-second delay keeps the logout pending long enough to look at the busy buttons and to
  // press again. It must be set before the confirm click that sends the request.
  server.setFault(QStringLiteral("POST auth/logout"), standin::StandinFault::delay(500));
  QTest::mouseClick(buttons->confirmButton(), Qt::LeftButton);

  ASSERT_TRUE(waitUntil([&] { return auth->isLoading(); }));
  EXPECT_TRUE(buttons->confirmButton()->options().isLoading);
  EXPECT_TRUE(buttons->cancelButton()->options().isLoading);
  // A second confirm while the first is under way must have no effect; the request count of 1
  // further down proves it.
  QTest::mouseClick(buttons->confirmButton(), Qt::LeftButton);
  // Esc does what cancel does: nothing while the session works.
  pressEscapeIn(dialog);
  EXPECT_TRUE(dialog->isVisible());
  // The toast text is printed when the wait fails, since a failed sign-out may have left its
  // reason there.
  ASSERT_TRUE(waitUntil([&] { return !auth->isSignedIn(); }, 8000)) << toastText().toStdString();
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/logout")), 1);
  ASSERT_TRUE(waitUntil([&] { return shownDialog(QStringLiteral("signOutDialog")) == nullptr; }));
}

TEST_F(UserMenuDialogsTest, SignedInElsewhereSheetStepsAndTutorial) {
  auto* holder = new zunaro::WasLoggedModalWidgetProvider(launcher, nullptr);
  zunaro::BottomSheetOptions options;
  options.showTop = false;
  auto* sheet = zunaro::DynamicBottomSheet::bottomSheet(new zunaro::WasLoggedModalWidget(holder),
                                                        &window, QString(), options);
  ASSERT_NE(sheet, nullptr);
  auto* content = sheet->findChild<zunaro::WasLoggedModalWidget*>();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(
      content->steps(),
      (QStringList{QStringLiteral("Acesse o Menu lateral"),
                   zunaro::Translations::tr(QStringLiteral("toque_em_gestao_de_funcionarios")),
                   zunaro::Translations::tr(QStringLiteral("clique_botao_novo_funcionario")),
                   zunaro::Translations::tr(QStringLiteral("preencha_dados_funcionario"))}));
  EXPECT_EQ(content->tutorialButton()->options().text,
            QStringLiteral("Assistir tutorial em vídeo"));
  savePicture(sheet, QStringLiteral("was_logged"));
  QTest::mouseClick(content->tutorialButton(), Qt::LeftButton);
  // Asserted, not just expected, because the first entry is indexed right after and used again for
  // the request at the end.
  ASSERT_EQ(launcher->launched.size(), 1);
  EXPECT_EQ(launcher->launched[0].toString(),
            zunaro::Links::apiBaseUrl() + QStringLiteral("redirect/manage-employee"));
  EXPECT_TRUE(sheet->isVisible());
  // A system that cannot open it: nothing happens, no message.
  launcher->answerCan = false;
  QTest::mouseClick(content->tutorialButton(), Qt::LeftButton);
  EXPECT_EQ(launcher->launched.size(), 1);
  EXPECT_TRUE(sheet->isVisible());
  QTest::mouseClick(content->understoodButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !sheet->isVisible(); }));

  // The address answers with the stand-in's redirect to the tutorial page.
  QNetworkAccessManager network;
  QNetworkRequest request(launcher->launched[0]);
  // Redirects are left unfollowed so that the 302 and its location header can be read; following
  // them would show the target's own status instead.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply* reply = network.get(request);
  ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
  EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
  EXPECT_EQ(reply->header(QNetworkRequest::LocationHeader).toUrl().toString(),
            server.origin() + QStringLiteral("/tutorial/manage-employee"));
  reply->deleteLater();
}

TEST_F(UserMenuDialogsTest, ASignInThatDisconnectedAnotherDeviceIsFlaggedOnce) {
  struct Case {
    const char* name;
    bool wasLogged;
  } cases[] = {{"another device was signed in", true}, {"no other device", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the sign-in, because the login reply is what carries the flag. The second case
    // also shows that a true flag from the session before does not linger.
    server.findChild<standin::StandinSessions*>()->nextLoginWasLogged = c.wasLogged;
    signIn("dono@zunaro.test", "Dono123");
    EXPECT_EQ(auth->wasLogged(), c.wasLogged);
    testing_support::drive(auth->signOut(false));
  }
}

}  // namespace
}  // namespace users_test
